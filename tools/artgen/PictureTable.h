#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

namespace artgen {

enum class Format {
    PngAlpha,   // PNG, 8 bits per channel with alpha
    PngOpaque,  // PNG without alpha
    Bmp24,      // 24-bit bitmap
};

// What a picture shows; Art.cpp draws each kind.
enum class Art {
    PushButton, LanguageButton, BrowseButton, AddButton, ClearButton,
    TabButton, MinButton, MaxButton, RestoreButton, CloseButton,
    DropButton, SpinUp, SpinDown,
    RadioChecked, RadioUnchecked,
    ProgressFill, ProgressTrack,
    ScrollSheet, ThumbSheet, HeaderSplit, HeaderBackground,
    SortUp, SortDown, SortBoth, MenuMark,
    FrameTile, FrameCorner,
};

// One file of the skin artwork.
struct Picture {
    QString list;      // the picture list (folder) it belongs to
    QString property;  // the property of that list it fills (file name)
    Art art;
    QSize size;
    Format format;
    int skin;          // index into skins(), -1 for pictures without a skin
    int state;         // State for state pictures, else 0

    QString path() const;  // "skin/<list>/<property>.<ext>"
};

// Every picture of every list and of the window frame, in a fixed order.
const std::vector<Picture>& pictures();

}  // namespace artgen
