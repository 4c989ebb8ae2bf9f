// Pictures, colours and header fonts of the skinned scroll bars, combo box and list view, in five
// numbered sets selected by Picstyle (the property whose name ends in n belongs to style n), plus the
// two header corner pictures of style 1. Pic<n> is the sheet of arrow and track cells, PicThumb<n> the
// sheet of thumb cells.
#pragma once

#include "SkinTypes.h"

#include <QImage>
#include <QObject>

// Eleven families of five plus two single pictures. The resource table writes BorderColor,
// HeaderColor, HeaderFontColor and a Tahoma MyFont for each style, then the loader writes every
// QImage property whose name matches a file in the list's folder. The form has three lists of this
// class, LwVclScrollbarPicList1 to 3, each with its own table values and picture folder.
class TLwVclScrollbarPicList : public QObject {
    Q_OBJECT
    // Colours are colour values. Stored family by family.
    Q_PROPERTY(TFont MyFont1 READ MyFont1 WRITE SetMyFont1)
    Q_PROPERTY(TFont MyFont2 READ MyFont2 WRITE SetMyFont2)
    Q_PROPERTY(TFont MyFont3 READ MyFont3 WRITE SetMyFont3)
    Q_PROPERTY(TFont MyFont4 READ MyFont4 WRITE SetMyFont4)
    Q_PROPERTY(TFont MyFont5 READ MyFont5 WRITE SetMyFont5)
    Q_PROPERTY(QImage Pic1 READ Pic1 WRITE SetPic1)
    Q_PROPERTY(QImage Pic2 READ Pic2 WRITE SetPic2)
    Q_PROPERTY(QImage Pic3 READ Pic3 WRITE SetPic3)
    Q_PROPERTY(QImage Pic4 READ Pic4 WRITE SetPic4)
    Q_PROPERTY(QImage Pic5 READ Pic5 WRITE SetPic5)
    Q_PROPERTY(QImage PicThumb1 READ PicThumb1 WRITE SetPicThumb1)
    Q_PROPERTY(QImage PicThumb2 READ PicThumb2 WRITE SetPicThumb2)
    Q_PROPERTY(QImage PicThumb3 READ PicThumb3 WRITE SetPicThumb3)
    Q_PROPERTY(QImage PicThumb4 READ PicThumb4 WRITE SetPicThumb4)
    Q_PROPERTY(QImage PicThumb5 READ PicThumb5 WRITE SetPicThumb5)
    Q_PROPERTY(int BorderColor1 READ BorderColor1 WRITE SetBorderColor1)
    Q_PROPERTY(int BorderColor2 READ BorderColor2 WRITE SetBorderColor2)
    Q_PROPERTY(int BorderColor3 READ BorderColor3 WRITE SetBorderColor3)
    Q_PROPERTY(int BorderColor4 READ BorderColor4 WRITE SetBorderColor4)
    Q_PROPERTY(int BorderColor5 READ BorderColor5 WRITE SetBorderColor5)
    Q_PROPERTY(int HeaderFontColor1 READ HeaderFontColor1 WRITE SetHeaderFontColor1)
    Q_PROPERTY(int HeaderFontColor2 READ HeaderFontColor2 WRITE SetHeaderFontColor2)
    Q_PROPERTY(int HeaderFontColor3 READ HeaderFontColor3 WRITE SetHeaderFontColor3)
    Q_PROPERTY(int HeaderFontColor4 READ HeaderFontColor4 WRITE SetHeaderFontColor4)
    Q_PROPERTY(int HeaderFontColor5 READ HeaderFontColor5 WRITE SetHeaderFontColor5)
    Q_PROPERTY(int HeaderColor1 READ HeaderColor1 WRITE SetHeaderColor1)
    Q_PROPERTY(int HeaderColor2 READ HeaderColor2 WRITE SetHeaderColor2)
    Q_PROPERTY(int HeaderColor3 READ HeaderColor3 WRITE SetHeaderColor3)
    Q_PROPERTY(int HeaderColor4 READ HeaderColor4 WRITE SetHeaderColor4)
    Q_PROPERTY(int HeaderColor5 READ HeaderColor5 WRITE SetHeaderColor5)
    Q_PROPERTY(QImage PicSplit1 READ PicSplit1 WRITE SetPicSplit1)
    Q_PROPERTY(QImage PicSplit2 READ PicSplit2 WRITE SetPicSplit2)
    Q_PROPERTY(QImage PicSplit3 READ PicSplit3 WRITE SetPicSplit3)
    Q_PROPERTY(QImage PicSplit4 READ PicSplit4 WRITE SetPicSplit4)
    Q_PROPERTY(QImage PicSplit5 READ PicSplit5 WRITE SetPicSplit5)
    Q_PROPERTY(QImage PicHeaderBGNormal1 READ PicHeaderBGNormal1 WRITE SetPicHeaderBGNormal1)
    Q_PROPERTY(QImage PicHeaderBGNormal2 READ PicHeaderBGNormal2 WRITE SetPicHeaderBGNormal2)
    Q_PROPERTY(QImage PicHeaderBGNormal3 READ PicHeaderBGNormal3 WRITE SetPicHeaderBGNormal3)
    Q_PROPERTY(QImage PicHeaderBGNormal4 READ PicHeaderBGNormal4 WRITE SetPicHeaderBGNormal4)
    Q_PROPERTY(QImage PicHeaderBGNormal5 READ PicHeaderBGNormal5 WRITE SetPicHeaderBGNormal5)
    Q_PROPERTY(QImage PicHeaderBGOver1 READ PicHeaderBGOver1 WRITE SetPicHeaderBGOver1)
    Q_PROPERTY(QImage PicHeaderBGOver2 READ PicHeaderBGOver2 WRITE SetPicHeaderBGOver2)
    Q_PROPERTY(QImage PicHeaderBGOver3 READ PicHeaderBGOver3 WRITE SetPicHeaderBGOver3)
    Q_PROPERTY(QImage PicHeaderBGOver4 READ PicHeaderBGOver4 WRITE SetPicHeaderBGOver4)
    Q_PROPERTY(QImage PicHeaderBGOver5 READ PicHeaderBGOver5 WRITE SetPicHeaderBGOver5)
    Q_PROPERTY(QImage PicHeaderBGDown1 READ PicHeaderBGDown1 WRITE SetPicHeaderBGDown1)
    Q_PROPERTY(QImage PicHeaderBGDown2 READ PicHeaderBGDown2 WRITE SetPicHeaderBGDown2)
    Q_PROPERTY(QImage PicHeaderBGDown3 READ PicHeaderBGDown3 WRITE SetPicHeaderBGDown3)
    Q_PROPERTY(QImage PicHeaderBGDown4 READ PicHeaderBGDown4 WRITE SetPicHeaderBGDown4)
    Q_PROPERTY(QImage PicHeaderBGDown5 READ PicHeaderBGDown5 WRITE SetPicHeaderBGDown5)
    Q_PROPERTY(QImage PicHeaderBGDisable1 READ PicHeaderBGDisable1 WRITE SetPicHeaderBGDisable1)
    Q_PROPERTY(QImage PicHeaderBGDisable2 READ PicHeaderBGDisable2 WRITE SetPicHeaderBGDisable2)
    Q_PROPERTY(QImage PicHeaderBGDisable3 READ PicHeaderBGDisable3 WRITE SetPicHeaderBGDisable3)
    Q_PROPERTY(QImage PicHeaderBGDisable4 READ PicHeaderBGDisable4 WRITE SetPicHeaderBGDisable4)
    Q_PROPERTY(QImage PicHeaderBGDisable5 READ PicHeaderBGDisable5 WRITE SetPicHeaderBGDisable5)
    Q_PROPERTY(QImage PicHeaderLeftNormal1 READ PicHeaderLeftNormal1 WRITE SetPicHeaderLeftNormal1)
    Q_PROPERTY(QImage PicHeaderRightNormal1 READ PicHeaderRightNormal1 WRITE SetPicHeaderRightNormal1)

public:
    // Fills the font family and the three colour families with the same values the readers fall
    // back to; for the form's lists the resource table then overwrites them.
    explicit TLwVclScrollbarPicList(QObject* owner = nullptr);

    // Member n (1 to 5) of a family; another n gives the family's initial value.
    const TFont& MyFont(int n) const;
    // Returns FPic[n - 1] for a valid style, else a shared static empty picture, so a caller must
    // be ready for a null image either way.
    const QImage& Pic(int n) const;
    const QImage& PicThumb(int n) const;
    // Worked example: in LwVclScrollbarPicList2 style 3 (yellow) gives 0x6BA7ED; in
    // LwVclScrollbarPicList1 only style 1 differs (0x78521F) and the rest are clBlack; list 3
    // gives 0x959595 for every style.
    TColor BorderColor(int n) const;
    // Black for every style in all three of the form's lists, the same as the constructor's value.
    TColor HeaderFontColor(int n) const;
    // clBtnFace for every style in all three of the form's lists, the same as the constructor's
    // value.
    TColor HeaderColor(int n) const;
    const QImage& PicSplit(int n) const;
    const QImage& PicHeaderBGNormal(int n) const;
    const QImage& PicHeaderBGOver(int n) const;
    const QImage& PicHeaderBGDown(int n) const;
    const QImage& PicHeaderBGDisable(int n) const;

    // MyFont setters copy a whole TFont, font and colour together; the table builds each one with
    // TahomaTFont at height -11.
    SKIN_NUMBERED_FAMILY(TFont, MyFont)
    SKIN_NUMBERED_FAMILY(QImage, Pic)
    SKIN_NUMBERED_FAMILY(QImage, PicThumb)
    SKIN_NUMBERED_FAMILY(TColor, BorderColor)
    SKIN_NUMBERED_FAMILY(TColor, HeaderFontColor)
    SKIN_NUMBERED_FAMILY(TColor, HeaderColor)
    SKIN_NUMBERED_FAMILY(QImage, PicSplit)
    SKIN_NUMBERED_FAMILY(QImage, PicHeaderBGNormal)
    SKIN_NUMBERED_FAMILY(QImage, PicHeaderBGOver)
    SKIN_NUMBERED_FAMILY(QImage, PicHeaderBGDown)
    SKIN_NUMBERED_FAMILY(QImage, PicHeaderBGDisable)
    const QImage& PicHeaderLeftNormal1() const { return FPicHeaderLeftNormal1; }
    // The corner pictures exist for style 1 only, so they are written out by hand rather than
    // through SKIN_NUMBERED_FAMILY. Files named PicHeaderLeftNormal1 or PicHeaderRightNormal1
    // still reach them through the loader, because they are QImage properties declared by this
    // class.
    void SetPicHeaderLeftNormal1(const QImage& value) { FPicHeaderLeftNormal1 = value; }
    const QImage& PicHeaderRightNormal1() const { return FPicHeaderRightNormal1; }
    void SetPicHeaderRightNormal1(const QImage& value) { FPicHeaderRightNormal1 = value; }

private:
    // For lists 2 and 3 the table gives style 1 black text and styles 2 to 5 the window-text
    // colour; list 1 gets the window-text colour for all five.
    TFont FMyFont[kSkinCount];
    // Pic and PicThumb are written only by the loader; the constructor leaves them null.
    QImage FPic[kSkinCount];
    QImage FPicThumb[kSkinCount];
    TColor FBorderColor[kSkinCount];
    TColor FHeaderFontColor[kSkinCount];
    TColor FHeaderColor[kSkinCount];
    QImage FPicSplit[kSkinCount];
    QImage FPicHeaderBGNormal[kSkinCount];
    QImage FPicHeaderBGOver[kSkinCount];
    QImage FPicHeaderBGDown[kSkinCount];
    QImage FPicHeaderBGDisable[kSkinCount];
    // Single pictures, not arrays, and no by-number reader covers them.
    QImage FPicHeaderLeftNormal1;
    QImage FPicHeaderRightNormal1;
};
