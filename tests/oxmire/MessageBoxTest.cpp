#include "Oxmire.h"

#include <QMessageBox>

#include <gtest/gtest.h>

TEST(OxmireMessageBox, QueuedAnswersAreRecorded) {
  TOxmireBoxHook::Reset();
  TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
  EXPECT_EQ(g_OxmireDLL_MessageBox(nullptr, "text", "title", kOxmireBoxQuestion), kOxmireAnswerYes);
  ASSERT_EQ(TOxmireBoxHook::Shown().size(), 1);
  TOxmireBoxHook::Reset();
}
