#include "MainFrame.h"

#include <QPainter>

namespace {

// Rectangles as left, top, right, bottom, the right and bottom edge excluded.
QRect Ltrb(int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)); }

struct Zone {
    THitZone zone;
    QRect rect;
};

// The zones in the order they are tested: corners before edges, so a corner wins where they meet.
std::array<Zone, 8> Zones(int W, int H) {
    return {{
        {htTopLeft, Ltrb(0, 0, 8, 8)},
        {htBottomRight, Ltrb(W - 8, H - 8, W, H)},
        {htTopRight, Ltrb(W - 8, 0, W, 8)},
        {htBottomLeft, Ltrb(0, H - 8, 8, H)},
        {htTop, Ltrb(8, 0, W - 8, 3)},  // the top edge is only 3 pixels deep
        {htLeft, Ltrb(0, 8, 8, H - 8)},
        {htRight, Ltrb(W - 8, 8, W, H - 8)},
        {htBottom, Ltrb(8, H - 8, W - 8, H)},
    }};
}

}  // namespace

THitZone FrameHitTest(QPoint p, QSize size, bool normalState) {
    if (!normalState) return htNone;
    for (const Zone& z : Zones(size.width(), size.height()))
        if (z.rect.contains(p)) return z.zone;
    return htNone;
}

Qt::Edges ZoneEdges(THitZone zone) {
    switch (zone) {
    case htLeft:
        return Qt::LeftEdge;
    case htRight:
        return Qt::RightEdge;
    case htTop:
        return Qt::TopEdge;
    case htBottom:
        return Qt::BottomEdge;
    case htTopLeft:
        return Qt::TopEdge | Qt::LeftEdge;
    case htTopRight:
        return Qt::TopEdge | Qt::RightEdge;
    case htBottomLeft:
        return Qt::BottomEdge | Qt::LeftEdge;
    case htBottomRight:
        return Qt::BottomEdge | Qt::RightEdge;
    case htNone:
        break;
    }
    return {};
}

Qt::CursorShape ZoneCursor(THitZone zone) {
    switch (zone) {
    case htLeft:
    case htRight:
        return Qt::SizeHorCursor;
    case htTop:
    case htBottom:
        return Qt::SizeVerCursor;
    case htTopLeft:
    case htBottomRight:
        return Qt::SizeFDiagCursor;
    case htTopRight:
    case htBottomLeft:
        return Qt::SizeBDiagCursor;
    case htNone:
        break;
    }
    return Qt::ArrowCursor;
}

QRect ResizedRect(const QRect& start, THitZone zone, QPoint delta, QSize minimum) {
    const Qt::Edges edges = ZoneEdges(zone);
    int l = start.left(), t = start.top();
    int r = start.left() + start.width(), b = start.top() + start.height();
    if (edges & Qt::LeftEdge) l = std::min(l + delta.x(), r - minimum.width());
    if (edges & Qt::RightEdge) r = std::max(r + delta.x(), l + minimum.width());
    if (edges & Qt::TopEdge) t = std::min(t + delta.y(), b - minimum.height());
    if (edges & Qt::BottomEdge) b = std::max(b + delta.y(), t + minimum.height());
    return QRect(l, t, r - l, b - t);
}

QRect MaximisedRect(const QRect& workArea) {
    const int l = workArea.left() - 2, t = workArea.top() - 2;
    const int r = workArea.left() + workArea.width() + 2, b = workArea.top() + workArea.height() - 1;
    return QRect(l, t, r - l, b - t);
}

std::array<TFramePiece, 8> FramePieces(QSize size) {
    const int W = size.width(), H = size.height();
    return {{
        {Ltrb(0, 0, 5, 15), Ltrb(0, 0, 5, 15)},             // top left corner
        {Ltrb(5, 0, W - 5, 15), Ltrb(5, 0, 10, 15)},        // top edge
        {Ltrb(W - 5, 0, W, 15), Ltrb(15, 0, 20, 15)},       // top right corner
        {Ltrb(W - 5, 15, W, H - 5), Ltrb(15, 15, 20, 17)},  // right edge
        {Ltrb(W - 5, H - 5, W, H), Ltrb(15, 15, 20, 20)},   // bottom right corner
        {Ltrb(5, H - 5, W - 5, H), Ltrb(10, 15, 15, 20)},   // bottom edge
        {Ltrb(0, H - 5, 5, H), Ltrb(0, 15, 5, 20)},         // bottom left corner
        {Ltrb(0, 15, 5, H - 5), Ltrb(0, 15, 5, 17)},        // left edge
    }};
}

void PaintFrame(QPainter& painter, QSize size, const QImage& tile, const QImage& corner) {
    const int W = size.width(), H = size.height();
    if (!tile.isNull())
        for (const TFramePiece& piece : FramePieces(size)) painter.drawImage(piece.target, tile, piece.source);
    // Placed by the width of the corner picture as drawn (230), whatever the skin's picture holds.
    if (!corner.isNull()) painter.drawImage(QPoint(W - 230, 0), corner);
    painter.fillRect(Ltrb(14, 65, W - 14, H - 38), Qt::white);
    painter.fillRect(Ltrb(20, H - 38, W - 20, H - 32), Qt::white);
    // A grey line along the top and the left side of the page area.
    const QColor grey(102, 102, 102);
    painter.fillRect(Ltrb(14, 65, W - 14, 66), grey);
    painter.fillRect(Ltrb(14, 65, 15, H - 38), grey);
}
