/*
 * Holds one frame colour and two pictures for each skin colour. The constructor seeds the borders
 * from fBlue through fRed with each skin's default, and every lookup checks the colour with
 * IsButtonColor before it indexes the arrays.
 */
#include "XProcessBarPicList.h"

TXProcessBarPicList::TXProcessBarPicList(QObject* owner) : QObject(owner) {
    for (int c = fBlue; c <= fRed; ++c) FBorder[c] = DefaultBarBorderColor(TButtonColor(c));
}

TColor TXProcessBarPicList::Border(TButtonColor color) const { return IsButtonColor(color) ? FBorder[color] : clBlack; }

const QImage& TXProcessBarPicList::Bar(TButtonColor color) const {
    static const QImage empty;
    return IsButtonColor(color) ? FBar[color] : empty;
}

const QImage& TXProcessBarPicList::Bottom(TButtonColor color) const {
    static const QImage empty;
    return IsButtonColor(color) ? FBottom[color] : empty;
}
