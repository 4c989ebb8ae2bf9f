// After a job has succeeded its message offers to open the folder that holds the result: the
// pieces' folder after a split, the joined file's folder after a merge. Openings are answered
// through the folder opener's hook, so nothing is launched.
#include "AppTestSupport.h"
#include "FolderOpener.h"
#include "MergePage.h"
#include "SplitPage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <vector>

namespace {

using namespace quorzel;

class OpenFolderTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        TFolderOpenHook::Reset();
        Show();
        source = dir.filePath(QStringLiteral("film.bin"));
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(QByteArray(5000, 'f')), 5000);
        // A box no answer was queued for fails the test instead of waiting for a person.
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "unanswered box";
                modal->close();
            }
        });
        guard.start(500);
    }
    void TearDown() override {
        TFolderOpenHook::Reset();
        WindowTest::TearDown();
    }
    // Runs a job started by start, with the boxes answered in turn, until it ends.
    int Run(const std::function<void()>& start, const std::vector<int>& answers) {
        QSignalSpy ended(&window->JobControl(), &TJobControl::JobEnded);
        for (const int answer : answers) TOxmireBoxHook::PushAnswer(answer);
        start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended.count() > 0; }, 60000));
        return ended.isEmpty() ? -1 : ended.first().at(0).toInt();
    }
    // A split of the source into folder, in two pieces.
    int SplitInto(const QString& folder, const std::vector<int>& answers) {
        TDialogHook::PushPath(source);
        window->SplitPage().S_open_btnClick();
        TDialogHook::PushPath(folder);
        window->SplitPage().s_save_btnClick();
        return Run([this] { window->SplitPage().Split_btnClick(); }, answers);
    }
    int MergeInto(const QString& piece, const QString& output, const std::vector<int>& answers) {
        window->TabClick(2);
        TDialogHook::PushPath(piece);
        window->MergePage().M_add_btnClick();
        TDialogHook::PushPath(output);
        window->MergePage().merge_save_btnClick();
        return Run([this] { window->MergePage().Merge_btnClick(); }, answers);
    }
    QString source;
    QTimer guard;
};

}  // namespace

TEST_F(OpenFolderTest, TheSuccessMessageOffersTheResultsFolder) {
    struct Case {
        const char* what;
        bool merge;
        int answer;  // to the success message
        bool opens;  // whether a file manager opens the folder
        bool asked;  // whether the folder is to be opened
    } cases[] = {
        {"split, yes", false, kOxmireAnswerYes, true, true},
        {"split, no", false, kOxmireAnswerNo, true, false},
        {"split, closed", false, kOxmireAnswerCancel, true, false},
        {"split, yes without a file manager", false, kOxmireAnswerYes, false, true},
        {"merge, yes", true, kOxmireAnswerYes, true, true},
        {"merge, yes without a file manager", true, kOxmireAnswerYes, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString pieces = dir.filePath(QStringLiteral("case%1").arg(++n));
        const QString joined = pieces + QStringLiteral("/joined");
        ASSERT_TRUE(QDir().mkpath(joined));
        window->TabClick(1);
        TOxmireBoxHook::Reset();
        TFolderOpenHook::Reset();
        TFolderOpenHook::PushAnswer(c.opens);
        // The start question, the success message, and the warning when the folder did not open.
        std::vector<int> answers{kOxmireAnswerYes, c.answer};
        if (c.asked && !c.opens) answers.push_back(kOxmireAnswerOK);
        QString folder = pieces;
        if (c.merge) {
            ASSERT_EQ(SplitInto(pieces, {kOxmireAnswerYes, kOxmireAnswerNo}), wsDone);
            TOxmireBoxHook::Reset();
            ASSERT_EQ(MergeInto(pieces + QStringLiteral("/film.bin.QuorzelSp0"), joined + QStringLiteral("/film.bin"),
                                answers),
                      wsDone);
            folder = joined;
        } else {
            ASSERT_EQ(SplitInto(pieces, answers), wsDone);
        }
        const QList<TOxmireShownBox> shown = TOxmireBoxHook::Shown();
        ASSERT_GE(shown.size(), 2);
        // The success text stays as it is; the offer is a question under it.
        const TOxmireShownBox& success = shown[1];
        EXPECT_TRUE(success.text.startsWith(c.merge ? QStringLiteral("Mergence was successful!\n")
                                                    : QStringLiteral("Splitting was successful!\n")))
            << success.text.toStdString();
        EXPECT_TRUE(
            success.text.endsWith(QStringLiteral("\n\nOpen the folder '%1'?").arg(QDir::toNativeSeparators(folder))))
            << success.text.toStdString();
        EXPECT_EQ(success.flags, kOxmireBoxQuestion);
        EXPECT_EQ(TFolderOpenHook::Asked(), c.asked ? QStringList{folder} : QStringList{});
        EXPECT_EQ(TOxmireBoxHook::PendingAnswers(), 0);
        if (c.asked && !c.opens) {
            ASSERT_EQ(shown.size(), 3);
            EXPECT_EQ(shown[2].text, QStringLiteral("The folder '%1' could not be opened: no file manager answered.")
                                         .arg(QDir::toNativeSeparators(folder)));
            EXPECT_EQ(shown[2].flags, kOxmireBoxWarning);
        } else {
            EXPECT_EQ(shown.size(), 2);
        }
    }
}
