// The three numberings of the five skins, the colours that belong to each skin, and the small value
// types the picture lists and picture controls share.
//
//   skin    TButtonColor   skin index   Picstyle
//   blue    fBlue   = 0    1            4
//   green   fGreen  = 1    2            1
//   black   fBlack  = 2    3            5
//   yellow  fYellow = 3    4            3
//   red     fRed    = 4    5            2
#pragma once

#include "LwVclPublic.h"

#include <QFont>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace Skin {
Q_NAMESPACE

// Skin colour of colour buttons, progress bars and drop buttons; one byte, declared in this order.
enum TButtonColor : quint8 { fBlue = 0, fGreen = 1, fBlack = 2, fYellow = 3, fRed = 4 };
Q_ENUM_NS(TButtonColor)

// Mouse state of a state picture.
enum TPicState : quint8 { psNormal = 0, psMouseOn = 1, psMouseDown = 2, psDisabled = 3 };
Q_ENUM_NS(TPicState)

// Check status of a picture check box.
enum TXCheckBoxStatus : quint8 { csChecked = 0, csGrayed = 1, csUnChecked = 2 };
Q_ENUM_NS(TXCheckBoxStatus)

// Caption alignment of a picture button. Other values of the byte are kept and draw no caption.
enum TTextAlign : quint8 { taCustom = 0, taLeft = 1, taCenter = 2, taRight = 3 };
Q_ENUM_NS(TTextAlign)

}  // namespace Skin

using Skin::TButtonColor;
using Skin::TPicState;
using Skin::TTextAlign;
using Skin::TXCheckBoxStatus;
using enum Skin::TButtonColor;
using enum Skin::TPicState;
using enum Skin::TTextAlign;
using enum Skin::TXCheckBoxStatus;

constexpr int kSkinCount = 5;

// A font and its colour, copied as one value (pixel heights, as the form descriptions give them).
struct TFont {
    QFont font;
    TColor color = clBlack;
    friend bool operator==(const TFont& a, const TFont& b) { return a.font == b.font && a.color == b.color; }
};
Q_DECLARE_METATYPE(TFont)

// Getters and setters of members 1 to 5 of a numbered family (the member whose name ends in n
// belongs to Picstyle n), stored in the array F<Name>[5]. The property declarations of a list
// are spelt out one by one, because the meta-object compiler reads them literally.
#define SKIN_NUMBERED_FAMILY(Type, Name)                         \
    const Type& Name##1() const { return F##Name[0]; }           \
    void Set##Name##1(const Type& value) { F##Name[0] = value; } \
    const Type& Name##2() const { return F##Name[1]; }           \
    void Set##Name##2(const Type& value) { F##Name[1] = value; } \
    const Type& Name##3() const { return F##Name[2]; }           \
    void Set##Name##3(const Type& value) { F##Name[2] = value; } \
    const Type& Name##4() const { return F##Name[3]; }           \
    void Set##Name##4(const Type& value) { F##Name[3] = value; } \
    const Type& Name##5() const { return F##Name[4]; }           \
    void Set##Name##5(const Type& value) { F##Name[4] = value; }

// True for the five declared colours; a byte can hold others, which select nothing.
constexpr bool IsButtonColor(int value) { return value >= fBlue && value <= fRed; }

// Picstyle of a skin colour; anything outside the five colours gives 4 (blue).
int ButtonColorToPicstyle(TButtonColor color);
// Skin index (1 to 5) of a skin colour, 0 for anything else.
int SkinIndexOf(TButtonColor color);
// Lower-case name of the skin ("blue", ...), empty for anything else.
QString SkinName(TButtonColor color);
// Default caption colour of a colour picture button in that skin; -1 for anything else, which no
// colour value equals.
TColor DefaultCaptionColor(TButtonColor color);
// Default frame colour of the progress bar pictures of that skin.
TColor DefaultBarBorderColor(TButtonColor color);
// The window colour of that skin.
TColor SkinWindowColor(TButtonColor color);
