// The colours of each skin, written out as the colour values they are (0x00BBGGRR), so that a
// changed digit in the program's tables shows.
#include "SkinTypes.h"
#include "XProcessBarPicList.h"

#include <gtest/gtest.h>

namespace {

struct SkinColours {
    TButtonColor color;
    const char* name;
    TColor caption;    // default caption colour of a colour picture button
    TColor barBorder;  // default frame colour of the progress bar pictures
    TColor window;     // window colour
};

constexpr SkinColours kSkins[] = {
    {fBlue, "blue", 0x9D4700, 0xF3C38F, 0xD58B3A},   {fGreen, "green", 0x116D0D, 0xABDAA8, 0x3FAA3A},
    {fBlack, "black", 0xFEFEFE, 0xC1C1C1, 0x252525}, {fYellow, "yellow", 0x002D7F, 0xA8CBF4, 0x3A89E7},
    {fRed, "red", 0x0000B4, 0xA8A8F4, 0x3A3ACC},
};

}  // namespace

TEST(SkinColours, EachSkinHasItsCaptionFrameAndWindowColour) {
    TXProcessBarPicList bars;
    for (const SkinColours& s : kSkins) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(DefaultCaptionColor(s.color), s.caption);
        EXPECT_EQ(DefaultBarBorderColor(s.color), s.barBorder);
        EXPECT_EQ(bars.Border(s.color), s.barBorder);
        EXPECT_EQ(SkinWindowColor(s.color), s.window);
    }
}

TEST(SkinColours, ColourValuesHoldRedInTheLowestByte) {
    // The blue window colour is red 58, green 139, blue 213 on the screen.
    EXPECT_EQ(ColorToRGB(SkinWindowColor(fBlue)), QColor(58, 139, 213));
    EXPECT_EQ(ColorToRGB(DefaultCaptionColor(fRed)), QColor(180, 0, 0));
}
