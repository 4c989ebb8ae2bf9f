/*
 * Keeps one picture and nine colours for each skin style from 1 to kSkinCount in fixed arrays.
 * Each getter maps style n to index n-1 and returns a default for any style outside that range, so
 * callers never index past the arrays. Out of range, Color falls back to white, Pic to an empty
 * image and every other colour to black, the same values the constructor writes.
 */
#include "LwVclPopupMenuPicList.h"

#include <algorithm>

TLwVclPopupMenuPicList::TLwVclPopupMenuPicList(QObject* owner) : QObject(owner) {
    std::fill(std::begin(FBorderColor), std::end(FBorderColor), clBlack);
    std::fill(std::begin(FBarColor), std::end(FBarColor), clBlack);
    std::fill(std::begin(FBarToColor), std::end(FBarToColor), clBlack);
    std::fill(std::begin(FColor), std::end(FColor), clWhite);
    std::fill(std::begin(FSeparatorColor), std::end(FSeparatorColor), clBlack);
    std::fill(std::begin(FSelectedBorderColor), std::end(FSelectedBorderColor), clBlack);
    std::fill(std::begin(FSelectedColor), std::end(FSelectedColor), clBlack);
    std::fill(std::begin(FSelectedFontColor), std::end(FSelectedFontColor), clBlack);
    std::fill(std::begin(FFontColor), std::end(FFontColor), clBlack);
}

namespace {
// Styles are 1-based: style 1 reads element 0.
constexpr bool IsStyle(int n) { return n >= 1 && n <= kSkinCount; }
}  // namespace

const QImage& TLwVclPopupMenuPicList::Pic(int n) const {
    // A static empty image lets an out-of-range call such as Pic(0) return a reference that stays
    // valid for the life of the program.
    static const QImage empty;
    return IsStyle(n) ? FPic[n - 1] : empty;
}

TColor TLwVclPopupMenuPicList::BorderColor(int n) const { return IsStyle(n) ? FBorderColor[n - 1] : clBlack; }

TColor TLwVclPopupMenuPicList::BarColor(int n) const { return IsStyle(n) ? FBarColor[n - 1] : clBlack; }

TColor TLwVclPopupMenuPicList::BarToColor(int n) const { return IsStyle(n) ? FBarToColor[n - 1] : clBlack; }

// The white fallback matches the constructor's default for Color, so an out-of-range style reads
// the same as an unset one.
TColor TLwVclPopupMenuPicList::Color(int n) const { return IsStyle(n) ? FColor[n - 1] : clWhite; }

TColor TLwVclPopupMenuPicList::SeparatorColor(int n) const { return IsStyle(n) ? FSeparatorColor[n - 1] : clBlack; }

TColor TLwVclPopupMenuPicList::SelectedBorderColor(int n) const {
    return IsStyle(n) ? FSelectedBorderColor[n - 1] : clBlack;
}

TColor TLwVclPopupMenuPicList::SelectedColor(int n) const { return IsStyle(n) ? FSelectedColor[n - 1] : clBlack; }

TColor TLwVclPopupMenuPicList::SelectedFontColor(int n) const {
    return IsStyle(n) ? FSelectedFontColor[n - 1] : clBlack;
}

TColor TLwVclPopupMenuPicList::FontColor(int n) const { return IsStyle(n) ? FFontColor[n - 1] : clBlack; }
