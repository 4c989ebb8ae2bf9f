// The library's look in the current skin: the colours of its pages and boxes and their font.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

struct TOxmireLook {
    QColor accent;      // the skin's window colour: bands, headings, buttons
    QColor accentDark;  // pressed buttons, links
    QColor tint;        // pale wash of the accent: table headers, boxes' button row
    QColor text;        // body text
    QColor muted;       // secondary text
};

// The look of skin index 1 to 5 (blue for anything else).
TOxmireLook OxmireLookOf(int skinIndex);
// Tahoma at a pixel height, as the window uses it.
QFont OxmireFont(int pixelHeight, bool bold = false);
// A style sheet for push buttons in the look.
QString OxmireButtonStyle(const TOxmireLook& look);
