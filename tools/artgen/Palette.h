#pragma once

#include <QColor>

#include <array>

namespace artgen {

// One skin as the artwork sees it. Every colour of its pictures is derived from the
// window colour, so a new skin needs one line here.
struct Skin {
    const char* name;     // as it appears in picture names: "Blue", "Green", ...
    QColor window;        // the window colour of the skin
    bool darkControls;    // controls are dark with light glyphs (their caption colour is white)
};

// In button-colour order: blue, green, black, yellow, red.
const std::array<Skin, 5>& skins();

// Numbered picture families count their styles 1 green, 2 red, 3 yellow, 4 blue, 5 black;
// returns the index into skins().
int skinOfStyle(int style);

QColor mix(const QColor& a, const QColor& b, double t);  // t = share of b
QColor lighter(const QColor& c, double t);               // towards white
QColor darker(const QColor& c, double t);                // towards black
QColor grey(int v, int alpha = 255);
QColor withAlpha(const QColor& c, double alpha);         // alpha 0..1

// Picture states, in the order the lists name them.
enum State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

// Colours of one raised control face in one state.
struct Shade {
    QColor top, bottom;   // body gradient
    QColor outline;       // the 1-pixel rim
    QColor glyph;         // arrows, crosses and other marks on the face
    QColor glyphEtch;     // the 1-pixel emboss under a glyph
    double gloss;         // white over the upper half, 0..1
    double highlight;     // white inner rim at the top, 0..1
    bool inset;           // pressed look: shadow inside the top edge
};

// Pale faces for the page's controls (dark faces in skins with dark controls).
Shade lightFace(const Skin& skin, int state);
// Faces in the skin colour itself: tabs, title-bar strip, scroll thumbs.
Shade vividFace(const Skin& skin, int state);
// The shared look of anything disabled: nearly grey, low contrast.
Shade disabledFace(const Skin& skin);

}  // namespace artgen
