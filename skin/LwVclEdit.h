// The edit box of every text field of the window: a single-line edit without the platform's frame,
// whose 2-pixel border, background and text colour come from a TLwVclPopupMenuPicList for its
// Picstyle. Disabled it keeps its background and shows a silver outer line. A read-only box shows
// no caret, so when the keyboard brings the focus to it, it shows a dotted focus mark inside its
// border in its text colour.
#pragma once

#include "LwVclPopupMenuPicList.h"
#include "SkinKeyboard.h"

#include <QLineEdit>
#include <QPointer>

class TLwVclEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(TLwVclPopupMenuPicList* PicList READ PicList WRITE SetPicList)
    Q_PROPERTY(int Picstyle READ Picstyle WRITE SetPicstyle)

public:
    static constexpr int kBorderWidth = 2;

    explicit TLwVclEdit(QWidget* parent = nullptr);
    ~TLwVclEdit() override;

    TLwVclPopupMenuPicList* PicList() const { return FPicList; }
    int Picstyle() const { return FPicstyle; }

    void SetPicList(TLwVclPopupMenuPicList* value);
    void SetPicstyle(int value);  // 1 to 5; other values are ignored

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ApplyListColours();

    QPointer<TLwVclPopupMenuPicList> FPicList;  // not owned
    int FPicstyle = 1;
    TFocusMark FFocusMark;
};
