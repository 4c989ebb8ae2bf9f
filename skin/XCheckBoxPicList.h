// Box pictures of a picture check box for every check status and mouse state: 12 pictures, looked
// up by (status, state); no colour dimension.
#pragma once

#include "SkinTypes.h"

#include <QImage>
#include <QObject>

// Getter and setter of one picture property.
#define XCB_PIC(Name, Status, State)                            \
    const QImage& Name() const { return FPics[Status][State]; } \
    void Set##Name(const QImage& value) { FPics[Status][State] = value; }

class TXCheckBoxPicList : public QObject {
    Q_OBJECT
    // Stored order: checked, grayed, unchecked, each Normal, MouseOn, Disabled, MouseDown.
    Q_PROPERTY(QImage PicCheckedNormal READ PicCheckedNormal WRITE SetPicCheckedNormal)
    Q_PROPERTY(QImage PicCheckedMouseOn READ PicCheckedMouseOn WRITE SetPicCheckedMouseOn)
    Q_PROPERTY(QImage PicCheckedDisabled READ PicCheckedDisabled WRITE SetPicCheckedDisabled)
    Q_PROPERTY(QImage PicCheckedMouseDown READ PicCheckedMouseDown WRITE SetPicCheckedMouseDown)
    Q_PROPERTY(QImage PicGrayedNormal READ PicGrayedNormal WRITE SetPicGrayedNormal)
    Q_PROPERTY(QImage PicGrayedMouseOn READ PicGrayedMouseOn WRITE SetPicGrayedMouseOn)
    Q_PROPERTY(QImage PicGrayedDisabled READ PicGrayedDisabled WRITE SetPicGrayedDisabled)
    Q_PROPERTY(QImage PicGrayedMouseDown READ PicGrayedMouseDown WRITE SetPicGrayedMouseDown)
    Q_PROPERTY(QImage PicUnCheckedNormal READ PicUnCheckedNormal WRITE SetPicUnCheckedNormal)
    Q_PROPERTY(QImage PicUnCheckedMouseOn READ PicUnCheckedMouseOn WRITE SetPicUnCheckedMouseOn)
    Q_PROPERTY(QImage PicUnCheckedDisabled READ PicUnCheckedDisabled WRITE SetPicUnCheckedDisabled)
    Q_PROPERTY(QImage PicUnCheckedMouseDown READ PicUnCheckedMouseDown WRITE SetPicUnCheckedMouseDown)

public:
    explicit TXCheckBoxPicList(QObject* owner = nullptr);

    // Empty for a status or state the byte does not name.
    const QImage& Picture(TXCheckBoxStatus status, TPicState state) const;

    XCB_PIC(PicCheckedNormal, csChecked, psNormal)
    XCB_PIC(PicCheckedMouseOn, csChecked, psMouseOn)
    XCB_PIC(PicCheckedDisabled, csChecked, psDisabled)
    XCB_PIC(PicCheckedMouseDown, csChecked, psMouseDown)
    XCB_PIC(PicGrayedNormal, csGrayed, psNormal)
    XCB_PIC(PicGrayedMouseOn, csGrayed, psMouseOn)
    XCB_PIC(PicGrayedDisabled, csGrayed, psDisabled)
    XCB_PIC(PicGrayedMouseDown, csGrayed, psMouseDown)
    XCB_PIC(PicUnCheckedNormal, csUnChecked, psNormal)
    XCB_PIC(PicUnCheckedMouseOn, csUnChecked, psMouseOn)
    XCB_PIC(PicUnCheckedDisabled, csUnChecked, psDisabled)
    XCB_PIC(PicUnCheckedMouseDown, csUnChecked, psMouseDown)

private:
    QImage FPics[3][4];
};

#undef XCB_PIC
