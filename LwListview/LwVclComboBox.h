// A drop-down list combo box dressed in the skin: a one-pixel frame in BorderColor<n> of its list with
// a ring of its own colour inside, text in HeaderFontColor<n>, a skinned drop button (MyButton) over
// the arrow area that opens and closes the list, and a drop-down list in the same colours whose
// vertical scroll bar is MyScrollbar, attached the first time the list opens. Keyboard use stays a
// combo box's (arrows, Home/End, typing a first letter, Space to open, Escape to close), and Enter
// opens the list too; the focus mark is a dotted rectangle around the text in the text colour.
#pragma once

#include "LwVclButton.h"
#include "LwVclScrollBar.h"
#include "LwVclScrollbarPicList.h"
#include "SkinKeyboard.h"

#include <QComboBox>
#include <QPointer>
#include <QStringList>

class TLwVclComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(TLwVclButton* MyButton READ MyButton WRITE SetMyButton)
    Q_PROPERTY(TLwVclScrollBar* MyScrollbar READ MyScrollbar WRITE SetMyScrollbar)
    Q_PROPERTY(TLwVclScrollbarPicList* PicList READ PicList WRITE SetPicList)
    Q_PROPERTY(int Picstyle READ Picstyle WRITE SetPicstyle)
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ currentIndex WRITE setCurrentIndex)
    Q_PROPERTY(QString Text READ currentText)
    Q_PROPERTY(int DropDownCount READ maxVisibleItems WRITE setMaxVisibleItems)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)

public:
    // Width of the arrow area the drop button covers (the platform's scroll bar width).
    static constexpr int kArrowWidth = 17;

    explicit TLwVclComboBox(QWidget* parent = nullptr);
    ~TLwVclComboBox() override;

    TLwVclButton* MyButton() const { return FMyButton; }
    TLwVclScrollBar* MyScrollbar() const { return FMyScrollbar; }
    TLwVclScrollbarPicList* PicList() const { return FPicList; }
    int Picstyle() const { return FPicstyle; }
    QStringList Items() const;
    TColor Color() const { return FColor; }
    int ItemHeight() const { return FItemHeight; }

    // Makes the button a child over the arrow area and lets it open and close the list.
    void SetMyButton(TLwVclButton* value);
    void SetMyScrollbar(TLwVclScrollBar* value) { FMyScrollbar = value; }  // attached when the list opens
    void SetPicList(TLwVclScrollbarPicList* value) { FPicList = value; }   // read at the next paint
    void SetPicstyle(int value);                                           // 1 to 5; others are ignored
    void SetItems(const QStringList& value);
    void SetColor(TColor value);  // background of the box and of its list
    // Height of a row of the list in pixels; 0 leaves it to the font and the platform.
    void SetItemHeight(int value);

    // Where the drop button goes.
    QRect ButtonRect() const;
    bool ScrollbarAttached() const { return FAttached; }
    // The list's frame: the border colour of the style, or -1 without PicList.
    TColor BorderColour() const;
    TColor TextColour() const;

    void showPopup() override;
    void hidePopup() override;

signals:
    void OnDropDown();
    void OnCloseUp();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceButton();
    void ApplyListColours();
    void ResetButton();

    QPointer<TLwVclButton> FMyButton;        // not owned
    QPointer<TLwVclScrollBar> FMyScrollbar;  // not owned
    QPointer<TLwVclScrollbarPicList> FPicList;
    int FPicstyle = 1;
    TColor FColor = clWhite;
    bool FAttached = false;
    int FItemHeight = 0;
    TFocusMark FFocusMark;
};
