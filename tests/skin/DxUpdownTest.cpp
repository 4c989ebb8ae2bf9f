// Spin control: presses, the 150 ms repeat and its speeding up, the ends of the range, the box's keys
// and wheel, and pausing while the pointer is off the button.
// The repeat is driven tick by tick through the timer's handler where the sequence matters, and by
// the real timer with generous bounds where the timing does.
#include "DxUpdown.h"
#include "LwVclEdit.h"
#include "SkinTestSupport.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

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
        spin->SetMax(998);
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

TEST_F(SpinFixture, AssociateTakesMinTakesDigitsAndCarriesTheSpinAtItsRight) {
    EXPECT_EQ(edit->text(), "2");
    EXPECT_FALSE(edit->isReadOnly());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "5x0");
    EXPECT_EQ(edit->text(), "50");
    EXPECT_EQ(spin->pos(), QPoint(20 + 60 + 1, 30));
    EXPECT_EQ(up->parentWidget(), spin);
    EXPECT_EQ(up->pos(), QPoint(0, 0));
    EXPECT_EQ(down->pos(), QPoint(0, 9 + 1));
    EXPECT_EQ(spin->RepeatTimer().interval(), 150);
    EXPECT_FALSE(spin->RepeatTimer().isActive());
}

// A press steps once and starts the repeat, unless it reached an end; the count never leaves the
// range and never wraps, and a typed count outside it is brought back to its near end.
TEST_F(SpinFixture, PressesStepWithinTheRangeAndNeverWrap) {
    struct Case {
        const char* text;
        bool down;
        const char* after;
        bool repeating;
    };
    const Case cases[] = {
        {"50", false, "51", true},
        {"15", true, "14", true},
        {"997", false, "998", false},
        {"998", false, "998", false},
        {"1000", false, "998", false},
        {"1000", true, "998", true},
        {"3", true, "2", false},
        {"2", true, "2", false},
        {"1", true, "2", false},
        {"abc", false, "3", true},
        {"99999999999999999999", false, "998", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        edit->setText(c.text);
        Press(c.down ? down : up);
        EXPECT_EQ(edit->text(), c.after);
        EXPECT_EQ(spin->RepeatTimer().isActive(), c.repeating);
        Release(c.down ? down : up);
    }
}

TEST_F(SpinFixture, HoldingStepsToTheEndAndStopsThere) {
    edit->setText("990");
    QSignalSpy changes(edit, &QLineEdit::textChanged);
    Press(up);
    Ticks(20);
    EXPECT_FALSE(spin->RepeatTimer().isActive());
    QStringList written;
    for (const auto& args : changes) written << args.at(0).toString();
    EXPECT_EQ(written, QStringList({"991", "992", "993", "994", "995", "996", "997", "998"}));
    // Still held, but a count at its end does not start again when the pointer moves on the button.
    QTest::mouseMove(&host, At(up) + QPoint(1, 0));
    EXPECT_FALSE(spin->RepeatTimer().isActive());
    Release(up);
    EXPECT_FALSE(spin->Held());

    edit->setText("15");
    Press(down);
    // Ten single steps, then the faster step stops at the end.
    EXPECT_EQ(Ticks(50), QStringList({"13", "12", "11", "10", "9", "8", "7", "6", "5", "4", "2"}));
    EXPECT_FALSE(spin->RepeatTimer().isActive());
    Release(down);
}

// Held, the count steps by one for the first repeats and then by ten, so the far end is a hundred
// and some ticks away rather than a thousand.
TEST_F(SpinFixture, AHeldArrowSpeedsUpAndReachesTheFarEndInFewTicks) {
    Press(up);
    EXPECT_EQ(edit->text(), "3");
    EXPECT_EQ(Ticks(TMyUpdown::kFastAfter).last(), QString::number(3 + TMyUpdown::kFastAfter));
    EXPECT_EQ(Ticks(1).last(), QString::number(3 + TMyUpdown::kFastAfter + TMyUpdown::kFastStep));
    const QStringList rest = Ticks(1000);
    EXPECT_EQ(edit->text(), "998");
    EXPECT_FALSE(spin->RepeatTimer().isActive());
    EXPECT_LT(TMyUpdown::kFastAfter + 1 + rest.size(), 120);
    Release(up);
    // A new hold starts slowly again.
    Press(down);
    EXPECT_EQ(Ticks(1), QStringList({"996"}));
    Release(down);
}

// In the box: Up and Down by one, PgUp and PgDn by ten, the wheel by one per notch, all kept within
// the range; Space or Enter on a focused arrow steps once, and a click of the mouse once only.
TEST_F(SpinFixture, KeysWheelAndKeyboardPressesStep) {
    struct Case {
        const char* from;
        std::function<void()> act;
        const char* to;
    };
    const auto key = [this](Qt::Key k) { return [this, k] { QTest::keyClick(edit, k); }; };
    const auto wheel = [this](int delta) {
        return [this, delta] {
            QWheelEvent event(QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(edit, &event);
        };
    };
    const Case cases[] = {
        {"500", key(Qt::Key_Up), "501"},
        {"500", key(Qt::Key_Down), "499"},
        {"500", key(Qt::Key_PageUp), "510"},
        {"500", key(Qt::Key_PageDown), "490"},
        {"995", key(Qt::Key_PageUp), "998"},
        {"5", key(Qt::Key_PageDown), "2"},
        {"500", wheel(120), "501"},
        {"500", wheel(-240), "498"},
        {"500",
         [&] {
             wheel(60)();
             wheel(60)();
         },
         "501"},
        {"500",
         [&] {
             up->setFocus(Qt::TabFocusReason);
             QTest::keyClick(up, Qt::Key_Space);
         },
         "501"},
        {"500",
         [&] {
             down->setFocus(Qt::TabFocusReason);
             QTest::keyClick(down, Qt::Key_Return);
         },
         "499"},
        {"500",
         [&] {
             Press(up);
             Release(up);
         },
         "501"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        edit->setText(c.from);
        edit->setFocus();
        c.act();
        EXPECT_EQ(edit->text(), c.to);
    }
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

TEST_F(SpinFixture, RealTimerStepsWhileHeldAndStopsOnRelease) {
    edit->setText("5");
    Press(up);
    ASSERT_EQ(edit->text(), "6");
    // The real timer steps on its own while the button is held (its interval is checked above).
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->text().toInt() >= 8; }, 10000));
    Release(up);
    EXPECT_FALSE(spin->RepeatTimer().isActive());
    const QString stopped = edit->text();
    QCoreApplication::processEvents();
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
