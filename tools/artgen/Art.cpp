#include "Art.h"

#include "Palette.h"
#include "Shapes.h"
#include "WindowArt.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// Radio buttons, sort marks and the like have no skin of their own; they wear blue.
const SkinLook& skinOf(const Picture& pic) { return skins()[pic.skin >= 0 ? pic.skin : 0]; }

// Glyphs sink by a pixel with the face when pressed.
int pressShift(int state) { return state == Pressed ? 1 : 0; }

double smoothstep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// ---- page buttons --------------------------------------------------------------------

// A page button: a rounded face one row shorter than the picture, and a soft shadow
// in that last row while the button stands out.
QImage pageButton(const SkinLook& skin, int state, QSize size, qreal radius) {
    QImage img = blankImage(size.width(), size.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const Outline face = roundedRect(QRectF(0, 0, size.width(), size.height() - 1), radius);
    if (state != Pressed && state != Disabled) {
        p.fillPath(pathOf(roundedRect(QRectF(0.5, 1, size.width() - 1, size.height() - 1), radius)),
                   withAlpha(Qt::black, 0.12));
    }
    paintFace(p, face, lightFace(skin, state));
    return img;
}

// Strokes a glyph with its etch one pixel below.
void strokeGlyph(QPainter& p, const QPainterPath& path, const Shade& s, qreal width) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(s.glyphEtch, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(0, 1));
    p.setPen(QPen(s.glyph, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.restore();
}

void fillGlyphRect(QPainter& p, const QRect& r, const Shade& s) {
    p.fillRect(r.translated(0, 1), s.glyphEtch);
    p.fillRect(r, s.glyph);
}

QImage languageButton(const SkinLook& skin, int state, QSize size) {
    QImage img = pageButton(skin, state, size, 3);
    QPainter p(&img);
    const Shade s = lightFace(skin, state);
    const int d = pressShift(state);
    // A small globe on the left, a drop arrow on the right.
    QPainterPath globe;
    const QPointF c(11.5 + d, 8.5 + d);
    globe.addEllipse(c, 5, 5);
    globe.moveTo(c.x() - 5, c.y());
    globe.lineTo(c.x() + 5, c.y());
    globe.addEllipse(c, 2.2, 5);
    strokeGlyph(p, globe, s, 1.0);
    paintEtchedArrow(p, QPoint(size.width() - 10 + d, 10 + d), 3, Dir::Down, s);
    return img;
}

QImage browseButton(const SkinLook& skin, int state, QSize size) {
    QImage img = pageButton(skin, state, size, 3);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const Shade s = lightFace(skin, state);
    const qreal d = pressShift(state);
    // An open folder, 15 by 11, centred on the face.
    const qreal x = (size.width() - 15) / 2.0 + d, y = 3.5 + d;
    QPainterPath back;
    back.moveTo(x + 0.5, y + 10.5);
    back.lineTo(x + 0.5, y + 0.5);
    back.lineTo(x + 5.5, y + 0.5);
    back.lineTo(x + 6.5, y + 2.5);
    back.lineTo(x + 12.5, y + 2.5);
    back.lineTo(x + 12.5, y + 4.5);
    QPainterPath front;
    front.moveTo(x + 0.5, y + 10.5);
    front.lineTo(x + 3.0, y + 4.5);
    front.lineTo(x + 14.5, y + 4.5);
    front.lineTo(x + 12.0, y + 10.5);
    front.closeSubpath();
    const QColor paper = state == Disabled ? grey(236) : lighter(skin.window, 0.55);
    const QColor paperLit = state == Disabled ? grey(248) : lighter(skin.window, 0.82);
    QLinearGradient fill(0, y, 0, y + 11);
    fill.setColorAt(0, paperLit);
    fill.setColorAt(1, paper);
    p.fillPath(back, lighter(paper, 0.3));
    p.fillPath(front, fill);
    strokeGlyph(p, back, s, 1.0);
    strokeGlyph(p, front, s, 1.0);
    return img;
}

QImage addButton(const SkinLook& skin, int state, QSize size) {
    QImage img = pageButton(skin, state, size, 3);
    QPainter p(&img);
    const Shade s = lightFace(skin, state);
    const int d = pressShift(state);
    const int cx = size.width() / 2 + d, cy = (size.height() - 1) / 2 + d;
    fillGlyphRect(p, QRect(cx - 4, cy - 1, 9, 2), s);
    p.fillRect(QRect(cx - 1, cy - 4, 2, 9), s.glyph);
    p.fillRect(QRect(cx - 1, cy + 5, 2, 1), s.glyphEtch);
    return img;
}

QImage clearButton(const SkinLook& skin, int state, QSize size) {
    QImage img = pageButton(skin, state, size, 3);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    const Shade s = lightFace(skin, state);
    const int d = pressShift(state);
    // A waste bin: lid with handle, tapering can with three ribs.
    const int x = size.width() / 2 - 5 + d, y = 4 + d;
    fillGlyphRect(p, QRect(x + 3, y, 5, 1), s);   // handle
    fillGlyphRect(p, QRect(x, y + 1, 11, 2), s);  // lid
    QPainterPath can;
    can.moveTo(x + 1.5, y + 4);
    can.lineTo(x + 2.5, y + 12.5);
    can.lineTo(x + 8.5, y + 12.5);
    can.lineTo(x + 9.5, y + 4);
    strokeGlyph(p, can, s, 1.0);
    for (int rib : {4, 6}) p.fillRect(QRect(x + rib, y + 5, 1, 6), s.glyph);
    return img;
}

// ---- page tabs -----------------------------------------------------------------------

// A tab with slanted sides so that neighbours can overlap; the bottom row lies on the
// page's top line. The chosen tab (shown disabled) opens into the white page.
QImage tabButton(const SkinLook& skin, int state, QSize size) {
    const int w = size.width(), h = size.height();
    QImage img = blankImage(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    constexpr qreal slant = 7;
    const bool chosen = state == Disabled;
    // The chosen tab's bottom rim lies outside the picture, so its face reaches the page.
    const qreal bottom = chosen ? h + 1 : h - 1;
    const qreal run = slant * bottom / (h - 1);
    const Outline face{
        {QPointF(slant - run, bottom), QPointF(slant, 0), QPointF(w - slant, 0), QPointF(w - slant + run, bottom)},
        {0, 6, 6, 0}};
    Shade s = vividFace(skin, state);
    if (chosen) s = {lighter(skin.window, 0.86), grey(255), grey(118), grey(0), grey(255), 0.0, 0.0, false};
    paintFace(p, face, s);
    if (!chosen) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(QRect(0, h - 1, w, 1), grey(102));
    }
    return img;
}

// ---- title bar -----------------------------------------------------------------------

// Minimise, maximise (or restore) and close sit side by side under the window's top
// edge as one strip: only the strip's outer ends are rounded, and neighbours share a rim.
enum class StripPart { First, Middle, Last };

QImage titleButton(QSize size, StripPart part, const Shade& s) {
    const int w = size.width();
    QImage img = blankImage(w, size.height());
    QPainter p(&img);
    constexpr int faceHeight = 17;
    // The rim above the strip and left of a middle or last piece falls outside the picture.
    const qreal left = part == StripPart::First ? 0 : -1;
    const Outline face = roundedRect(QRectF(left, -1, w - left, faceHeight + 1), 0, 0, part == StripPart::Last ? 4 : 0,
                                     part == StripPart::First ? 4 : 0);
    paintFace(p, face, s);
    return img;
}

SkinLook stripSkin(const SkinLook& skin) {
    SkinLook s = skin;
    s.window = darker(skin.window, 0.10);
    return s;
}

Shade stripShade(const SkinLook& skin, int state) { return vividFace(stripSkin(skin), state); }

void fillTitleGlyph(QPainter& p, const QRect& r, const Shade& s) {
    p.fillRect(r.translated(0, 1), withAlpha(Qt::black, 0.30));
    p.fillRect(r, s.glyph);
}

void outlineTitleGlyph(QPainter& p, const QRect& r, int topThickness, const Shade& s) {
    fillTitleGlyph(p, QRect(r.left(), r.top(), r.width(), topThickness), s);
    fillTitleGlyph(p, QRect(r.left(), r.top() + topThickness, 1, r.height() - topThickness), s);
    fillTitleGlyph(p, QRect(r.right(), r.top() + topThickness, 1, r.height() - topThickness), s);
    fillTitleGlyph(p, QRect(r.left(), r.bottom(), r.width(), 1), s);
}

QImage minButton(const SkinLook& skin, int state, QSize size) {
    const Shade s = stripShade(skin, state);
    QImage img = titleButton(size, StripPart::First, s);
    QPainter p(&img);
    const int d = pressShift(state);
    fillTitleGlyph(p, QRect(8 + d, 10 + d, 9, 2), s);
    return img;
}

QImage maxButton(const SkinLook& skin, int state, QSize size) {
    const Shade s = stripShade(skin, state);
    QImage img = titleButton(size, StripPart::Middle, s);
    QPainter p(&img);
    const int d = pressShift(state);
    outlineTitleGlyph(p, QRect(8 + d, 4 + d, 9, 8), 2, s);
    return img;
}

QImage restoreButton(const SkinLook& skin, int state, QSize size) {
    const Shade s = stripShade(skin, state);
    QImage img = titleButton(size, StripPart::Middle, s);
    QPainter p(&img);
    const int d = pressShift(state);
    // The window behind shows only its top and right edges.
    fillTitleGlyph(p, QRect(10 + d, 3 + d, 7, 2), s);
    fillTitleGlyph(p, QRect(16 + d, 5 + d, 1, 4), s);
    outlineTitleGlyph(p, QRect(8 + d, 6 + d, 7, 6), 2, s);
    return img;
}

QImage closeButton(const SkinLook& skin, int state, QSize size) {
    // Normal wears the strip colour; under the pointer and pressed the button warns in red.
    Shade s = stripShade(skin, state);
    if (state == Hover || state == Pressed) {
        SkinLook warn = skin;
        if (skin.name != QLatin1String("Red")) warn.window = QColor(214, 62, 52);
        s = vividFace(warn, state);
    }
    QImage img = titleButton(size, StripPart::Last, s);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal d = pressShift(state);
    QPainterPath cross;
    cross.moveTo(18 + d, 5 + d);
    cross.lineTo(25 + d, 12 + d);
    cross.moveTo(25 + d, 5 + d);
    cross.lineTo(18 + d, 12 + d);
    p.setPen(QPen(withAlpha(Qt::black, 0.30), 1.9, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cross.translated(0, 1));
    p.setPen(QPen(s.glyph, 1.9, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cross);
    return img;
}

// ---- small buttons -------------------------------------------------------------------

// The combo box's drop button: a transparent one-pixel ring round a small face.
QImage dropButton(const SkinLook& skin, int state, QSize size) {
    QImage img = blankImage(size.width(), size.height());
    QPainter p(&img);
    const Shade s = lightFace(skin, state);
    paintFace(p, roundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 2.5), s);
    const int depth = size.width() >= 17 ? 4 : 3;
    const int cx = size.width() / 2, cy = size.height() / 2;
    paintEtchedArrow(p, QPoint(cx, cy + depth / 2 + pressShift(state)), depth, Dir::Down, s);
    return img;
}

QImage spinButton(const SkinLook& skin, int state, QSize size, bool up) {
    QImage img = blankImage(size.width(), size.height());
    QPainter p(&img);
    const Shade s = lightFace(skin, state);
    paintFace(p, roundedRect(QRectF(0, 0, size.width(), size.height()), 2), s);
    const int cx = size.width() / 2;
    if (up)
        paintEtchedArrow(p, QPoint(cx, 3), 3, Dir::Up, s);
    else
        paintEtchedArrow(p, QPoint(cx, 5), 3, Dir::Down, s);
    return img;
}

// ---- radio button --------------------------------------------------------------------

QImage radio(const SkinLook& skin, int state, QSize size, bool checked) {
    QImage img = blankImage(size.width(), size.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor w = skin.window;
    const QRectF box(0, 0, size.width(), size.height());
    const QPointF c = box.center();
    const qreal r = box.width() / 2;

    QColor rim = darker(w, 0.18), wellTop = lighter(w, 0.80), wellBottom = grey(255);
    QColor dotTop = lighter(w, 0.05), dotBottom = darker(w, 0.40);
    if (state == Hover) {
        rim = lighter(w, 0.10);
        wellTop = lighter(w, 0.66);
        wellBottom = lighter(w, 0.94);
        dotTop = lighter(w, 0.25);
        dotBottom = darker(w, 0.20);
    } else if (state == Disabled) {
        rim = grey(182);
        wellTop = grey(230);
        wellBottom = grey(250);
        dotTop = grey(176);
        dotBottom = grey(140);
    }
    p.setBrush(rim);
    p.drawEllipse(c, r, r);
    // A sunken well: shaded at the top, lit at the bottom.
    QLinearGradient well(0, 1, 0, box.height() - 1);
    well.setColorAt(0, wellTop);
    well.setColorAt(1, wellBottom);
    p.setBrush(well);
    p.drawEllipse(c, r - 1, r - 1);
    if (checked) {
        QLinearGradient dot(0, c.y() - 2.5, 0, c.y() + 2.5);
        dot.setColorAt(0, dotTop);
        dot.setColorAt(1, dotBottom);
        p.setBrush(dot);
        p.drawEllipse(c, 2.5, 2.5);
    }
    return img;
}

// ---- progress bar --------------------------------------------------------------------

// Both progress pictures are drawn out of a single column so that they tile and stretch
// along the bar without seams.
QImage columnImage(int w, int h, const std::vector<QColor>& rows) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, rows[y].rgb());
    return img;
}

QColor progressBase(const SkinLook& skin) { return skin.darkControls ? grey(150) : skin.window; }

QImage progressFill(const SkinLook& skin, QSize size) {
    const int h = size.height();
    const QColor base = progressBase(skin);
    std::vector<QColor> rows(h);
    const int half = h / 2;
    for (int y = 0; y < h; ++y) {
        if (y < half)  // lit upper half
            rows[y] = lighter(base, 0.50 - 0.30 * y / std::max(1, half - 1));
        else  // body, with a little light thrown back at the bottom
            rows[y] = lighter(base, 0.10 * (y - half) / std::max(1, h - half - 2));
    }
    rows[0] = lighter(base, 0.62);
    rows[h - 1] = darker(base, 0.10);
    return columnImage(size.width(), h, rows);
}

QImage progressTrack(const SkinLook& skin, QSize size) {
    const int h = size.height();
    const QColor w = skin.window;
    std::vector<QColor> rows(h);
    for (int y = 0; y < h; ++y) rows[y] = lighter(w, 0.86 + 0.12 * y / (h - 1));
    // Sunken: a shadow under the top edge.
    rows[0] = lighter(w, 0.70);
    rows[1] = lighter(w, 0.80);
    return columnImage(size.width(), h, rows);
}

// ---- scroll bars ---------------------------------------------------------------------

constexpr int Cell = 17;

// Track colour across a vertical bar, x = 0 .. Cell - 1: a shallow channel.
QColor trackColumn(const SkinLook& skin, int state, int x) {
    const double edge = std::min(x, Cell - 1 - x);   // 0 at the sides
    double t = 0.93 - 0.17 * std::exp(-edge * 0.9);  // share of white
    if (state == Pressed) t -= 0.10;
    QColor c = lighter(skin.window, t);
    if (state == Disabled) c = mix(grey(std::min(255, qGray(c.rgb()) + 6)), c, 0.15);
    return c;
}

QImage trackCell(const SkinLook& skin, int state) {
    QImage img(Cell, Cell, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < Cell; ++x) {
        const QRgb c = trackColumn(skin, state, x).rgb();
        for (int y = 0; y < Cell; ++y) img.setPixel(x, y, c);
    }
    return img;
}

// Arrow cell of a bar: a small face floating on the track, arrow pointing `dir`.
QImage arrowCell(const SkinLook& skin, int state, Dir dir, bool vertical) {
    QImage img = trackCell(skin, state == Disabled ? Disabled : Normal);
    if (!vertical) img = transposed(img).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    const Shade s = lightFace(skin, state);
    paintFace(p, roundedRect(QRectF(1, 1, Cell - 2, Cell - 2), 3), s);
    const int d = pressShift(state);
    switch (dir) {
    case Dir::Up:
        paintEtchedArrow(p, QPoint(8, 6 + d), 4, dir, s);
        break;
    case Dir::Down:
        paintEtchedArrow(p, QPoint(8, 10 + d), 4, dir, s);
        break;
    case Dir::Left:
        paintEtchedArrow(p, QPoint(6, 8 + d), 4, dir, s);
        break;
    case Dir::Right:
        paintEtchedArrow(p, QPoint(10, 8 + d), 4, dir, s);
        break;
    }
    return img;
}

QImage cornerCell(const SkinLook& skin) {
    QImage img(Cell, Cell, QImage::Format_ARGB32_Premultiplied);
    img.fill(lighter(skin.window, 0.88));
    return img;
}

QImage scrollSheet(const SkinLook& skin, QSize size) {
    QImage sheet(size, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(trackColumn(skin, Normal, Cell / 2));
    QPainter p(&sheet);
    for (int state = 0; state < 4; ++state) {
        const int y = state * Cell;
        const QImage track = trackCell(skin, state);
        p.drawImage(0 * Cell, y, arrowCell(skin, state, Dir::Up, true));
        p.drawImage(1 * Cell, y, arrowCell(skin, state, Dir::Down, true));
        p.drawImage(2 * Cell, y, track);
        p.drawImage(3 * Cell, y, track);
        p.drawImage(4 * Cell, y, arrowCell(skin, state, Dir::Left, false));
        p.drawImage(5 * Cell, y, arrowCell(skin, state, Dir::Right, false));
        p.drawImage(6 * Cell, y, transposed(track));
        p.drawImage(7 * Cell, y, transposed(track));
        p.drawImage(8 * Cell, y, cornerCell(skin));
    }
    return sheet;
}

// Thumb cells are drawn for a horizontal bar (lit from the top) and turned for the
// vertical one. Only the two outer rows at each end are rounded, so the middle of a
// body cell is the same in every column and can be repeated along a long thumb.
constexpr int ThumbInset = 2;

QImage thumbBody(const SkinLook& skin, int state) {
    QImage img = transposed(trackCell(skin, Normal)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    paintFace(p, roundedRect(QRectF(0, ThumbInset, Cell, Cell - 2 * ThumbInset), 2), vividFace(skin, state));
    return img;
}

QImage thumbGrip(const SkinLook& skin, int state) {
    QImage img = thumbBody(skin, state);
    QPainter p(&img);
    const Shade s = vividFace(skin, state);
    const QColor groove = darker(s.bottom, 0.35), lit = lighter(s.top, 0.55);
    for (int x : {5, 8, 11}) {
        p.fillRect(QRect(x, 5, 1, 7), groove);
        p.fillRect(QRect(x + 1, 5, 1, 7), lit);
    }
    return img;
}

QImage thumbSheet(const SkinLook& skin, QSize size) {
    QImage sheet(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&sheet);
    for (int state = 0; state < 3; ++state) {
        const int y = state * Cell;
        const QImage body = thumbBody(skin, state), grip = thumbGrip(skin, state);
        p.drawImage(0 * Cell, y, transposed(body));
        p.drawImage(1 * Cell, y, transposed(grip));
        p.drawImage(2 * Cell, y, body);
        p.drawImage(3 * Cell, y, grip);
    }
    return sheet;
}

// ---- list header ---------------------------------------------------------------------

constexpr int HeaderHeight = 20;

// Colour of header row y (0 .. HeaderHeight - 1) in a header state.
QColor headerRow(const SkinLook& skin, int state, int y) {
    const QColor w = skin.window;
    const double t = double(y) / (HeaderHeight - 3);
    switch (state) {
    case Hover:
        if (y == HeaderHeight - 1) return w;
        if (y == 0) return grey(255);
        return mix(lighter(w, 0.96), lighter(w, 0.72), t);
    case Pressed:
        if (y == HeaderHeight - 1) return lighter(w, 0.45);
        if (y == 0) return lighter(w, 0.55);
        return mix(lighter(w, 0.72), lighter(w, 0.86), t);
    case Disabled:
        if (y == HeaderHeight - 1) return grey(200);
        return mix(grey(248), grey(232), t);
    default:
        if (y == HeaderHeight - 1) return lighter(w, 0.55);
        if (y == 0) return grey(255);
        return mix(grey(255), lighter(w, 0.84), t);
    }
}

QImage headerBackground(const SkinLook& skin, int state, QSize size) {
    std::vector<QColor> rows(size.height());
    for (int y = 0; y < size.height(); ++y) rows[y] = headerRow(skin, state, y * HeaderHeight / size.height());
    return columnImage(size.width(), size.height(), rows);
}

// The separator is an etched line, dark then light, fading out at both ends into the
// header behind it (it is centred on a header of the usual height).
QImage headerSplit(const SkinLook& skin, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    const int top = (HeaderHeight - size.height()) / 2;
    for (int y = 0; y < size.height(); ++y) {
        const QColor behind = headerRow(skin, Normal, top + y);
        const double fade = std::min({1.0, (y + 1) / 3.0, (size.height() - y) / 3.0});
        const QColor line[2] = {lighter(skin.window, 0.45), grey(255)};
        for (int x = 0; x < size.width(); ++x) img.setPixel(x, y, mix(behind, line[x % 2], fade).rgb());
    }
    return img;
}

QImage sortMark(int kind, QSize size) {
    QImage img = blankImage(size.width(), size.height());
    QPainter p(&img);
    const QColor mark = grey(110), etch = grey(255, 170);
    const int cx = size.width() / 2;
    auto arrow = [&](QPoint tip, Dir dir) {
        paintArrow(p, tip + QPoint(0, 1), 4, dir, etch);
        paintArrow(p, tip, 4, dir, mark);
    };
    if (kind == 0)
        arrow(QPoint(cx, 6), Dir::Up);
    else if (kind == 1)
        arrow(QPoint(cx, 9), Dir::Down);
    else {
        arrow(QPoint(cx, 3), Dir::Up);
        arrow(QPoint(cx, 12), Dir::Down);
    }
    return img;
}

QImage menuMark(const SkinLook& skin, QSize size) {
    QImage img = blankImage(size.width(), size.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tick;
    tick.moveTo(2.5, 6.5);
    tick.lineTo(5.0, 9.0);
    tick.lineTo(9.5, 3.0);
    const QColor c = skin.darkControls ? grey(70) : darker(skin.window, 0.25);
    p.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    return img;
}

// ---- window frame --------------------------------------------------------------------

// The window copies its corners and edges out of this tile and fills the rest with the
// window colour, so everything inside the rim must end in exactly that colour.
QImage frameTile(const SkinLook& skin, QSize size) {
    const int n = size.width();  // square
    const QColor w = skin.window;
    const QColor rim = darker(w, 0.45);
    constexpr int titleRows = 15;  // the top edge the window stretches along its width
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < n; ++y) {
        // A soft sheen over the top edge, fading to the plain window colour.
        const double sheen = y < titleRows ? 0.22 * std::pow((titleRows - 1 - y) / double(titleRows - 1), 1.6) : 0.0;
        for (int x = 0; x < n; ++x) {
            QColor c = lighter(w, sheen);
            if (x == 1 || x == n - 2) c = lighter(w, std::max(0.14, sheen + 0.08));
            if (y == 1) c = lighter(w, 0.34);
            if (y == n - 2 && x > 0 && x < n - 1) c = lighter(w, 0.10);
            if (x == 0 || y == 0 || x == n - 1 || y == n - 1) c = rim;
            img.setPixel(x, y, c.rgb());
        }
    }
    return img;
}

// The decoration over the window's top-right corner: soft translucent discs and a
// sweep of light that fade out to the left and downwards.
QImage frameCorner(const SkinLook& skin, QSize size) {
    const int w = size.width(), h = size.height();
    QImage img = blankImage(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor glow = skin.darkControls ? grey(235) : lighter(skin.window, 0.75);

    struct Disc {
        qreal x, y, r, inner, outer;
    };
    // Bubbles: brighter towards the rim, like light caught in glass.
    const Disc discs[] = {
        {212, -36, 118, 0.03, 0.16}, {150, 8, 52, 0.02, 0.13},  {70, 26, 30, 0.02, 0.10},
        {196, 96, 26, 0.01, 0.09},   {118, 54, 12, 0.03, 0.12},
    };
    for (const Disc& d : discs) {
        QRadialGradient g(QPointF(d.x, d.y), d.r);
        g.setColorAt(0, withAlpha(glow, d.inner));
        g.setColorAt(0.82, withAlpha(glow, d.outer * 0.6));
        g.setColorAt(0.96, withAlpha(glow, d.outer));
        g.setColorAt(1, withAlpha(glow, 0));
        p.setBrush(g);
        p.drawEllipse(QPointF(d.x, d.y), d.r, d.r);
    }
    // A sweep of light from the top edge down to the right.
    QPainterPath sweep;
    sweep.moveTo(20, 0);
    sweep.cubicTo(90, 40, 170, 60, w, 46);
    sweep.lineTo(w, 62);
    sweep.cubicTo(160, 80, 80, 50, 0, 0);
    sweep.closeSubpath();
    QLinearGradient sg(0, 0, w, 0);
    sg.setColorAt(0, withAlpha(glow, 0));
    sg.setColorAt(1, withAlpha(glow, 0.14));
    p.fillPath(sweep, sg);
    // Small sparkles.
    const QPointF sparkles[] = {{104, 20}, {176, 58}, {224, 20}, {138, 86}};
    for (const QPointF& s : sparkles) {
        QRadialGradient g(s, 3.5);
        g.setColorAt(0, withAlpha(glow, 0.32));
        g.setColorAt(1, withAlpha(glow, 0));
        p.setBrush(g);
        p.drawEllipse(s, 3.5, 3.5);
    }
    p.end();

    // Fade out towards the left and the bottom so the picture has no visible edge.
    QImage faded = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const double fy = 1.0 - smoothstep(55, h, y);
        for (int x = 0; x < w; ++x) {
            const double f = fy * smoothstep(0, 120, x);
            const QRgb c = faded.pixel(x, y);
            faded.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), int(std::lround(qAlpha(c) * f))));
        }
    }
    return faded;
}

QImage drawArt(const Picture& pic) {
    const SkinLook& skin = skinOf(pic);
    const int st = pic.state;
    const QSize sz = pic.size;
    switch (pic.art) {
    case Art::PushButton:
        return pageButton(skin, st, sz, 4);
    case Art::LanguageButton:
        return languageButton(skin, st, sz);
    case Art::BrowseButton:
        return browseButton(skin, st, sz);
    case Art::AddButton:
        return addButton(skin, st, sz);
    case Art::ClearButton:
        return clearButton(skin, st, sz);
    case Art::TabButton:
        return tabButton(skin, st, sz);
    case Art::MinButton:
        return minButton(skin, st, sz);
    case Art::MaxButton:
        return maxButton(skin, st, sz);
    case Art::RestoreButton:
        return restoreButton(skin, st, sz);
    case Art::CloseButton:
        return closeButton(skin, st, sz);
    case Art::DropButton:
        return dropButton(skin, st, sz);
    case Art::SpinUp:
        return spinButton(skin, st, sz, true);
    case Art::SpinDown:
        return spinButton(skin, st, sz, false);
    case Art::RadioChecked:
        return radio(skin, st, sz, true);
    case Art::RadioUnchecked:
        return radio(skin, st, sz, false);
    case Art::ProgressFill:
        return progressFill(skin, sz);
    case Art::ProgressTrack:
        return progressTrack(skin, sz);
    case Art::ScrollSheet:
        return scrollSheet(skin, sz);
    case Art::ThumbSheet:
        return thumbSheet(skin, sz);
    case Art::HeaderSplit:
        return headerSplit(skin, sz);
    case Art::HeaderBackground:
        return headerBackground(skin, st, sz);
    case Art::SortUp:
        return sortMark(0, sz);
    case Art::SortDown:
        return sortMark(1, sz);
    case Art::SortBoth:
        return sortMark(2, sz);
    case Art::MenuMark:
        return menuMark(skin, sz);
    case Art::FrameTile:
        return frameTile(skin, sz);
    case Art::FrameCorner:
        return frameCorner(skin, sz);
    case Art::SplitEmblem:
    case Art::SplitDecoration:
    case Art::FileIcon:
    case Art::MergeDecoration:
    case Art::MergeEmblem:
    case Art::WhiteShadeLeftBottom:
    case Art::WhiteShadeBottom:
    case Art::WhiteShadeRightBottom:
    case Art::WhiteShadeRight:
    case Art::ResizeGrip:
    case Art::SkinSelector:
    case Art::PanelCornerTopLeft:
    case Art::PanelCornerTopRight:
    case Art::PanelCornerBottomLeft:
    case Art::PanelCornerBottomRight:
    case Art::PanelStrip:
        return drawWindowArt(pic, skin);
    }
    return {};
}

}  // namespace

QImage draw(const Picture& pic) {
    QImage img = drawArt(pic);
    Q_ASSERT(img.size() == pic.size);
    return img.convertToFormat(pic.format == Format::PngAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

bool save(const QImage& img, Format format, const QString& file) {
    QImageWriter writer(file, format == Format::Bmp24 ? "bmp" : "png");
    return writer.write(img);
}

}  // namespace artgen
