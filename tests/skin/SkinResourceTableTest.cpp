// The table of the resource form's picture lists and the loader that fills them from picture files.
#include "LwVclPopupMenuPicList.h"
#include "LwVclScrollbarPicList.h"
#include "SkinResourceTable.h"
#include "SkinTestSupport.h"
#include "XCheckBoxPicList.h"
#include "XImageButtonPicList.h"
#include "XProcessBarPicList.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SkinResourceTable, CreatesEveryListWithItsClassAndColours) {
    // CreateSkinLists returns the files it could not place; with an empty folder there are none.
    QTemporaryDir empty;  // no artwork at all: every list exists with empty pictures
    QObject owner;
    EXPECT_TRUE(CreateSkinLists(&owner, empty.path()).isEmpty());
    const auto table = SkinListTable();
    ASSERT_EQ(table.size(), 22u);
    // The children are read in creation order and compared with the table row by row. Each kind is
    // an index into the class names below.
    const QObjectList lists = owner.children();
    ASSERT_EQ(lists.size(), 22);
    const char* classes[] = {"TXImageButtonPicList", "TXCheckBoxPicList", "TXProcessBarPicList",
                             "TLwVclPopupMenuPicList", "TLwVclScrollbarPicList"};
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(lists[int(i)]->objectName(), QString::fromLatin1(table[i].name));
        EXPECT_STREQ(lists[int(i)]->metaObject()->className(), classes[int(table[i].kind)]) << table[i].name;
    }

    auto* scroll1 = owner.findChild<TLwVclScrollbarPicList*>("LwVclScrollbarPicList1");
    auto* scroll2 = owner.findChild<TLwVclScrollbarPicList*>("LwVclScrollbarPicList2");
    auto* scroll3 = owner.findChild<TLwVclScrollbarPicList*>("LwVclScrollbarPicList3");
    auto* popup = owner.findChild<TLwVclPopupMenuPicList*>("LwVclPopupMenuPicList1");
    ASSERT_TRUE(scroll1 && scroll2 && scroll3 && popup);
    // Only index 1 of the first scroll bar list has its own frame colour; index 2 keeps the
    // default black.
    EXPECT_EQ(scroll1->BorderColor(1), 0x78521F);
    EXPECT_EQ(scroll1->BorderColor(2), clBlack);
    const TColor borders2[] = {0x6FBF6B, 0x6B6BED, 0x6BA7ED, 0xE0A86B, 0x8E8E8E};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(scroll2->BorderColor(n), borders2[n - 1]);
        EXPECT_EQ(scroll3->BorderColor(n), 0x959595);
        EXPECT_EQ(scroll3->HeaderFontColor(n), clBlack);
        EXPECT_EQ(scroll1->MyFont(n).color, clWindowText);
        // On the second scroll bar list, only index 1 has a black font; the others keep the window
        // text colour.
        EXPECT_EQ(scroll2->MyFont(n).color, n == 1 ? clBlack : clWindowText);
        EXPECT_EQ(scroll2->MyFont(n).font.family(), QStringLiteral("Tahoma"));
        EXPECT_EQ(scroll2->MyFont(n).font.pixelSize(), 11);
        EXPECT_EQ(popup->BorderColor(n), 0x949494);
        EXPECT_EQ(popup->Color(n), clWhite);
        EXPECT_EQ(popup->FontColor(n), 0x333333);
        EXPECT_EQ(popup->SelectedFontColor(n), n == 1 ? clWhite : clBlack);
    }
}

// A file is loaded into the property of the same name, in the list named by its folder. A file
// matching no picture property is returned as "folder/name" without its extension. objectName is a
// property but not a picture, and PicPurpleNormal matches nothing.
TEST(SkinResourceTable, FillsPicturesByFileNameThroughTheProperties) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("imgListTab"));
    ASSERT_TRUE(QDir(root.path()).mkpath("LwVclScrollbarPicList2"));
    const QString tab = root.filePath("imgListTab/");
    ASSERT_TRUE(Solid(128, 31, qRgba(1, 2, 3, 128)).save(tab + "PicBlueNormal.png"));
    ASSERT_TRUE(Solid(128, 31, qRgba(4, 5, 6, 255)).save(tab + "PicRedDisabled.png"));
    ASSERT_TRUE(Solid(2, 2, qRgba(0, 0, 0, 255)).save(tab + "objectName.png"));  // not a picture property
    ASSERT_TRUE(Solid(2, 2, qRgba(0, 0, 0, 255)).save(tab + "PicPurpleNormal.png"));
    QImage sheet(153, 68, QImage::Format_RGB888);
    sheet.fill(QColor(7, 8, 9));
    ASSERT_TRUE(sheet.save(root.filePath("LwVclScrollbarPicList2/Pic3.bmp")));

    QObject owner;
    QStringList unmatched = CreateSkinLists(&owner, root.path());
    // Sorted so the comparison does not depend on the order files are listed in.
    unmatched.sort();
    EXPECT_EQ(unmatched, QStringList({"imgListTab/PicPurpleNormal", "imgListTab/objectName"}));

    auto* tabs = owner.findChild<TXImageButtonPicList*>("imgListTab");
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->objectName(), "imgListTab");
    EXPECT_EQ(tabs->PicBlueNormal().format(), QImage::Format_ARGB32);
    // The half-transparent pixel keeps its alpha of 128 unchanged in ARGB32.
    EXPECT_EQ(tabs->PicBlueNormal().pixel(5, 5), qRgba(1, 2, 3, 128));
    // The lookup by colour and state reaches the picture filled from PicRedDisabled.
    EXPECT_EQ(tabs->Picture(fRed, psDisabled).size(), QSize(128, 31));
    EXPECT_TRUE(tabs->Picture(fGreen, psNormal).isNull());

    const QImage pic3 = owner.findChild<TLwVclScrollbarPicList*>("LwVclScrollbarPicList2")->Pic(3);
    // The RGB888 sheet comes back as RGB32, with no alpha channel.
    EXPECT_EQ(pic3.format(), QImage::Format_RGB32);  // bitmaps stay opaque
    EXPECT_EQ(pic3.pixel(0, 0), qRgb(7, 8, 9));
}
