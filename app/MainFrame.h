// The geometry of the window's own frame: which part of the frame tile goes where, the zones by
// which the borderless window is resized, the rectangle a maximised window takes, and the
// rectangle a resize by hand gives. Pure functions of sizes and points, so they are tested alone.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

#include <array>

class QPainter;

// Answers of the hit test, with the values the window system gives them.
enum THitZone : int {
    htNone = 0,
    htLeft = 10,
    htRight = 11,
    htTop = 12,
    htTopLeft = 13,
    htTopRight = 14,
    htBottom = 15,
    htBottomLeft = 16,
    htBottomRight = 17,
};

// The smallest window.
inline constexpr QSize kMinWindowSize{700, 524};

// The resize zone under p (window coordinates) of a window of size size; htNone outside every zone
// and whenever the window is not in its normal state.
THitZone FrameHitTest(QPoint p, QSize size, bool normalState);
// The edges a zone resizes (none for htNone).
Qt::Edges ZoneEdges(THitZone zone);
// The pointer shape over a zone.
Qt::CursorShape ZoneCursor(THitZone zone);

// The window's rectangle after dragging zone by delta from start, never below minimum; the
// opposite edges stay where they are.
QRect ResizedRect(const QRect& start, THitZone zone, QPoint delta, QSize minimum = kMinWindowSize);

// The rectangle a maximised window takes in a work area: left and top 2 pixels outwards, right 2
// pixels outwards, bottom 1 pixel inwards.
QRect MaximisedRect(const QRect& workArea);

// One piece of the frame tile and where it goes on a window of a given size.
struct TFramePiece {
    QRect target;
    QRect source;
};
std::array<TFramePiece, 8> FramePieces(QSize size);

// Paints the frame from the skin's 20x20 tile and 230x150 corner picture over a background already
// filled with the window colour, then the white page area and its grey top and left lines.
void PaintFrame(QPainter& painter, QSize size, const QImage& tile, const QImage& corner);
