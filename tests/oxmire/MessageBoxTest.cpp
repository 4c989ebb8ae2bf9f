// The message boxes: each kind with its icon and buttons, the Windows answers of the real dialog,
// and the seam tests answer boxes through.
#include "Oxmire.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Resetting the hook on both sides keeps recorded boxes and queued answers from one test out of
// the next.
class OxmireBoxes : public ::testing::Test {
protected:
    void SetUp() override { TOxmireBoxHook::Reset(); }
    void TearDown() override { TOxmireBoxHook::Reset(); }
};

// Shows a real box and, once it is up, presses the button (or Escape when button is NoButton).
int AnswerRealBox(int flags, QMessageBox::StandardButton button) {
    // A zero-delay timer runs only once the modal box's event loop is turning inside
    // g_OxmireDLL_MessageBox, so activeModalWidget finds the box; ASSERT_NE leaves only the
    // lambda.
    QTimer::singleShot(0, [button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // NoButton rejects the box, as Escape or closing it would.
        if (button == QMessageBox::NoButton)
            box->reject();
        else
            box->button(button)->click();
    });
    return g_OxmireDLL_MessageBox(nullptr, QStringLiteral("Text"), QStringLiteral("Title"), flags);
}

}  // namespace

// The flags choose the icon and the buttons; the title, text and owner must come through
// unchanged.
TEST_F(OxmireBoxes, EachKindHasItsIconButtonsTitleAndText) {
    struct Case {
        int flags;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    } cases[] = {
        {kOxmireBoxWarning, QMessageBox::Warning, QMessageBox::Ok},
        {kOxmireBoxQuestion, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No},
        {kOxmireBoxInformation, QMessageBox::Information, QMessageBox::Ok},
    };
    QWidget owner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        std::unique_ptr<QMessageBox> box(
            OxmireCreateMessageBox(&owner, QStringLiteral("Do it?"), QStringLiteral("QuorZel File Splitter"), c.flags));
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(box->standardButtons(), c.buttons);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("QuorZel File Splitter"));
        EXPECT_EQ(box->text(), QStringLiteral("Do it?"));
        EXPECT_EQ(box->parentWidget(), &owner);
    }
}

TEST_F(OxmireBoxes, TheRealBoxAnswersWithTheWindowsValues) {
    EXPECT_EQ(AnswerRealBox(kOxmireBoxQuestion, QMessageBox::Yes), kOxmireAnswerYes);
    EXPECT_EQ(AnswerRealBox(kOxmireBoxQuestion, QMessageBox::No), kOxmireAnswerNo);
    // A rejected question is only required not to answer Yes.
    EXPECT_NE(AnswerRealBox(kOxmireBoxQuestion, QMessageBox::NoButton), kOxmireAnswerYes);
    EXPECT_EQ(AnswerRealBox(kOxmireBoxWarning, QMessageBox::Ok), kOxmireAnswerOK);
    // Rejecting an information box still answers OK.
    EXPECT_EQ(AnswerRealBox(kOxmireBoxInformation, QMessageBox::NoButton), kOxmireAnswerOK);
    // Shown boxes are recorded as well.
    const auto shown = TOxmireBoxHook::Shown();
    // All five real boxes are recorded, and shown[3] is the fourth call, the warning.
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[0].answer, kOxmireAnswerYes);
    EXPECT_EQ(shown[3].flags, kOxmireBoxWarning);
}

// No timer presses anything here, so each queued answer must come back without a box waiting,
// taken first in, first out, even when it does not fit the kind, like Yes for a warning.
TEST_F(OxmireBoxes, QueuedAnswersAreTakenInOrderAndEveryBoxIsRecorded) {
    QWidget owner;
    TOxmireBoxHook::PushAnswer(kOxmireAnswerNo);
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    EXPECT_EQ(g_OxmireDLL_MessageBox(&owner, QStringLiteral("first"), QStringLiteral("T1"), kOxmireBoxQuestion),
              kOxmireAnswerNo);
    EXPECT_EQ(TOxmireBoxHook::PendingAnswers(), 1);
    EXPECT_EQ(g_OxmireDLL_MessageBox(nullptr, QStringLiteral("second"), QStringLiteral("T2"), kOxmireBoxWarning),
              kOxmireAnswerYes);
    const auto shown = TOxmireBoxHook::Shown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].owner, &owner);
    EXPECT_EQ(shown[0].text, QStringLiteral("first"));
    EXPECT_EQ(shown[0].title, QStringLiteral("T1"));
    EXPECT_EQ(shown[0].flags, kOxmireBoxQuestion);
    EXPECT_EQ(shown[1].text, QStringLiteral("second"));
    EXPECT_EQ(shown[1].flags, kOxmireBoxWarning);
    EXPECT_EQ(shown[1].answer, kOxmireAnswerYes);
    // Reset empties both the records and the queue.
    TOxmireBoxHook::Reset();
    EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty());
    EXPECT_EQ(TOxmireBoxHook::PendingAnswers(), 0);
}
