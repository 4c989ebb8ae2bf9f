/*
 * Answers one stored picture by colour and state; other keys share one static empty picture.
 */
#include "XImageButtonPicList.h"

TXImageButtonPicList::TXImageButtonPicList(QObject* owner) : QObject(owner) {}

const QImage& TXImageButtonPicList::Picture(TButtonColor color, TPicState state) const {
    static const QImage empty;
    if (!IsButtonColor(color) || state > psDisabled) return empty;
    return FPics[color][state];
}
