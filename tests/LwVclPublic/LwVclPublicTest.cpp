// Shared drawing routines: frames, tiling, shortening texts, the parent's background, colour values.
#include "LwVclPublic.h"
#include "Tahoma.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

// The colour value keeps red in its lowest byte, then green, then blue: 0x9D4700 splits into red
// 0x00 = 0, green 0x47 = 71 and blue 0x9D = 157, and the conversion runs both ways. System colour
// constants resolve to the application palette's Active group.
TEST(LwVclPublicColour, ColourValuesAndSystemColours) {
    EXPECT_EQ(ColorToRGB(0x9D4700), QColor(0, 71, 157));
    EXPECT_EQ(RGBToColor(QColor(0, 71, 157)), 0x9D4700);
    EXPECT_EQ(ColorToRGB(clBtnFace), QGuiApplication::palette().color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(ColorToRGB(clWindowText), QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText));
}

// The ring of a pixel is its distance to the nearest edge. In the 8 by 6 image, pixel (1,3) has
// min(1, 3, 6, 2) = 1, so it is in the inner ring. Colour 0x0000FF comes out as pure red under the
// byte order above. The inner ring is drawn only when withInner is set, and everything else keeps
// the fill.
TEST(LwVclPublicFrame, OuterRingAndOptionalInnerRing) {
    for (const bool withInner : {false, true}) {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(qRgb(9, 9, 9));
        QPainter painter(&image);
        FrameWindow(painter, image.rect(), 0x0000FF, 0x00FF00, withInner);
        painter.end();
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                const int ring = std::min({x, y, 7 - x, 5 - y});
                const QRgb expected =
                    ring == 0 ? qRgb(255, 0, 0) : (ring == 1 && withInner ? qRgb(0, 255, 0) : qRgb(9, 9, 9));
                ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y << " withInner " << withInner;
            }
    }
}

// The full text at exactly its own width comes back whole. A one-letter text also comes back
// unchanged, even at a width of 1, where it cannot fit.
TEST(LwVclPublicEllipsize, ReturnsTheFirstShortenedFormThatReachesTheWidth) {
    const QFontMetrics metrics(TahomaFont(-11));
    const QString text = QStringLiteral("Merge pieces of a very long file name.avi");
    const int full = metrics.horizontalAdvance(text);
    EXPECT_EQ(EllipsizeText(metrics, text, full), text);
    EXPECT_EQ(EllipsizeText(metrics, QStringLiteral("W"), 1), QStringLiteral("W"));

    // At half the width, the result is a prefix of the text plus "...". It is at least as wide as
    // the limit, while the form one character shorter is narrower. So the result is the shortest
    // shortened form that reaches the width.
    const int limit = full / 2;
    const QString shortened = EllipsizeText(metrics, text, limit);
    ASSERT_TRUE(shortened.endsWith(QStringLiteral("...")));
    const QString prefix = shortened.chopped(3);
    EXPECT_TRUE(text.startsWith(prefix));
    EXPECT_GE(metrics.horizontalAdvance(shortened), limit);
    EXPECT_LT(metrics.horizontalAdvance(prefix.chopped(1) + QStringLiteral("...")), limit);  // not a later one
}

TEST(LwVclPublicTile, CopiesAreCutAtTheEndAndStretchedAcross) {
    QImage strip(10, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 10; ++x) strip.setPixel(x, y, qRgb(10 * x, 20 * y, 7));

    QImage target(40, 4, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter painter(&target);
    // Mode 1 lays copies of the 10-wide source side by side from x = 2, at 2, 12 and 22. The third
    // copy is cut after 5 pixels, so the last painted column is x = 26. Row 3 of the source has
    // green 20 * 3 = 60, and pixels outside the rectangle stay black.
    TileBitmap(painter, QRect(2, 0, 25, 4), strip, 1, QRect(0, 0, 10, 4));
    painter.end();
    for (int x = 0; x < 40; ++x) {
        const QRgb expected = (x >= 2 && x < 27) ? qRgb(10 * ((x - 2) % 10), 20 * 3, 7) : qRgb(0, 0, 0);
        ASSERT_EQ(target.pixel(x, 3), expected) << x;
    }

    // Vertically, 10 pixels high strips of a 1-wide source stretched across 5 columns, the last cut.
    QImage column(1, 10, QImage::Format_RGB32);
    for (int y = 0; y < 10; ++y) column.setPixel(0, y, qRgb(0, 25 * y, 0));
    QImage tall(5, 24, QImage::Format_RGB32);
    tall.fill(Qt::black);
    QPainter vertical(&tall);
    // Mode 2 stacks the 10-high column downwards at y = 0, 10 and 20, and stretches each row
    // across all 5 columns. The third copy is cut to 3 rows, leaving row 23 black.
    TileBitmap(vertical, QRect(0, 0, 5, 23), column, 2, QRect(0, 0, 1, 10));
    vertical.end();
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(tall.pixel(x, y), y < 23 ? qRgb(0, 25 * (y % 10), 0) : qRgb(0, 0, 0)) << x << "," << y;
}

namespace {

// A parent that paints a pattern of its own: every pixel tells its position.
class Patterned : public QWidget {
protected:
    // Each pixel is coloured (x, y, 99), so a grabbed pixel tells which parent position it came
    // from. The parent is 120 by 60, which keeps both values below 256.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) painter.fillRect(x, y, 1, 1, QColor(x, y, 99));
    }
};

}  // namespace

TEST(LwVclPublicParentBackground, PaintsWhatLiesBehindTheChildWidenedByTheOffset) {
    Patterned parent;
    parent.resize(120, 60);
    QWidget child(&parent);
    child.setGeometry(30, 20, 16, 10);
    child.setAutoFillBackground(true);  // the child's own painting must not appear
    for (const int offset : {0, 5}) {
        QImage image(16 + offset, 10, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        // Image pixel (x, y) must equal parent pixel (30 - offset + x, 20 + y). With offset 5, the
        // image is 21 wide and its column 0 shows parent column 25, five pixels left of the child.
        PaintParentBackground(painter, &child, &parent, offset);
        painter.end();
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 16 + offset; ++x)
                ASSERT_EQ(image.pixel(x, y), qRgb(30 - offset + x, 20 + y, 99))
                    << x << "," << y << " offset " << offset;
    }
    QImage untouched(4, 4, QImage::Format_RGB32);
    untouched.fill(Qt::black);
    QPainter painter(&untouched);
    // With no parent, nothing is painted and the image keeps its black fill.
    PaintParentBackground(painter, &child, nullptr, 0);
    painter.end();
    EXPECT_EQ(untouched.pixel(0, 0), qRgb(0, 0, 0));
}

TEST(LwVclPublicTile, CopiesReplaceThePixelsUnderThemWithoutBlending) {
    QImage strip(4, 4, QImage::Format_ARGB32);
    strip.fill(qRgba(200, 10, 10, 128));
    QImage target(10, 4, QImage::Format_ARGB32);
    target.fill(qRgba(0, 0, 255, 255));
    QPainter painter(&target);
    // The half-transparent source ends up in the target with its own alpha of 128, not blended
    // over the opaque blue.
    TileBitmap(painter, QRect(0, 0, 10, 4), strip, 1, strip.rect());
    painter.end();
    for (int x = 0; x < 10; ++x) ASSERT_EQ(target.pixel(x, 2), qRgba(200, 10, 10, 128)) << x;
}

TEST(LwVclPublicFrame, WidgetFormFramesOutsideThePaintEventAndFollowsTheSize) {
    QWidget host;
    host.setAutoFillBackground(true);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, QColor(9, 9, 9));
    host.setPalette(pal);
    host.resize(30, 20);
    QWidget button(&host);  // a later child must not cover the frame
    button.setGeometry(0, 0, 10, 10);
    host.show();
    // The widget form is drawn after show and before a covering child is created. The frame must
    // still appear above that child.
    FrameWindow(&host, 0x0000FF, 0x00FF00, false);
    QWidget late(&host);
    late.setAutoFillBackground(true);
    late.setGeometry(0, 0, 30, 20);
    late.show();
    // At both sizes, the top left and bottom right pixels are in the outer ring, so the frame is
    // redrawn at the new size.
    for (const QSize size : {QSize(30, 20), QSize(50, 25)}) {
        host.resize(size);
        const QImage shot = host.grab().toImage();
        EXPECT_EQ(shot.pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(shot.pixel(size.width() - 1, size.height() - 1), qRgb(255, 0, 0));
        EXPECT_NE(shot.pixel(1, 1), qRgb(0, 255, 0));  // no inner ring
    }
    FrameWindow(&host, 0x00FF00, 0x0000FF, true);  // a second call redraws the one frame
    // The colours are swapped in the second call, so (1,1) is now the inner ring in red. Only one
    // object named FrameWindowOverlay exists after both calls.
    EXPECT_EQ(host.grab().toImage().pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(host.findChildren<QWidget*>(QStringLiteral("FrameWindowOverlay")).size(), 1);
}

// The focus mark: every other pixel of the rectangle's edge, counted from its top left corner along
// the top and bottom and down the sides, in the colour given; nothing for an empty rectangle.
TEST(LwVclPublicFocusMark, EveryOtherPixelOfTheEdge) {
    // QRect right() and bottom() are left + width - 1 and top + height - 1. In (1,1,6,4), the top
    // row marks x = 1, 3 and 5. The right column x = 6 is marked at y = 1 and 3 by the downward
    // count alone. (3,2,1,1) is a single marked pixel, and (2,2,0,3) is empty.
    for (const QRect& rect : {QRect(1, 1, 6, 4), QRect(0, 0, 7, 5), QRect(3, 2, 1, 1), QRect(2, 2, 0, 3)}) {
        QImage image(10, 8, QImage::Format_RGB32);
        image.fill(qRgb(255, 255, 255));
        QPainter painter(&image);
        DrawFocusMark(painter, rect, 0x0000FF);
        painter.end();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool across = (y == rect.top() || y == rect.bottom()) && x >= rect.left() && x <= rect.right() &&
                                    (x - rect.left()) % 2 == 0;
                const bool down = (x == rect.left() || x == rect.right()) && y >= rect.top() && y <= rect.bottom() &&
                                  (y - rect.top()) % 2 == 0;
                // An empty rectangle marks nothing, even where the edge formulas would match.
                const bool marked = !rect.isEmpty() && (across || down);
                ASSERT_EQ(image.pixel(x, y), marked ? qRgb(255, 0, 0) : qRgb(255, 255, 255))
                    << x << "," << y << " in " << rect.x() << "," << rect.y() << " " << rect.width() << "x"
                    << rect.height();
            }
    }
}
