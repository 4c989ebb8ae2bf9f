// The spin control beside an edit box: two picture buttons that step the integer in the associated
// edit box up or down between Min and Max, once per press and then every 150 ms while a button is
// held; after kFastAfter repeats a held button steps by kFastStep, so the far end of the range is
// seconds away rather than minutes. The count stops at Min and Max: it never wraps. Dragging the
// pointer off the held button pauses the stepping and dragging it back resumes it.
//
// The edit box takes typed digits; in it Up and Down step by one, PgUp and PgDn by kPageStep, and
// the mouse wheel by one per notch. Space or Enter on a focused button steps once.
#pragma once

#include "XImageButtonColor.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class TMyUpdown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QLineEdit* Associate READ Associate WRITE SetAssociate)
    Q_PROPERTY(TXImageButtonColor* UpButton READ UpButton WRITE SetUpButton)
    Q_PROPERTY(TXImageButtonColor* DownButton READ DownButton WRITE SetDownButton)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Min READ Min WRITE SetMin)

public:
    static constexpr int kRepeatInterval = 150;  // ms
    static constexpr int kFastAfter = 10;        // repeats of a held button before it steps faster
    static constexpr int kFastStep = 10;
    static constexpr int kPageStep = 10;

    explicit TMyUpdown(QWidget* parent = nullptr);
    ~TMyUpdown() override;

    QLineEdit* Associate() const { return FAssociate; }
    TXImageButtonColor* UpButton() const { return FUpButton; }
    TXImageButtonColor* DownButton() const { return FDownButton; }
    int Max() const { return FMax; }
    int Min() const { return FMin; }

    // A different edit box: writes Min into it, lets it take digits only, takes its stepping keys
    // and wheel, and moves the spin control to its right edge.
    void SetAssociate(QLineEdit* value);
    void SetUpButton(TXImageButtonColor* value);
    void SetDownButton(TXImageButtonColor* value);
    void SetMax(int value) { FMax = value; }  // the edit text is not corrected
    void SetMin(int value) { FMin = value; }

    // Steps the count by delta, kept between Min and Max (a count outside them goes to the near end
    // instead); false when nothing changed.
    bool Step(int delta);

    // The repeat timer, for the window to inspect; it runs only while a held button steps.
    const QTimer& RepeatTimer() const { return FTimer; }
    bool Held() const { return FHeld; }

public slots:
    // One repeated step (the timer's tick).
    void RepeatTimerTimer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectButton(TXImageButtonColor* button, bool down);
    void Press(bool down);
    void Release();
    void PointerLeft();
    void PointerMoved(const TXImageButtonColor* button, int x, int y);
    qint64 Value() const;
    void Write(qint64 value);

    QPointer<QLineEdit> FAssociate;  // not owned
    QTimer FTimer;
    QPointer<TXImageButtonColor> FUpButton;
    QPointer<TXImageButtonColor> FDownButton;
    TXImageButtonColor* FOwnUp;  // the two empty buttons made at construction
    TXImageButtonColor* FOwnDown;
    bool FDirectionDown = false;
    int FMax = 999;
    int FMin = 1;
    bool FHeld = false;
    bool FPaused = false;  // the pointer left the held button while it was stepping
    int FRepeats = 0;      // ticks of the current hold
    int FWheel = 0;        // wheel turn not yet a whole notch
};
