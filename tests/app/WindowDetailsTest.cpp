// The window's texts where the form puts them (labels by their text cell, the fonts of the unit box
// and the merge list), and the order of the merge's checks around its question.
#include "AppTestSupport.h"
#include "FileDialogs.h"
#include "MainLayout.h"
#include "MergePage.h"
#include "SizeHelpers.h"
#include "Tahoma.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <map>

namespace {

QString T(const char* key) { return Resources().Text(QString::fromLatin1(key)); }

void WriteBytes(const QString& path, qint64 size) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(QByteArray(int(size), 'q')), size);
}

class WindowDetailsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Show();
    }
    void TearDown() override {
        quorzel::SetFreeByteSource({});
        WindowTest::TearDown();
    }
    QImage Shot() const { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QStringList ShownTexts() const {
        QStringList texts;
        for (const TOxmireShownBox& box : TOxmireBoxHook::Shown()) texts << box.text;
        return texts;
    }
};

// The row on which most letters of a label's first line stand, in window pixels: the row below the
// lowest clearly inked pixel of each of its columns within the first line's cell, the most common
// of those (a descender does not move it). The ink is what the window shows with the label and not
// without it.
int BaselineRow(QWidget* window, QWidget* label) {
    const QRect area(label->mapTo(window, QPoint(0, 0)),
                     QSize(label->width(), std::min(label->height(), CellHeight(label->font()))));
    const QImage with = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    label->hide();
    const QImage without = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    label->show();
    std::map<int, int> bottoms;
    for (int x = area.left(); x <= area.right(); ++x) {
        int bottom = -1;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QRgb p = with.pixel(x, y), q = without.pixel(x, y);
            if (std::max(
                    {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) > 96)
                bottom = y;
        }
        if (bottom >= 0) ++bottoms[bottom + 1];
    }
    int row = -1, most = 0;
    for (const auto& [y, n] : bottoms)
        if (n > most) {
            row = y;
            most = n;
        }
    return row;
}

}  // namespace

// A label's text stands in its cell as a caption of the skinned controls does: the cell's top on
// the label's top, the baseline the cell's ascent below it (Tahoma: the character height).
TEST_F(WindowDetailsTest, LabelsStandOnTheBaselineOfTheirTextCell) {
    struct Case {
        const char* label;
        bool mergePage;
        int baseline;  // window row
    };
    const Case cases[] = {
        {"lblCaption", false, 8 + 13},             // title bar, 13 px bold
        {"lblWebsiteURL", false, 49 + 12},         // right-aligned
        {"Label1", false, 72 + 15 + 18},           // page title, 18 px
        {"Label2", false, 72 + 37 + 12},           // first line of a word-wrapped text
        {"Label3", false, 72 + 91 + 12},           // "Source file:"
        {"Label4", false, 72 + 91 + 12},           // "Output path:"
        {"Info_1_lb", false, 72 + 137 + 95 + 12},  // inside the plan box, right-aligned
        {"Label6", false, 72 + 282 + 12},
        {"Label13", true, 72 + 82 + 12},  // "Files to merge:"
        {"Label15", true, 72 + 212 + 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.mergePage) window->TabClick(2);
        QLabel* label = C<QLabel>(c.label);
        ASSERT_TRUE(label->isVisible());
        EXPECT_NEAR(BaselineRow(window.get(), label), c.baseline, 1);
    }
}

// The unit box and the merge list take the form's fonts; the unit box's list rows are 11 pixels.
TEST_F(WindowDetailsTest, UnitBoxAndMergeListUseTheirOwnFonts) {
    auto* unit = C<QComboBox>("size_com_box");
    EXPECT_EQ(unit->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(unit->font().pixelSize(), 9);
    EXPECT_EQ(unit->view()->sizeHintForRow(0), 11);
    auto* list = C<QAbstractItemView>("Merge_list");
    EXPECT_EQ(list->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(list->font().pixelSize(), 12);
    EXPECT_FALSE(list->font().bold());
}

// Every control that the table gives a font has it, in the pixel height and weight of its row.
TEST_F(WindowDetailsTest, EveryFontOfTheTableIsTheControlsFont) {
    for (const TControlRow& row : MainControlTable()) {
        if (row.font == 0) continue;
        SCOPED_TRACE(row.name);
        QWidget* w = C(row.name);
        const QFont font = qobject_cast<TXImageButton*>(w) ? qobject_cast<TXImageButton*>(w)->Font().font : w->font();
        EXPECT_EQ(font.pixelSize(), row.font);
        EXPECT_EQ(font.bold(), bool(row.flags & cfBold));
    }
}

// The merge asks first and measures the room after the answer; what the request itself gets
// wrong (an output that exists) is said before the question.
TEST_F(WindowDetailsTest, MergeAsksBeforeItMeasuresTheRoom) {
    for (int i = 0; i < 2; ++i) WriteBytes(dir.filePath(QStringLiteral("set.bin.QuorzelSp%1").arg(i)), 5000);
    const QString output = dir.filePath(QStringLiteral("joined.bin"));
    const QString taken = dir.filePath(QStringLiteral("taken.bin"));
    WriteBytes(taken, 1);
    quorzel::SetFreeByteSource([](const std::string&) { return std::optional<int64_t>(0); });  // a full volume
    struct Case {
        const char* what;
        QString target;
        std::vector<int> answers;
        QStringList shown;
        bool outputKept;
    };
    const Case cases[] = {
        {"No: nothing is measured", output, {kOxmireAnswerNo}, {T("lbl_Lan16")}, true},
        {"Yes: no room", output, {kOxmireAnswerYes, kOxmireAnswerOK}, {T("lbl_Lan16"), T("lbl_Lan1")}, false},
        {"an output that exists: no question", taken, {kOxmireAnswerOK}, {T("lbl_Lan17")}, true},
    };
    auto* edit = C<QLineEdit>("Save_file_E");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->ResetPages();
        TOxmireBoxHook::Reset();
        TDialogHook::PushPath(dir.filePath(QStringLiteral("set.bin.QuorzelSp0")));
        window->MergePage().M_add_btnClick();
        edit->setText(QDir::toNativeSeparators(c.target));
        for (const int answer : c.answers) TOxmireBoxHook::PushAnswer(answer);
        window->MergePage().Merge_btnClick();
        EXPECT_EQ(ShownTexts(), c.shown);
        EXPECT_EQ(!edit->text().isEmpty(), c.outputKept);
        EXPECT_FALSE(window->JobControl().isRunning());
        EXPECT_FALSE(QFile::exists(output));
    }
}
