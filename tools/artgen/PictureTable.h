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
    PushButton,
    LanguageButton,
    BrowseButton,
    AddButton,
    ClearButton,
    TabButton,
    MinButton,
    MaxButton,
    RestoreButton,
    CloseButton,
    DropButton,
    SpinUp,
    SpinDown,
    RadioChecked,
    RadioUnchecked,
    ProgressFill,
    ProgressTrack,
    ScrollSheet,
    ThumbSheet,
    HeaderSplit,
    HeaderBackground,
    SortUp,
    SortDown,
    SortBoth,
    MenuMark,
    FrameTile,
    FrameCorner,
    // The window's own pictures.
    SplitEmblem,
    SplitDecoration,
    FileIcon,
    MergeDecoration,
    MergeEmblem,
    WhiteShadeLeftBottom,
    WhiteShadeBottom,
    WhiteShadeRightBottom,
    WhiteShadeRight,
    ResizeGrip,
    SkinSelector,
    PanelCornerTopLeft,
    PanelCornerTopRight,
    PanelCornerBottomLeft,
    PanelCornerBottomRight,
    PanelStrip,
};

// One file of the skin artwork.
struct Picture {
    QString list;      // the picture list (folder) it belongs to
    QString property;  // the property of that list it fills (file name)
    Art art;
    QSize size;
    Format format;
    int skin;                               // index into skins(), -1 for pictures without a skin
    int state;                              // State for state pictures, else 0
    QString root = QStringLiteral("skin");  // resource folder: "skin" or "window"

    QString path() const;  // "<root>/<list>/<property>.<ext>", "<root>/<property>.<ext>" without a list
};

// Every picture of every list and of the window frame, in a fixed order.
const std::vector<Picture>& pictures();
// The window's own pictures that no list holds (page emblems and decorations, the shading of the
// white page area, resize grips, skin selector buttons, the plan box's corners and strip, the merge
// list's file icon), kept flat under window/ and loaded by name.
const std::vector<Picture>& windowPictures();

}  // namespace artgen
