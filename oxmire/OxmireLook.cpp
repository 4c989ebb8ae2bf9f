/*
 * Turns a skin index into the colours and font the library's pages and boxes use, and builds the
 * push-button style sheet from those colours.
 */
#include "OxmireLook.h"

#include "LwVclPublic.h"
#include "SkinTypes.h"
#include "Tahoma.h"

TOxmireLook OxmireLookOf(int skinIndex) {
    // Index 1 to kSkinCount becomes a TButtonColor one lower (3 gives 2); 0, negative or too large
    // values fall back to blue.
    const int color = skinIndex >= 1 && skinIndex <= kSkinCount ? skinIndex - 1 : int(fBlue);
    const QColor accent = ColorToRGB(SkinWindowColor(TButtonColor(color)));
    TOxmireLook look;
    look.accent = accent;
    // The blend uses integer division: a channel of 8 gives (8 + 1785) / 8 = 224, so every tint
    // channel lands between 223 and 255.
    look.accentDark = accent.darker(135);
    // One part accent in eight, over white.
    look.tint = QColor((accent.red() + 7 * 255) / 8, (accent.green() + 7 * 255) / 8, (accent.blue() + 7 * 255) / 8);
    look.text = QColor(51, 51, 51);
    look.muted = QColor(110, 110, 110);
    return look;
}

QFont OxmireFont(int pixelHeight, bool bold) {
    // The height is passed to TahomaFont negated; callers give positive pixel heights such as 12
    // or 16.
    QFont font = TahomaFont(-pixelHeight, bold);
    return font;
}

QString OxmireButtonStyle(const TOxmireLook& look) {
    return QStringLiteral(
               "QPushButton { background: %1; color: white; border: 1px solid %2; border-radius: 3px;"
               " padding: 3px 14px; min-width: 64px; min-height: 18px; font-weight: bold; }"
               "QPushButton:hover { background: %3; }"
               "QPushButton:pressed { background: %2; }"
               "QPushButton:focus { border: 1px solid %4; }")
        .arg(look.accent.name(), look.accentDark.name(), look.accent.lighter(112).name(), look.text.name());
}
