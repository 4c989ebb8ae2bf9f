#include "WindowArt.h"

#include "Shapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// The page's heading blue: the page emblems keep it in every skin, as the page texts do.
QColor pageBlue() { return skins()[0].window; }

double smooth(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Multiplies the alpha of every pixel by f(x, y).
template <class F>
QImage fade(const QImage& src, F f) {
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            img.setPixel(
                x, y, qRgba(qRed(c), qGreen(c), qBlue(c), int(std::lround(qAlpha(c) * std::clamp(f(x, y), 0.0, 1.0)))));
        }
    return img;
}

// A sheet of paper with a folded top-right corner; `lines` rows of text marks inside.
void paintSheet(QPainter& p, const QRectF& r, qreal fold, int lines, const QColor& ink) {
    QPainterPath sheet;
    sheet.moveTo(r.left(), r.top());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.right(), r.bottom());
    sheet.lineTo(r.left(), r.bottom());
    sheet.closeSubpath();
    QLinearGradient paper(r.topLeft(), r.bottomRight());
    paper.setColorAt(0, QColor(255, 255, 255));
    paper.setColorAt(1, lighter(ink, 0.84));
    p.setPen(QPen(ink, 1.0));
    p.setBrush(paper);
    p.drawPath(sheet);
    QPainterPath ear;
    ear.moveTo(r.right() - fold, r.top());
    ear.lineTo(r.right() - fold, r.top() + fold);
    ear.lineTo(r.right(), r.top() + fold);
    p.setBrush(lighter(ink, 0.62));
    p.drawPath(ear);
    if (lines <= 0) return;
    const qreal step = (r.height() - fold - 4) / (lines + 1);
    p.setPen(QPen(lighter(ink, 0.35), std::max<qreal>(1.0, step / 3.2), Qt::SolidLine, Qt::RoundCap));
    for (int i = 1; i <= lines; ++i) {
        const qreal y = r.top() + fold + i * step;
        const qreal right = r.right() - (i == lines ? r.width() * 0.35 : r.width() * 0.18);
        p.drawLine(QPointF(r.left() + r.width() * 0.18, y), QPointF(right, y));
    }
}

// A slice of a cut page: a rounded slab with text marks.
void paintSlice(QPainter& p, const QRectF& r, int lines, const QColor& ink) {
    const QColor shadow = withAlpha(darker(ink, 0.5), 0.18);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawRoundedRect(r.translated(1.5, 2), 2.5, 2.5);
    QLinearGradient paper(r.topLeft(), r.bottomLeft());
    paper.setColorAt(0, QColor(255, 255, 255));
    paper.setColorAt(1, lighter(ink, 0.80));
    p.setPen(QPen(ink, 1.0));
    p.setBrush(paper);
    p.drawRoundedRect(r, 2.5, 2.5);
    p.setPen(QPen(lighter(ink, 0.35), 2.0, Qt::SolidLine, Qt::RoundCap));
    const qreal step = r.height() / (lines + 1);
    for (int i = 1; i <= lines; ++i) {
        const qreal y = r.top() + i * step;
        p.drawLine(QPointF(r.left() + 5, y), QPointF(r.right() - (i == lines ? 12 : 6), y));
    }
}

// The split page's emblem: a page cut into three slices that drift apart, and the blades that
// make the next cut.
QImage splitEmblem(QSize size) {
    QImage img = blankImage(size.width(), size.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = darker(pageBlue(), 0.18);
    for (int i = 0; i < 3; ++i) paintSlice(p, QRectF(3.5 + 5 * i, 5.5 + 18 * i, 38, 15), 2, ink);
    // The cut along the lower gap, and the blades at its end.
    const qreal cut = 40;
    p.setPen(QPen(pageBlue(), 1.4, Qt::DashLine, Qt::FlatCap));
    p.drawLine(QPointF(6, cut), QPointF(44, cut));
    const QPointF pivot(52, cut);
    p.setPen(QPen(darker(pageBlue(), 0.35), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(pivot, QPointF(42, cut - 4.5));
    p.drawLine(pivot, QPointF(42, cut + 4.5));
    p.drawLine(pivot, QPointF(56, cut - 4));
    p.drawLine(pivot, QPointF(56, cut + 4));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(58.5, cut - 5.5), 3, 3);
    p.drawEllipse(QPointF(58.5, cut + 5.5), 3, 3);
    return img;
}

// The merge page's emblem: three slices joining into one page.
QImage mergeEmblem(QSize size) {
    QImage img = blankImage(size.width(), size.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = darker(pageBlue(), 0.18);
    for (int i = 0; i < 3; ++i) paintSlice(p, QRectF(3.5, 9.5 + 16 * i, 22, 11), 1, ink);
    // The arrow that gathers them.
    p.setPen(QPen(pageBlue(), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath gather;
    gather.moveTo(28, 15);
    gather.cubicTo(33, 15, 32, 32, 37, 32);
    gather.moveTo(28, 47);
    gather.cubicTo(33, 47, 32, 32, 37, 32);
    gather.moveTo(28, 31);
    gather.lineTo(37, 32);
    p.drawPath(gather);
    p.setPen(Qt::NoPen);
    p.setBrush(pageBlue());
    QPolygonF head;
    head << QPointF(41, 32) << QPointF(35.5, 27.5) << QPointF(35.5, 36.5);
    p.drawPolygon(head);
    // The whole page.
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(darker(ink, 0.5), 0.18));
    p.drawRect(QRectF(44, 11, 18, 46));
    paintSheet(p, QRectF(42.5, 9.5, 18, 45), 6, 6, ink);
    return img;
}

// The merge list's file icon.
QImage fileIcon(QSize size) {
    QImage img = blankImage(size.width(), size.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paintSheet(p, QRectF(2.5, 0.5, 10, 13), 3.5, 3, darker(pageBlue(), 0.18));
    return img;
}

// Faint page slices fanning out of the split page's lower left corner.
QImage splitDecoration(QSize size) {
    const int w = size.width(), h = size.height();
    QImage img = blankImage(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tint = lighter(pageBlue(), 0.35);
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(-10, h + 6);
        p.rotate(-10.0 - 16.0 * i);
        p.setPen(QPen(withAlpha(tint, 0.26), 1.0));
        p.setBrush(withAlpha(tint, 0.11));
        p.drawRoundedRect(QRectF(30 + 8 * i, -14, 150 - 6 * i, 28), 5, 5);
        p.restore();
    }
    p.end();
    return fade(img, [w, h](int x, int y) { return (1.0 - smooth(w * 0.45, w, x)) * smooth(0, h * 0.55, y); });
}

// Faint rings around the merge page's lower left corner, where the pieces come together.
QImage mergeDecoration(QSize size) {
    const int w = size.width(), h = size.height();
    QImage img = blankImage(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tint = lighter(pageBlue(), 0.35);
    const QPointF centre(8, h - 8);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 6; ++i) {
        const qreal r = 34 + 28 * i;
        p.setPen(QPen(withAlpha(tint, 0.20 - 0.02 * i), 7 - 0.6 * i));
        p.drawEllipse(centre, r, r);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(tint, 0.12));
    p.drawEllipse(centre, 20, 20);
    p.end();
    return fade(img, [w, h](int x, int y) { return (1.0 - smooth(w * 0.5, w, x)) * smooth(0, h * 0.6, y); });
}

// Coverage (0..1) of the disc of radius r around c in pixel (x, y), 4 x 4 samples.
double discCoverage(int x, int y, QPointF c, double r) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            const double dx = x + (sx + 0.5) / 4 - c.x(), dy = y + (sy + 0.5) / 4 - c.y();
            inside += dx * dx + dy * dy <= r * r;
        }
    return inside / 16.0;
}

// The soft shadow inside the white page area along its lower and right edges: d is the distance
// in pixels from the edge (0 at the last white pixel).
double edgeShade(double d) { return 0.13 * (1.0 - smooth(0, 4.5, d)); }

QImage whiteShade(QSize size, Art art) {
    constexpr int white = 6;  // the white area's part of the 8-pixel picture
    QImage img(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            QColor c(0, 0, 0, 0);
            switch (art) {
            case Art::WhiteShadeBottom:
                if (y < white) c = withAlpha(Qt::black, edgeShade(white - 1 - y));
                break;
            case Art::WhiteShadeRight:
                if (x < white) c = withAlpha(Qt::black, edgeShade(white - 1 - x));
                break;
            default: {
                // The rounded corners below the page area: a quarter of white with the same
                // shadow along its rim.
                const QPointF centre(art == Art::WhiteShadeLeftBottom ? white : 0, 0);
                const double cover = discCoverage(x, y, centre, white);
                if (cover > 0) {
                    const double dist = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
                    const double shade = edgeShade(std::max(0.0, white - 0.5 - dist));
                    const int v = int(std::lround(255 * (1.0 - shade)));
                    c = QColor(v, v, v, int(std::lround(255 * cover)));
                }
                break;
            }
            }
            img.setPixel(x, y, c.rgba());
        }
    return img;
}

// Three steps of grip dots in the lower right corner, lit from the top left.
QImage resizeGrip(const SkinLook& skin, QSize size) {
    QImage img = blankImage(size.width(), size.height());
    const QColor light = withAlpha(lighter(skin.window, 0.70), 0.95);
    const QColor dark = withAlpha(darker(skin.window, 0.45), 0.85);
    for (int y = 1; y <= 5; y += 2)
        for (int x = 1; x <= 5; x += 2) {
            if (x + y < 6) continue;
            img.setPixel(x + 1, y + 1, dark.rgba());
            img.setPixel(x, y, light.rgba());
        }
    return img;
}

// A small swatch of the skin's colour on the title bar, lit up under the mouse.
QImage skinSelector(const SkinLook& skin, int state, QSize size) {
    QImage img = blankImage(size.width(), size.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const bool hover = state == Hover;
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    QLinearGradient body(0, 1, 0, size.height() - 1);
    body.setColorAt(0, lighter(skin.window, hover ? 0.45 : 0.28));
    body.setColorAt(1, hover ? lighter(skin.window, 0.12) : skin.window);
    p.setPen(QPen(withAlpha(Qt::white, hover ? 1.0 : 0.78), 1.0));
    p.setBrush(body);
    p.drawRoundedRect(r, 2.5, 2.5);
    // Gloss over the upper half.
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Qt::white, hover ? 0.38 : 0.24));
    p.drawRoundedRect(QRectF(2, 2, size.width() - 4, size.height() / 2.0 - 1.5), 1.5, 1.5);
    return img;
}

// A corner of the plan box: white (the page) outside the rounded corner, clear inside, so the box's
// own colour shows through in every skin.
QImage panelCorner(Art art, QSize size) {
    const double r = size.width();
    const bool left = art == Art::PanelCornerTopLeft || art == Art::PanelCornerBottomLeft;
    const bool top = art == Art::PanelCornerTopLeft || art == Art::PanelCornerTopRight;
    const QPointF centre(left ? r : 0, top ? r : 0);
    QImage img(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            img.setPixel(x, y, qRgba(255, 255, 255, int(std::lround(255 * (1.0 - discCoverage(x, y, centre, r))))));
    return img;
}

// The glass strip behind the plan's figures; its middle is stretched, so it is even along x
// between the two 10-pixel ends.
QImage panelStrip(QSize size) {
    QImage img = blankImage(size.width(), size.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, withAlpha(Qt::white, 0.92));
    fill.setColorAt(0.5, withAlpha(Qt::white, 0.70));
    fill.setColorAt(1, withAlpha(Qt::white, 0.55));
    p.setPen(QPen(withAlpha(Qt::black, 0.14), 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(r, 6, 6);
    p.setPen(QPen(withAlpha(Qt::white, 0.9), 1.0));
    p.drawLine(QPointF(6, 1.5), QPointF(size.width() - 6, 1.5));
    return img;
}

}  // namespace

QImage drawWindowArt(const Picture& pic, const SkinLook& skin) {
    switch (pic.art) {
    case Art::SplitEmblem:
        return splitEmblem(pic.size);
    case Art::SplitDecoration:
        return splitDecoration(pic.size);
    case Art::FileIcon:
        return fileIcon(pic.size);
    case Art::MergeDecoration:
        return mergeDecoration(pic.size);
    case Art::MergeEmblem:
        return mergeEmblem(pic.size);
    case Art::WhiteShadeLeftBottom:
    case Art::WhiteShadeBottom:
    case Art::WhiteShadeRightBottom:
    case Art::WhiteShadeRight:
        return whiteShade(pic.size, pic.art);
    case Art::ResizeGrip:
        return resizeGrip(skin, pic.size);
    case Art::SkinSelector:
        return skinSelector(skin, pic.state, pic.size);
    case Art::PanelCornerTopLeft:
    case Art::PanelCornerTopRight:
    case Art::PanelCornerBottomLeft:
    case Art::PanelCornerBottomRight:
        return panelCorner(pic.art, pic.size);
    case Art::PanelStrip:
        return panelStrip(pic.size);
    default:
        return {};
    }
}

}  // namespace artgen
