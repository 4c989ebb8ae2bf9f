// Skin numberings, and the five picture-list classes: published names, initial values, copies, lookups.
#include "LwVclPopupMenuPicList.h"
#include "LwVclScrollbarPicList.h"
#include "SkinTestSupport.h"
#include "Tahoma.h"
#include "XCheckBox.h"
#include "XCheckBoxPicList.h"
#include "XImageButton.h"
#include "XImageButtonPicList.h"
#include "XProcessBar.h"
#include "XProcessBarPicList.h"

#include <QFontInfo>
#include <QMetaProperty>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Appends the suffixes 1 to 5 to each family, family by family; for example, {"Pic", "Color"}
// gives Pic1 to Pic5, then Color1 to Color5.
QStringList Numbered(const QStringList& families) {
    QStringList names;
    for (const QString& f : families)
        for (int n = 1; n <= 5; ++n) names << f + QString::number(n);
    return names;
}

// Starting at propertyOffset lists only the properties the class itself declares, leaving out
// inherited ones such as objectName.
QStringList Published(const QObject& object) {
    QStringList names;
    const QMetaObject* meta = object.metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) names << meta->property(i).name();
    return names;
}

// A value of the property's type that differs from every initial value.
QVariant Probe(const QMetaProperty& p, int seed) {
    // The seed is the property index, so each property is given a distinct value. An image's red
    // is the seed mod 256, and a font's or colour's value is offset by the seed.
    if (p.metaType() == QMetaType::fromType<QImage>()) return Solid(3, 2, qRgba(seed % 256, 1, 2, 255));
    if (p.metaType() == QMetaType::fromType<TFont>())
        return QVariant::fromValue(TFont{QFont("Tahoma"), 0x123456 + seed});
    return 0x010203 + seed;
}

}  // namespace

// Colours 5 and 255 lie outside the five skins: they map to style 4, skin index 0 and an empty
// name. The static_assert keeps TButtonColor(255) representable.
TEST(SkinNumbering, PicstyleSkinIndexAndNames) {
    struct Case {
        int color, picstyle, skinIndex;
        const char* name;
    };
    const Case cases[] = {{0, 4, 1, "blue"}, {1, 1, 2, "green"}, {2, 5, 3, "black"}, {3, 3, 4, "yellow"},
                          {4, 2, 5, "red"},  {5, 4, 0, ""},      {255, 4, 0, ""}};
    for (const Case& c : cases) {
        const auto color = TButtonColor(c.color);
        EXPECT_EQ(ButtonColorToPicstyle(color), c.picstyle) << c.color;
        EXPECT_EQ(SkinIndexOf(color), c.skinIndex) << c.color;
        EXPECT_EQ(SkinName(color), QString::fromLatin1(c.name)) << c.color;
    }
    static_assert(sizeof(TButtonColor) == 1);
}

// Expected names in their declared order. The picture button lists colours as Red, Green, Blue,
// Black, Yellow, and the check box lists states as Normal, MouseOn, Disabled, MouseDown. The
// scroll bar list has 11 families of five plus two single names, 57 in all.
TEST(SkinLists, EveryPublishedNameIsSettableByName) {
    struct Case {
        std::unique_ptr<QObject> list;
        QStringList names;
    };
    QStringList imageButton, checkBox, processBar;
    for (const char* c : {"Red", "Green", "Blue", "Black", "Yellow"}) {
        for (const char* s : {"Normal", "MouseOn", "MouseDown", "Disabled"})
            imageButton << QStringLiteral("Pic%1%2").arg(c, s);
        for (const char* m : {"Border", "Bar", "Bottom"}) processBar << QStringLiteral("Pic%1%2").arg(c, m);
    }
    for (const char* c : {"Checked", "Grayed", "UnChecked"})
        for (const char* s : {"Normal", "MouseOn", "Disabled", "MouseDown"})
            checkBox << QStringLiteral("Pic%1%2").arg(c, s);
    // Each entry owns its list through a unique_ptr, so the array elements are only moved and are
    // iterated by reference.
    Case cases[] = {
        {std::make_unique<TXImageButtonPicList>(), imageButton},
        {std::make_unique<TXCheckBoxPicList>(), checkBox},
        {std::make_unique<TXProcessBarPicList>(), processBar},
        {std::make_unique<TLwVclPopupMenuPicList>(),
         Numbered({"Pic", "BorderColor", "BarColor", "BarToColor", "Color", "SeparatorColor", "SelectedBorderColor",
                   "SelectedColor", "SelectedFontColor", "FontColor"})},
        {std::make_unique<TLwVclScrollbarPicList>(),
         Numbered({"MyFont", "Pic", "PicThumb", "BorderColor", "HeaderFontColor", "HeaderColor", "PicSplit",
                   "PicHeaderBGNormal", "PicHeaderBGOver", "PicHeaderBGDown", "PicHeaderBGDisable"})
             << "PicHeaderLeftNormal1"
             << "PicHeaderRightNormal1"},
    };
    for (Case& c : cases) {
        const char* cls = c.list->metaObject()->className();
        // The declared order is the streamed order.
        EXPECT_EQ(Published(*c.list), c.names) << cls;
        const QMetaObject* meta = c.list->metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            const QVariant value = Probe(p, i);
            // setProperty returns true only for a declared property whose value was accepted.
            // Reading the property back must return the same probe value.
            ASSERT_TRUE(c.list->setProperty(p.name(), value)) << cls << "." << p.name();
            EXPECT_EQ(c.list->property(p.name()), value) << cls << "." << p.name();
        }
    }
}

TEST(SkinLists, InitialValues) {
    TXProcessBarPicList bars;
    // Frame colours in TButtonColor order, blue to red; the bar and bottom pictures start null.
    const TColor borders[] = {0xF3C38F, 0xABDAA8, 0xC1C1C1, 0xA8CBF4, 0xA8A8F4};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(bars.Border(TButtonColor(c)), borders[c]);
        EXPECT_TRUE(bars.Bar(TButtonColor(c)).isNull());
        EXPECT_TRUE(bars.Bottom(TButtonColor(c)).isNull());
    }
    TLwVclPopupMenuPicList popup;
    TLwVclScrollbarPicList scroll;
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(popup.Color(n), clWhite);
        EXPECT_EQ(popup.BorderColor(n), clBlack);
        EXPECT_EQ(popup.FontColor(n), clBlack);
        EXPECT_TRUE(popup.Pic(n).isNull());
        EXPECT_EQ(scroll.HeaderColor(n), clBtnFace);
        EXPECT_EQ(scroll.BorderColor(n), clBlack);
        EXPECT_EQ(scroll.MyFont(n).color, clWindowText);
        EXPECT_TRUE(scroll.Pic(n).isNull());
    }
    TXImageButtonPicList buttons;
    TXCheckBoxPicList boxes;
    // Every combination of the 4 states with the 5 colours, and with the 3 check statuses, starts
    // as a null picture.
    for (int s = 0; s < 4; ++s) {
        for (int c = 0; c < 5; ++c) EXPECT_TRUE(buttons.Picture(TButtonColor(c), TPicState(s)).isNull());
        for (int c = 0; c < 3; ++c) EXPECT_TRUE(boxes.Picture(TXCheckBoxStatus(c), TPicState(s)).isNull());
    }
}

TEST(SkinLists, LookupsSelectByTheirTablesAndAnswerEmptyOtherwise) {
    TXImageButtonPicList buttons;
    const char* colours[] = {"Blue", "Green", "Black", "Yellow", "Red"};    // TButtonColor order
    const char* states[] = {"Normal", "MouseOn", "MouseDown", "Disabled"};  // TPicState order
    int tag = 0;
    for (int c = 0; c < 5; ++c)
        for (int s = 0; s < 4; ++s)
            buttons.setProperty(QStringLiteral("Pic%1%2").arg(colours[c], states[s]).toLatin1(), Columns(2, 1, ++tag));
    tag = 0;
    for (int c = 0; c < 5; ++c)
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(qGreen(buttons.Picture(TButtonColor(c), TPicState(s)).pixel(0, 0)), ++tag);
    // Colours beyond the table answer a null picture rather than failing.
    EXPECT_TRUE(buttons.Picture(TButtonColor(5), psNormal).isNull());
    EXPECT_TRUE(buttons.Picture(TButtonColor(255), psNormal).isNull());

    TXCheckBoxPicList boxes;
    boxes.SetPicGrayedMouseDown(Columns(1, 1, 7));
    EXPECT_EQ(qGreen(boxes.Picture(csGrayed, psMouseDown).pixel(0, 0)), 7);
    // Status 3 lies past the three statuses and answers null.
    EXPECT_TRUE(boxes.Picture(TXCheckBoxStatus(3), psNormal).isNull());

    TXProcessBarPicList bars;
    bars.SetPicYellowBar(Columns(1, 1, 8));
    bars.SetPicYellowBorder(0x112233);
    EXPECT_EQ(qGreen(bars.Bar(fYellow).pixel(0, 0)), 8);
    EXPECT_EQ(bars.Border(fYellow), 0x112233);
    EXPECT_TRUE(bars.Bar(TButtonColor(9)).isNull());

    TLwVclScrollbarPicList scroll;
    scroll.setProperty("BorderColor3", 0x445566);
    EXPECT_EQ(scroll.BorderColor(3), 0x445566);
    // Indices outside 1 to 5 answer the defaults: black for colours and null for pictures.
    EXPECT_EQ(scroll.BorderColor(0), clBlack);
    EXPECT_EQ(scroll.BorderColor(6), clBlack);
    EXPECT_TRUE(scroll.PicThumb(6).isNull());
}

TEST(SkinFont, ControlsDrawInTheRealTahoma) {
    // QFontInfo reports the font actually matched, so the family check fails if Tahoma did not
    // register and another face stands in.
    ASSERT_TRUE(RegisterTahoma());
    TXImageButton button;
    TXCheckBox box;
    for (const TFont& font : {button.Font(), button.FontDisable(), box.Font()}) {
        const QFontInfo info(font.font);
        EXPECT_EQ(info.family(), QStringLiteral("Tahoma"));  // not a silent substitute
        EXPECT_EQ(info.pixelSize(), 11);
    }
    EXPECT_TRUE(QFontInfo(button.Font().font).bold());
    EXPECT_FALSE(QFontInfo(box.Font().font).bold());
    // The disabled caption font is grey, 0x808080.
    EXPECT_EQ(button.FontDisable().color, 0x808080);
}

TEST(SkinFont, NegativeHeightIsTheCharacterPositiveTheCell) {
    ASSERT_TRUE(RegisterTahoma());
    // The 8-point Tahoma is 11 pixels tall in a 13-pixel cell (2 pixels of internal leading).
    EXPECT_EQ(CellHeight(TahomaFont(-11)), 13);
    struct Case {
        int height, pixelSize;
    };
    // A negative height gives that pixel size. A positive height gives the largest size whose cell
    // fits it: 13 gives 11, whose cell is 13, while 12 would not fit. 0 gives the default 11, and
    // 1 gives 1.
    const Case cases[] = {{-11, 11}, {-16, 16}, {11, 9}, {13, 11}, {16, 13}, {1, 1}, {0, 11}};
    for (const Case& c : cases) {
        for (const bool bold : {false, true}) {
            const QFont font = TahomaFont(c.height, bold);
            EXPECT_EQ(font.pixelSize(), c.pixelSize) << c.height << (bold ? " bold" : "");
            // Only heights of 2 or more are checked for the largest fit; negatives, 0 and 1 are
            // fixed values.
            if (c.height > 1) {
                // The largest font whose cell fits.
                QFont larger = font;
                larger.setPixelSize(font.pixelSize() + 1);
                EXPECT_LE(CellHeight(font), c.height) << c.height;
                EXPECT_GT(CellHeight(larger), c.height) << c.height;
            }
        }
    }
}
