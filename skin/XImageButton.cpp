#include "XImageButton.h"

#include "SkinKeyboard.h"
#include "Tahoma.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace {

// Compositions work on 32-bit pixels with a separate (not premultiplied) alpha byte.
QImage To32Bit(const QImage& image) {
    if (image.isNull() || image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32)
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// Runs draw on the colour channels of image only: icon and caption blend into the colours, while
// the picture's alpha channel, and so its shape, stays as it was. Where the picture is transparent
// nothing drawn shows.
template <typename Draw>
void PaintColourChannels(QImage& image, Draw draw) {
    image = To32Bit(image);
    QImage colour(image.size(), QImage::Format_RGB32);
    colour.setDevicePixelRatio(image.devicePixelRatio());
    for (int y = 0; y < image.height(); ++y) {
        const auto* src = reinterpret_cast<const quint32*>(image.constScanLine(y));
        auto* dst = reinterpret_cast<quint32*>(colour.scanLine(y));
        for (int x = 0; x < image.width(); ++x) dst[x] = 0xFF000000u | (src[x] & 0x00FFFFFFu);
    }
    {
        QPainter painter(&colour);
        draw(painter);
    }
    for (int y = 0; y < image.height(); ++y) {
        const auto* src = reinterpret_cast<const quint32*>(colour.constScanLine(y));
        auto* dst = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) dst[x] = (dst[x] & 0xFF000000u) | (src[x] & 0x00FFFFFFu);
    }
}

}  // namespace

TXImageButton::TXImageButton(QWidget* parent) : QWidget(parent) {
    FFont = TahomaTFont(-11, true, clBlack);
    FFontDisable = TahomaTFont(-11, true, clGray);
    setCursor(Qt::PointingHandCursor);
    // Mouse movement is reported whether or not a button is held, as the spin control needs it.
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    InstallSkinAccessibility();
}

TXImageButton::~TXImageButton() = default;

void TXImageButton::SetPicNormal(const QImage& value) {
    ReplacePicNormal(value);
    FShown = FPicNormal;
    Redraw();
    update();
}

void TXImageButton::ReplacePicNormal(const QImage& value) {
    FPicNormal = To32Bit(value);
    // The button takes the size of its normal picture; an empty one leaves the size alone.
    if (!FPicNormal.isNull()) resize(FPicNormal.size());
    Redraw();
}

void TXImageButton::SetPicMouseOn(const QImage& value) { FPicMouseOn = To32Bit(value); }
void TXImageButton::SetPicMouseDown(const QImage& value) { FPicMouseDown = To32Bit(value); }

void TXImageButton::SetPicDisabled(const QImage& value) {
    FPicDisabled = To32Bit(value);
    Redraw();
}

void TXImageButton::SetPicSmallNormal(const QImage& value) {
    FPicSmallNormal = value;
    Redraw();
}

// Kept with the button's pictures, but the icon does not change with the pointer: the pressed state
// shows the normal icon shifted by one pixel.
void TXImageButton::SetPicSmallMouseOn(const QImage& value) { FPicSmallMouseOn = value; }
void TXImageButton::SetPicSmallMouseDown(const QImage& value) { FPicSmallMouseDown = value; }

void TXImageButton::SetPicSmallDisabled(const QImage& value) {
    FPicSmallDisabled = value;
    Redraw();
}

void TXImageButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) Redraw();
    QWidget::changeEvent(event);
}

void TXImageButton::SetNeedStretch(bool value) { FNeedStretch = value; }

void TXImageButton::SetCaption(const QString& value) {
    FCaption = value;
    Redraw();
}

void TXImageButton::SetFont(const TFont& value) {
    FFont = value;
    Redraw();
}

void TXImageButton::SetFontDisable(const TFont& value) {
    FFontDisable = value;
    Redraw();
}

void TXImageButton::SetCaptionLeft(int value) {
    FCaptionLeft = value;
    Redraw();
}

void TXImageButton::SetCaptionTop(int value) {
    FCaptionTop = value;
    Redraw();
}

void TXImageButton::SetPicSmallPosLeft(int value) {
    FPicSmallPosLeft = value;
    Redraw();
}

void TXImageButton::SetPicSmallPosTop(int value) {
    FPicSmallPosTop = value;
    Redraw();
}

void TXImageButton::SetEnableAnimation(bool value) {
    FEnableAnimation = value;
    if (!value) FAnimating = false;
}

void TXImageButton::SetCaptionAlign(TTextAlign value) {
    FCaptionAlign = value;
    Redraw();
}

QImage TXImageButton::AtRatio(const QImage& picture, qreal ratio) {
    if (picture.isNull() || ratio == 1.0) return picture;
    // The artwork is a bitmap: it is enlarged as it would be on the screen; only the text drawn
    // over it gains the finer pixels.
    QImage scaled = NewBuffer(picture.size(), ratio, picture.format());
    scaled.fill(0);
    QPainter painter(&scaled);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRect(QPoint(0, 0), picture.size()), picture);
    return scaled;
}

QImage TXImageButton::Composition(TPaintState state, const QImage* icon, bool pressed, qreal ratio) const {
    QImage composition;
    if (isEnabled()) {
        composition = FPicNormal;
        if (state == stMouseOn && !FPicMouseOn.isNull()) composition = FPicMouseOn;
        if (state == stMouseDown && !FPicMouseDown.isNull()) composition = FPicMouseDown;
    } else if (FPicDisabled.isNull()) {
        return {};  // no disabled picture: the bare normal picture, without icon and caption
    } else {
        composition = FPicDisabled;
    }
    composition = AtRatio(composition, ratio);

    const QImage& iconPicture = icon ? *icon : (isEnabled() ? FPicSmallNormal : FPicSmallDisabled);
    const TFont& drawingFont = isEnabled() ? FFont : FFontDisable;
    const int shift = pressed ? 1 : 0;

    PaintColourChannels(composition, [&](QPainter& painter) {
        if (!iconPicture.isNull()) painter.drawImage(FPicSmallPosLeft + shift, FPicSmallPosTop + shift, iconPicture);
        if (FCaption.isEmpty()) return;
        const QFontMetrics metrics(drawingFont.font);
        const int tw = metrics.horizontalAdvance(FCaption);
        const int th = CellHeight(drawingFont.font);
        const int w = width();
        const int h = height();
        int x = 0;
        int y = (h - th) / 2 + FCaptionTop;
        switch (FCaptionAlign) {
        case taCustom:
            x = FCaptionLeft + shift;
            y = FCaptionTop + shift;
            break;
        case taLeft:
            x = 1 + FCaptionLeft;
            break;
        case taCenter:
            x = (w - tw) / 2 + FCaptionLeft;
            break;
        case taRight:
            x = w - 1 - tw + FCaptionLeft;
            break;
        default:
            return;  // an alignment the byte does not name draws no caption
        }
        painter.setFont(drawingFont.font);
        painter.setPen(ColorToRGB(drawingFont.color));
        DrawCellText(painter, x, y, FCaption);
    });
    return composition;
}

QImage TXImageButton::Settled(qreal ratio) const {
    QImage shown = AtRatio(FPicNormal, ratio);
    if (FDrawSuspended || shown.isNull()) return shown;
    const QImage composition = Composition(FState, FStateIcon, FStatePressed, ratio);
    if (composition.isNull()) return shown;
    if (!isEnabled()) return composition;
    const QImage from = shown;
    BlendFrame(from, composition, composition.width(), composition.height(), 255, shown);
    return shown;
}

void TXImageButton::PaintState(TPaintState state, const QImage* icon, bool pressed, bool clickFade) {
    if (FDrawSuspended) return;
    FState = state;
    FStateIcon = icon;
    FStatePressed = pressed;
    if (FPicNormal.isNull()) {
        FShown = QImage();
        RepaintNow(this);
        return;
    }
    // Composed for the screen the button is on; a painting at another resolution composes again.
    const qreal ratio = devicePixelRatioF();
    // Every state, and every fade, starts from the bare normal picture.
    FShown = AtRatio(FPicNormal, ratio);
    const QImage composition = Composition(state, icon, pressed, ratio);
    if (composition.isNull()) {
        RepaintNow(this);
        return;
    }
    if (!isEnabled()) {
        FShown = composition;
        RepaintNow(this);
        return;
    }

    FFromFrame = FShown;
    const int w = composition.width();
    const int h = composition.height();
    if (!FAnimating) {
        BlendFrame(FFromFrame, composition, w, h, 255, FShown);
        RepaintNow(this);
        return;
    }
    // The fade runs to its end inside the event that caused it, one repaint per step. An empty range
    // leaves the bare normal picture on show.
    const int last = clickFade ? FAnimationEnd / 2 : FAnimationEnd;
    const qint64 param = clickFade ? 2 * qint64(FAnimationParam) : FAnimationParam;
    for (int f = FAnimationStart; f <= last; ++f) {
        const qint64 alpha = std::clamp<qint64>(f * param, 0, 255);
        BlendFrame(FFromFrame, composition, w, h, int(alpha), FShown);
        RepaintNow(this);
    }
}

void TXImageButton::BlendFrame(const QImage& from, const QImage& to, int width, int height, int alpha, QImage& target) {
    if (from.isNull() || to.isNull() || target.isNull()) return;
    const QImage a = To32Bit(from);
    const QImage b = To32Bit(to);
    target = To32Bit(target);
    const int w = std::min({width, a.width(), b.width(), target.width()});
    const int h = std::min({height, a.height(), b.height(), target.height()});
    if (w <= 0 || h <= 0) return;
    const quint32 k = quint32(std::clamp(alpha, 0, 255));
    const bool withAlpha = a.hasAlphaChannel() && b.hasAlphaChannel() && target.hasAlphaChannel();
    const auto mix = [k](quint32 p, quint32 q, int shift) {
        const quint32 u = (p >> shift) & 0xFFu;
        const quint32 v = (q >> shift) & 0xFFu;
        return (((255u - k) * u / 255u + k * v / 255u) & 0xFFu) << shift;
    };
    for (int y = 0; y < h; ++y) {
        const auto* pa = reinterpret_cast<const quint32*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const quint32*>(b.constScanLine(y));
        auto* pt = reinterpret_cast<quint32*>(target.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const quint32 alphaByte = withAlpha ? mix(pa[x], pb[x], 24) : (pt[x] & 0xFF000000u);
            pt[x] = alphaByte | mix(pa[x], pb[x], 16) | mix(pa[x], pb[x], 8) | mix(pa[x], pb[x], 0);
        }
    }
}

QImage TXImageButton::StretchPicture(const QImage& picture, int width, int left, int right) {
    if (picture.isNull() || width <= 0) return picture;
    const QImage src = To32Bit(picture);
    const int sw = src.width();
    QImage result(width, src.height(), src.format());
    result.fill(0);
    // Source columns are kept inside the picture whatever the margins: a picture narrower than the
    // margins it is stretched with repeats its edge column rather than reading past its row.
    const auto column = [sw](int c) { return std::clamp(c, 0, sw - 1); };
    for (int y = 0; y < src.height(); ++y) {
        const auto* s = reinterpret_cast<const quint32*>(src.constScanLine(y));
        auto* d = reinterpret_cast<quint32*>(result.scanLine(y));
        for (int x = 0; x < std::min(left, width); ++x) d[x] = s[column(x)];
        for (int x = std::max(left, 0); x < width - right; ++x) d[x] = s[column(left)];
        for (int i = 0; i < right; ++i) {
            const int x = width - right + i;
            if (x >= 0 && x < width) d[x] = s[column(sw - right + i)];
        }
    }
    return result;
}

void TXImageButton::WindowPosChanged() {
    if (!FNeedStretch) return;
    FStretchLeft = FPicNormal.isNull() ? 1 : FPicNormal.width() / 4;
    FStretchRight = FStretchLeft;
    const int w = width();
    for (QImage* picture : {&FPicMouseOn, &FPicMouseDown, &FPicDisabled}) {
        if (!picture->isNull()) *picture = StretchPicture(*picture, w, FStretchLeft, FStretchRight);
    }
    if (!FPicNormal.isNull())
        ReplacePicNormal(StretchPicture(FPicNormal, w, FStretchLeft, FStretchRight));
    else
        Redraw();
}

QRect TXImageButton::FocusMarkRect() const {
    // Inside the picture's rim; the small spin arrows keep one pixel of it.
    const int inset = std::min(width(), height()) < 12 ? 1 : 3;
    return rect().adjusted(inset, inset, -inset - 1, -inset - 1);
}

void TXImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn at another resolution than composed for (a picture of the window at twice its size):
    // the state is composed again for it, so that the caption stays sharp.
    const qreal ratio = PixelRatioOf(painter);
    if (!FDrawSuspended && !FShown.isNull() && FShown.devicePixelRatio() != ratio) FShown = Settled(ratio);
    if (!FShown.isNull()) painter.drawImage(0, 0, FShown);
    if (FFocusMark.Shown(this)) DrawFocusMark(painter, FocusMarkRect(), (isEnabled() ? FFont : FFontDisable).color);
}

void TXImageButton::focusInEvent(QFocusEvent* event) {
    FFocusMark.FocusIn(event->reason());
    update();
}

void TXImageButton::focusOutEvent(QFocusEvent* event) {
    FFocusMark.FocusOut(event->reason());
    // A Space held while the focus goes elsewhere is no press any more.
    if (FSpaceDown) {
        FSpaceDown = false;
        PaintState(stNormal);
    }
    update();
}

void TXImageButton::keyPressEvent(QKeyEvent* event) {
    if (!isEnabled()) return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Space:
        // Pressed while Space is down, clicked when it comes up, as the mouse button does.
        if (!event->isAutoRepeat()) {
            FSpaceDown = true;
            PaintState(stMouseDown, nullptr, true);
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat()) Click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TXImageButton::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space || event->isAutoRepeat()) return QWidget::keyReleaseEvent(event);
    if (!std::exchange(FSpaceDown, false)) return;
    Click();
}

void TXImageButton::Click() {
    if (!isEnabled()) return;
    const QPointer<TXImageButton> alive(this);
    PaintState(stNormal, &FPicSmallNormal, false, true);
    emit OnClick();
    if (!alive) return;
    PaintState(FPointerInside ? stMouseOn : stNormal);
}

// While the left button is held Qt keeps the pointer with the button and reports its leaving only
// after the release. The button acts on leaving and entering as the pointer crosses its edge, so a
// press dragged off and released outside ends on the pointer-over picture, and a held spin button
// pauses as soon as the pointer is off it.
void TXImageButton::enterEvent(QEnterEvent*) {
    if (!FPointerInside) PointerEntered();
}

void TXImageButton::leaveEvent(QEvent*) {
    if (FPointerInside) PointerLeft();
}

void TXImageButton::PointerEntered() {
    FPointerInside = true;
    if (!isEnabled()) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    setCursor(Qt::PointingHandCursor);
    if (FEnableAnimation) FAnimating = true;
    FClicked = false;
    PaintState(stMouseOn);
    emit OnMouseEnter();
}

void TXImageButton::PointerLeft() {
    FPointerInside = false;
    if (!isEnabled()) return;
    PaintState(stNormal);
    emit OnMouseLeave();
}

void TXImageButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    FLeftDown = true;
    if (!isEnabled()) return;
    PaintState(stMouseDown, nullptr, true);
    const QPoint p = event->position().toPoint();
    emit OnMouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TXImageButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    const bool click = FLeftDown && rect().contains(p);
    FLeftDown = false;
    if (!isEnabled()) return;
    // The click comes before the release; a handler may close the window that holds the button.
    const QPointer<TXImageButton> alive(this);
    if (click) {
        FClicked = true;
        PaintState(stNormal, &FPicSmallNormal, false, true);
        emit OnClick();
        if (!alive) return;
    }
    // After a click the button stays normal until the pointer leaves and enters again.
    if (FClicked) {
        PaintState(stNormal, &FPicSmallNormal);
        FClicked = false;
    } else {
        PaintState(stMouseOn);
    }
    emit OnMouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

void TXImageButton::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const QPointer<TXImageButton> alive(this);
    emit OnMouseMove(event->modifiers(), p.x(), p.y());
    if (!alive || !(event->buttons() & Qt::LeftButton)) return;
    const bool inside = rect().contains(p);
    if (inside && !FPointerInside)
        PointerEntered();
    else if (!inside && FPointerInside)
        PointerLeft();
}

// The second click of a double click is no click.
void TXImageButton::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void TXImageButton::moveEvent(QMoveEvent*) { WindowPosChanged(); }
void TXImageButton::resizeEvent(QResizeEvent*) { WindowPosChanged(); }
