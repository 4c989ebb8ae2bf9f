// Progress bar: frame, track, fill width and the percentage text.
#include "SkinTestSupport.h"
#include "Tahoma.h"
#include "XProcessBar.h"

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QRgb kTrack = qRgb(10, 200, 10);
const QRgb kFill = qRgb(200, 10, 10);
const QRgb kBlueFrame = qRgb(143, 195, 243);

QImage Opaque(int w, int h, QRgb rgb) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(rgb);
    return image;
}

// The bar as a reader describes it: white, a one-pixel frame, the track inside it, the fill from
// (2, 2), and the text in black at blackAt over its white shadow one pixel right and below.
QImage Expected(QSize size, QRgb frame, std::optional<QRgb> track, std::optional<QRgb> fill, int fillWidth,
                const QString& text, QPoint blackAt) {
    QImage image = Opaque(size.width(), size.height(), qRgb(255, 255, 255));
    QPainter painter(&image);
    painter.setPen(QColor(frame));
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    if (track) painter.fillRect(1, 1, size.width() - 2, size.height() - 2, QColor(*track));
    if (fill && fillWidth > 0) painter.fillRect(2, 2, fillWidth, size.height() - 4, QColor(*fill));
    const QFont font = TahomaFont(-11);
    painter.setFont(font);
    const int ascent = CellAscent(font);
    painter.setPen(Qt::white);
    painter.drawText(blackAt.x() + 1, blackAt.y() + 1 + ascent, text);
    painter.setPen(Qt::black);
    painter.drawText(blackAt.x(), blackAt.y() + ascent, text);
    painter.end();
    return image;
}

struct Fixture {
    TXProcessBarPicList list;
    TXProcessBar bar;
    Fixture() {
        list.SetPicBlueBottom(Opaque(14, 14, kTrack));
        list.SetPicBlueBar(Opaque(12, 12, kFill));
        bar.resize(631, 16);
        bar.SetPicImageList(&list);
    }
    QImage Shown() { return Shot(&bar).convertToFormat(QImage::Format_RGB32); }
};

}  // namespace

TEST(XProcessBar, WindowBarFrameFillAndText) {
    Fixture f;
    struct Case {
        int position, stored, fillWidth;
        const char* text;
    };
    const Case cases[] = {{0, 0, 0, "0%"},         {20, 20, 125, "20%"},    {50, 50, 313, "50%"},
                          {100, 100, 627, "100%"}, {150, 100, 627, "100%"}, {-5, 0, 0, "0%"}};
    for (const Case& c : cases) {
        f.bar.SetPosition(c.position);
        EXPECT_EQ(f.bar.Position(), c.stored);
        EXPECT_EQ(f.Shown(), Expected({631, 16}, kBlueFrame, kTrack, kFill, c.fillWidth, c.text, {304, 1}))
            << c.position;
    }
}

TEST(XProcessBar, MaxBelowPositionOverfillsTheTextButNotTheTrack) {
    Fixture f;
    f.bar.SetPosition(80);
    f.bar.SetMax(40);
    EXPECT_EQ(f.bar.Position(), 80);
    EXPECT_EQ(f.Shown(), Expected({631, 16}, kBlueFrame, kTrack, kFill, 627, "200%", {304, 1}));
    f.bar.SetMax(0);  // no range: nothing filled
    EXPECT_EQ(f.Shown(), Expected({631, 16}, kBlueFrame, kTrack, kFill, 0, "0%", {304, 1}));
}

TEST(XProcessBar, WithoutListOrPicturesShowsFrameAndText) {
    TXProcessBar bar;
    EXPECT_EQ(bar.size(), QSize(30, 16));
    bar.resize(100, 20);
    bar.SetPosition(30);
    EXPECT_EQ(Shot(&bar).convertToFormat(QImage::Format_RGB32),
              Expected({100, 20}, kBlueFrame, std::nullopt, std::nullopt, 0, "30%", {100 / 2 - 11, (20 - 16) / 2 + 1}));

    // A list without pictures for the colour: the colour's frame, an empty track.
    TXProcessBarPicList list;
    bar.SetSkinColor(fBlack);  // before the list: only stored
    EXPECT_EQ(bar.FrameColor(), 0xF3C38F);
    bar.SetPicImageList(&list);
    EXPECT_EQ(bar.FrameColor(), 0xC1C1C1);
    EXPECT_EQ(Shot(&bar).convertToFormat(QImage::Format_RGB32),
              Expected({100, 20}, qRgb(193, 193, 193), std::nullopt, std::nullopt, 0, "30%", {39, 3}));
}

TEST(XProcessBar, SkinColourAndResizeRedraw) {
    Fixture f;
    f.list.SetPicGreenBottom(Opaque(14, 14, qRgb(1, 2, 3)));
    f.list.SetPicGreenBar(Opaque(12, 12, qRgb(4, 5, 6)));
    f.bar.SetPosition(50);
    f.bar.SetSkinColor(fGreen);
    EXPECT_EQ(f.Shown(), Expected({631, 16}, qRgb(168, 218, 171), qRgb(1, 2, 3), qRgb(4, 5, 6), 313, "50%", {304, 1}));
    f.bar.resize(200, 16);
    EXPECT_EQ(f.Shown(), Expected({200, 16}, qRgb(168, 218, 171), qRgb(1, 2, 3), qRgb(4, 5, 6), 98, "50%", {89, 1}));
}

// The percentage's text cell starts at (W / 2 - 11, (H - 16) / 2 + 1): 8-pixel Tahoma digits hang 3
// rows below the cell's top and end on the row above the baseline, 11 rows down.
TEST(XProcessBar, TextSitsByTheTopOfItsCell) {
    for (const int height : {16, 22}) {
        TXProcessBar bar;
        bar.resize(631, height);
        bar.SetPosition(0);
        const QImage shot = Shot(&bar);
        const QRect ink = InkBox(shot, [](QRgb p) { return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100; });
        const QRect inside = ink.intersected(QRect(1, 1, 629, height - 2));  // without the frame
        const int top = (height - 16) / 2 + 1;
        EXPECT_EQ(inside.top(), top + 3) << height;
        EXPECT_EQ(inside.bottom(), top + 10) << height;
    }
}
