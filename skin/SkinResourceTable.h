// The picture lists of the skin resource form, as one table: each list's name, its class, and the
// colours and fonts it is given beyond its class's initial values. The pictures themselves are files
// named after the list and the property, <root>/<ListName>/<PropertyName>.png (or .bmp), so one loader
// fills every list through the property system. The window's resource form builds from this table.
#pragma once

#include "SkinTypes.h"

#include <QImage>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <span>

enum class TSkinListClass { XImageButton, XCheckBox, XProcessBar, LwVclPopupMenu, LwVclScrollbar };

// Members 1 to 5 of a numbered family (BorderColor1 .. BorderColor5), colour values.
struct TSkinColourFamily {
    const char* family;
    std::array<TColor, kSkinCount> values;
};

// Members 1 to 5 of a numbered font family, all Tahoma of one height in their own colours.
struct TSkinFontFamily {
    const char* family;
    int height;
    std::array<TColor, kSkinCount> colors;
};

struct TSkinListEntry {
    const char* name;
    TSkinListClass kind;
    std::span<const TSkinColourFamily> colours;
    std::span<const TSkinFontFamily> fonts;
};

// Every picture list of the form, in the order the form declares them.
std::span<const TSkinListEntry> SkinListTable();

// Root of the embedded artwork.
inline const QString kSkinResourceRoot = QStringLiteral(":/skin");

// A picture as the lists keep it: 32-bit with alpha when the file has alpha, 32-bit opaque
// otherwise. A file that does not load gives an empty picture.
QImage LoadSkinPicture(const QString& path);

// The pictures of one folder by base name (PNG and BMP files).
QMap<QString, QImage> LoadPictureFolder(const QString& folder);

// A new, empty list of that class.
QObject* CreateSkinList(TSkinListClass kind, QObject* owner);

// Sets every picture of folder into list, each through the property named by the file's base name.
// Names that are no picture property of the list are left out and returned.
QStringList FillSkinList(QObject* list, const QString& folder);

// Creates every list of the table as a child of owner (object name = list name), gives it the
// table's colours and fonts and fills it from root/<name>/. Returns the file names that matched no
// picture property (empty when the artwork fits the lists).
QStringList CreateSkinLists(QObject* owner, const QString& root = kSkinResourceRoot);
