// Pictures of a colour picture button for every skin colour and mouse state: 20 pictures, looked up
// by (TButtonColor, state). A list may hold some colours only; the others answer empty pictures.
#pragma once

#include "SkinTypes.h"

#include <QImage>
#include <QObject>

// Getter and setter of one picture property.
#define XIB_PIC(Name, Colour, State)                            \
    const QImage& Name() const { return FPics[Colour][State]; } \
    void Set##Name(const QImage& value) { FPics[Colour][State] = value; }

class TXImageButtonPicList : public QObject {
    Q_OBJECT
    // Stored as the form descriptions stream them: red, green, blue, black, yellow.
    Q_PROPERTY(QImage PicRedNormal READ PicRedNormal WRITE SetPicRedNormal)
    Q_PROPERTY(QImage PicRedMouseOn READ PicRedMouseOn WRITE SetPicRedMouseOn)
    Q_PROPERTY(QImage PicRedMouseDown READ PicRedMouseDown WRITE SetPicRedMouseDown)
    Q_PROPERTY(QImage PicRedDisabled READ PicRedDisabled WRITE SetPicRedDisabled)
    Q_PROPERTY(QImage PicGreenNormal READ PicGreenNormal WRITE SetPicGreenNormal)
    Q_PROPERTY(QImage PicGreenMouseOn READ PicGreenMouseOn WRITE SetPicGreenMouseOn)
    Q_PROPERTY(QImage PicGreenMouseDown READ PicGreenMouseDown WRITE SetPicGreenMouseDown)
    Q_PROPERTY(QImage PicGreenDisabled READ PicGreenDisabled WRITE SetPicGreenDisabled)
    Q_PROPERTY(QImage PicBlueNormal READ PicBlueNormal WRITE SetPicBlueNormal)
    Q_PROPERTY(QImage PicBlueMouseOn READ PicBlueMouseOn WRITE SetPicBlueMouseOn)
    Q_PROPERTY(QImage PicBlueMouseDown READ PicBlueMouseDown WRITE SetPicBlueMouseDown)
    Q_PROPERTY(QImage PicBlueDisabled READ PicBlueDisabled WRITE SetPicBlueDisabled)
    Q_PROPERTY(QImage PicBlackNormal READ PicBlackNormal WRITE SetPicBlackNormal)
    Q_PROPERTY(QImage PicBlackMouseOn READ PicBlackMouseOn WRITE SetPicBlackMouseOn)
    Q_PROPERTY(QImage PicBlackMouseDown READ PicBlackMouseDown WRITE SetPicBlackMouseDown)
    Q_PROPERTY(QImage PicBlackDisabled READ PicBlackDisabled WRITE SetPicBlackDisabled)
    Q_PROPERTY(QImage PicYellowNormal READ PicYellowNormal WRITE SetPicYellowNormal)
    Q_PROPERTY(QImage PicYellowMouseOn READ PicYellowMouseOn WRITE SetPicYellowMouseOn)
    Q_PROPERTY(QImage PicYellowMouseDown READ PicYellowMouseDown WRITE SetPicYellowMouseDown)
    Q_PROPERTY(QImage PicYellowDisabled READ PicYellowDisabled WRITE SetPicYellowDisabled)

public:
    explicit TXImageButtonPicList(QObject* owner = nullptr);

    // The picture of a colour and state; an empty picture for a colour the byte does not name.
    const QImage& Picture(TButtonColor color, TPicState state) const;

    // Assigning a picture stores a copy: QImage is a value, and the caller changing its image later
    // detaches it from ours.
    XIB_PIC(PicRedNormal, fRed, psNormal)
    XIB_PIC(PicRedMouseOn, fRed, psMouseOn)
    XIB_PIC(PicRedMouseDown, fRed, psMouseDown)
    XIB_PIC(PicRedDisabled, fRed, psDisabled)
    XIB_PIC(PicGreenNormal, fGreen, psNormal)
    XIB_PIC(PicGreenMouseOn, fGreen, psMouseOn)
    XIB_PIC(PicGreenMouseDown, fGreen, psMouseDown)
    XIB_PIC(PicGreenDisabled, fGreen, psDisabled)
    XIB_PIC(PicBlueNormal, fBlue, psNormal)
    XIB_PIC(PicBlueMouseOn, fBlue, psMouseOn)
    XIB_PIC(PicBlueMouseDown, fBlue, psMouseDown)
    XIB_PIC(PicBlueDisabled, fBlue, psDisabled)
    XIB_PIC(PicBlackNormal, fBlack, psNormal)
    XIB_PIC(PicBlackMouseOn, fBlack, psMouseOn)
    XIB_PIC(PicBlackMouseDown, fBlack, psMouseDown)
    XIB_PIC(PicBlackDisabled, fBlack, psDisabled)
    XIB_PIC(PicYellowNormal, fYellow, psNormal)
    XIB_PIC(PicYellowMouseOn, fYellow, psMouseOn)
    XIB_PIC(PicYellowMouseDown, fYellow, psMouseDown)
    XIB_PIC(PicYellowDisabled, fYellow, psDisabled)

private:
    QImage FPics[kSkinCount][4];
};

#undef XIB_PIC
