// A check box drawn from pictures: a box picture chosen by check status, pointer and enabled state
// from a TXCheckBoxPicList, followed by the caption, over the parent's own painting (the control fills
// no background). With RadioButton set a click can check it but never uncheck it; the owner's click
// handler unchecks the other buttons of the group. Tab reaches it and Space or Enter clicks it; the
// focus mark is a dotted rectangle around the caption in the caption's colour.
#pragma once

#include "SkinKeyboard.h"
#include "SkinTypes.h"
#include "XCheckBoxPicList.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

class TXCheckBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TXCheckBoxPicList* PicImageList READ PicImageList WRITE SetPicImageList)
    Q_PROPERTY(Skin::TXCheckBoxStatus Status READ Status WRITE SetStatus)
    // The widget's own enabled state, under the form's name: disabling a page disables the box.
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool RadioButton READ RadioButton WRITE SetRadioButton)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TFont Font READ Font WRITE SetFont)
    Q_PROPERTY(int CaptionLeft READ CaptionLeft WRITE SetCaptionLeft)
    Q_PROPERTY(int CaptionTop READ CaptionTop WRITE SetCaptionTop)
    Q_PROPERTY(bool autosize READ autosize WRITE Setautosize)

public:
    // CaptionTop value that centres the caption vertically.
    static constexpr int kCentreCaption = -100;
    // Smallest box; a larger box picture widens it.
    static constexpr int kBoxSize = 14;

    explicit TXCheckBox(QWidget* parent = nullptr);
    ~TXCheckBox() override;

    TXCheckBoxPicList* PicImageList() const { return FPicImageList; }
    TXCheckBoxStatus Status() const { return FStatus; }
    bool RadioButton() const { return FRadioButton; }
    const QString& Caption() const { return FCaption; }
    const TFont& Font() const { return FFont; }
    int CaptionLeft() const { return FCaptionLeft; }
    int CaptionTop() const { return FCaptionTop; }
    bool autosize() const { return FAutosize; }

    void SetPicImageList(TXCheckBoxPicList* value);
    void SetStatus(TXCheckBoxStatus value);  // no click event
    void SetRadioButton(bool value);
    void SetCaption(const QString& value);
    void SetFont(const TFont& value);
    void SetCaptionLeft(int value);
    void SetCaptionTop(int value);
    void Setautosize(bool value);

    // Where box picture and caption go for the current content.
    struct Layout {
        QImage box;           // the picture shown in the box, possibly empty
        QSize boxSize;        // at least 14 x 14
        QPoint picturePos;    // the picture centred in the box
        QPoint captionPos;    // top left of the caption's text cell
        int wantedWidth = 0;  // width that fits box and caption
    };
    Layout CurrentLayout() const;

    // A click as the left button gives one, for the keyboard and assistive tools.
    void Click();

signals:
    void Onclick();
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FitWidth();  // when autosize is on
    void Refresh();   // fit the width, then paint at once
    void AnnounceStatus();

    TXCheckBoxStatus FStatus = csUnChecked;
    QPointer<TXCheckBoxPicList> FPicImageList;  // not owned
    TFont FFont;
    QString FCaption = QStringLiteral("XCheckBox");
    int FCaptionLeft = 0;
    int FCaptionTop = kCentreCaption;
    bool FPointerOver = false;
    bool FAutosize = true;
    bool FRadioButton = false;
    bool FLeftDown = false;
    TFocusMark FFocusMark;
};
