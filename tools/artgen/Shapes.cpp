/*
 * Builds and paints rounded, shaded control faces and pixel-exact arrows. An Outline holds corner
 * points with one radius per corner. inset shifts every edge inwards and shrinks the radii, and
 * pathOf turns an outline into a closed path with curved corners. paintFace uses both: the outer
 * path gives the rim, and the paths inset by 1 and 2 pixels give the body and the inner highlight
 * band.
 */
#include "Shapes.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>

namespace artgen {

Outline roundedRect(const QRectF& r, qreal tl, qreal tr, qreal br, qreal bl) {
    return {{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()}, {tl, tr, br, bl}};
}

Outline roundedRect(const QRectF& r, qreal radius) { return roundedRect(r, radius, radius, radius, radius); }

// A zero-length vector stays zero instead of dividing by zero.
static QPointF unit(QPointF v) {
    const qreal len = std::hypot(v.x(), v.y());
    return len > 0 ? v / len : QPointF();
}

static qreal signedArea(const QVector<QPointF>& pts) {
    qreal a = 0;
    for (int i = 0; i < pts.size(); ++i) {
        const QPointF& p = pts[i];
        const QPointF& q = pts[(i + 1) % pts.size()];
        a += p.x() * q.y() - q.x() * p.y();
    }
    return a / 2;
}

Outline inset(const Outline& o, qreal d) {
    const int n = static_cast<int>(o.points.size());
    // Inward normal of each edge; the side depends on the winding.
    const qreal side = signedArea(o.points) > 0 ? 1 : -1;
    QVector<QPointF> normals(n);
    for (int i = 0; i < n; ++i) {
        const QPointF e = unit(o.points[(i + 1) % n] - o.points[i]);
        normals[i] = QPointF(-e.y(), e.x()) * side;
    }
    Outline r;
    for (int i = 0; i < n; ++i) {
        // Corner i joins edge i - 1 and edge i; intersect the two shifted edges.
        const int prev = (i + n - 1) % n;
        const QPointF a = o.points[prev] + normals[prev] * d;
        const QPointF da = o.points[i] - o.points[prev];
        const QPointF b = o.points[i] + normals[i] * d;
        const QPointF db = o.points[(i + 1) % n] - o.points[i];
        // Zero when the two edges are parallel, such as when a point lies on a straight edge; then
        // the corner just moves along edge i's normal. Otherwise t is where the two shifted edges
        // cross, so a 10 x 10 square inset by 1 moves (0,0) to (1,1), and a radius of 3 becomes 2,
        // never below zero.
        const qreal den = da.x() * db.y() - da.y() * db.x();
        QPointF p = o.points[i] + normals[i] * d;
        if (std::abs(den) > 1e-9) {
            const qreal t = ((b.x() - a.x()) * db.y() - (b.y() - a.y()) * db.x()) / den;
            p = a + da * t;
        }
        r.points.push_back(p);
        r.radii.push_back(std::max<qreal>(0, o.radii[i] - d));
    }
    return r;
}

QPainterPath pathOf(const Outline& o) {
    // Circle-like corners from cubic curves (0.5523 is the usual quarter-circle factor).
    constexpr qreal k = 0.5523;
    const int n = static_cast<int>(o.points.size());
    QPainterPath path;
    for (int i = 0; i < n; ++i) {
        const QPointF& a = o.points[(i + n - 1) % n];
        const QPointF& p = o.points[i];
        const QPointF& b = o.points[(i + 1) % n];
        const qreal lenA = std::hypot(a.x() - p.x(), a.y() - p.y());
        const qreal lenB = std::hypot(b.x() - p.x(), b.y() - p.y());
        // Clamping to half of each adjacent edge keeps neighbouring corner curves from
        // overlapping: a 20 x 8 rectangle asked for radius 6 gets 4. radii needs one entry per
        // point.
        const qreal r = std::min({o.radii[i], lenA / 2, lenB / 2});
        const QPointF start = p + unit(a - p) * r;
        const QPointF end = p + unit(b - p) * r;
        if (i == 0)
            path.moveTo(start);
        else
            path.lineTo(start);
        // With r zero, start is the corner itself, so the corner stays sharp.
        if (r > 0) path.cubicTo(start + (p - start) * k, end + (p - end) * k, end);
    }
    path.closeSubpath();
    return path;
}

void paintFace(QPainter& p, const Outline& o, const Shade& s) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    const QPainterPath outer = pathOf(o);
    const QRectF box = outer.boundingRect();
    p.fillPath(outer, s.outline);

    // The body starts 1 pixel inside, leaving the outline colour as a 1-pixel rim.
    const Outline in1 = inset(o, 1);
    const QPainterPath inner = pathOf(in1);
    QLinearGradient body(0, box.top() + 1, 0, box.bottom() - 1);
    body.setColorAt(0, s.top);
    body.setColorAt(1, s.bottom);
    p.fillPath(inner, body);

    if (s.gloss > 0) {
        QLinearGradient gloss(0, box.top() + 1, 0, box.top() + box.height() * 0.55);
        gloss.setColorAt(0, withAlpha(Qt::white, s.gloss));
        gloss.setColorAt(1, withAlpha(Qt::white, 0));
        p.setClipPath(inner);
        p.fillRect(QRectF(box.left(), box.top(), box.width(), box.height() * 0.55), gloss);
        p.setClipping(false);
    }

    // A 1-pixel band between the insets by 1 and 2; a pressed face skips the highlight even when
    // one is set.
    const QPainterPath ring = inner.subtracted(pathOf(inset(o, 2)));
    if (s.inset) {
        // A pressed face is lit from inside the top edge downwards.
        QLinearGradient shadow(0, box.top() + 1, 0, box.top() + 4);
        shadow.setColorAt(0, withAlpha(Qt::black, 0.22));
        shadow.setColorAt(1, withAlpha(Qt::black, 0));
        p.setClipPath(inner);
        p.fillRect(QRectF(box.left(), box.top(), box.width(), 4), shadow);
        p.setClipping(false);
    } else if (s.highlight > 0) {
        QLinearGradient rim(0, box.top() + 1, 0, box.bottom() - 1);
        rim.setColorAt(0, withAlpha(Qt::white, s.highlight));
        rim.setColorAt(0.5, withAlpha(Qt::white, s.highlight * 0.35));
        rim.setColorAt(1, withAlpha(Qt::white, s.highlight * 0.15));
        p.fillPath(ring, rim);
    }
    p.restore();
}

void paintArrow(QPainter& p, QPoint tip, int depth, Dir dir, const QColor& c) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // Row k is 2k + 1 pixels across and sits k pixels from the tip, so depth 3 gives rows of 1, 3
    // and 5. With antialiasing off, each fillRect covers whole pixels.
    for (int k = 0; k < depth; ++k) {
        switch (dir) {
        case Dir::Up:
            p.fillRect(tip.x() - k, tip.y() + k, 2 * k + 1, 1, c);
            break;
        case Dir::Down:
            p.fillRect(tip.x() - k, tip.y() - k, 2 * k + 1, 1, c);
            break;
        case Dir::Left:
            p.fillRect(tip.x() + k, tip.y() - k, 1, 2 * k + 1, c);
            break;
        case Dir::Right:
            p.fillRect(tip.x() - k, tip.y() - k, 1, 2 * k + 1, c);
            break;
        }
    }
    p.restore();
}

void paintEtchedArrow(QPainter& p, QPoint tip, int depth, Dir dir, const Shade& s) {
    // The etch is painted first and one pixel lower, so the glyph covers it wherever they overlap.
    paintArrow(p, tip + QPoint(0, 1), depth, dir, s.glyphEtch);
    paintArrow(p, tip, depth, dir, s.glyph);
}

QImage transposed(const QImage& img) {
    // Converting first gives pixel() and setPixel() plain ARGB values whatever the input format.
    const QImage src = img.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.height(), src.width(), QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) out.setPixel(y, x, src.pixel(x, y));
    return out;
}

QImage blankImage(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so this fill is what makes the image transparent.
    img.fill(Qt::transparent);
    return img;
}

}  // namespace artgen
