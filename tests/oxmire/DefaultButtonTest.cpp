// The button a box takes on Enter: Yes for a question, OK for the others; Escape answers No. Tried
// on the real box, not through the seam that answers boxes for the other tests.
#include "Oxmire.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Shows a real box and, once it is up, presses key on it.
int PressOnRealBox(int flags, Qt::Key key) {
    QTimer::singleShot(0, [key] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, key);
    });
    return g_OxmireDLL_MessageBox(nullptr, QStringLiteral("Text"), QStringLiteral("Title"), flags);
}

}  // namespace

TEST(OxmireDefaultButton, EnterTakesYesOnAQuestionAndOKOtherwise) {
    TOxmireBoxHook::Reset();
    struct Case {
        int flags;
        QMessageBox::StandardButton defaultButton;
        Qt::Key key;
        int answer;
    } cases[] = {
        {36, QMessageBox::Yes, Qt::Key_Return, 6}, {36, QMessageBox::Yes, Qt::Key_Enter, 6},
        {36, QMessageBox::Yes, Qt::Key_Escape, 7}, {48, QMessageBox::Ok, Qt::Key_Return, 1},
        {64, QMessageBox::Ok, Qt::Key_Return, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << ", key " << c.key);
        std::unique_ptr<QMessageBox> box(
            OxmireCreateMessageBox(nullptr, QStringLiteral("Do it?"), QStringLiteral("Title"), c.flags));
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton(), box->button(c.defaultButton));
        EXPECT_EQ(PressOnRealBox(c.flags, c.key), c.answer);
    }
    EXPECT_EQ(TOxmireBoxHook::Shown().size(), qsizetype(std::size(cases)));
    TOxmireBoxHook::Reset();
}
