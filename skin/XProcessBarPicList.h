// Progress bar artwork of every skin colour: the colour of the bar's frame (Border), the picture of
// the filled part (Bar) and of the empty track (Bottom). The borders start at each skin's default.
#pragma once

#include "SkinTypes.h"

#include <QImage>
#include <QObject>

// Getters and setters of the three members of one colour.
#define XPB_MEMBERS(Name, Colour)                                         \
    TColor Pic##Name##Border() const { return FBorder[Colour]; }          \
    void SetPic##Name##Border(TColor value) { FBorder[Colour] = value; }  \
    const QImage& Pic##Name##Bar() const { return FBar[Colour]; }         \
    void SetPic##Name##Bar(const QImage& value) { FBar[Colour] = value; } \
    const QImage& Pic##Name##Bottom() const { return FBottom[Colour]; }   \
    void SetPic##Name##Bottom(const QImage& value) { FBottom[Colour] = value; }

class TXProcessBarPicList : public QObject {
    Q_OBJECT
    // Stored order: red, green, blue, black, yellow, each Border, Bar, Bottom. Borders are colour values.
    Q_PROPERTY(int PicRedBorder READ PicRedBorder WRITE SetPicRedBorder)
    Q_PROPERTY(QImage PicRedBar READ PicRedBar WRITE SetPicRedBar)
    Q_PROPERTY(QImage PicRedBottom READ PicRedBottom WRITE SetPicRedBottom)
    Q_PROPERTY(int PicGreenBorder READ PicGreenBorder WRITE SetPicGreenBorder)
    Q_PROPERTY(QImage PicGreenBar READ PicGreenBar WRITE SetPicGreenBar)
    Q_PROPERTY(QImage PicGreenBottom READ PicGreenBottom WRITE SetPicGreenBottom)
    Q_PROPERTY(int PicBlueBorder READ PicBlueBorder WRITE SetPicBlueBorder)
    Q_PROPERTY(QImage PicBlueBar READ PicBlueBar WRITE SetPicBlueBar)
    Q_PROPERTY(QImage PicBlueBottom READ PicBlueBottom WRITE SetPicBlueBottom)
    Q_PROPERTY(int PicBlackBorder READ PicBlackBorder WRITE SetPicBlackBorder)
    Q_PROPERTY(QImage PicBlackBar READ PicBlackBar WRITE SetPicBlackBar)
    Q_PROPERTY(QImage PicBlackBottom READ PicBlackBottom WRITE SetPicBlackBottom)
    Q_PROPERTY(int PicYellowBorder READ PicYellowBorder WRITE SetPicYellowBorder)
    Q_PROPERTY(QImage PicYellowBar READ PicYellowBar WRITE SetPicYellowBar)
    Q_PROPERTY(QImage PicYellowBottom READ PicYellowBottom WRITE SetPicYellowBottom)

public:
    explicit TXProcessBarPicList(QObject* owner = nullptr);

    // Lookups by skin colour; a colour the byte does not name gives black and empty pictures.
    TColor Border(TButtonColor color) const;
    const QImage& Bar(TButtonColor color) const;
    const QImage& Bottom(TButtonColor color) const;

    XPB_MEMBERS(Red, fRed)
    XPB_MEMBERS(Green, fGreen)
    XPB_MEMBERS(Blue, fBlue)
    XPB_MEMBERS(Black, fBlack)
    XPB_MEMBERS(Yellow, fYellow)

private:
    TColor FBorder[kSkinCount];
    QImage FBar[kSkinCount];
    QImage FBottom[kSkinCount];
};

#undef XPB_MEMBERS
