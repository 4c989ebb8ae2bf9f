#pragma once

#include <QColor>
#include <QString>

#include <array>

namespace artgen {

// One skin as the artwork sees it, taken from the skin library's colours. Every colour
// of its pictures is derived from the window colour.
struct SkinLook {
    QString name;       // as it appears in picture names: "Blue", "Green", ...
    QColor window;      // the window colour of the skin
    bool darkControls;  // controls are dark with light glyphs (their caption colour is light)
};

// In button-colour order: blue, green, black, yellow, red.
const std::array<SkinLook, 5>& skins();

// The index into skins() of picture style n (numbered picture families), -1 for none.
int skinOfStyle(int style);

QColor mix(const QColor& a, const QColor& b, double t);  // t = share of b
QColor lighter(const QColor& c, double t);               // towards white
QColor darker(const QColor& c, double t);                // towards black
QColor grey(int v, int alpha = 255);
QColor withAlpha(const QColor& c, double alpha);  // alpha 0..1

// Picture states, in the order the lists name them.
enum State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

// Colours of one raised control face in one state.
struct Shade {
    QColor top, bottom;  // body gradient
    QColor outline;      // the 1-pixel rim
    QColor glyph;        // arrows, crosses and other marks on the face
    QColor glyphEtch;    // the 1-pixel emboss under a glyph
    double gloss;        // white over the upper half, 0..1
    double highlight;    // white inner rim at the top, 0..1
    bool inset;          // pressed look: shadow inside the top edge
};

// Pale faces for the page's controls (dark faces in skins with dark controls).
Shade lightFace(const SkinLook& skin, int state);
// Faces in the skin colour itself: tabs, title-bar strip, scroll thumbs.
Shade vividFace(const SkinLook& skin, int state);
// The shared look of anything disabled: nearly grey, low contrast.
Shade disabledFace(const SkinLook& skin);

}  // namespace artgen
