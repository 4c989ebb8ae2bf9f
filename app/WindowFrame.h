// How the borderless main window behaves as a window: it moves by its background and its caption,
// resizes by its edges (through the window system where it offers that, else by itself),
// maximises to the work area of its screen and back, minimises and closes. The caption label is
// watched by a filter of its own; the window hands its own mouse events here.
#pragma once

#include "MainFrame.h"

#include <QObject>
#include <QPoint>
#include <QRect>

class QMouseEvent;
class QWidget;
struct TMainControls;

class TWindowFrame : public QObject {
    Q_OBJECT

public:
    TWindowFrame(QWidget* window, const TMainControls& ui);

    // The window's own mouse events (window coordinates).
    void Press(QMouseEvent* event);
    void Move(QMouseEvent* event);
    void Release(QMouseEvent* event);
    void DoubleClick(QMouseEvent* event);

    void Maximise();
    void Restore();
    void Minimise();
    // A double click on the title: maximise, or restore a maximised window.
    void DoubleClickTitle();
    bool NormalState() const { return FNormalState; }
    // The resize zone under a point of the window.
    THitZone HitTest(QPoint windowPos) const;

signals:
    // The window's size changed by a maximise or a restore (the captions follow).
    void Resized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FramePress(QPoint windowPos, QPoint globalPos, quint64 timestamp);
    // The toolkit's double click on the title.
    void TitleDoubleClick(QPoint windowPos, QPoint globalPos, quint64 timestamp);
    // Whether a press on the title is the second of a double click, told from the presses
    // themselves: once a window system's move has taken the pointer at the first press, the
    // toolkit reports the second as a plain press; otherwise as a double click in its place.
    bool SecondTitlePress(QPoint globalPos, quint64 timestamp);
    // A double click on the title was acted on, by the press or the double click at that stamp.
    void TitleActed(QPoint globalPos, quint64 timestamp);
    void FrameDrag(QPoint globalPos);
    void SetButtonShown(QWidget* button, bool shown);

    QWidget* FWindow;
    const TMainControls& FUi;
    bool FNormalState = true;
    QRect FRemembered;
    // A move or resize the window does itself, where the window system does not offer one.
    enum class TDrag { None, Move, Resize } FDrag = TDrag::None;
    THitZone FDragZone = htNone;
    QPoint FDragStart;
    QRect FDragRect;
    // The last press on the title that may begin a double click, and the last double click on
    // the title that was acted on.
    bool FTitlePressed = false;
    quint64 FTitlePressTime = 0;
    QPoint FTitlePressPos;
    bool FTitleActed = false;
    quint64 FTitleActedTime = 0;
    QPoint FTitleActedPos;
};
