#include "LwVclScrollBar.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include <algorithm>
#include <climits>

namespace {

// Draws from of sheet into to: a plain copy when the sizes agree, else stretched smoothly.
void DrawCell(QPainter& painter, const QRect& to, const QImage& sheet, const QRect& from) {
    if (to.isEmpty() || from.isEmpty()) return;
    if (to.size() == from.size()) {
        painter.drawImage(to.topLeft(), sheet, from);
    } else {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(to, sheet, from);
        painter.restore();
    }
}

}  // namespace

// The scroll area's own scroll bar of one direction while a skinned bar is attached: a plain holder
// that the skinned bar fills and mirrors. The area keeps range, page and position in the holder as
// it does in any scroll bar (wheel, keys, resizing, rows added and removed), and the skinned bar's
// requests come back into it. Because the area owns and deletes only the holder, either side can be
// destroyed first: a destroyed area lets the skinned bar go (hidden, without a parent), a destroyed
// skinned bar leaves the area a working scroll bar.
class TLwVclScrollBarSlot : public QScrollBar {
public:
    TLwVclScrollBarSlot(Qt::Orientation orientation, TLwVclScrollBar* bar) : QScrollBar(orientation), FBar(bar) {}

    ~TLwVclScrollBarSlot() override {
        if (!FBar) return;
        FBar->FAttached = false;
        FBar->FTargetDestroyed = true;
        FBar->hide();
        FBar->setParent(nullptr);
    }

    void Mirror() {
        if (!FBar || FMirroring) return;
        FMirroring = true;
        FBar->setRange(minimum(), maximum());
        FBar->setSingleStep(singleStep());
        FBar->setPageStep(pageStep());
        FBar->setValue(value());
        // Present but with nothing to scroll: shown disabled.
        FBar->setEnabled(maximum() > minimum());
        FMirroring = false;
    }

    QSize sizeHint() const override { return FBar ? FBar->sizeHint() : QScrollBar::sizeHint(); }

protected:
    void sliderChange(SliderChange change) override {
        QScrollBar::sliderChange(change);
        Mirror();
    }
    void resizeEvent(QResizeEvent* event) override {
        QScrollBar::resizeEvent(event);
        if (FBar) FBar->setGeometry(rect());
    }

private:
    QPointer<TLwVclScrollBar> FBar;
    bool FMirroring = false;
};

// The square between the two bars of a target, a child of the target laid over the square the area
// leaves between its two bar holders. It shows exactly while both holders show (the area's own corner
// widget would show beside a single bar too) and is hidden with the target.
class TLwVclScrollBarCorner : public QWidget {
public:
    TLwVclScrollBarCorner(TLwVclScrollBar* bar, QAbstractScrollArea* target) : QWidget(target), FBar(bar) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // The holders' containers, which the area shows, hides and places.
    void Watch(QWidget* vertical, QWidget* horizontal) {
        FVertical = vertical;
        FHorizontal = horizontal;
        for (QWidget* w : {vertical, horizontal}) w->installEventFilter(this);
        Follow();
    }

    void Follow() {
        const bool both = FVertical && FHorizontal && !FVertical->isHidden() && !FHorizontal->isHidden();
        if (!both) {
            hide();
            return;
        }
        setGeometry(FVertical->x(), FHorizontal->y(), FVertical->width(), FHorizontal->height());
        raise();
        show();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            Follow();
            break;
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        if (!FBar || !FBar->PicList()) return;
        const QImage& sheet = FBar->PicList()->Pic(FBar->Picstyle());
        if (sheet.isNull()) return;
        const int w = FBar->Scrollwidth();
        QPainter painter(this);
        DrawCell(painter, rect(), sheet, QRect(8 * w, FBar->CornerRow() * w, w, w));
    }

private:
    QPointer<TLwVclScrollBar> FBar;
    QPointer<QWidget> FVertical, FHorizontal;
};

// While a bar serves a target it lives inside the target's holder; the keeper, a child of the
// widget that owned the bar before, deletes the bar with that widget, as its own child would have
// been, also when the target went first and released the bar.
class TLwVclScrollBarKeeper : public QObject {
public:
    TLwVclScrollBarKeeper(QObject* owner, TLwVclScrollBar* bar) : QObject(owner), FBar(bar) {}
    ~TLwVclScrollBarKeeper() override { delete FBar.data(); }

private:
    QPointer<TLwVclScrollBar> FBar;
};

TLwVclScrollBar::TLwVclScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) { Init(); }

TLwVclScrollBar::TLwVclScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
    Init();
}

void TLwVclScrollBar::Init() {
    setMouseTracking(true);
    // The bar never keeps the keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    sliderChange(SliderRangeChange);
}

TLwVclScrollBar::~TLwVclScrollBar() = default;

void TLwVclScrollBar::SetPicList(TLwVclScrollbarPicList* value) {
    FPicList = value;
    RepaintNow(this);
    if (FCorner) FCorner->update();
}

void TLwVclScrollBar::SetKind(int value) {
    setOrientation(value == sbVertical ? Qt::Vertical : Qt::Horizontal);
    RepaintNow(this);
}

void TLwVclScrollBar::SetScrollwidth(int value) {
    FScrollwidth = std::max(value, 1);
    updateGeometry();
    if (FAttached && parentWidget()) parentWidget()->updateGeometry();  // the holder takes the bar's size
    RepaintNow(this);
}

void TLwVclScrollBar::SetScrollBorder(int value) {
    FScrollBorder = std::max(value, 0);
    RepaintNow(this);
}

void TLwVclScrollBar::SetPicstyle(int value) {
    if (value < 1 || value > kSkinCount) return;
    FPicstyle = value;
    RepaintNow(this);
    if (FCorner) FCorner->update();
}

void TLwVclScrollBar::SetTHUMBMINSIZE(int value) {
    FThumbMinSize = value;
    RepaintNow(this);
}

void TLwVclScrollBar::SetScrollInfo(int nMin, int nMax, unsigned nPage, int nPos) {
    // In Qt terms the page is the page step and the last position is nMax - nPage + 1.
    const qint64 last = nPage > 0 ? qint64(nMax) - qint64(nPage) + 1 : qint64(nMax);
    setPageStep(int(std::min<unsigned>(nPage, unsigned(INT_MAX))));
    setRange(nMin, int(std::clamp<qint64>(last, nMin, INT_MAX)));
    setValue(nPos);
    FState.nMax = nMax;  // a page larger than the range keeps the range the caller gave
    RepaintNow(this);
}

void TLwVclScrollBar::sliderChange(SliderChange change) {
    QScrollBar::sliderChange(change);
    FState.nMin = minimum();
    FState.nPage = unsigned(std::max(pageStep(), 0));
    FState.nMax = FState.nPage > 0 ? maximum() + pageStep() - 1 : maximum();
    FState.nPos = value();
    // Range and position also change while the scroll area lays itself out or paints; a repaint
    // from inside another widget's painting is refused, so this one is queued.
    update();
}

TLwVclScrollBar::Geometry TLwVclScrollBar::Measure(bool forHitTest) const {
    const TScrollState& s = FState;
    const int P = (s.nTrackPos != -1 && !FPopupOwner) ? s.nTrackPos : s.nPos;
    const int T = std::max(0, BarLength() - 2 * FScrollwidth);
    const qint64 range = qint64(s.nMax) - s.nMin + 1;
    const qint64 R = qint64(s.nMax) - s.nMin;
    const bool pageCoversRange = R - qint64(s.nPage) + 1 == 0;

    qint64 K = 0;
    if (s.nPage == 0)
        K = kSystemThumbLength;
    else if (range > 0)
        K = qint64(s.nPage) * T / range;
    K = std::max<qint64>(K, FThumbMinSize);
    if (FThumbMinSize > T) K = 0;
    if (pageCoversRange && !forHitTest) K = 0;

    const qint64 F = T - K;
    const int A = T == 0 ? BarLength() / 2 : FScrollwidth;
    // The hit test keeps the thumb inside the arrows it measured, the painting inside the cells.
    const qint64 endLimit = BarLength() - (forHitTest ? A : FScrollwidth) - K;
    qint64 S;
    if (pageCoversRange) {
        S = F > 0 ? A + F / 2 : A;
    } else if (F <= 0) {
        S = A;
    } else if (s.nPage == 0) {
        S = (P >= R || R == 0) ? endLimit : A + F * P / R;
    } else {
        // 64-bit product: a long range times the free length does not fit 32 bits.
        S = P >= R + 1 ? endLimit : A + F * P / (R - qint64(s.nPage) + 1);
    }
    S = std::min(S, endLimit);
    // A bar too short for its thumb keeps the thumb and the track off the first arrow.
    S = std::max<qint64>(S, A);
    return {A, int(K), int(S)};
}

QRect TLwVclScrollBar::GetPartRect(int part) const {
    const Geometry g = Measure(false);
    int from = 0, to = 0;
    switch (part) {
    case SB_LINEUP:
        from = 0, to = g.A;
        break;
    case SB_PAGEUP:
        from = g.A, to = g.S;
        break;
    case SB_THUMBTRACK:
        from = g.S, to = g.S + g.K;
        break;
    case SB_PAGEDOWN:
        from = g.S + g.K, to = BarLength() - g.A;
        break;
    case SB_LINEDOWN:
        from = BarLength() - g.A, to = BarLength();
        break;
    default:
        return {};
    }
    const int across = orientation() == Qt::Vertical ? width() : height();
    const int length = std::max(0, to - from);
    return orientation() == Qt::Vertical ? QRect(0, from, across, length) : QRect(from, 0, length, across);
}

int TLwVclScrollBar::HitTest(const QPoint& point) const {
    const int c = orientation() == Qt::Vertical ? point.y() : point.x();
    if (c < 0) return SB_NONE;
    const Geometry g = Measure(true);
    if (c < g.A) return SB_LINEUP;
    if (c < g.S) return SB_PAGEUP;
    if (c < g.S + g.K) return SB_THUMBTRACK;
    if (c < BarLength() - g.A) return SB_PAGEDOWN;
    return SB_LINEDOWN;
}

QSize TLwVclScrollBar::sizeHint() const {
    return orientation() == Qt::Vertical ? QSize(FScrollwidth, 2 * FScrollwidth)
                                         : QSize(2 * FScrollwidth, FScrollwidth);
}

QImage TLwVclScrollBar::PaintBar() const {
    if (!FPicList) return {};
    QImage bitmap(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    const QImage& sheet = FPicList->Pic(FPicstyle);
    const int w = FScrollwidth;
    const bool vertical = orientation() == Qt::Vertical;
    const int base = vertical ? 0 : 4;
    const auto cell = [w](int column, int row) { return QRect(column * w, row * w, w, w); };
    QPainter painter(&bitmap);
    if (!sheet.isNull()) {
        DrawCell(painter, GetPartRect(SB_LINEUP), sheet, cell(base + 0, FPartState[ptFirstArrow]));
        DrawCell(painter, GetPartRect(SB_LINEDOWN), sheet, cell(base + 1, FPartState[ptSecondArrow]));
    }
    const int direction = vertical ? 2 : 1;
    if (isEnabled()) {
        PaintThumb(painter, GetPartRect(SB_THUMBTRACK));
        if (!sheet.isNull()) {
            TileBitmap(painter, GetPartRect(SB_PAGEUP), sheet, direction, cell(base + 3, FPartState[ptTrackBefore]));
            TileBitmap(painter, GetPartRect(SB_PAGEDOWN), sheet, direction, cell(base + 3, FPartState[ptTrackAfter]));
        }
    } else if (!sheet.isNull()) {
        // One run from the first track piece's start to the second's end, no thumb.
        const QRect run = GetPartRect(SB_PAGEUP).united(GetPartRect(SB_PAGEDOWN));
        TileBitmap(painter, run, sheet, direction, cell(base + 3, stDisabled));
    }
    return bitmap;
}

void TLwVclScrollBar::PaintThumb(QPainter& painter, const QRect& rect) const {
    const QImage& sheet = FPicList->PicThumb(FPicstyle);
    if (rect.isEmpty() || sheet.isNull()) return;
    const int h = FScrollwidth;
    const int s = FScrollBorder;
    const int row = std::clamp(FPartState[ptThumb], 0, 2) * h;
    const bool vertical = orientation() == Qt::Vertical;
    const int body = vertical ? 0 : 2 * h;
    const int grip = vertical ? h : 3 * h;
    // Along-coordinates [a, b) of the thumb and of the cells, turned into rectangles per direction.
    const auto dest = [&](int a, int b) {
        return vertical ? QRect(rect.left(), a, rect.width(), b - a) : QRect(a, rect.top(), b - a, rect.height());
    };
    const auto src = [&](int column, int a, int b) {
        return vertical ? QRect(column, row + a, h, b - a) : QRect(column + a, row, b - a, h);
    };
    const int start = vertical ? rect.top() : rect.left();
    const int end = start + (vertical ? rect.height() : rect.width());
    const int length = end - start;
    const int direction = vertical ? 2 : 1;

    DrawCell(painter, dest(start, start + s), sheet, src(body, 0, s));
    DrawCell(painter, dest(end - s, end), sheet, src(body, h - s, h));
    const QRect middle = src(body, s, h - s);
    const auto tile = [&](int a, int b) {
        if (b > a) TileBitmap(painter, dest(a, b), sheet, direction, middle);
    };
    if (length > h) {
        const int g = (length - h) / 2 + s;
        DrawCell(painter, dest(start + g, start + g + h - 2 * s), sheet, src(grip, s, h - s));
        if (g > s) tile(start + s, start + g);
        tile(start + g + h - 2 * s, end - s);
    } else if (length == h) {
        DrawCell(painter, dest(start + s, end - s), sheet, src(grip, s, h - s));
    } else {
        tile(start + s, end - s);
    }
}

void TLwVclScrollBar::paintEvent(QPaintEvent*) {
    const QImage bitmap = PaintBar();
    if (bitmap.isNull()) return;
    QPainter(this).drawImage(0, 0, bitmap);
}

void TLwVclScrollBar::resizeEvent(QResizeEvent* event) {
    QScrollBar::resizeEvent(event);
    RepaintNow(this);
}

void TLwVclScrollBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        std::fill(std::begin(FPartState), std::end(FPartState), isEnabled() ? stNormal : stDisabled);
        if (!isEnabled()) {
            StopRepeat();
            FPressedPart = SB_NONE;
            FHoverPart = SB_NONE;
            FDragging = false;
            FState.nTrackPos = -1;
        }
    }
    QScrollBar::changeEvent(event);
}

void TLwVclScrollBar::Request(int part) {
    switch (part) {
    case SB_LINEUP:
        triggerAction(SliderSingleStepSub);
        break;
    case SB_LINEDOWN:
        triggerAction(SliderSingleStepAdd);
        break;
    case SB_PAGEUP:
        triggerAction(SliderPageStepSub);
        break;
    case SB_PAGEDOWN:
        triggerAction(SliderPageStepAdd);
        break;
    default:
        break;
    }
}

void TLwVclScrollBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();  // the right button does nothing on the bar
        return;
    }
    const QPoint p = event->position().toPoint();
    FPointer = p;
    const int part = HitTest(p);
    if (part == SB_THUMBTRACK) {
        FDragging = true;
        FDragStart = p;
        FState.nTrackPos = FState.nPos;
        FDragStartPos = FState.nPos;
        setSliderDown(true);
    } else if (part != SB_NONE) {
        FPressedPart = part;
        FRepeatPaused = false;
        FPartState[part] = stPressed;
        Request(part);
        FFirstTimer.start(kFirstDelay, Qt::PreciseTimer, this);
    }
    RepaintNow(this);
}

void TLwVclScrollBar::mouseMoveEvent(QMouseEvent* event) { MouseMoved(event->position().toPoint(), false); }

void TLwVclScrollBar::MouseMoved(const QPoint& p, bool synthetic) {
    if (!synthetic) FPointer = p;
    if (FDragging) {
        const TScrollState& s = FState;
        const qint64 T = BarLength() - 2 * FScrollwidth;
        const qint64 range = qint64(s.nMax) - s.nMin + 1;
        qint64 K = range > 0 ? qint64(s.nPage) * T / range : 0;
        K = std::max<qint64>(K, FThumbMinSize);
        if (FThumbMinSize > T) K = 0;
        const qint64 F = T - K;
        const qint64 d = orientation() == Qt::Vertical ? p.y() - FDragStart.y() : p.x() - FDragStart.x();
        const qint64 free = qint64(s.nMax) - s.nMin - qint64(s.nPage) + 1;
        qint64 pos = FDragStartPos + (F != 0 ? d * free / F : 0);
        // Clamped to the positions the bar can hold: nMin to nMax - nPage + 1.
        pos = std::clamp<qint64>(pos, minimum(), std::max(minimum(), maximum()));
        if (pos != s.nTrackPos) {
            FState.nTrackPos = int(pos);
            FPartState[ptThumb] = stPressed;
            FPartState[ptTrackBefore] = stNormal;
            setSliderPosition(int(pos));  // sliderMoved, and valueChanged while tracking
        }
    } else if (FPressedPart != SB_NONE) {
        const bool outside = !GetPartRect(FPressedPart).contains(p);
        FRepeatPaused = outside;
        FPartState[FPressedPart] = outside ? stNormal : stPressed;
    } else {
        const int part = synthetic ? SB_NONE : HitTest(p);
        if (part != FHoverPart) {
            // Only the arrows and the thumb have a hover look.
            const auto look = [this](int which, int state) {
                if (which == SB_THUMBTRACK)
                    FPartState[ptThumb] = state;
                else if (which == SB_LINEUP || which == SB_LINEDOWN)
                    FPartState[which] = state;
            };
            look(FHoverPart, stNormal);
            look(part, stHover);
            FHoverPart = part;
        }
    }
    RepaintNow(this);
}

void TLwVclScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    if (FDragging) {
        FDragging = false;
        setSliderDown(false);  // the position the drag ended on becomes the value
        FState.nTrackPos = -1;
        FPartState[ptThumb] = GetPartRect(SB_THUMBTRACK).contains(p) ? stHover : stNormal;
        FHoverPart = FPartState[ptThumb] == stHover ? SB_THUMBTRACK : SB_NONE;
    } else if (FPressedPart != SB_NONE) {
        StopRepeat();
        FPartState[FPressedPart] = stNormal;
        FPressedPart = SB_NONE;
    }
    RepaintNow(this);
}

// The second press of a double click does nothing.
void TLwVclScrollBar::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void TLwVclScrollBar::leaveEvent(QEvent*) { MouseMoved(QPoint(-1, -1), true); }

void TLwVclScrollBar::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

void TLwVclScrollBar::StopRepeat() {
    FFirstTimer.stop();
    FRepeatTimer.stop();
    FFastRepeat = false;
}

void TLwVclScrollBar::timerEvent(QTimerEvent* event) {
    if (event->timerId() == FFirstTimer.timerId()) {
        FFastRepeat = true;
        FFirstTimer.stop();
        FRepeatTimer.start(kRepeatInterval, Qt::PreciseTimer, this);
        RepeatTick();
    } else if (event->timerId() == FRepeatTimer.timerId()) {
        RepeatTick();
    } else {
        QScrollBar::timerEvent(event);
    }
}

void TLwVclScrollBar::RepeatTick() {
    // A track press stops once the thumb has arrived under the pointer.
    if (GetPartRect(SB_THUMBTRACK).contains(FPointer)) FRepeatPaused = true;
    if (FRepeatPaused) return;
    // Timers run only while an arrow or a track piece is held.
    Q_ASSERT(FPressedPart >= SB_LINEUP && FPressedPart <= SB_PAGEDOWN);
    if (FPressedPart < SB_LINEUP || FPressedPart > SB_PAGEDOWN) return;
    // At either end there is nothing more to do.
    if ((FPressedPart == SB_LINEUP || FPressedPart == SB_PAGEUP) && value() == minimum()) {
        FRepeatTimer.stop();
        return;
    }
    if ((FPressedPart == SB_LINEDOWN || FPressedPart == SB_PAGEDOWN) && value() == maximum()) {
        FRepeatTimer.stop();
        return;
    }
    Request(FPressedPart);
    RepaintNow(this);
}

void TLwVclScrollBar::SetPartner(TLwVclScrollBar* bar) { FPartner = bar != this ? bar : nullptr; }

bool TLwVclScrollBar::AttachTo(QAbstractScrollArea* target, QWidget* listView, QWidget* popupOwner) {
    if (!target) return true;
    if (FAttached && FTarget == target) return true;
    AttachOne(target, popupOwner, listView != nullptr);
    if (FPartner && FPartner->orientation() != orientation()) {
        FPartner->AttachOne(target, popupOwner, listView != nullptr);
        auto* corner = new TLwVclScrollBarCorner(this, target);
        corner->setObjectName(QStringLiteral("CornerBox"));
        FCorner = corner;
        corner->Watch(target->verticalScrollBar()->parentWidget(), target->horizontalScrollBar()->parentWidget());
    }
    return true;
}

void TLwVclScrollBar::AttachOne(QAbstractScrollArea* target, QWidget* popupOwner, bool listView) {
    // Rather than hooking the target's window procedure and laying the bar over its own scroll bar,
    // the bar fills the holder that becomes the target's scroll bar of this direction, so the area
    // itself keeps it in step with everything it does.
    if (parentWidget() && !FKept) {
        new TLwVclScrollBarKeeper(parentWidget(), this);
        FKept = true;
    }
    auto* slot = new TLwVclScrollBarSlot(orientation(), this);
    if (orientation() == Qt::Vertical)
        target->setVerticalScrollBar(slot);
    else
        target->setHorizontalScrollBar(slot);
    // The area shows and hides the holder's container as the bar is needed; the holder itself stays
    // shown inside it.
    slot->show();
    FTarget = target;
    FPopupOwner = popupOwner;
    FListViewMode = listView;
    FAttached = true;
    FTargetDestroyed = false;
    setParent(slot);
    setGeometry(slot->rect());
    show();
    slot->Mirror();
    connect(this, &QAbstractSlider::valueChanged, slot, [slot](int v) { slot->setValue(v); });
}

QWidget* TLwVclScrollBar::CornerBox() const { return FCorner; }

int TLwVclScrollBar::CornerRow() const {
    // A right-to-left area keeps its vertical bar on the left.
    const QWidget* area = FTarget ? static_cast<QWidget*>(FTarget.data()) : this;
    return area->layoutDirection() == Qt::RightToLeft ? 1 : 0;
}
