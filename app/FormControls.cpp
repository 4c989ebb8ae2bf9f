/*
 * Simple form controls: a label that draws its text line by line in rows one cell high through
 * DrawCellText, a picture holder that lets the mouse through, a colour panel that keeps presses
 * from its parent, and an info panel that lays a framed inner area, a three-piece strip and four
 * corner pictures over the panel's fill.
 */
#include "FormControls.h"

#include "Tahoma.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

TLabel::TLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

// Without word wrap, lines break only at '\n'. With wrap, each paragraph is broken by QTextLayout
// at width and each piece is trimmed, so spaces at a break do not count towards its width.
QStringList TLabel::Lines(int width) const {
    const QStringList paragraphs = text().split(QLatin1Char('\n'));
    if (!wordWrap()) return paragraphs;
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        QTextLayout layout(paragraph, font());
        const qsizetype before = lines.size();
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        if (lines.size() == before) lines << QString();  // an empty line keeps its place
    }
    return lines;
}

// The hint depends on the present width when wrapping; at least 1 is passed so a label of width 0
// still lays out. Its height is the line count times one cell.
QSize TLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    int width = 0;
    const QStringList lines = Lines(std::max(1, this->width()));
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    return QSize(width, CellHeight(font()) * int(lines.size()));
}

QSize TLabel::minimumSizeHint() const { return sizeHint(); }

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QFontMetrics metrics(font());
    const int cell = CellHeight(font());
    const Qt::Alignment align = alignment();
    int top = 0;
    for (const QString& line : Lines(width())) {
        const int w = metrics.horizontalAdvance(line);
        const int x = align & Qt::AlignRight ? width() - w : align & Qt::AlignHCenter ? (width() - w) / 2 : 0;
        DrawCellText(painter, x, top, line);
        top += cell;
    }
}

TImage::TImage(QWidget* parent) : QWidget(parent) {
    // See-through where the picture has alpha: the parent's painting shows behind it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TImage::SetPicture(const QImage& value) {
    FPicture = value;
    update();
}

void TImage::SetStretch(bool value) {
    FStretch = value;
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    if (FPicture.isNull()) return;
    QPainter painter(this);
    // Stretched, the picture fills the widget whatever its proportions; otherwise it is drawn at
    // its own size from the top left and clipped.
    if (FStretch)
        painter.drawImage(rect(), FPicture);
    else
        painter.drawImage(0, 0, FPicture);
}

TPanel::TPanel(QWidget* parent) : QWidget(parent) {}

void TPanel::SetColor(TColor value) {
    FColor = value;
    update();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ColorToRGB(FColor));
}

// Accepting the press keeps it from reaching the widget underneath.
void TPanel::mousePressEvent(QMouseEvent* event) { event->accept(); }
void TPanel::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

TInfoPanel::TInfoPanel(QWidget* parent) : TPanel(parent) {}

void TInfoPanel::SetInnerColor(TColor value) {
    FInnerColor = value;
    update();
}

void TInfoPanel::SetCorners(const std::array<QImage, 4>& corners) {
    FCorners = corners;
    update();
}

void TInfoPanel::SetStrip(const QImage& strip, int endWidth) {
    FStrip = strip;
    FStripEnd = endWidth;
    update();
}

QRect TInfoPanel::InnerRect() const {
    return rect().adjusted(kInnerMargin, kInnerMargin, -kInnerMargin, -kInnerMargin);
}

// Order matters: panel fill, inner fill and its white outline, strip, then corners last on top.
// The outline rectangle is one pixel smaller because a one-pixel pen on drawRect covers one pixel
// past its width and height.
void TInfoPanel::paintEvent(QPaintEvent* event) {
    TPanel::paintEvent(event);
    QPainter painter(this);
    const QRect inner = InnerRect();
    painter.fillRect(inner, ColorToRGB(FInnerColor));
    painter.setPen(Qt::white);
    painter.drawRect(inner.adjusted(0, 0, -1, -1));
    // The two ends keep their width e while the middle source (sw - 2e pixels) is stretched over
    // the rest; example: sw 30 and e 10 stretch a 10-pixel middle. A strip not wider than both
    // ends is not drawn.
    if (!FStrip.isNull() && FStrip.width() > 2 * FStripEnd) {
        const QRect strip(kStripLeft, kStripTop, width() - 2 * kStripLeft, kStripHeight);
        const int e = FStripEnd, sw = FStrip.width(), sh = FStrip.height();
        painter.drawImage(QRect(strip.left(), strip.top(), e, strip.height()), FStrip, QRect(0, 0, e, sh));
        painter.drawImage(QRect(strip.left() + e, strip.top(), strip.width() - 2 * e, strip.height()), FStrip,
                          QRect(e, 0, sw - 2 * e, sh));
        painter.drawImage(QRect(strip.right() - e + 1, strip.top(), e, strip.height()), FStrip,
                          QRect(sw - e, 0, e, sh));
    }
    // The offsets fit 5-pixel corner pictures into each corner; a null picture leaves its corner
    // as painted.
    const QSize s = size();
    const QPoint at[4] = {{0, 0}, {s.width() - 5, 0}, {0, s.height() - 5}, {s.width() - 5, s.height() - 5}};
    for (int i = 0; i < 4; ++i)
        if (!FCorners[i].isNull()) painter.drawImage(at[i], FCorners[i]);
}
