#pragma once

#include "Palette.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QVector>

namespace artgen {

// A convex polygon with a rounding radius per corner: the outer rim of a control face.
struct Outline {
    QVector<QPointF> points;
    QVector<qreal> radii;
};

// Corners of a rectangle in the order top-left, top-right, bottom-right, bottom-left.
Outline roundedRect(const QRectF& r, qreal tl, qreal tr, qreal br, qreal bl);
Outline roundedRect(const QRectF& r, qreal radius);
// The same outline moved inwards by d pixels, radii shrunk to match.
Outline inset(const Outline& o, qreal d);
QPainterPath pathOf(const Outline& o);

// A raised face: 1-pixel rim, body gradient, gloss over the upper half, bright inner
// rim at the top (or a shadow inside the top edge when pressed).
void paintFace(QPainter& p, const Outline& o, const Shade& s);

enum class Dir { Up, Down, Left, Right };
// A solid arrow head, pixel exact so that it stays sharp at small sizes: `depth` rows,
// the widest 2 * depth - 1 pixels, tip at `tip`.
void paintArrow(QPainter& p, QPoint tip, int depth, Dir dir, const QColor& c);
// The same arrow with a 1-pixel etch under it and its glyph colour from the shade.
void paintEtchedArrow(QPainter& p, QPoint tip, int depth, Dir dir, const Shade& s);

// Swaps x and y: turns the artwork of a vertical scroll bar into that of a horizontal one.
QImage transposed(const QImage& img);

QImage blankImage(int w, int h);  // fully transparent ARGB

}  // namespace artgen
