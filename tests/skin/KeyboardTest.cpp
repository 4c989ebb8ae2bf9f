// The picture controls from the keyboard and from assistive tools: Tab reaches buttons and radio
// buttons, Space and Enter press them, the focus mark shows only while focused, and each control
// tells the accessibility interface what it is.
#include "SkinTestSupport.h"
#include "XCheckBox.h"
#include "XImageButtonColor.h"
#include "XProcessBar.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Fixture with one picture button, one radio-style check box and one progress bar, all created
// with host as parent. Members are built in declaration order, so host and list exist before the
// three children that use them.
class KeyboardFixture : public ::testing::Test {
protected:
    Backdrop host{QColor(0, 120, 0), QSize(300, 80)};
    TXImageButtonPicList list;
    TXImageButtonColor* button = new TXImageButtonColor(&host);
    TXCheckBox* radio = new TXCheckBox(&host);
    TXProcessBar* bar = new TXProcessBar(&host);

    // The window is shown, activated and waited for because the focus and key events below only
    // reach a widget in the active window. A failed wait aborts the test before any keyboard check
    // runs.
    void SetUp() override {
        // The 80 x 30 picture matches the geometry given to the button just below, so the button
        // face is one known colour under any focus mark.
        list.SetPicBlueNormal(Solid(80, 30, qRgba(200, 200, 240, 255)));
        button->SetPicImageList(&list);
        button->setGeometry(10, 10, 80, 30);
        button->SetCaption(QStringLiteral("Split"));
        // Made a radio button before any key is sent, so Space or Enter must select it rather than
        // toggle it. Placed at x 120, it stays clear of the button, so a mouse click at the
        // button's centre hits only the button.
        radio->SetRadioButton(true);
        radio->SetCaption(QStringLiteral("Specify block size:"));
        radio->move(120, 10);
        bar->setGeometry(10, 50, 200, 16);
        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    }
};

}  // namespace

// TabFocus rather than a click-taking policy is what lets the final mouse click leave the focus on
// the radio button.
TEST_F(KeyboardFixture, SpaceAndEnterPressButtonsAndSelectRadioButtonsTheMouseTakesNoFocus) {
    EXPECT_EQ(button->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(radio->focusPolicy(), Qt::TabFocus);
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        // A new spy each round starts its count at zero, so each key must produce exactly one
        // click of its own.
        QSignalSpy clicks(button, &TXImageButton::OnClick);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, key);
        EXPECT_EQ(clicks.count(), 1);

        // Reset before each key, since a radio button stays checked: without this, every key after
        // the first would find it already checked and prove nothing.
        radio->SetStatus(csUnChecked);
        QSignalSpy selected(radio, &TXCheckBox::Onclick);
        radio->setFocus(Qt::TabFocusReason);
        QTest::keyClick(radio, key);
        EXPECT_EQ(radio->Status(), csChecked);
        EXPECT_EQ(selected.count(), 1);
    }
    // Space pressed and not yet released is no click; disabled, nothing.
    QSignalSpy clicks(button, &TXImageButton::OnClick);
    // The click comes on the release: after the press alone the count is 0, after the release it
    // is 1.
    button->setFocus(Qt::TabFocusReason);
    QTest::keyPress(button, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 0);
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 1);
    // While disabled, Return leaves the count at 1.
    button->setEnabled(false);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
    // Enabled again so the mouse click below reaches a working button; a click on a disabled one
    // would leave the focus alone anyway and prove nothing.
    button->setEnabled(true);
    // A click of the mouse leaves the focus where it was.
    radio->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(radio->hasFocus());
}

// The mark is drawn inside the control in its caption colour; without the focus, or with a focus the
// keyboard did not bring, the control looks exactly as before.
TEST_F(KeyboardFixture, TheFocusMarkIsADottedRectangleInTheCaptionColourOnlyWhileFocused) {
    // Magenta caption colour differs from both the button picture and the green backdrop, so every
    // dot of the mark can be found by colour.
    TFont font = button->Font();
    font.color = RGBToColor(QColor(255, 0, 255));
    button->SetFont(font);
    radio->setFocus(Qt::TabFocusReason);  // the window's activation gave the first control the focus
    // Reference picture of the unfocused button, compared with each later shot.
    const QImage before = Shot(button);
    // Focus that the keyboard did not bring shows no mark.
    button->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(Shot(button), before);
    // Going through the radio button first makes the next call a real change of focus, with the
    // tab reason.
    radio->setFocus(Qt::TabFocusReason);
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = Shot(button);
    // The mark rectangle must lie wholly inside the button for the per-pixel checks below to cover
    // it.
    const QRect mark = button->FocusMarkRect();
    ASSERT_TRUE(button->rect().contains(mark));
    int changed = 0;
    // Every pixel is sorted into three kinds: a dot of the mark, which must be the caption colour;
    // an edge pixel between dots, which is left unchecked; and anything off the edge, which must
    // equal the unfocused shot.
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x) {
            const bool onEdge =
                mark.contains(x, y) && (x == mark.left() || x == mark.right() || y == mark.top() || y == mark.bottom());
            // Dots fall on every second pixel counted from the mark's top-left corner. On the left
            // and right sides the row offset from the top must be even, on the top and bottom the
            // column offset from the left. With left 3 and top 3, (3,3), (3,5) and (5,3) are dots,
            // and (4,3) is not.
            const bool dot = onEdge && ((x == mark.left() || x == mark.right()) ? (y - mark.top()) % 2 == 0
                                                                                : (x - mark.left()) % 2 == 0);
            if (dot) {
                // Near with its default tolerance of 0 compares red, green and blue exactly and
                // ignores alpha.
                EXPECT_TRUE(Near(focused.pixel(x, y), qRgb(255, 0, 255))) << x << "," << y;
            } else if (!onEdge) {
                EXPECT_EQ(focused.pixel(x, y), before.pixel(x, y)) << x << "," << y;
            }
            changed += focused.pixel(x, y) != before.pixel(x, y);
        }
    // More changed pixels than one side's width shows dots along more than a single line. A 70 x
    // 20 mark has about 88 dots against a width of 70.
    EXPECT_GT(changed, mark.width());
    // Once the focus leaves, the button is again identical to the unfocused shot.
    radio->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Shot(button), before);
}

TEST_F(KeyboardFixture, ControlsReportRoleNameStateAndActions) {
    // The accessible name, not the caption "Split", is what the interface must report.
    button->setAccessibleName(QStringLiteral("Split the file"));
    QAccessibleInterface* b = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->role(), QAccessible::PushButton);
    EXPECT_EQ(b->text(QAccessible::Name), QStringLiteral("Split the file"));
    ASSERT_NE(b->actionInterface(), nullptr);
    EXPECT_TRUE(b->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QSignalSpy clicks(button, &TXImageButton::OnClick);
    // The press action emits exactly one click, like a key or a mouse click.
    b->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 1);
    button->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(b->state().focused);
    // While disabled, the interface reports the disabled state, and a further press action leaves
    // the count at 1.
    button->setEnabled(false);
    EXPECT_TRUE(b->state().disabled);
    b->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 1);

    QAccessibleInterface* r = QAccessible::queryAccessibleInterface(radio);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->role(), QAccessible::RadioButton);
    EXPECT_EQ(r->text(QAccessible::Name), QStringLiteral("Specify block size:"));  // its caption
    EXPECT_FALSE(r->state().checked);
    // The press action on an unchecked radio button checks it.
    r->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(r->state().checked);

    bar->setAccessibleName(QStringLiteral("Overall progress"));
    // 50 of a maximum of 200: the value interface reports the raw 50 and 200, while the value text
    // gives the share, 50 / 200 = 25%.
    bar->SetMax(200);
    bar->SetPosition(50);
    QAccessibleInterface* p = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->role(), QAccessible::ProgressBar);
    EXPECT_EQ(p->text(QAccessible::Name), QStringLiteral("Overall progress"));
    ASSERT_NE(p->valueInterface(), nullptr);
    EXPECT_EQ(p->valueInterface()->currentValue().toInt(), 50);
    EXPECT_EQ(p->valueInterface()->maximumValue().toInt(), 200);
    EXPECT_EQ(p->text(QAccessible::Value), QStringLiteral("25%"));
}
