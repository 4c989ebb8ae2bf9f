/*
 * Holds the table of the form's picture lists and builds them. CreateSkinLists walks the table in
 * order: it creates each list through CreateSkinList, writes the table's colours and fonts
 * property by property, then loads the folder root/<name> and writes each picture into the QImage
 * property named by the file's base name. Pictures are converted to 32-bit formats on load. Names
 * that match no picture property are collected and returned, prefixed with the list name.
 */
#include "SkinResourceTable.h"

#include "LwVclPopupMenuPicList.h"
#include "LwVclScrollbarPicList.h"
#include "Tahoma.h"
#include "XCheckBoxPicList.h"
#include "XImageButtonPicList.h"
#include "XProcessBarPicList.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaProperty>
#include <QVariant>

namespace {

// Repeats one colour for all five styles, e.g. Same(clBtnFace) gives five clBtnFace values.
constexpr std::array<TColor, kSkinCount> Same(TColor c) { return {c, c, c, c, c}; }

// Styles 1 to 5 are green, red, yellow, blue and black.
constexpr TSkinColourFamily kScrollbar1Colours[] = {
    {"BorderColor", {0x78521F, clBlack, clBlack, clBlack, clBlack}},
    {"HeaderColor", Same(clBtnFace)},
    {"HeaderFontColor", Same(clBlack)},
};
// One border colour per style, so Picstyle 4 (blue) reads 0xE0A86B.
constexpr TSkinColourFamily kScrollbar2Colours[] = {
    {"BorderColor", {0x6FBF6B, 0x6B6BED, 0x6BA7ED, 0xE0A86B, 0x8E8E8E}},
    {"HeaderColor", Same(clBtnFace)},
    {"HeaderFontColor", Same(clBlack)},
};
// List 3 uses a single grey for every style.
constexpr TSkinColourFamily kScrollbar3Colours[] = {
    {"BorderColor", Same(0x959595)},
    {"HeaderColor", Same(clBtnFace)},
    {"HeaderFontColor", Same(clBlack)},
};
// All five styles of list 1 get the window-text colour.
constexpr TSkinFontFamily kScrollbar1Fonts[] = {
    {"MyFont", -11, Same(clWindowText)},
};
// Shared by lists 2 and 3: style 1 (green) is black and the other four use the window-text colour.
constexpr TSkinFontFamily kScrollbar23Fonts[] = {
    {"MyFont", -11, {clBlack, clWindowText, clWindowText, clWindowText, clWindowText}},
};
// The edit boxes look the same in every skin.
constexpr TSkinColourFamily kPopupMenu1Colours[] = {
    {"BorderColor", Same(0x949494)},    {"BarColor", Same(0xE6E6E6)},
    {"BarToColor", Same(0xE6E6E6)},     {"Color", Same(clWhite)},
    {"SeparatorColor", Same(0xCDCDCD)}, {"SelectedBorderColor", Same(0x949494)},
    {"SelectedColor", Same(0x949494)},  {"SelectedFontColor", {clWhite, clBlack, clBlack, clBlack, clBlack}},
    {"FontColor", Same(0x333333)},
};

using K = TSkinListClass;
// Entries with empty spans get no properties set, so apart from their pictures they keep their
// class's initial values. Table order decides the order in which lists are created and unmatched
// names are reported.
const TSkinListEntry kSkinLists[] = {
    {"imgListOK", K::XImageButton, {}, {}},
    {"imgListClose", K::XImageButton, {}, {}},
    {"imgListTab", K::XImageButton, {}, {}},
    {"imgListLanguage", K::XImageButton, {}, {}},
    {"XImageButtonPicList1", K::XImageButton, {}, {}},
    {"XImageButtonPicList2", K::XImageButton, {}, {}},
    {"LwVclScrollbarPicList1", K::LwVclScrollbar, kScrollbar1Colours, kScrollbar1Fonts},
    {"XImageButtonPicList3", K::XImageButton, {}, {}},
    {"XImageButtonPicList4", K::XImageButton, {}, {}},
    {"XCheckBoxPicList1", K::XCheckBox, {}, {}},
    {"XProcessBarPicList1", K::XProcessBar, {}, {}},  // its borders are the class's defaults
    {"XImageButtonPicList5", K::XImageButton, {}, {}},
    {"LwVclScrollbarPicList2", K::LwVclScrollbar, kScrollbar2Colours, kScrollbar23Fonts},
    {"XImageButtonPicList6", K::XImageButton, {}, {}},
    {"XImageButtonPicList7", K::XImageButton, {}, {}},
    {"imgListMax", K::XImageButton, {}, {}},
    {"imgListRestore", K::XImageButton, {}, {}},
    {"imgListMin", K::XImageButton, {}, {}},
    {"LwVclPopupMenuPicList1", K::LwVclPopupMenu, kPopupMenu1Colours, {}},
    {"LwVclScrollbarPicList3", K::LwVclScrollbar, kScrollbar3Colours, kScrollbar23Fonts},
    {"XImageButtonPicList8", K::XImageButton, {}, {}},
    {"XImageButtonPicList9", K::XImageButton, {}, {}},
};

// Example: Member("BorderColor", 3) gives "BorderColor3".
QString Member(const char* family, int n) { return QString::fromLatin1(family) + QString::number(n); }

}  // namespace

std::span<const TSkinListEntry> SkinListTable() { return kSkinLists; }

QImage LoadSkinPicture(const QString& path) {
    // QImage loads through Qt's file system, so resource paths under ":/skin" work like disk
    // paths.
    QImage image(path);
    if (image.isNull()) return {};
    // Every stored picture ends up in one of two formats whatever the file's own format; a
    // paletted BMP without alpha becomes RGB32.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QMap<QString, QImage> LoadPictureFolder(const QString& folder) {
    QMap<QString, QImage> pictures;
    const QDir dir(folder);
    // Only plain files matching the two patterns are read. completeBaseName turns "Pic1.png" into
    // "Pic1", and a later file with the same base name replaces the earlier one in the map.
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.png"), QStringLiteral("*.bmp")}, QDir::Files);
    for (const QFileInfo& file : files) {
        const QImage image = LoadSkinPicture(file.filePath());
        // A file that fails to load is dropped here without a trace, so it never shows up among
        // the unmatched names.
        if (!image.isNull()) pictures.insert(file.completeBaseName(), image);
    }
    return pictures;
}

// The new object is a QObject child of owner. Null comes back only for a value outside the five
// enumerators.
QObject* CreateSkinList(TSkinListClass kind, QObject* owner) {
    switch (kind) {
    case K::XImageButton:
        return new TXImageButtonPicList(owner);
    case K::XCheckBox:
        return new TXCheckBoxPicList(owner);
    case K::XProcessBar:
        return new TXProcessBarPicList(owner);
    case K::LwVclPopupMenu:
        return new TLwVclPopupMenuPicList(owner);
    case K::LwVclScrollbar:
        return new TLwVclScrollbarPicList(owner);
    }
    return nullptr;
}

QStringList FillSkinList(QObject* list, const QString& folder) {
    QStringList unmatched;
    const QMetaObject* meta = list->metaObject();
    const QMap<QString, QImage> pictures = LoadPictureFolder(folder);
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        // Only the list's own picture properties: a file must not reach a control's other properties
        // (objectName and the like) by its name.
        const int index = meta->indexOfProperty(it.key().toLatin1().constData());
        // Example: QObject's objectName lies below propertyOffset, so "objectName.png" is reported
        // rather than written. The type check rejects a file named after a colour property, such
        // as "BorderColor1.png".
        if (index < meta->propertyOffset() || meta->property(index).metaType() != QMetaType::fromType<QImage>()) {
            unmatched << it.key();
            continue;
        }
        // The result of write is not checked; the QImage type was matched just above.
        meta->property(index).write(list, QVariant::fromValue(it.value()));
    }
    return unmatched;
}

QStringList CreateSkinLists(QObject* owner, const QString& root) {
    QStringList unmatched;
    for (const TSkinListEntry& entry : kSkinLists) {
        // Every kind the table uses has a case in CreateSkinList, so the result is used without a
        // null check.
        QObject* list = CreateSkinList(entry.kind, owner);
        list->setObjectName(QString::fromLatin1(entry.name));
        for (const TSkinColourFamily& family : entry.colours) {
            for (int n = 1; n <= kSkinCount; ++n)
                list->setProperty(Member(family.family, n).toLatin1(), family.values[n - 1]);
        }
        for (const TSkinFontFamily& family : entry.fonts) {
            for (int n = 1; n <= kSkinCount; ++n) {
                // Each style gets its own TFont, built from the family height and that style's
                // colour.
                const TFont font = TahomaTFont(family.height, false, family.colors[n - 1]);
                list->setProperty(Member(family.family, n).toLatin1(), QVariant::fromValue(font));
            }
        }
        // Example: ":/skin/XCheckBoxPicList1" for the check-box list with the default root.
        const QString folder = root + QLatin1Char('/') + QString::fromLatin1(entry.name);
        // Reported as "<ListName>/<BaseName>", so names from different lists stay distinct.
        for (const QString& name : FillSkinList(list, folder))
            unmatched << QString::fromLatin1(entry.name) + '/' + name;
    }
    return unmatched;
}
