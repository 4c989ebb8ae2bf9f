// The drop button of the skinned combo box: shows one picture of a TXImageButtonPicList for its
// ButtonColor and mouse state, stretched to its size. The owning combo box reads and writes isDown,
// nMousestatue and ObjActive directly while it drives the button; ObjActive false suspends the
// button's own tracking until the next release or pointer leave, which only re-arm it.
#pragma once

#include "XImageButtonPicList.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class TLwVclButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool ClicksDisabled READ ClicksDisabled WRITE SetClicksDisabled)
    Q_PROPERTY(TXImageButtonPicList* XPicList READ XPicList WRITE SetXPicList)
    Q_PROPERTY(int Picstyle READ Picstyle WRITE SetPicstyle)
    Q_PROPERTY(Skin::TButtonColor ButtonColor READ ButtonColor WRITE SetButtonColor)
    Q_PROPERTY(bool isDown READ isDown WRITE SetisDown)
    Q_PROPERTY(int nMousestatue READ nMousestatue WRITE SetnMousestatue)
    Q_PROPERTY(bool ObjActive READ ObjActive WRITE SetObjActive)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)

public:
    // nMousestatue values.
    enum { msNormal = 0, msPressed = 1, msMouseOn = 2 };

    explicit TLwVclButton(QWidget* parent = nullptr);
    ~TLwVclButton() override;

    bool ClicksDisabled() const { return FClicksDisabled; }
    TXImageButtonPicList* XPicList() const { return FXPicList; }
    int Picstyle() const { return FPicstyle; }
    TButtonColor ButtonColor() const { return FButtonColor; }
    bool isDown() const { return FIsDown; }
    int nMousestatue() const { return FMouseStatue; }
    bool ObjActive() const { return FObjActive; }
    bool Checked() const { return false; }  // a drop button is never checked

    void SetClicksDisabled(bool value) { FClicksDisabled = value; }
    void SetXPicList(TXImageButtonPicList* value);
    void SetPicstyle(int value);  // 1 to 5; other values are ignored
    void SetButtonColor(TButtonColor value);
    void SetisDown(bool value) { FIsDown = value; }
    void SetnMousestatue(int value) { FMouseStatue = value; }
    void SetObjActive(bool value) { FObjActive = value; }
    void SetChecked(bool) {}

    // Last pointer position seen, (-1, -1) before any.
    QPoint LastPointer() const { return FLastPointer; }

signals:
    // A left click released over the button; dropped while ClicksDisabled is set.
    void OnClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool FClicksDisabled = false;
    QImage FDrawBitmap;  // lives as long as the button; white when first made
    QImage FCurrent;
    QPointer<TXImageButtonPicList> FXPicList;  // not owned
    int FPicstyle = 1;
    QPoint FLastPointer{-1, -1};
    TButtonColor FButtonColor = fBlue;
    bool FIsDown = false;
    int FMouseStatue = msNormal;
    bool FObjActive = true;
};
