// Comparing a stored picture with the generator's drawing of it. Qt's raster painter picks its
// blending routines by the processor's instruction set at run time, so the same drawing gives
// channel values one step apart in anti-aliased edges and gradients on another processor; a stale
// or wrong picture differs by far more than that.
#pragma once

#include <QImage>
#include <QPoint>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

constexpr int kDrawingTolerance = 2;

// Sizes exact, every channel (alpha included) within kDrawingTolerance.
inline ::testing::AssertionResult DrawnAlike(const QImage& storedImage, const QImage& drawnImage) {
    if (storedImage.size() != drawnImage.size())
        return ::testing::AssertionFailure() << "stored at another size than the generator draws";
    const QImage a = storedImage.convertToFormat(QImage::Format_ARGB32);
    const QImage b = drawnImage.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    QPoint at;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (d > worst) {
                worst = d;
                at = QPoint(x, y);
            }
        }
    if (worst <= kDrawingTolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "differs from the generator's drawing by " << worst << " at " << at.x()
                                         << "," << at.y()
                                         << "; rebuild the regenerate_artwork target and commit resources/";
}
