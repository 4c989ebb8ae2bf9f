// Skinned edit box: the 2-pixel frame and colours from the list, enabled and disabled.
#include "LwVclEdit.h"
#include "SkinTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Colour of the outer ring (inset 0), of the inner ring (inset 1) and of one pixel inside.
struct Rings {
    QRgb outer, inner, inside;
};

// Samples all along both rings, which must each be one colour.
Rings Sample(const QImage& shot) {
    const int w = shot.width(), h = shot.height();
    // Checks all four sides at the given inset. On any mismatch it returns transparent black,
    // which no opaque grabbed pixel equals, so a ring of mixed colours fails the comparison.
    const auto uniform = [&](int inset) {
        const QRgb c = shot.pixel(inset, inset);
        for (int x = inset; x < w - inset; ++x)
            if (shot.pixel(x, inset) != c || shot.pixel(x, h - 1 - inset) != c) return qRgba(0, 0, 0, 0);
        for (int y = inset; y < h - inset; ++y)
            if (shot.pixel(inset, y) != c || shot.pixel(w - 1 - inset, y) != c) return qRgba(0, 0, 0, 0);
        return c;
    };
    // The inside sample lies to the right of the short text and left of the frame. For a 120 x 19
    // edit it is (116, 9).
    return {uniform(0), uniform(1), shot.pixel(w - 4, h / 2)};
}

}  // namespace

TEST(LwVclEdit, FrameAndColoursOfItsStyleAndTheDisabledLook) {
    TLwVclPopupMenuPicList list;
    // Colour values are 0x00BBGGRR: 0x808080 is mid-grey, 0x202020 is (32, 32, 32), and 0x0000FF
    // is pure red.
    list.SetBorderColor3(0x808080);
    list.SetColor3(0xC8F0FA);  // (250, 240, 200)
    list.SetFontColor3(0x202020);
    list.SetBorderColor4(0x0000FF);
    Backdrop host(Qt::black, QSize(200, 40));
    TLwVclEdit edit(&host);
    edit.setGeometry(5, 5, 120, 19);
    edit.setText(QStringLiteral("MMMM"));
    edit.SetPicList(&list);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    edit.SetPicstyle(0);  // ignored
    edit.SetPicstyle(6);  // ignored
    // The two out-of-range calls left the initial style 1.
    ASSERT_EQ(edit.Picstyle(), 1);
    // Setting the style by property name also takes effect; style 3 uses the colours set with the
    // ...3 setters.
    edit.setProperty("Picstyle", 3);
    QImage shot = Shot(&edit);
    Rings r = Sample(shot);
    EXPECT_EQ(r.outer, qRgb(128, 128, 128));
    EXPECT_EQ(r.inner, qRgb(250, 240, 200));
    EXPECT_EQ(r.inside, qRgb(250, 240, 200));
    EXPECT_FALSE(InkBox(shot, [](QRgb p) { return Near(p, qRgb(32, 32, 32)); }).isEmpty()) << "text colour";

    edit.setEnabled(false);
    r = Sample(Shot(&edit));
    // The disabled frame is light grey (192), which is not among the list's colours.
    EXPECT_EQ(r.outer, qRgb(192, 192, 192));
    EXPECT_EQ(r.inner, qRgb(250, 240, 200));  // the background it had
    EXPECT_EQ(r.inside, qRgb(250, 240, 200));

    edit.setEnabled(true);
    // Only BorderColor4 was set for style 4, so its frame is red while its inner ring stays white.
    edit.SetPicstyle(4);
    r = Sample(Shot(&edit));
    EXPECT_EQ(r.outer, qRgb(255, 0, 0));
    EXPECT_EQ(r.inner, qRgb(255, 255, 255));  // style 4 keeps the initial white
}

// Without a list, both rings match the inside, so no frame colour is drawn.
TEST(LwVclEdit, WithoutListLeavesItsBorderUnpainted) {
    Backdrop host(Qt::black, QSize(200, 40));
    TLwVclEdit edit(&host);
    edit.setGeometry(5, 5, 120, 19);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const Rings r = Sample(Shot(&edit));
    EXPECT_EQ(r.outer, r.inside);
    EXPECT_EQ(r.inner, r.inside);
}
