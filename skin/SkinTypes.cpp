/*
 * Maps each TButtonColor to its row of skin data and answers the per-skin lookups from that row.
 * Every lookup goes through RowOf, which rejects bytes outside the five colours. Each function
 * then picks its own fallback: blue's values for the Picstyle, the bar border and the window
 * colour, and 0, an empty string or -1 for the rest.
 */
#include "SkinTypes.h"

#include <array>

namespace {

struct SkinRow {
    const char* name;
    int skinIndex;
    int picstyle;
    TColor captionColor;    // caption of a colour picture button
    TColor barBorderColor;  // frame of the progress bar pictures
    TColor windowColor;
};

// Indexed by TButtonColor.
constexpr std::array<SkinRow, kSkinCount> kSkins{{
    {"blue", 1, 4, 0x9D4700, 0xF3C38F, 0xD58B3A},
    {"green", 2, 1, 0x116D0D, 0xABDAA8, 0x3FAA3A},
    {"black", 3, 5, 0xFEFEFE, 0xC1C1C1, 0x252525},
    {"yellow", 4, 3, 0x002D7F, 0xA8CBF4, 0x3A89E7},
    {"red", 5, 2, 0x0000B4, 0xA8A8F4, 0x3A3ACC},
}};

// Example: fYellow (3) selects kSkins[3] with Picstyle 3, while a byte of 7 gives null.
const SkinRow* RowOf(TButtonColor color) { return IsButtonColor(color) ? &kSkins[color] : nullptr; }

}  // namespace

int ButtonColorToPicstyle(TButtonColor color) {
    const SkinRow* row = RowOf(color);
    // A byte outside the five colours gives blue's Picstyle, 4.
    return row ? row->picstyle : kSkins[fBlue].picstyle;
}

int SkinIndexOf(TButtonColor color) {
    const SkinRow* row = RowOf(color);
    return row ? row->skinIndex : 0;
}

QString SkinName(TButtonColor color) {
    const SkinRow* row = RowOf(color);
    return row ? QString::fromLatin1(row->name) : QString();
}

TColor DefaultCaptionColor(TButtonColor color) {
    const SkinRow* row = RowOf(color);
    return row ? row->captionColor : -1;
}

TColor DefaultBarBorderColor(TButtonColor color) {
    const SkinRow* row = RowOf(color);
    return row ? row->barBorderColor : kSkins[fBlue].barBorderColor;
}

TColor SkinWindowColor(TButtonColor color) {
    const SkinRow* row = RowOf(color);
    return row ? row->windowColor : kSkins[fBlue].windowColor;
}
