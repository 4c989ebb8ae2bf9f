/*
 * Gives the scroll-bar list its initial values and its by-number readers. Each reader maps style n
 * (1 to 5) to slot n - 1 and, for any other n, returns the value the constructor puts in every
 * slot, so an out-of-range Picstyle reads like an untouched list. Picture readers return a
 * reference to a function-local static empty QImage in that case, which stays valid after the
 * call.
 */
#include "LwVclScrollbarPicList.h"

#include <algorithm>

TLwVclScrollbarPicList::TLwVclScrollbarPicList(QObject* owner) : QObject(owner) {
    // Header fonts start as the application font in the window-text colour.
    std::fill(std::begin(FMyFont), std::end(FMyFont), TFont{QFont(), clWindowText});
    // The picture arrays are not filled here; each QImage starts null until the loader writes it.
    std::fill(std::begin(FBorderColor), std::end(FBorderColor), clBlack);
    std::fill(std::begin(FHeaderFontColor), std::end(FHeaderFontColor), clBlack);
    std::fill(std::begin(FHeaderColor), std::end(FHeaderColor), clBtnFace);
}

namespace {
// Valid styles are 1 through kSkinCount (5), so n = 0 or 6 falls back; n is a Picstyle, not a
// zero-based index.
constexpr bool IsStyle(int n) { return n >= 1 && n <= kSkinCount; }
}  // namespace

const TFont& TLwVclScrollbarPicList::MyFont(int n) const {
    // Static so the returned reference outlives the call; it equals the constructor's fill, so
    // style 0 and an untouched style 1 give equal fonts.
    static const TFont fallback{QFont(), clWindowText};
    return IsStyle(n) ? FMyFont[n - 1] : fallback;
}

const QImage& TLwVclScrollbarPicList::Pic(int n) const {
    static const QImage empty;
    return IsStyle(n) ? FPic[n - 1] : empty;
}

const QImage& TLwVclScrollbarPicList::PicThumb(int n) const {
    static const QImage empty;
    return IsStyle(n) ? FPicThumb[n - 1] : empty;
}

TColor TLwVclScrollbarPicList::BorderColor(int n) const { return IsStyle(n) ? FBorderColor[n - 1] : clBlack; }

TColor TLwVclScrollbarPicList::HeaderFontColor(int n) const { return IsStyle(n) ? FHeaderFontColor[n - 1] : clBlack; }

TColor TLwVclScrollbarPicList::HeaderColor(int n) const { return IsStyle(n) ? FHeaderColor[n - 1] : clBtnFace; }

const QImage& TLwVclScrollbarPicList::PicSplit(int n) const {
    static const QImage empty;
    return IsStyle(n) ? FPicSplit[n - 1] : empty;
}

const QImage& TLwVclScrollbarPicList::PicHeaderBGNormal(int n) const {
    static const QImage empty;
    return IsStyle(n) ? FPicHeaderBGNormal[n - 1] : empty;
}

const QImage& TLwVclScrollbarPicList::PicHeaderBGOver(int n) const {
    static const QImage empty;
    return IsStyle(n) ? FPicHeaderBGOver[n - 1] : empty;
}

const QImage& TLwVclScrollbarPicList::PicHeaderBGDown(int n) const {
    static const QImage empty;
    return IsStyle(n) ? FPicHeaderBGDown[n - 1] : empty;
}

const QImage& TLwVclScrollbarPicList::PicHeaderBGDisable(int n) const {
    static const QImage empty;
    return IsStyle(n) ? FPicHeaderBGDisable[n - 1] : empty;
}
