// Skinned combo box: frame and text colours, the drop button, the skinned list bar, keyboard and
// mouse selection.
#include "ListTestSupport.h"
#include "LwVclComboBox.h"
#include "Tahoma.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Three distinct drop-button colours, so one sampled pixel tells whether the button shows its
// normal, pressed or hovered picture.
const QRgb kDropNormal = qRgb(200, 0, 0), kDropDown = qRgb(0, 0, 200), kDropOn = qRgb(0, 200, 0);

// Fixture: a shown combo box given its own drop button and a hidden vertical skinned bar, with
// picture style 1 holding the synthetic sheets plus frame and text colours.
class ComboFixture : public ::testing::Test {
protected:
    TLwVclScrollbarPicList pics;
    TXImageButtonPicList drops;
    QWidget page;
    TLwVclComboBox* combo = new TLwVclComboBox(&page);
    TLwVclButton* drop = new TLwVclButton(&page);
    TLwVclScrollBar* bar = new TLwVclScrollBar(Qt::Vertical, &page);

    void SetUp() override {
        FillScrollList(pics, 1);
        // Style 1's frame colour, expected at the box's corner as qRgb(149, 149, 149).
        pics.SetBorderColor1(0x959595);
        // Style 2's frame colour; the test expects it drawn as qRgb(255, 0, 0), so the value is
        // read with red in its low byte.
        pics.SetBorderColor2(0x0000FF);
        pics.SetHeaderFontColor1(0x000000);
        drops.SetPicBlueNormal(Filled(17, 17, kDropNormal));
        drops.SetPicBlueMouseOn(Filled(17, 17, kDropOn));
        drops.SetPicBlueMouseDown(Filled(17, 17, kDropDown));
        drop->SetXPicList(&drops);
        // The bar starts hidden; the tests expect it to appear only while the list is open.
        bar->hide();
        bar->SetPicList(&pics);
        page.resize(300, 300);
        // A 19-pixel-high box: the text ink must fall within rows 2 to 16.
        combo->setGeometry(10, 10, 120, 19);
        combo->setFont(TahomaFont(-11));
        combo->SetItems({QStringLiteral("MB"), QStringLiteral("KB"), QStringLiteral("byte(s)")});
        combo->SetPicList(&pics);
        combo->SetMyButton(drop);
        combo->SetMyScrollbar(bar);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
    // The button is also drawn inside the combo, so the combo's own grab is sampled at this point.
    QPoint ButtonCentre() const { return combo->ButtonRect().center(); }
};

}  // namespace

// No fixture here: the defaults are style 1, a white colour and no button or bar, and setting
// Items then ItemIndex 2 selects "byte(s)".
TEST(LwVclComboBoxProperties, PublishedUnderTheirNames) {
    TLwVclComboBox combo;
    EXPECT_EQ(combo.property("Picstyle"), QVariant(1));
    EXPECT_EQ(combo.property("Color"), QVariant(int(clWhite)));
    EXPECT_EQ(combo.property("MyButton").value<TLwVclButton*>(), nullptr);
    EXPECT_EQ(combo.property("MyScrollbar").value<TLwVclScrollBar*>(), nullptr);
    combo.setProperty("Items", QStringList{QStringLiteral("MB"), QStringLiteral("KB"), QStringLiteral("byte(s)")});
    combo.setProperty("ItemIndex", 2);
    EXPECT_EQ(combo.property("Text"), QVariant(QStringLiteral("byte(s)")));
    // A style of 7 is not taken, so Picstyle stays 1.
    combo.SetPicstyle(7);
    EXPECT_EQ(combo.Picstyle(), 1);
}

TEST_F(ComboFixture, FrameTextAndButtonInTheSkin) {
    QImage shot = combo->grab().toImage();
    EXPECT_EQ(shot.pixel(0, 0), qRgb(149, 149, 149));
    EXPECT_EQ(shot.pixel(1, 9), qRgb(255, 255, 255));  // the inner ring in the box's colour
    EXPECT_EQ(shot.pixel(ButtonCentre()), kDropNormal);
    EXPECT_EQ(combo->currentText(), QStringLiteral("MB"));
    // Black text, placed by its cell inside the item area.
    QRect ink;
    // Any pixel with red below 80 in columns 2 to 59 counts as text ink and is merged into one
    // bounding rectangle; columns 0 and 1 are skipped because the frame lies there.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 2; x < 60; ++x)
            if (qRed(shot.pixel(x, y)) < 80) ink |= QRect(x, y, 1, 1);
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.top(), 2);
    EXPECT_LE(ink.bottom(), 16);
    // A new style repaints the frame in its colour at once.
    combo->SetPicstyle(2);
    EXPECT_EQ(combo->grab().toImage().pixel(0, 0), qRgb(255, 0, 0));
}

TEST_F(ComboFixture, DropButtonOpensWithTheSkinnedBarAndShowsPressedWhileOpen) {
    QStringList many;
    // Twenty items, so the list needs scrolling and the bar gets a maximum above zero.
    for (int i = 0; i < 20; ++i) many << QStringLiteral("item %1").arg(i);
    combo->SetItems(many);
    QSignalSpy drops(combo, &TLwVclComboBox::OnDropDown);
    QTest::mouseClick(drop, Qt::LeftButton, {}, QPoint(8, 8));
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
    EXPECT_EQ(drops.count(), 1);
    EXPECT_TRUE(drop->isDown());
    EXPECT_EQ(drop->grab().toImage().pixel(8, 8), kDropDown);
    EXPECT_TRUE(combo->ScrollbarAttached());
    EXPECT_EQ(bar->PopupOwner(), combo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }, 2000));
    EXPECT_GT(bar->maximum(), 0);
    // The bar's track position stays -1 after just opening.
    EXPECT_FALSE(bar->ScrollState().nTrackPos != -1);

    // Scrolling with the skinned bar scrolls the list.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(8, bar->height() - 5));
    EXPECT_EQ(list->verticalScrollBar()->value(), 1);

    // Closing must hide both the list and the bar and return the button to its normal picture.
    combo->hidePopup();
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(drop->isDown());
    EXPECT_EQ(drop->grab().toImage().pixel(8, 8), kDropNormal);

    // A second opening keeps the one attachment.
    QTest::mouseClick(drop, Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
    // Opening again must not attach a second bar: exactly one is found beside the list's own
    // scroll bar.
    EXPECT_EQ(list->verticalScrollBar()->parentWidget()->findChildren<TLwVclScrollBar*>().size(), 1);
    // A press on the button of an open list closes it and leaves the button at rest.
    QTest::mouseClick(drop, Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 2000));
    EXPECT_FALSE(drop->isDown());
}

TEST_F(ComboFixture, SelectsByMouseAndByKeyboard) {
    QSignalSpy activated(combo, &QComboBox::activated);
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 2000));
    EXPECT_EQ(combo->currentText(), QStringLiteral("KB"));
    EXPECT_EQ(activated.count(), 1);
    EXPECT_FALSE(drop->isDown());

    // Sends only a key press, with no release, straight to the combo; text is set for letter keys
    // so a search by the first letter can run.
    const auto key = [&](int k, const QString& text = QString()) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QCoreApplication::sendEvent(combo, &press);
    };
    // The mouse pick left index 1 ("KB"), so Down moves to 2.
    key(Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), 2);
    key(Qt::Key_Home);
    EXPECT_EQ(combo->currentIndex(), 0);
    key(Qt::Key_End);
    EXPECT_EQ(combo->currentIndex(), 2);
    // With "byte(s)" current, typing "k" moves to the item starting with K.
    key(Qt::Key_K, QStringLiteral("k"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("KB"));

    // Escape closes an open list and keeps the selection.
    combo->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
    // Escape goes to the open list view, not to the combo.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 2000));
    EXPECT_EQ(combo->currentText(), QStringLiteral("KB"));
    EXPECT_FALSE(drop->isDown());
}
