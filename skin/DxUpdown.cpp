#include "DxUpdown.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

TMyUpdown::TMyUpdown(QWidget* parent)
    : QWidget(parent), FOwnUp(new TXImageButtonColor(this)), FOwnDown(new TXImageButtonColor(this)) {
    FTimer.setInterval(kRepeatInterval);
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TMyUpdown::RepeatTimerTimer);
    setAutoFillBackground(true);  // a plain panel behind the buttons
    // Until buttons are assigned the two of its own are there but do not step anything.
    FOwnUp->hide();
    FOwnDown->hide();
}

TMyUpdown::~TMyUpdown() = default;

void TMyUpdown::SetAssociate(QLineEdit* value) {
    if (value == FAssociate) return;
    if (FAssociate) FAssociate->removeEventFilter(this);
    FAssociate = value;
    if (!value) return;
    value->setText(QString::number(FMin));
    value->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), value));
    value->installEventFilter(this);
    move(value->x() + value->width() + 1, value->y());
}

void TMyUpdown::SetUpButton(TXImageButtonColor* value) {
    if (value == FUpButton) return;
    if (FUpButton) disconnect(FUpButton, nullptr, this, nullptr);
    FUpButton = value;
    if (!value) return;
    value->setParent(this);
    ConnectButton(value, false);
    value->move(0, 0);
    value->show();
    RepaintNow(this);
}

void TMyUpdown::SetDownButton(TXImageButtonColor* value) {
    if (value == FDownButton) return;
    if (FDownButton) disconnect(FDownButton, nullptr, this, nullptr);
    FDownButton = value;
    if (!value) return;
    value->setParent(this);
    ConnectButton(value, true);
    value->move(0, (FUpButton ? FUpButton->height() : 0) + 1);
    value->show();
    RepaintNow(this);
}

void TMyUpdown::ConnectButton(TXImageButtonColor* button, bool down) {
    // The picture buttons report presses and releases of the left button only, and only while enabled.
    connect(button, &TXImageButton::OnMouseDown, this, [this, down] { Press(down); });
    connect(button, &TXImageButton::OnMouseUp, this, [this] { Release(); });
    connect(button, &TXImageButton::OnMouseLeave, this, [this] { PointerLeft(); });
    connect(button, &TXImageButton::OnMouseMove, this,
            [this, button](Qt::KeyboardModifiers, int x, int y) { PointerMoved(button, x, y); });
    // A click of the mouse has stepped at its press already; one from the keyboard or an assistive
    // tool steps here.
    connect(button, &TXImageButton::OnClick, this, [this, down] {
        if (!FHeld) Step(down ? -1 : 1);
    });
}

qint64 TMyUpdown::Value() const {
    // Text that is no number counts as Min, so a stray text restarts the count instead of stopping
    // the control; digits too many for any number are beyond Max.
    const QString text = FAssociate ? FAssociate->text().trimmed() : QString();
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (ok) return v;
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    return digits ? std::numeric_limits<qint64>::max() : FMin;
}

void TMyUpdown::Write(qint64 value) {
    if (FAssociate) FAssociate->setText(QString::number(value));
}

bool TMyUpdown::Step(int delta) {
    const qint64 from = Value();
    // A typed count outside the range is brought back to its near end, whichever way the step goes.
    const qint64 to = from > FMax ? FMax : from < FMin ? FMin : std::clamp<qint64>(from + delta, FMin, FMax);
    if (FAssociate && FAssociate->text() != QString::number(to)) Write(to);
    return to != from;
}

void TMyUpdown::Press(bool down) {
    FHeld = true;
    FPaused = false;
    FRepeats = 0;
    FDirectionDown = down;
    const qint64 end = down ? FMin : FMax;
    // At the end already, or arrived there: nothing to repeat.
    if (!Step(down ? -1 : 1) || Value() == end) return;
    FTimer.start();
}

void TMyUpdown::RepeatTimerTimer() {
    const int step = ++FRepeats > kFastAfter ? kFastStep : 1;
    const qint64 end = FDirectionDown ? FMin : FMax;
    if (!Step(FDirectionDown ? -step : step) || Value() == end) FTimer.stop();
}

void TMyUpdown::Release() {
    FHeld = false;
    FPaused = false;
    FTimer.stop();
}

void TMyUpdown::PointerLeft() {
    if (FTimer.isActive()) FPaused = true;
    FTimer.stop();
}

void TMyUpdown::PointerMoved(const TXImageButtonColor* button, int x, int y) {
    if (!FHeld) return;
    const bool outside = x < 0 || y < 0 || x > button->width() || y > button->height();
    if (outside && FTimer.isActive()) {
        FTimer.stop();
        FPaused = true;
    } else if (!outside && FPaused) {
        // Only stepping that the pointer paused resumes: a count that reached its end stays stopped
        // however the pointer moves over the held button.
        FPaused = false;
        FTimer.start();
    }
}

bool TMyUpdown::eventFilter(QObject* watched, QEvent* event) {
    // Only the keys and the wheel are the box's; asked first, so that no other event (one sent while
    // the box is being destroyed, say) looks at it as a line edit.
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::Wheel) || !isEnabled() ||
        watched != static_cast<QObject*>(FAssociate.data()))
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        int delta = 0;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
            delta = 1;
            break;
        case Qt::Key_Down:
            delta = -1;
            break;
        case Qt::Key_PageUp:
            delta = kPageStep;
            break;
        case Qt::Key_PageDown:
            delta = -kPageStep;
            break;
        default:
            return false;
        }
        Step(delta);
        return true;
    }
    if (event->type() == QEvent::Wheel) {
        // One step per notch (120 eighths of a degree); finer wheels add up to a notch first.
        FWheel += static_cast<QWheelEvent*>(event)->angleDelta().y();
        const int notches = FWheel / 120;
        FWheel -= notches * 120;
        if (notches != 0) Step(notches);
        return true;
    }
    return false;
}
