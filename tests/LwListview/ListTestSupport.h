// Synthetic skin sheets for the scroll bar, list and combo box tests. Every cell's pixel tells where
// it came from: red = 25 * column + 5, green = 60 * row + 5, blue = 10 * (offset inside the cell along
// y) for the arrow sheet; the thumb sheet uses red = 50 * column + 30 and the same green and blue.
#pragma once

#include "LwVclScrollbarPicList.h"

#include <QImage>
#include <QWidget>

constexpr int kCell = 17;

inline QImage ArrowSheet(int cell = kCell) {
    QImage sheet(9 * cell, 4 * cell, QImage::Format_RGB32);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            sheet.setPixel(x, y, qRgb(25 * (x / cell) + 5, 60 * (y / cell) + 5, 10 * (y % cell)));
    return sheet;
}

// Like ArrowSheet but the blue channel counts along x, for horizontal bars.
inline QImage ArrowSheetAcross(int cell = kCell) {
    QImage sheet = ArrowSheet(cell);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            sheet.setPixel(x, y, qRgb(25 * (x / cell) + 5, 60 * (y / cell) + 5, 10 * (x % cell)));
    return sheet;
}

inline QImage ThumbSheet(int cell = kCell) {
    QImage sheet(4 * cell, 3 * cell, QImage::Format_RGB32);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            sheet.setPixel(x, y, qRgb(50 * (x / cell) + 30, 60 * (y / cell) + 5, 10 * (y % cell)));
    return sheet;
}

struct CellColour {
    int red, green;
};
inline CellColour ArrowCell(int column, int row) { return {25 * column + 5, 60 * row + 5}; }
inline CellColour ThumbCell(int column, int row) { return {50 * column + 30, 60 * row + 5}; }
inline bool FromCell(QRgb pixel, CellColour cell) { return qRed(pixel) == cell.red && qGreen(pixel) == cell.green; }

// A picture list whose style n holds the synthetic sheets (and a distinct border colour).
inline void FillScrollList(TLwVclScrollbarPicList& list, int n) {
    list.setProperty(QStringLiteral("Pic%1").arg(n).toLatin1(), ArrowSheet());
    list.setProperty(QStringLiteral("PicThumb%1").arg(n).toLatin1(), ThumbSheet());
}

// An opaque picture of one colour.
inline QImage Filled(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour | 0xFF000000u);
    return image;
}
