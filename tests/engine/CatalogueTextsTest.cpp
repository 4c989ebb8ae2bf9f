// What the user reads: every catalogue key with its exact text, written out here rather than taken
// from the catalogue, so that a changed word, a lost space or a moved key shows.
#include <gtest/gtest.h>

#include "MessageCatalogue.h"

#include <string>
#include <string_view>

using namespace quorzel;

namespace {

// Pairs a catalogue key with the exact text expected for it; both views point at string literals
// in the constant tables below, so they stay valid for every test.
struct TextCase {
    std::string_view key;
    std::string_view text;
};

// The window's 29 labels, in their order.
constexpr TextCase kLabelTexts[] = {
    {"lbl_Lan1", "Insufficient disk space in the destination folder. Please reset destination folder."},
    {"lbl_Lan2", "Failed! The source file might be in use by another program."},
    {"lbl_Lan3", "Do you want to stop the current work?"},
    {"lbl_Lan4", "Do you want to exit?"},
    {"lbl_Lan5", "Are you sure you want to split the file?"},
    {"lbl_Lan6", "Splitting  part %s"},
    {"lbl_Lan7", "Do you want to stop?"},
    {"lbl_Lan8",
     "There is/are file(s) of a similar or the same name in the same folder. Please rename the split file or change "
     "to another folder!"},
    {"lbl_Lan9", "Please first select a source file!"},
    {"lbl_Lan10", "A split file cannot be larger than the source file!"},
    {"lbl_Lan11", "Please select the source file!"},
    {"lbl_Lan12", "Please specify the output path!"},
    {"lbl_Lan13", "Too many file blocks! Please reset!"},
    {"lbl_Lan14", "Please set the number of file blocks!"},
    {"lbl_Lan15", "Please specify the size of each split file!"},
    {"lbl_Lan16", "Are you sure you want to merge these files?"},
    {"lbl_Lan17",
     "File(s) of the same name already exist(s) in this folder. Please rename the merger file or change to another "
     "folder!"},
    {"lbl_Lan18", "Please first add split files to the list!"},
    {"lbl_Lan19", "Splitting was successful!"},
    {"lbl_Lan20", "File Name"},
    {"lbl_Lan21", "File Size"},
    {"Lbl_lan22", "QuorZel File Splitter"},
    {"Lbl_lan23", "Mergence was successful!"},
    {"Lbl_lan24", "Merging part %s"},
    {"Lbl_lan25",
     "Your s% drive is a n% partition which does not support creating a file larger than f%. Please select the output "
     "path again or diminish the partition blocks."},
    {"Lbl_lan26",
     "Your s% drive is a n% partition which does not support creating a file larger than f%. Please select the output "
     "path again."},
    {"Lbl_lan27", "Are you sure you want to stop splitting?"},
    {"Lbl_lan28", "Are you sure you want to stop merging?"},
    {"Lbl_lan29", "The size of source file can not be zero."},
};

// Texts the window shows beyond its labels: the headlines of failures, the holding line and the
// offer after a job.
constexpr TextCase kFurtherTexts[] = {
    {"txt_SourceChanged", "it was written to while it was being cut; the pieces do not hold one version of it."},
    {"txt_HeadPieceChanged", "Failed! A piece is not as it was written or listed: it was changed or damaged."},
    {"txt_HeadPieceUnreadable", "Failed! A piece of the set could not be read."},
    {"txt_HeadWriteFailed", "Failed! The job could not write its files."},
    {"txt_HeadNameTaken", "Failed! Another program put a file where the job was writing."},
    {"txt_Holding", "Holding the job at the end of its current block..."},
    {"txt_FailedFile", "the file concerned: %s"},
    {"txt_FailedCause", "the cause: %s"},
    {"txt_LeftOnDisk", "left on disk: %s"},
    {"txt_OpenFolder", "Open the folder '%s'?"},
    {"txt_FolderNotOpened", "The folder '%s' could not be opened: no file manager answered."},
};

}  // namespace

// Checks order as well as wording: the i-th catalogue entry must carry the i-th key of
// kLabelTexts, so a key moved or renamed fails even when its text is right. Keys are compared
// exactly as written, so "Lbl_lan22" passes only with that casing.
TEST(CatalogueTexts, EveryLabelSaysExactlyItsText) {
    const auto& entries = CatalogueEntries();
    // ASSERT rather than EXPECT, so a count mismatch ends the test before the loop indexes past
    // the end of entries. Since the entries must number exactly 29 and match the label keys one by
    // one, the further texts cannot appear in this list.
    ASSERT_EQ(entries.size(), std::size(kLabelTexts));
    for (size_t i = 0; i < std::size(kLabelTexts); ++i) {
        const TextCase& c = kLabelTexts[i];
        // The streamed index names the position that failed, for example "entry 21" for the first
        // key spelled "Lbl_".
        EXPECT_EQ(entries[i].key, c.key) << "entry " << i;
        // Whole strings are compared, so a doubled space such as the one in "Splitting  part %s"
        // must stay doubled.
        EXPECT_EQ(CatalogueText(c.key), c.text) << c.key;
    }
}

// Only each key's text is checked here, not its position or the number of entries, since these
// keys sit outside the ordered list of labels.
TEST(CatalogueTexts, TheFurtherTextsTheWindowShows) {
    for (const TextCase& c : kFurtherTexts) EXPECT_EQ(CatalogueText(c.key), c.text) << c.key;
}
