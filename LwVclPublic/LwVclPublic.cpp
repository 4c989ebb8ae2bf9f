#include "LwVclPublic.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Windows system colour indices and the palette entry that plays their part here.
struct SystemColour {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr std::array<SystemColour, 18> kSystemColours{{
    {0, QPalette::Active, QPalette::Button},            // scroll bar
    {1, QPalette::Active, QPalette::Window},            // desktop
    {2, QPalette::Active, QPalette::Highlight},         // active caption
    {4, QPalette::Active, QPalette::Window},            // menu
    {5, QPalette::Active, QPalette::Base},              // window
    {6, QPalette::Active, QPalette::Shadow},            // window frame
    {7, QPalette::Active, QPalette::WindowText},        // menu text
    {8, QPalette::Active, QPalette::WindowText},        // window text
    {13, QPalette::Active, QPalette::Highlight},        // highlight
    {14, QPalette::Active, QPalette::HighlightedText},  // highlight text
    {15, QPalette::Active, QPalette::Button},           // button face
    {16, QPalette::Active, QPalette::Dark},             // button shadow
    {17, QPalette::Disabled, QPalette::Text},           // grey text
    {18, QPalette::Active, QPalette::ButtonText},       // button text
    {20, QPalette::Active, QPalette::Light},            // button highlight
    {21, QPalette::Active, QPalette::Shadow},           // dark 3D shadow
    {22, QPalette::Active, QPalette::Midlight},         // 3D light
    {24, QPalette::Active, QPalette::ToolTipBase},      // info background
}};

}  // namespace

QColor ColorToRGB(TColor color) {
    if (color >= 0) {
        const auto v = static_cast<quint32>(color);
        return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
    }
    const int index = int(static_cast<quint32>(color) & 0xFF);
    const QPalette palette = QGuiApplication::palette();
    for (const SystemColour& s : kSystemColours) {
        if (s.index == index) return palette.color(s.group, s.role);
    }
    return palette.color(QPalette::Active, QPalette::Window);
}

TColor RGBToColor(const QColor& color) {
    return static_cast<TColor>(quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16));
}

void RepaintNow(QWidget* window) {
    if (window) window->repaint();
}

void FrameWindow(QPainter& painter, const QRect& rect, TColor outer, TColor inner, bool withInner) {
    if (rect.isEmpty()) return;
    // Four filled strips rather than a pen rectangle: exact pixels whatever the painter's pen rules.
    const auto ring = [&painter](const QRect& r, const QColor& c) {
        if (r.isEmpty()) return;
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
    };
    ring(rect, ColorToRGB(outer));
    if (withInner) ring(rect.adjusted(1, 1, -1, -1), ColorToRGB(inner));
}

namespace {

// The frame of a widget drawn from outside its paint event: Qt paints a widget only in its own paint
// event, so the frame lives in a child laid over the whole widget that paints just the rings, lets the
// mouse through, and follows the widget's size.
class TFrameOverlay : public QWidget {
public:
    explicit TFrameOverlay(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("FrameWindowOverlay"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        window->installEventFilter(this);
    }
    void Set(TColor outer, TColor inner, bool withInner) {
        FOuter = outer;
        FInner = inner;
        FWithInner = withInner;
        setGeometry(parentWidget()->rect());
        raise();
        show();
        repaint();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        if (watched == parentWidget() && event->type() == QEvent::ChildAdded) raise();
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        FrameWindow(painter, rect(), FOuter, FInner, FWithInner);
    }

private:
    TColor FOuter = clBlack, FInner = clBlack;
    bool FWithInner = false;
};

}  // namespace

void FrameWindow(QWidget* window, TColor outer, TColor inner, bool withInner) {
    if (!window) return;
    if (window->testAttribute(Qt::WA_WState_InPaintEvent)) {
        QPainter painter(window);
        FrameWindow(painter, window->rect(), outer, inner, withInner);
        return;
    }
    auto* overlay = static_cast<TFrameOverlay*>(
        window->findChild<QWidget*>(QStringLiteral("FrameWindowOverlay"), Qt::FindDirectChildrenOnly));
    if (!overlay) overlay = new TFrameOverlay(window);
    overlay->Set(outer, inner, withInner);
}

void PaintParentBackground(QPainter& painter, const QWidget* child, QWidget* parent, int offset) {
    if (!parent || !child) return;
    // Through global coordinates: the window behind need not be the child's ancestor (a list's header
    // behind a box that lives beside the list).
    QRect area(parent->mapFromGlobal(child->mapToGlobal(QPoint(0, 0))), child->size());
    area.setLeft(area.left() - offset);
    painter.save();
    // Only the parent's own painting: drawing its children would draw the child itself again.
    parent->render(&painter, QPoint(0, 0), QRegion(area), QWidget::DrawWindowBackground);
    painter.restore();
}

QString EllipsizeText(const QFontMetrics& metrics, const QString& text, int maxWidth) {
    if (metrics.horizontalAdvance(text) <= maxWidth) return text;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QString candidate = text.left(i) + QStringLiteral("...");
        if (metrics.horizontalAdvance(candidate) >= maxWidth) return candidate;
    }
    return text;
}

void TileBitmap(QPainter& painter, const QRect& dest, const QImage& src, int direction, const QRect& srcRect) {
    if (dest.isEmpty() || srcRect.isEmpty() || src.isNull()) return;
    const bool vertical = direction == 2;
    // Each copy is cut along the run and stretched, smoothly, across it only; the length along the run
    // is never scaled.
    // Copies replace what was there (a plain source copy, alpha and all), they never blend over it.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const auto place = [&](const QRect& to, const QRect& from) {
        const QImage piece = src.copy(from);
        if (piece.size() == to.size())
            painter.drawImage(to.topLeft(), piece);
        else
            painter.drawImage(to.topLeft(), piece.scaled(to.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    };
    if (vertical) {
        for (int y = dest.top(); y <= dest.bottom(); y += srcRect.height()) {
            const int h = std::min(srcRect.height(), dest.bottom() + 1 - y);
            place(QRect(dest.left(), y, dest.width(), h), QRect(srcRect.left(), srcRect.top(), srcRect.width(), h));
        }
    } else {
        for (int x = dest.left(); x <= dest.right(); x += srcRect.width()) {
            const int w = std::min(srcRect.width(), dest.right() + 1 - x);
            place(QRect(x, dest.top(), w, dest.height()), QRect(srcRect.left(), srcRect.top(), w, srcRect.height()));
        }
    }
    painter.restore();
}

void DrawFocusMark(QPainter& painter, const QRect& rect, TColor colour) {
    if (rect.width() < 1 || rect.height() < 1) return;
    // Pixel by pixel rather than with a dotted pen, so that the dots stay one pixel wide and on the
    // same pixels at any size.
    const QColor c = ColorToRGB(colour);
    const int x0 = rect.left(), y0 = rect.top(), x1 = rect.right(), y1 = rect.bottom();
    for (int x = x0; x <= x1; x += 2) {
        painter.fillRect(x, y0, 1, 1, c);
        painter.fillRect(x, y1, 1, 1, c);
    }
    for (int y = y0; y <= y1; y += 2) {
        painter.fillRect(x0, y, 1, 1, c);
        painter.fillRect(x1, y, 1, 1, c);
    }
}

qreal PixelRatioOf(const QPainter& painter) {
    // The engine's device: while a widget is drawn into a picture, the painter's own device is
    // still the widget.
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
    return device ? device->devicePixelRatioF() : 1.0;
}

QImage NewBuffer(QSize size, qreal ratio, QImage::Format format) {
    const QSize logical = size.expandedTo(QSize(1, 1));
    QImage image(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio), format);
    image.setDevicePixelRatio(ratio);
    return image;
}
