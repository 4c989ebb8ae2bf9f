// Spin control: presses, the 150 ms repeat, wrapping, and pausing while the pointer is off the button.
// The repeat is driven tick by tick through the timer's handler where the sequence matters, and by
// the real timer with generous bounds where the timing does.
#include "DxUpdown.h"
#include "LwVclEdit.h"
#include "SkinTestSupport.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SpinFixture : public ::testing::Test {
protected:
    TXImageButtonPicList list;
    Backdrop host{Qt::white, QSize(200, 80)};
    TLwVclEdit* edit = new TLwVclEdit(&host);
    TMyUpdown* spin = new TMyUpdown(&host);
    TXImageButtonColor* up = new TXImageButtonColor;
    TXImageButtonColor* down = new TXImageButtonColor;

    void SetUp() override {
        list.SetPicBlueNormal(Solid(15, 9, qRgba(90, 90, 200, 255)));
        edit->setGeometry(20, 30, 60, 19);
        spin->resize(22, 21);
        spin->SetMin(2);
        spin->SetMax(999);
        up->resize(15, 9);
        down->resize(15, 9);
        up->SetPicImageList(&list);
        down->SetPicImageList(&list);
        spin->SetUpButton(up);
        spin->SetDownButton(down);
        spin->SetAssociate(edit);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        QTest::mouseMove(&host, QPoint(190, 70));
    }
    QPoint At(TXImageButtonColor* button) const { return button->mapTo(&host, button->rect().center()); }
    void Press(TXImageButtonColor* button) {
        QTest::mouseMove(&host, At(button));
        QTest::mousePress(&host, Qt::LeftButton, {}, At(button));
    }
    void Release(TXImageButtonColor* button) { QTest::mouseRelease(&host, Qt::LeftButton, {}, At(button)); }
    QStringList Ticks(int n) {
        QStringList texts;
        for (int i = 0; i < n && spin->RepeatTimer().isActive(); ++i) {
            spin->RepeatTimerTimer();
            texts << edit->text();
        }
        return texts;
    }
};

}  // namespace

TEST_F(SpinFixture, AssociateTakesMinIsReadOnlyAndCarriesTheSpinAtItsRight) {
    EXPECT_EQ(edit->text(), "2");
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(spin->pos(), QPoint(20 + 60 + 1, 30));
    EXPECT_EQ(up->parentWidget(), spin);
    EXPECT_EQ(up->pos(), QPoint(0, 0));
    EXPECT_EQ(down->pos(), QPoint(0, 9 + 1));
    EXPECT_EQ(spin->RepeatTimer().interval(), 150);
    EXPECT_FALSE(spin->RepeatTimer().isActive());
}

TEST_F(SpinFixture, HoldingUpFrom990WritesEveryValueThen1000Then2AndStops) {
    edit->setText("990");
    QSignalSpy changes(edit, &QLineEdit::textChanged);
    Press(up);
    EXPECT_EQ(edit->text(), "991");
    EXPECT_TRUE(spin->RepeatTimer().isActive());
    Ticks(20);
    EXPECT_FALSE(spin->RepeatTimer().isActive());
    QStringList written;
    for (const auto& args : changes) written << args.at(0).toString();
    EXPECT_EQ(written, QStringList({"991", "992", "993", "994", "995", "996", "997", "998", "999", "1000", "2"}));
    // Still held, but a count that wrapped does not start again when the pointer moves on the button.
    QTest::mouseMove(&host, At(up) + QPoint(1, 0));
    EXPECT_FALSE(spin->RepeatTimer().isActive());
    Release(up);
    EXPECT_FALSE(spin->Held());
}

TEST_F(SpinFixture, PressingUpAtMaxWrapsWithoutRepeating) {
    edit->setText("999");
    Press(up);
    EXPECT_EQ(edit->text(), "2");
    EXPECT_FALSE(spin->RepeatTimer().isActive());
    Release(up);
}

TEST_F(SpinFixture, HoldingDownStepsToMinAndStops) {
    edit->setText("15");
    Press(down);
    EXPECT_EQ(edit->text(), "14");
    EXPECT_EQ(Ticks(50), QStringList({"13", "12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2"}));
    EXPECT_FALSE(spin->RepeatTimer().isActive());
    Release(down);

    // One above Min: the press writes Min and repeats once through Min - 1 back to Min.
    edit->setText("3");
    QSignalSpy changes(edit, &QLineEdit::textChanged);
    Press(down);
    EXPECT_EQ(edit->text(), "2");
    EXPECT_TRUE(spin->RepeatTimer().isActive());
    Ticks(5);
    EXPECT_FALSE(spin->RepeatTimer().isActive());
    QStringList written;
    for (const auto& args : changes) written << args.at(0).toString();
    EXPECT_EQ(written, QStringList({"2", "1", "2"}));
    Release(down);

    // At Min a press stays there.
    Press(down);
    EXPECT_EQ(edit->text(), "2");
    EXPECT_FALSE(spin->RepeatTimer().isActive());
    Release(down);
}

TEST_F(SpinFixture, PointerOffTheHeldButtonPausesAndBackResumes) {
    edit->setText("100");
    Press(up);
    ASSERT_TRUE(spin->RepeatTimer().isActive());
    QTest::mouseMove(&host, QPoint(190, 70));  // dragged off
    EXPECT_FALSE(spin->RepeatTimer().isActive());
    EXPECT_TRUE(spin->Held());
    QTest::mouseMove(&host, At(up));
    EXPECT_TRUE(spin->RepeatTimer().isActive());
    QTest::mouseMove(&host, QPoint(190, 70));
    QTest::mouseRelease(&host, Qt::LeftButton, {}, QPoint(190, 70));  // released outside
    EXPECT_FALSE(spin->Held());
    QTest::mouseMove(&host, At(up));
    EXPECT_FALSE(spin->RepeatTimer().isActive());
    EXPECT_EQ(edit->text(), "101");
}

TEST_F(SpinFixture, RealTimerStepsEvery150msAndStopsOnRelease) {
    edit->setText("5");
    QElapsedTimer clock;
    clock.start();
    Press(up);
    ASSERT_EQ(edit->text(), "6");
    // Two repeats take at least two intervals however busy the machine is; the upper bound is generous.
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->text().toInt() >= 8; }, 10000));
    EXPECT_GE(clock.elapsed(), 2 * 150 - 5);
    Release(up);
    const QString stopped = edit->text();
    QTest::qWait(400);
    EXPECT_EQ(edit->text(), stopped);
}

TEST_F(SpinFixture, DisabledButtonsDoNotStep) {
    up->setEnabled(false);
    edit->setText("50");
    Press(up);
    EXPECT_EQ(edit->text(), "50");
    EXPECT_FALSE(spin->Held());
    Release(up);
}

TEST_F(SpinFixture, TextThatIsNoNumberCountsAsMin) {
    edit->setText("abc");
    Press(up);
    EXPECT_EQ(edit->text(), "3");
    Release(up);
    edit->setText("99999999999999999999");
    Press(up);
    EXPECT_EQ(edit->text(), "3");
    Release(up);
}
