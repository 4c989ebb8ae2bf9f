// Small helpers shared by the skin tests: synthetic pictures and pixel queries.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>

// A picture of one colour (with alpha).
inline QImage Solid(int w, int h, QRgb argb) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(argb);
    return image;
}

// A picture whose column x has red = x, green = tag, so stretched columns can be traced back.
inline QImage Columns(int w, int h, int tag) {
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgba(x, tag, y, 255));
    return image;
}

// Bounding box of the pixels that match.
inline QRect InkBox(const QImage& image, const std::function<bool(QRgb)>& match) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (match(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

inline bool Near(QRgb a, QRgb b, int tolerance = 0) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

inline QImage Shot(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

// A plain parent of a known colour for see-through controls.
class Backdrop : public QWidget {
public:
    explicit Backdrop(QColor colour, QSize size = QSize(400, 120)) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, colour);
        setPalette(pal);
        resize(size);
    }
};
