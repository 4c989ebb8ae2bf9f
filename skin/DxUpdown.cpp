#include "DxUpdown.h"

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
    FAssociate = value;
    if (!value) return;
    value->setText(QString::number(FMin));
    value->setReadOnly(true);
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
}

qint64 TMyUpdown::Value() const {
    // The associate is read-only and only this control writes it; text that is not a number counts as
    // Min, so a stray text restarts the count instead of stopping the control.
    bool ok = false;
    const qint64 v = FAssociate ? FAssociate->text().trimmed().toLongLong(&ok) : 0;
    return ok ? v : FMin;
}

void TMyUpdown::Write(qint64 value) {
    if (FAssociate) FAssociate->setText(QString::number(value));
}

void TMyUpdown::Press(bool down) {
    FHeld = true;
    FPaused = false;
    const qint64 v = Value();
    if (down) {
        if (v - 1 < FMin) {
            Write(FMin);
            return;
        }
        Write(v - 1);
    } else {
        if (v + 1 > FMax) {
            Write(FMin);  // wraps to the bottom without repeating
            return;
        }
        Write(v + 1);
    }
    FDirectionDown = down;
    FTimer.start();
}

void TMyUpdown::RepeatTimerTimer() {
    const qint64 v = Value();
    if (FDirectionDown) {
        Write(v - 1);
        if (v - 1 <= FMin) {
            Write(FMin);
            FTimer.stop();
        }
    } else {
        Write(v + 1);  // the value above Max shows for a moment, as every written value does
        if (v + 1 > FMax) {
            FTimer.stop();
            Write(FMin);
        }
    }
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
        // Only stepping that the pointer paused resumes: a count that wrapped or reached its end stays
        // stopped however the pointer moves over the held button.
        FPaused = false;
        FTimer.start();
    }
}
