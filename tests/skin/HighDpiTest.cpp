// Captions and percentages on a screen with more device pixels than pixels (a scale of 2 or 1.5):
// drawn at the screen's resolution, as sharp as plain text beside them, not drawn at the control's
// size and enlarged. The artwork under them is a bitmap and may be enlarged.
#include "SkinTestSupport.h"
#include "Tahoma.h"
#include "XCheckBox.h"
#include "XImageButtonColor.h"
#include "XProcessBar.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Anti-aliased glyph edges may come out a few steps apart from one painting to another (the raster
// painter picks its blending routines by the processor); an enlarged caption differs by far more.
constexpr int kTolerance = 8;

// The control as a picture taken at ratio device pixels per pixel.
QImage Rendered(QWidget& control, qreal ratio) {
    QImage image(qCeil(control.width() * ratio), qCeil(control.height() * ratio), QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    control.render(&image);
    return image;
}

// What a reader expects at that resolution: draw paints in the control's pixels.
QImage Drawn(QSize size, qreal ratio, const std::function<void(QPainter&)>& draw) {
    QImage image(qCeil(size.width() * ratio), qCeil(size.height() * ratio), QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter);
    return image;
}

void Text(QPainter& painter, const TFont& font, QPoint cellTopLeft, const QString& text) {
    painter.setFont(font.font);
    painter.setPen(ColorToRGB(font.color));
    painter.drawText(cellTopLeft.x(), cellTopLeft.y() + CellAscent(font.font), text);
}

::testing::AssertionResult Alike(const QImage& shown, const QImage& expected) {
    if (shown.size() != expected.size()) return ::testing::AssertionFailure() << "sizes differ";
    int worst = 0;
    QPoint at;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y), q = expected.pixel(x, y);
            const int d =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            if (d > worst) {
                worst = d;
                at = QPoint(x, y);
            }
        }
    if (worst <= kTolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "differs by " << worst << " at device pixel " << at.x() << "," << at.y();
}

// Blocks of 2 x 2 device pixels that are not of one colour. A picture drawn at the control's size
// and enlarged twice has none; text drawn at twice the resolution has them along every glyph edge.
int DetailedBlocks(const QImage& image) {
    int count = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p) ++count;
        }
    return count;
}

}  // namespace

TEST(HighDpi, ButtonCaptionIsDrawnAtTheScreensResolution) {
    TXImageButtonPicList list;
    list.SetPicBlueNormal(Solid(120, 30, qRgba(230, 240, 250, 255)));
    TXImageButtonColor button;
    button.resize(120, 30);
    button.SetPicImageList(&list);
    TFont font = button.Font();
    font.color = clBlack;
    button.SetFont(font);
    button.SetCaptionAlign(taCenter);
    button.SetCaptionLeft(3);
    button.SetCaptionTop(-1);
    button.SetCaption(QStringLiteral("Merge"));
    const int tw = QFontMetrics(font.font).horizontalAdvance(QStringLiteral("Merge"));
    const QPoint cell((120 - tw) / 2 + 3, (30 - CellHeight(font.font)) / 2 - 1);
    const QImage once = Rendered(button, 1.0);
    for (const qreal ratio : {2.0, 1.5}) {
        SCOPED_TRACE(ratio);
        const QImage expected = Drawn(button.size(), ratio, [&](QPainter& painter) {
            painter.fillRect(QRect(0, 0, 120, 30), QColor(230, 240, 250));
            Text(painter, font, cell, QStringLiteral("Merge"));
        });
        EXPECT_TRUE(Alike(Rendered(button, ratio), expected));
    }
    // Back on the screen's own resolution the button looks as before.
    EXPECT_EQ(Rendered(button, 1.0), once);
}

TEST(HighDpi, ProgressPercentageIsDrawnAtTheScreensResolution) {
    TXProcessBarPicList list;
    list.SetPicBlueBottom(Solid(14, 14, qRgba(10, 200, 10, 255)));
    list.SetPicBlueBar(Solid(12, 12, qRgba(200, 10, 10, 255)));
    TXProcessBar bar;
    bar.resize(200, 16);
    bar.SetPicImageList(&list);
    bar.SetPosition(40);
    const TFont font = TahomaTFont(-11, false, clBlack);
    for (const qreal ratio : {2.0, 1.5}) {
        SCOPED_TRACE(ratio);
        const QImage expected = Drawn(bar.size(), ratio, [&](QPainter& painter) {
            const QColor frame(143, 195, 243);
            painter.fillRect(QRect(0, 0, 200, 16), frame);
            painter.fillRect(QRect(1, 1, 198, 14), QColor(10, 200, 10));
            painter.fillRect(QRect(2, 2, 196 * 40 / 100, 12), QColor(200, 10, 10));
            Text(painter, TFont{font.font, clWhite}, QPoint(200 / 2 - 10, 2), QStringLiteral("40%"));
            Text(painter, font, QPoint(200 / 2 - 11, 1), QStringLiteral("40%"));
        });
        EXPECT_TRUE(Alike(Rendered(bar, ratio), expected));
    }
}

// Every picture control with text shows detail finer than its own pixels at a scale of 2.
TEST(HighDpi, EveryCaptionShowsDetailFinerThanTheControlsPixels) {
    TXImageButtonPicList buttons;
    buttons.SetPicBlueNormal(Solid(128, 31, qRgba(40, 120, 200, 255)));
    TXImageButtonColor tab;
    tab.resize(128, 31);
    tab.SetNeedStretch(true);
    tab.SetPicImageList(&buttons);
    tab.SetFont(TahomaTFont(-12, true, clWhite));
    tab.SetCaptionAlign(taCenter);
    tab.SetCaptionLeft(0);
    tab.SetCaptionTop(2);
    tab.SetCaption(QStringLiteral("Split File"));

    TXProcessBar bar;
    bar.resize(120, 16);
    bar.SetPosition(73);

    Backdrop behind(Qt::white, QSize(160, 20));
    TXCheckBox box(&behind);
    box.resize(150, 14);
    box.SetCaption(QStringLiteral("Specify block size:"));

    struct Case {
        const char* what;
        QWidget* control;
    };
    for (const Case& c : {Case{"tab", &tab}, Case{"progress bar", &bar}, Case{"check box", &box}}) {
        SCOPED_TRACE(c.what);
        const QImage shown = Rendered(*c.control, 2.0);
        EXPECT_GE(DetailedBlocks(shown), 20);
    }
}
