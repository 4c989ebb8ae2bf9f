/*
 * Picture checks status and state against the 3 by 4 table first, answering a shared empty image
 * when either is out of range.
 */
#include "XCheckBoxPicList.h"

TXCheckBoxPicList::TXCheckBoxPicList(QObject* owner) : QObject(owner) {}

const QImage& TXCheckBoxPicList::Picture(TXCheckBoxStatus status, TPicState state) const {
    static const QImage empty;
    if (status > csUnChecked || state > psDisabled) return empty;
    return FPics[status][state];
}
