// A small picture check box a list view can place over the first column of its header. It shows
// the picture of its CheckStatue and mouse state from a TXCheckBoxPicList over what lies behind it,
// with the leftmost Offset pixels of the picture cut off (the header scrolled left). A completed
// click reports nIndex and CheckStatue through OnLwclick; the box never changes its status itself.
#pragma once

#include "XCheckBoxPicList.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class TLwVclListCheckbox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TXCheckBoxPicList* XPicList READ XPicList WRITE SetXPicList)
    Q_PROPERTY(int CheckStatue READ CheckStatue WRITE SetCheckStatue)
    Q_PROPERTY(int nIndex READ nIndex WRITE SetnIndex)
    Q_PROPERTY(int Offset READ Offset WRITE SetOffset)
    Q_PROPERTY(QWidget* parentdc READ parentdc WRITE Setparentdc)

public:
    enum { stChecked = 1, stGrayed = 2, stUnChecked = 3 };
    enum { msNormal = 0, msPressed = 1, msHover = 2 };

    explicit TLwVclListCheckbox(QWidget* parent = nullptr);
    ~TLwVclListCheckbox() override;

    TXCheckBoxPicList* XPicList() const { return FXPicList; }
    int CheckStatue() const { return FCheckStatue; }
    int nIndex() const { return FIndex; }
    int Offset() const { return FOffset; }
    QWidget* parentdc() const { return FParentWindow; }

    void SetXPicList(TXCheckBoxPicList* value);  // also takes the box size from the list
    void SetCheckStatue(int value);              // 0 to 3 stored; repaints in every case
    void SetnIndex(int value) { FIndex = value; }
    void SetOffset(int value);
    // The window whose painting shows behind the box; none means the box's own parent.
    void Setparentdc(QWidget* value);

    int MouseState() const { return FMouseState; }
    QSize PictureSize() const { return FPictureSize; }
    // The picture the box shows now.
    const QImage& StatePicture() const { return FPicture; }

signals:
    void OnLwclick(QObject* sender, int nIndex, int nStatue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ChoosePicture();
    bool Inside(const QPoint& p) const;

    QPointer<TXCheckBoxPicList> FXPicList;  // not owned
    QPointer<QWidget> FParentWindow;
    int FCheckStatue = stUnChecked;
    int FIndex = 0;
    int FOffset = 0;
    int FMouseState = msNormal;
    bool FPressed = false;
    QPoint FLastPointer{-1, -1};
    QSize FPictureSize{10, 10};
    QImage FPicture;
};
