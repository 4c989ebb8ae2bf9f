// A push button made only of pictures: one picture per state (normal, pointer over, pressed,
// disabled), an optional small icon and a caption drawn into the picture. It can cross-fade between
// states and stretch its pictures to its own width so that one piece of artwork serves buttons of any
// width. It shows one picture (the displayed picture) over its parent with its alpha channel.
//
// Tab reaches it, and Space or Enter presses it; a mouse click does not take the focus, so the
// dotted focus mark (in the caption's colour) shows only for someone who moves with the keyboard.
//
// A plain TXImageButton stays "draw suspended" for its whole life: it shows PicNormal as it is and
// reacts to the mouse only by its cursor and its events. TXImageButtonColor composes its states.
#pragma once

#include "SkinKeyboard.h"
#include "SkinTypes.h"

#include <QImage>
#include <QString>
#include <QWidget>

class TXImageButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QImage PicNormal READ PicNormal WRITE SetPicNormal)
    Q_PROPERTY(QImage PicMouseOn READ PicMouseOn WRITE SetPicMouseOn)
    Q_PROPERTY(QImage PicMouseDown READ PicMouseDown WRITE SetPicMouseDown)
    Q_PROPERTY(QImage PicDisabled READ PicDisabled WRITE SetPicDisabled)
    Q_PROPERTY(QImage PicSmallNormal READ PicSmallNormal WRITE SetPicSmallNormal)
    Q_PROPERTY(QImage PicSmallMouseOn READ PicSmallMouseOn WRITE SetPicSmallMouseOn)
    Q_PROPERTY(QImage PicSmallMouseDown READ PicSmallMouseDown WRITE SetPicSmallMouseDown)
    Q_PROPERTY(QImage PicSmallDisabled READ PicSmallDisabled WRITE SetPicSmallDisabled)
    // The widget's own enabled state, under the form's name: disabling a page disables the button.
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool NeedStretch READ NeedStretch WRITE SetNeedStretch)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TFont Font READ Font WRITE SetFont)
    Q_PROPERTY(TFont FontDisable READ FontDisable WRITE SetFontDisable)
    Q_PROPERTY(int CaptionLeft READ CaptionLeft WRITE SetCaptionLeft)
    Q_PROPERTY(int CaptionTop READ CaptionTop WRITE SetCaptionTop)
    Q_PROPERTY(int PicSmallPosLeft READ PicSmallPosLeft WRITE SetPicSmallPosLeft)
    Q_PROPERTY(int PicSmallPosTop READ PicSmallPosTop WRITE SetPicSmallPosTop)
    Q_PROPERTY(int AnimationStart READ AnimationStart WRITE SetAnimationStart)
    Q_PROPERTY(int AnimationEnd READ AnimationEnd WRITE SetAnimationEnd)
    Q_PROPERTY(int AnimationParam READ AnimationParam WRITE SetAnimationParam)
    Q_PROPERTY(bool EnableAnimation READ EnableAnimation WRITE SetEnableAnimation)
    Q_PROPERTY(Skin::TTextAlign CaptionAlign READ CaptionAlign WRITE SetCaptionAlign)

public:
    // The three states a composition can show.
    enum TPaintState { stNormal, stMouseOn, stMouseDown };

    explicit TXImageButton(QWidget* parent = nullptr);
    ~TXImageButton() override;

    const QImage& PicNormal() const { return FPicNormal; }
    const QImage& PicMouseOn() const { return FPicMouseOn; }
    const QImage& PicMouseDown() const { return FPicMouseDown; }
    const QImage& PicDisabled() const { return FPicDisabled; }
    const QImage& PicSmallNormal() const { return FPicSmallNormal; }
    const QImage& PicSmallMouseOn() const { return FPicSmallMouseOn; }
    const QImage& PicSmallMouseDown() const { return FPicSmallMouseDown; }
    const QImage& PicSmallDisabled() const { return FPicSmallDisabled; }
    bool NeedStretch() const { return FNeedStretch; }
    const QString& Caption() const { return FCaption; }
    const TFont& Font() const { return FFont; }
    const TFont& FontDisable() const { return FFontDisable; }
    int CaptionLeft() const { return FCaptionLeft; }
    int CaptionTop() const { return FCaptionTop; }
    int PicSmallPosLeft() const { return FPicSmallPosLeft; }
    int PicSmallPosTop() const { return FPicSmallPosTop; }
    int AnimationStart() const { return FAnimationStart; }
    int AnimationEnd() const { return FAnimationEnd; }
    int AnimationParam() const { return FAnimationParam; }
    bool EnableAnimation() const { return FEnableAnimation; }
    TTextAlign CaptionAlign() const { return FCaptionAlign; }

    void SetPicNormal(const QImage& value);
    void SetPicMouseOn(const QImage& value);
    void SetPicMouseDown(const QImage& value);
    void SetPicDisabled(const QImage& value);
    void SetPicSmallNormal(const QImage& value);
    void SetPicSmallMouseOn(const QImage& value);
    void SetPicSmallMouseDown(const QImage& value);
    void SetPicSmallDisabled(const QImage& value);
    void SetNeedStretch(bool value);
    void SetCaption(const QString& value);
    void SetFont(const TFont& value);
    void SetFontDisable(const TFont& value);
    void SetCaptionLeft(int value);
    void SetCaptionTop(int value);
    void SetPicSmallPosLeft(int value);
    void SetPicSmallPosTop(int value);
    void SetAnimationStart(int value) { FAnimationStart = value; }
    void SetAnimationEnd(int value) { FAnimationEnd = value; }
    void SetAnimationParam(int value) { FAnimationParam = value; }
    void SetEnableAnimation(bool value);
    void SetCaptionAlign(TTextAlign value);

    // What the button shows now.
    const QImage& DisplayedPicture() const { return FShown; }
    bool DrawSuspended() const { return FDrawSuspended; }
    bool Animating() const { return FAnimating; }

    // Mixes from and to into target over width x height (limited to what all three hold): for every
    // colour byte, then for every alpha byte, target = (255 - alpha) * from / 255 + alpha * to / 255
    // with both divisions truncating. Without an alpha channel in any of them the alpha pass is left
    // out. Alpha is limited to 0..255, so 255 makes target an exact copy of to.
    static void BlendFrame(const QImage& from, const QImage& to, int width, int height, int alpha, QImage& target);
    // Widens or narrows picture to width by repeating one column: columns [0, left) stay, the middle
    // repeats column left, the last right columns of the picture end the row. Alpha alike.
    static QImage StretchPicture(const QImage& picture, int width, int left, int right);

    // A click as the left button gives one, for the keyboard and assistive tools: the short press
    // picture, then OnClick. Nothing while disabled.
    void Click();
    // Where the focus mark is drawn.
    QRect FocusMarkRect() const;

signals:
    void OnClick();
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void OnMouseMove(Qt::KeyboardModifiers modifiers, int x, int y);
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    // Composes a state and shows it: the state's picture, the icon (icon, or the default one when null)
    // and the caption; pressed shifts icon and caption by one pixel; clickFade runs the short fade.
    void PaintState(TPaintState state, const QImage* icon = nullptr, bool pressed = false, bool clickFade = false);
    void Redraw() { PaintState(stNormal); }
    // Replaces PicNormal and does what a change of it does: take its size, redraw.
    void ReplacePicNormal(const QImage& value);
    // A move or resize: the pictures follow the width when NeedStretch is set.
    void WindowPosChanged();

    void PointerEntered();
    void PointerLeft();

    // The picture at ratio device pixels per pixel (enlarged as a bitmap).
    static QImage AtRatio(const QImage& picture, qreal ratio);
    // A state's picture with icon and caption at ratio device pixels per pixel; null where the state
    // shows the bare normal picture (disabled, without a disabled picture).
    QImage Composition(TPaintState state, const QImage* icon, bool pressed, qreal ratio) const;
    // What the last state shows once its fade is over, at ratio device pixels per pixel.
    QImage Settled(qreal ratio) const;

    void SetDrawSuspended(bool value) { FDrawSuspended = value; }
    void SetStretchMargins(int left, int right) {
        FStretchLeft = left;
        FStretchRight = right;
    }
    TFont& FontRef() { return FFont; }

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage FPicNormal, FPicMouseOn, FPicMouseDown, FPicDisabled;
    QImage FPicSmallNormal, FPicSmallMouseOn, FPicSmallMouseDown, FPicSmallDisabled;
    QImage FShown;      // the displayed picture
    QImage FFromFrame;  // start picture of a cross-fade
    bool FNeedStretch = false;
    int FAnimationStart = 0, FAnimationEnd = 64, FAnimationParam = 4;
    bool FAnimating = false;
    bool FEnableAnimation = true;
    int FPicSmallPosLeft = 10, FPicSmallPosTop = 7;
    QString FCaption;
    TFont FFont, FFontDisable;
    int FCaptionLeft = 40, FCaptionTop = 8;
    bool FClicked = false;
    bool FLeftDown = false;       // the left button went down on the button and is not released yet
    bool FPointerInside = false;  // the pointer is over the button, as far as the button has acted on it
    bool FSpaceDown = false;      // Space went down on the button and is not released yet
    TFocusMark FFocusMark;
    TTextAlign FCaptionAlign = taCustom;
    bool FDrawSuspended = true;
    // The last state composed, to compose it again at another resolution.
    TPaintState FState = stNormal;
    const QImage* FStateIcon = nullptr;
    bool FStatePressed = false;
    int FStretchLeft = 1, FStretchRight = 1;
};
