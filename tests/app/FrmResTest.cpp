// The resource form: its lists and pictures, and the message catalogue on its labels (texts read at
// the moment of use, placeholders, the three box kinds through the support library).
#include "frmRes.h"

#include "LwVclPopupMenuPicList.h"
#include "LwVclScrollbarPicList.h"
#include "MessageCatalogue.h"
#include "Oxmire.h"
#include "XCheckBoxPicList.h"
#include "XImageButtonPicList.h"
#include "XProcessBarPicList.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// One TfrmResource serves the whole suite. Tests therefore see each other's caption changes unless
// TearDown restores them. Each test starts and ends with the box hook cleared.
class FrmResource : public ::testing::Test {
protected:
    // The global frmResource() accessor is expected to return this same instance, as the first
    // test checks.
    static void SetUpTestSuite() { form = new TfrmResource; }
    static void TearDownTestSuite() {
        delete form;
        form = nullptr;
    }
    void SetUp() override { TOxmireBoxHook::Reset(); }
    // Every catalogue key gets its delivered text back through SetText. This covers labels changed
    // directly with setText, as in the last test, because SetText works by key.
    void TearDown() override {
        TOxmireBoxHook::Reset();
        // Captions rewritten by a test go back to the delivered texts.
        for (const quorzel::CatalogueEntry& e : quorzel::CatalogueEntries())
            form->SetText(QString::fromUtf8(e.key.data(), e.key.size()),
                          QString::fromUtf8(e.text.data(), e.text.size()));
    }
    static TfrmResource* form;
};
TfrmResource* FrmResource::form = nullptr;

}  // namespace

TEST_F(FrmResource, HoldsEveryListAndPictureOfTheArtwork) {
    EXPECT_EQ(frmResource(), form);
    EXPECT_TRUE(form->UnmatchedPictures.isEmpty()) << form->UnmatchedPictures.join(", ").toStdString();
    const QObject* lists[] = {
        form->imgListOK,
        form->imgListClose,
        form->imgListTab,
        form->imgListLanguage,
        form->XImageButtonPicList1,
        form->XImageButtonPicList2,
        form->LwVclScrollbarPicList1,
        form->XImageButtonPicList3,
        form->XImageButtonPicList4,
        form->XCheckBoxPicList1,
        form->XProcessBarPicList1,
        form->XImageButtonPicList5,
        form->LwVclScrollbarPicList2,
        form->XImageButtonPicList6,
        form->XImageButtonPicList7,
        form->imgListMax,
        form->imgListRestore,
        form->imgListMin,
        form->LwVclPopupMenuPicList1,
        form->LwVclScrollbarPicList3,
        form->XImageButtonPicList8,
        form->XImageButtonPicList9,
    };
    // Every picture list exists and is a direct child of the form.
    for (const QObject* list : lists) {
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->parent(), form);
    }
    EXPECT_EQ(form->imgListTab->objectName(), QStringLiteral("imgListTab"));
    ASSERT_EQ(form->lwImgListHeader.size(), 3);
    for (const QImage& image : form->lwImgListHeader) EXPECT_EQ(image.size(), QSize(16, 16));

    // Frame pictures by skin index; blue for anything outside 1 to 5.
    EXPECT_EQ(&form->FrameTile(1), &form->imgBKBlue);
    // Frame tiles go 1 blue, 3 black, 5 red, and corners 2 green, 4 yellow. Indexes 0 and 9 both
    // fall back to the blue pictures.
    EXPECT_EQ(&form->FrameTile(3), &form->imgBKBlack);
    EXPECT_EQ(&form->FrameTile(5), &form->imgBKRed);
    EXPECT_EQ(&form->FrameTile(0), &form->imgBKBlue);
    EXPECT_EQ(&form->FrameCorner(2), &form->imgBKGreen2);
    EXPECT_EQ(&form->FrameCorner(4), &form->imgBKYellow2);
    EXPECT_EQ(&form->FrameCorner(9), &form->imgBKBlue2);
    // All five skins share a 20 by 20 tile and a 230 by 150 corner with an alpha channel.
    for (int index = 1; index <= 5; ++index) {
        EXPECT_EQ(form->FrameTile(index).size(), QSize(20, 20));
        EXPECT_EQ(form->FrameCorner(index).size(), QSize(230, 150));
        EXPECT_TRUE(form->FrameCorner(index).hasAlphaChannel());
    }

    // The window's own pictures at the sizes the window lays them out for.
    const std::tuple<const char*, const QImage*, QSize> named[] = {
        {"Image1", &form->Image1, {64, 64}},
        {"Image2", &form->Image2, {176, 199}},
        {"Image3", &form->Image3, {14, 14}},
        {"Image4", &form->Image4, {194, 195}},
        {"Image5", &form->Image5, {64, 64}},
        {"imgBKWhiteLeftBottom", &form->imgBKWhiteLeftBottom, {8, 8}},
        {"imgBKWhiteBottom", &form->imgBKWhiteBottom, {8, 8}},
        {"imgBKWhiteRightBottom", &form->imgBKWhiteRightBottom, {8, 8}},
        {"imgBKWhiteRight", &form->imgBKWhiteRight, {8, 8}},
        {"imgRBJiao1", &form->ResizeGrip(fGreen), {7, 7}},
        {"imgRBJiao2", &form->ResizeGrip(fRed), {7, 7}},
        {"imgRBJiao3", &form->ResizeGrip(fYellow), {7, 7}},
        {"imgRBJiao4", &form->ResizeGrip(fBlue), {7, 7}},
        {"imgRBJiao5", &form->ResizeGrip(fBlack), {7, 7}},
        {"imgPanelStrip", &form->imgPanelStrip, {60, 37}},
    };
    for (const auto& [name, image, size] : named) EXPECT_EQ(image->size(), size) << name;
    // Picture finds image members by name only. imgListTab names a list, so the lookup gives
    // nullptr.
    EXPECT_EQ(form->Picture(QStringLiteral("Image4")), &form->Image4);
    EXPECT_EQ(form->Picture(QStringLiteral("imgRBJiao3")), &form->imgRBJiao3);
    EXPECT_EQ(form->Picture(QStringLiteral("imgBKRed2")), &form->imgBKRed2);
    EXPECT_EQ(form->Picture(QStringLiteral("imgListTab")), nullptr);
    // For each colour, the hover and normal skin button pictures are both 14 by 12 but differ.
    // Each of the four corner arrays holds a 5 by 5 picture at index c.
    for (int c = fBlue; c <= fRed; ++c) {
        EXPECT_EQ(form->SkinButtonPicture(TButtonColor(c), false).size(), QSize(14, 12)) << c;
        EXPECT_EQ(form->SkinButtonPicture(TButtonColor(c), true).size(), QSize(14, 12)) << c;
        EXPECT_NE(form->SkinButtonPicture(TButtonColor(c), true), form->SkinButtonPicture(TButtonColor(c), false)) << c;
        for (const auto* corners : {&form->left_top, &form->right_top, &form->left_b, &form->right_b})
            EXPECT_EQ((*corners)[size_t(c)].size(), QSize(5, 5)) << c;
    }
    // The grips differ by skin (each is drawn in its own colour).
    EXPECT_NE(form->imgRBJiao1, form->imgRBJiao2);
    // An out-of-range colour gets imgRBJiao4, the grip that the table above gives fBlue.
    EXPECT_EQ(&form->ResizeGrip(TButtonColor(9)), &form->imgRBJiao4);
    // The table makes the strip 60 wide, so 60 = 2 * kPanelStripEnd + 40 holds only for an end of
    // 10.
    EXPECT_EQ(form->imgPanelStrip.width(), 2 * TfrmResource::kPanelStripEnd + 40);
}

TEST_F(FrmResource, TheLabelsCarryTheCatalogue) {
    const QStringList keys = TfrmResource::Keys();
    // There are 29 keys. The first 21 are spelt lbl_LanN, and from index 21 on they are spelt
    // Lbl_lanN. Each key names a hidden QLabel child whose text is the catalogue entry.
    ASSERT_EQ(keys.size(), 29);
    EXPECT_EQ(keys.first(), QStringLiteral("lbl_Lan1"));
    EXPECT_EQ(keys[20], QStringLiteral("lbl_Lan21"));
    EXPECT_EQ(keys[21], QStringLiteral("Lbl_lan22"));
    EXPECT_EQ(keys.last(), QStringLiteral("Lbl_lan29"));
    for (const quorzel::CatalogueEntry& e : quorzel::CatalogueEntries()) {
        const QString key = QString::fromUtf8(e.key.data(), e.key.size());
        const auto* label = form->findChild<QLabel*>(key);
        ASSERT_NE(label, nullptr) << e.key;
        EXPECT_FALSE(label->isVisibleTo(form));
        EXPECT_EQ(form->Text(key).toStdString(), std::string(e.text));
    }
    EXPECT_EQ(form->lbl_Lan6->text(), QStringLiteral("Splitting  part %s"));
    EXPECT_EQ(form->Lbl_lan22->text(), QStringLiteral("QuorZel File Splitter"));
    // An unknown key reads as empty, and a differently cased key counts as unknown. SetText
    // refuses an unknown key by returning false.
    EXPECT_TRUE(form->Text(QStringLiteral("lbl_Lan30")).isEmpty());
    EXPECT_TRUE(form->Text(QStringLiteral("LBL_LAN1")).isEmpty());  // keys are spelt exactly
    EXPECT_FALSE(form->SetText(QStringLiteral("lbl_Lan30"), QStringLiteral("x")));
}

// Matching ignores case, so "%s" also replaces "%S", and every occurrence is replaced. The chain
// case runs "s% f%" to "n% f%", then to "FAT f%", then to "FAT 2G", because each pair works on the
// result of the one before.
TEST_F(FrmResource, PlaceholdersAreReplacedInOrderIgnoringCase) {
    using R = QList<QPair<QString, QString>>;
    struct Case {
        QString text;
        R replacements;
        QString expected;
    } cases[] = {
        {"Splitting  part %s", {{"%s", "3"}}, "Splitting  part 3"},
        {"%S of %s", {{"%s", "12"}}, "12 of 12"},
        {"Your S% drive is a N% partition: F%",
         {{"s%", "D:"}, {"n%", "FAT32"}, {"f%", "4G"}},
         "Your D: drive is a FAT32 partition: 4G"},
        // Each replacement works on the result of the one before.
        {"s% f%", {{"s%", "n%"}, {"n%", "FAT"}, {"f%", "2G"}}, "FAT 2G"},
        {"no placeholder", {{"%s", "1"}}, "no placeholder"},
    };
    for (const Case& c : cases) EXPECT_EQ(TfrmResource::ReplacePlaceholders(c.text, c.replacements), c.expected);

    // PartText puts the number into the key's placeholder. With these keys and flags, the drive
    // letter and the FAT32 and 4G or FAT and 2G wording come out as shown.
    EXPECT_EQ(form->PartText(QStringLiteral("Lbl_lan24"), 7), QStringLiteral("Merging part 7"));
    EXPECT_EQ(form->VolumeLimitText(QStringLiteral("Lbl_lan25"), QStringLiteral("E:"), true),
              QStringLiteral("Your E: drive is a FAT32 partition which does not support creating a file larger than "
                             "4G. Please select the output path again or diminish the partition blocks."));
    EXPECT_EQ(form->VolumeLimitText(QStringLiteral("Lbl_lan26"), QStringLiteral("F:"), false),
              QStringLiteral("Your F: drive is a FAT partition which does not support creating a file larger than "
                             "2G. Please select the output path again."));
}

// Answers are queued before each call and taken in order. Warn, Inform and Ask map to the warning,
// information and question flags. ShowMessage takes free text rather than a key and returns the
// answer.
TEST_F(FrmResource, EachBoxKindShowsItsTextUnderTheCatalogueTitle) {
    QWidget owner;
    TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
    form->Warn(&owner, QStringLiteral("lbl_Lan9"));
    TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
    form->Inform(&owner, QStringLiteral("lbl_Lan19"));
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    EXPECT_TRUE(form->Ask(&owner, QStringLiteral("lbl_Lan4")));
    TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
    EXPECT_EQ(form->ShowMessage(&owner, QStringLiteral("free text"), TBoxKind::Warning), kOxmireAnswerOK);

    // Boxes are recorded in call order. Each carries the title read from Lbl_lan22 and the owner
    // passed in.
    const auto shown = TOxmireBoxHook::Shown();
    ASSERT_EQ(shown.size(), 4);
    const std::pair<int, QString> expected[] = {
        {kOxmireBoxWarning, QStringLiteral("Please first select a source file!")},
        {kOxmireBoxInformation, QStringLiteral("Splitting was successful!")},
        {kOxmireBoxQuestion, QStringLiteral("Do you want to exit?")},
        {kOxmireBoxWarning, QStringLiteral("free text")},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shown[i].flags, expected[i].first);
        EXPECT_EQ(shown[i].text, expected[i].second);
        EXPECT_EQ(shown[i].title, QStringLiteral("QuorZel File Splitter"));
        EXPECT_EQ(shown[i].owner, &owner);
    }
}

TEST_F(FrmResource, OnlyYesCountsAsYes) {
    // Ask is true only for Yes. No, Cancel, OK, 0 and -1 all give false.
    for (int answer : {kOxmireAnswerNo, kOxmireAnswerCancel, kOxmireAnswerOK, 0, -1}) {
        TOxmireBoxHook::PushAnswer(answer);
        EXPECT_FALSE(form->Ask(nullptr, QStringLiteral("lbl_Lan3"))) << answer;
    }
}

TEST_F(FrmResource, ACaptionRewrittenAtRunTimeIsWhatTheNextBoxShows) {
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    // The first box shows the delivered text. The label and title changes after it reach only the
    // second box, so texts are read when a box is shown.
    form->Ask(nullptr, QStringLiteral("lbl_Lan5"));
    form->lbl_Lan5->setText(QStringLiteral("Den Teil wirklich aufteilen?"));
    form->SetText(QStringLiteral("Lbl_lan22"), QStringLiteral("Quorzel"));
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    form->Ask(nullptr, QStringLiteral("lbl_Lan5"));
    form->lbl_Lan6->setText(QStringLiteral("Teil %S"));
    const auto shown = TOxmireBoxHook::Shown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].text, QStringLiteral("Are you sure you want to split the file?"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Den Teil wirklich aufteilen?"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Quorzel"));
    // PartText reads lbl_Lan6's current caption, and its "%S" is matched without regard to case.
    EXPECT_EQ(form->PartText(QStringLiteral("lbl_Lan6"), 2), QStringLiteral("Teil 2"));
}
