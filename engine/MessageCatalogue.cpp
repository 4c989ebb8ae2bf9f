/*
 * Holds the program's message texts in two static tables and turns keyed messages into text.
 * CatalogueText searches the label table first, then the further table, so a key present in both
 * yields the label's text. MessageText asks a caller-given catalogue for a key's text and fills
 * each placeholder through ReplacePlaceholder, and RefusalText joins a refusal's messages line by
 * line. Refuse and About build refusals by value, so a subject can be set on a refusal after it is
 * made.
 */
#include "MessageCatalogue.h"

#include <cctype>

namespace quorzel {

// Function-local static: built once on the first call (initialisation is thread-safe since C++11)
// and returned by reference for the program's life. The string_view fields point at string
// literals, which live as long.
const std::vector<CatalogueEntry>& CatalogueEntries() {
    static const std::vector<CatalogueEntry> entries = {
        {"lbl_Lan1", "Insufficient disk space in the destination folder. Please reset destination folder."},
        {"lbl_Lan2", "Failed! The source file might be in use by another program."},
        {"lbl_Lan3", "Do you want to stop the current work?"},
        {"lbl_Lan4", "Do you want to exit?"},
        {"lbl_Lan5", "Are you sure you want to split the file?"},
        {"lbl_Lan6", "Splitting  part %s"},
        {"lbl_Lan7", "Do you want to stop?"},
        {"lbl_Lan8",
         "There is/are file(s) of a similar or the same name in the same folder. Please rename the split file or "
         "change to another folder!"},
        {"lbl_Lan9", "Please first select a source file!"},
        {"lbl_Lan10", "A split file cannot be larger than the source file!"},
        {"lbl_Lan11", "Please select the source file!"},
        {"lbl_Lan12", "Please specify the output path!"},
        {"lbl_Lan13", "Too many file blocks! Please reset!"},
        {"lbl_Lan14", "Please set the number of file blocks!"},
        {"lbl_Lan15", "Please specify the size of each split file!"},
        {"lbl_Lan16", "Are you sure you want to merge these files?"},
        {"lbl_Lan17",
         "File(s) of the same name already exist(s) in this folder. Please rename the merger file or change to "
         "another folder!"},
        {"lbl_Lan18", "Please first add split files to the list!"},
        {"lbl_Lan19", "Splitting was successful!"},
        {"lbl_Lan20", "File Name"},
        {"lbl_Lan21", "File Size"},
        {"Lbl_lan22", "QuorZel File Splitter"},
        {"Lbl_lan23", "Mergence was successful!"},
        {"Lbl_lan24", "Merging part %s"},
        {"Lbl_lan25",
         "Your s% drive is a n% partition which does not support creating a file larger than f%. Please select the "
         "output path again or diminish the partition blocks."},
        {"Lbl_lan26",
         "Your s% drive is a n% partition which does not support creating a file larger than f%. Please select the "
         "output path again."},
        {"Lbl_lan27", "Are you sure you want to stop splitting?"},
        {"Lbl_lan28", "Are you sure you want to stop merging?"},
        {"Lbl_lan29", "The size of source file can not be zero."},
    };
    return entries;
}

// Every key here starts with txt_, and each text holds at most one "%s", filled by Refuse(key,
// value) or by a Message's values.
const std::vector<CatalogueEntry>& FurtherCatalogueEntries() {
    static const std::vector<CatalogueEntry> entries = {
        {"txt_SourceMissing", "cannot find the source file '%s'."},
        {"txt_SourceNotAFile", "the source '%s' is not a file."},
        {"txt_SourceIsAFolder", "the source '%s' is a folder, not a file."},
        {"txt_SourceIsAPipe",
         "the source '%s' is a named pipe (FIFO), not a file: its length is not known before it is read."},
        {"txt_SourceIsADevice", "the source '%s' is a device, not a file."},
        {"txt_SourceNameUnfit",
         "the name '%s' holds a control character (a line break or a tab), which the checksum list and the join "
         "scripts cannot hold; rename the file first."},
        {"txt_SourceUnreadable", "cannot read the source file '%s'."},
        {"txt_FolderMissing", "the output folder '%s' does not exist."},
        {"txt_NotAFolder", "'%s' is not a folder."},
        {"txt_FolderUnwritable", "cannot write into the output folder '%s'."},
        {"txt_OutputIsAFolder", "'%s' is a folder."},
        {"txt_NamedLikeAPiece",
         "The name '%s' belongs to the piece set being joined; a later merge would take it for a piece."},
        {"txt_PieceMissing", "Piece %s is missing: the pieces after it cannot be joined without it."},
        {"txt_SetUnfinished",
         "The split that made this set did not finish: its list '%s' names no pieces. Split the file again."},
        {"txt_RecordUnreadable", "'%s' does not describe this set of pieces; it cannot be joined by it."},
        {"txt_RecordNotAFile",
         "The set's checksum list '%s' is not a file (a link, a folder or a named pipe); the set is not joined "
         "without its list."},
        {"txt_ListedPieceMissing", "Piece %s is listed for the set but missing."},
        {"txt_PieceWrongSize", "Piece %s does not have the length the split gave it."},
        {"txt_PieceOddLength",
         "Piece %s is not as long as the other pieces: it may be damaged or belong to another set."},
        {"txt_NotAPiece", "'%s' is not a piece of a split set; add a file named like NAME.QuorzelSp0."},
        {"txt_JoinUnevenAnyway", "No checksum list or script describes this set. Join its pieces anyway?"},
        {"txt_PieceNotFound", "cannot find the piece '%s'."},
        {"txt_NameTaken", "another job or program created a file of that name meanwhile; it is left as it is."},
        {"txt_NameTooLong",
         "the name '%s' is too long for the output folder's file system once the piece number is added; "
         "rename the file first."},
        {"txt_FolderInTheWay", "the folder '%s' stands where a piece or the script must be written."},
        {"txt_SplitLeftovers",
         "An earlier split of this name did not finish and left its empty list and pieces here: %s. Remove them, "
         "or choose another folder."},
        {"txt_NoBatchScript",
         "No .bat is written for '%s': Windows reserves that name for a device or cannot hold one of its "
         "characters (: * ? \" < > | \\), so its command interpreter could not join the pieces. The .sh or any "
         "tool that joins files in order can, and the .sha256 checks the result."},
        {"txt_EndedEarly", "it ended before its expected length; it was cut short meanwhile."},
        {"txt_WrongLength", "it is not as long as expected; it was changed meanwhile."},
        {"txt_Mismatch", "its first or last bytes do not match; it was changed meanwhile."},
        {"txt_DigestDiffers", "its SHA-256 is not the one the set's list gives; the output was removed."},
        {"txt_Replaced", "another file was saved under its name meanwhile."},
        {"txt_FailedFile", "the file concerned: %s"},
        {"txt_FailedCause", "the cause: %s"},
        {"txt_SourceChanged", "it was written to while it was being cut; the pieces do not hold one version of it."},
        {"txt_LeftOnDisk", "left on disk: %s"},
        {"txt_HeadPieceChanged", "Failed! A piece is not as it was written or listed: it was changed or damaged."},
        {"txt_HeadPieceUnreadable", "Failed! A piece of the set could not be read."},
        {"txt_HeadWriteFailed", "Failed! The job could not write its files."},
        {"txt_HeadNameTaken", "Failed! Another program put a file where the job was writing."},
        {"txt_Holding", "Holding the job at the end of its current block..."},
        {"txt_OpenFolder", "Open the folder '%s'?"},
        {"txt_FolderNotOpened", "The folder '%s' could not be opened: no file manager answered."},
    };
    return entries;
}

// Linear search through both tables, labels first. The match is exact and case-sensitive, so
// "Lbl_lan22" must be asked for with its capital L, and "lbl_lan22" finds nothing.
std::string CatalogueText(std::string_view key) {
    // The tables are taken by address, so the initializer list holds two pointers rather than
    // copies of the vectors.
    for (const auto* table : {&CatalogueEntries(), &FurtherCatalogueEntries()})
        for (const auto& e : *table)
            if (e.key == key) return std::string(e.text);
    // An unknown key gives empty text; MessageText then keeps it empty, since no placeholder can
    // match in an empty string.
    return {};
}

std::string MessageText(const Message& message, const Catalogue& catalogue) {
    // The catalogue decides the wording; with the default CatalogueText the text is the delivered
    // one.
    std::string text = catalogue(message.key);
    // Values are applied in the order listed, each to the text the previous one left, and every
    // occurrence is replaced regardless of case. For example, "Piece %s is missing" with {"%s",
    // "3"} gives "Piece 3 is missing".
    for (const auto& [placeholder, value] : message.values) text = ReplacePlaceholder(text, placeholder, value);
    return text;
}

// refused is set to true here; the subject stays None until About sets it.
Refusal Refuse(Message message) { return {true, {std::move(message)}}; }

// Takes the refusal by value and returns the changed copy, so it can wrap a call directly, as in
// About(RefusalSubject::Source, Refuse(...)).
Refusal About(RefusalSubject subject, Refusal refusal) {
    refusal.subject = subject;
    return refusal;
}

Refusal Refuse(std::string_view key, std::string_view value) {
    // Shorthand for the common one-placeholder message: value fills "%s", and "%S" too, since
    // replacement ignores case.
    return Refuse(Message{std::string(key), {{"%s", std::string(value)}}});
}

std::string RefusalText(const Refusal& refusal, const Catalogue& catalogue) {
    std::string text;
    for (const Message& m : refusal.messages) {
        // A newline is added only when the text so far is not empty. Leading messages that turn
        // into empty text therefore add no blank line, while an empty message after a non-empty
        // one leaves a trailing newline.
        if (!text.empty()) text += '\n';
        text += MessageText(m, catalogue);
    }
    return text;
}

// Scans text once, left to right, building a new string. Matches never overlap, and inserted
// values are not rescanned, so a value that holds the placeholder stays as it is: "%s and %S" with
// value "x%s" gives "x%s and x%s".
std::string ReplacePlaceholder(std::string text, std::string_view placeholder, std::string_view value) {
    // An empty placeholder would match at every position without advancing i, looping forever;
    // returning text unchanged avoids that.
    if (placeholder.empty()) return text;
    auto same = [](char a, char b) {
        // Bytes are cast to unsigned char before tolower, since passing a negative char, such as a
        // UTF-8 byte above 0x7F, is undefined behaviour.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        // Too near the end for the whole placeholder to fit: there is no match, and the remaining
        // characters are copied one by one.
        bool match = i + placeholder.size() <= text.size();
        for (size_t k = 0; match && k < placeholder.size(); ++k) match = same(text[i + k], placeholder[k]);
        if (match) {
            out += value;
            // Skipping past the match keeps its characters from being copied or matched again.
            i += placeholder.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace quorzel
