// Colours (and small pictures) of the skinned pop-up menu family, in five numbered sets selected by
// Picstyle: the property whose name ends in n belongs to style n. The edit boxes read BorderColor<n>,
// Color<n> and FontColor<n>; the other families are carried and streamed with the list all the same.
#pragma once

#include "SkinTypes.h"

#include <QImage>
#include <QObject>

// Keeps one value per Picstyle for each of ten families (one picture family and nine colour
// families), in arrays where slot n - 1 holds style n. Values arrive in two ways: the resource
// table writes the colour families by property name through setProperty, and the picture loader
// writes Pic1 to Pic5 from files with those base names. Each Q_PROPERTY line must name exactly the
// getter and setter that SKIN_NUMBERED_FAMILY generates, because the property system reaches the
// arrays only through those names.
class TLwVclPopupMenuPicList : public QObject {
    Q_OBJECT
    // Colours are colour values. Stored family by family.
    Q_PROPERTY(QImage Pic1 READ Pic1 WRITE SetPic1)
    Q_PROPERTY(QImage Pic2 READ Pic2 WRITE SetPic2)
    Q_PROPERTY(QImage Pic3 READ Pic3 WRITE SetPic3)
    Q_PROPERTY(QImage Pic4 READ Pic4 WRITE SetPic4)
    Q_PROPERTY(QImage Pic5 READ Pic5 WRITE SetPic5)
    Q_PROPERTY(int BorderColor1 READ BorderColor1 WRITE SetBorderColor1)
    Q_PROPERTY(int BorderColor2 READ BorderColor2 WRITE SetBorderColor2)
    Q_PROPERTY(int BorderColor3 READ BorderColor3 WRITE SetBorderColor3)
    Q_PROPERTY(int BorderColor4 READ BorderColor4 WRITE SetBorderColor4)
    Q_PROPERTY(int BorderColor5 READ BorderColor5 WRITE SetBorderColor5)
    Q_PROPERTY(int BarColor1 READ BarColor1 WRITE SetBarColor1)
    Q_PROPERTY(int BarColor2 READ BarColor2 WRITE SetBarColor2)
    Q_PROPERTY(int BarColor3 READ BarColor3 WRITE SetBarColor3)
    Q_PROPERTY(int BarColor4 READ BarColor4 WRITE SetBarColor4)
    Q_PROPERTY(int BarColor5 READ BarColor5 WRITE SetBarColor5)
    Q_PROPERTY(int BarToColor1 READ BarToColor1 WRITE SetBarToColor1)
    Q_PROPERTY(int BarToColor2 READ BarToColor2 WRITE SetBarToColor2)
    Q_PROPERTY(int BarToColor3 READ BarToColor3 WRITE SetBarToColor3)
    Q_PROPERTY(int BarToColor4 READ BarToColor4 WRITE SetBarToColor4)
    Q_PROPERTY(int BarToColor5 READ BarToColor5 WRITE SetBarToColor5)
    Q_PROPERTY(int Color1 READ Color1 WRITE SetColor1)
    Q_PROPERTY(int Color2 READ Color2 WRITE SetColor2)
    Q_PROPERTY(int Color3 READ Color3 WRITE SetColor3)
    Q_PROPERTY(int Color4 READ Color4 WRITE SetColor4)
    Q_PROPERTY(int Color5 READ Color5 WRITE SetColor5)
    Q_PROPERTY(int SeparatorColor1 READ SeparatorColor1 WRITE SetSeparatorColor1)
    Q_PROPERTY(int SeparatorColor2 READ SeparatorColor2 WRITE SetSeparatorColor2)
    Q_PROPERTY(int SeparatorColor3 READ SeparatorColor3 WRITE SetSeparatorColor3)
    Q_PROPERTY(int SeparatorColor4 READ SeparatorColor4 WRITE SetSeparatorColor4)
    Q_PROPERTY(int SeparatorColor5 READ SeparatorColor5 WRITE SetSeparatorColor5)
    Q_PROPERTY(int SelectedBorderColor1 READ SelectedBorderColor1 WRITE SetSelectedBorderColor1)
    Q_PROPERTY(int SelectedBorderColor2 READ SelectedBorderColor2 WRITE SetSelectedBorderColor2)
    Q_PROPERTY(int SelectedBorderColor3 READ SelectedBorderColor3 WRITE SetSelectedBorderColor3)
    Q_PROPERTY(int SelectedBorderColor4 READ SelectedBorderColor4 WRITE SetSelectedBorderColor4)
    Q_PROPERTY(int SelectedBorderColor5 READ SelectedBorderColor5 WRITE SetSelectedBorderColor5)
    Q_PROPERTY(int SelectedColor1 READ SelectedColor1 WRITE SetSelectedColor1)
    Q_PROPERTY(int SelectedColor2 READ SelectedColor2 WRITE SetSelectedColor2)
    Q_PROPERTY(int SelectedColor3 READ SelectedColor3 WRITE SetSelectedColor3)
    Q_PROPERTY(int SelectedColor4 READ SelectedColor4 WRITE SetSelectedColor4)
    Q_PROPERTY(int SelectedColor5 READ SelectedColor5 WRITE SetSelectedColor5)
    Q_PROPERTY(int SelectedFontColor1 READ SelectedFontColor1 WRITE SetSelectedFontColor1)
    Q_PROPERTY(int SelectedFontColor2 READ SelectedFontColor2 WRITE SetSelectedFontColor2)
    Q_PROPERTY(int SelectedFontColor3 READ SelectedFontColor3 WRITE SetSelectedFontColor3)
    Q_PROPERTY(int SelectedFontColor4 READ SelectedFontColor4 WRITE SetSelectedFontColor4)
    Q_PROPERTY(int SelectedFontColor5 READ SelectedFontColor5 WRITE SetSelectedFontColor5)
    Q_PROPERTY(int FontColor1 READ FontColor1 WRITE SetFontColor1)
    Q_PROPERTY(int FontColor2 READ FontColor2 WRITE SetFontColor2)
    Q_PROPERTY(int FontColor3 READ FontColor3 WRITE SetFontColor3)
    Q_PROPERTY(int FontColor4 READ FontColor4 WRITE SetFontColor4)
    Q_PROPERTY(int FontColor5 READ FontColor5 WRITE SetFontColor5)

public:
    // The owner becomes the QObject parent, so the list is deleted with it; CreateSkinLists passes
    // the resource form's owner here.
    explicit TLwVclPopupMenuPicList(QObject* owner = nullptr);

    // Member n (1 to 5) of a family; another n gives the family's initial value.
    const QImage& Pic(int n) const;
    // For the form's LwVclPopupMenuPicList1, the resource table sets all five BorderColor members
    // to 0x949494.
    TColor BorderColor(int n) const;
    // BarColor and BarToColor get the same value, 0xE6E6E6, for every style in the form's table.
    TColor BarColor(int n) const;
    TColor BarToColor(int n) const;
    // Color, like the other eight colour families, is written for all five styles by the resource
    // table; the form's list gets white in each.
    TColor Color(int n) const;
    TColor SeparatorColor(int n) const;
    TColor SelectedBorderColor(int n) const;
    TColor SelectedColor(int n) const;
    // The one family the form's table varies by style: style 1 (green) gets white and styles 2 to
    // 5 get black, so SelectedFontColor(1) is clWhite and SelectedFontColor(4) is clBlack.
    TColor SelectedFontColor(int n) const;
    // Set to 0x333333 for every style by the form's table.
    TColor FontColor(int n) const;

    // Expands to Pic1() to Pic5() and SetPic1 to SetPic5 over FPic[0] to FPic[4]. The getters
    // return references into the array, so a caller that keeps one sees later writes to that
    // style.
    SKIN_NUMBERED_FAMILY(QImage, Pic)
    SKIN_NUMBERED_FAMILY(TColor, BorderColor)
    SKIN_NUMBERED_FAMILY(TColor, BarColor)
    SKIN_NUMBERED_FAMILY(TColor, BarToColor)
    SKIN_NUMBERED_FAMILY(TColor, Color)
    SKIN_NUMBERED_FAMILY(TColor, SeparatorColor)
    SKIN_NUMBERED_FAMILY(TColor, SelectedBorderColor)
    SKIN_NUMBERED_FAMILY(TColor, SelectedColor)
    SKIN_NUMBERED_FAMILY(TColor, SelectedFontColor)
    SKIN_NUMBERED_FAMILY(TColor, FontColor)

private:
    // Only FillSkinList writes these, and only for a file that exists and loads, so a style
    // without a Pic<n> file is never touched by the loader.
    QImage FPic[kSkinCount];
    // Every colour array here is written slot by slot through the numbered setters; the resource
    // table writes slots 0 to 4 in style order.
    TColor FBorderColor[kSkinCount];
    TColor FBarColor[kSkinCount];
    TColor FBarToColor[kSkinCount];
    TColor FColor[kSkinCount];
    TColor FSeparatorColor[kSkinCount];
    TColor FSelectedBorderColor[kSkinCount];
    TColor FSelectedColor[kSkinCount];
    TColor FSelectedFontColor[kSkinCount];
    TColor FFontColor[kSkinCount];
};
