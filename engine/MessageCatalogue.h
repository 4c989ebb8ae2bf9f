// Every text the program shows in a message: keyed as the window's resource form names its
// labels, with the texts as delivered, and beside them the texts of refusals and failures the
// window's labels do not cover. The window builds its message labels from these tables and looks
// texts up at the moment of use, so a label rewritten at run time changes the message; the
// command line uses the delivered texts directly. The engine itself gives messages as a key and
// the values of its placeholders, and the caller turns them into text through its catalogue.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorzel {

struct CatalogueEntry {
    std::string_view key;
    std::string_view text;
};

// All 29 entries of the window's labels, lbl_Lan1 to Lbl_lan29, in order.
const std::vector<CatalogueEntry>& CatalogueEntries();
// The texts beyond the window's labels, with at most one placeholder "%s": a path or a name.
const std::vector<CatalogueEntry>& FurtherCatalogueEntries();
// The delivered text of key in either table; empty for an unknown key.
std::string CatalogueText(std::string_view key);
// Replaces every occurrence of placeholder in text, ignoring letter case ("%s" also matches "%S").
std::string ReplacePlaceholder(std::string text, std::string_view placeholder, std::string_view value);

// A message as the engine gives it: a catalogue key and the values of its placeholders.
struct Message {
    std::string key;
    std::vector<std::pair<std::string, std::string>> values;  // placeholder, value
};
// Where a caller looks texts up by key.
using Catalogue = std::function<std::string(std::string_view key)>;
// The text of message: its key's text with every placeholder replaced by its value.
std::string MessageText(const Message& message, const Catalogue& catalogue = CatalogueText);

// What a refusal is about, so that a front end can take the user to it.
enum class RefusalSubject { None, Source, OutputFolder, Plan, Output, Set };

// Why a job may not start: the messages to show, in order. A refusal may show nothing (a plan of
// one piece is refused without a word).
struct Refusal {
    bool refused = false;
    std::vector<Message> messages;
    RefusalSubject subject = RefusalSubject::None;

    // The key of the first message; empty when there is none.
    std::string key() const { return messages.empty() ? std::string() : messages.front().key; }
};
Refusal Refuse(Message message);
Refusal Refuse(std::string_view key, std::string_view value);
// The same refusal, about subject.
Refusal About(RefusalSubject subject, Refusal refusal);
// The messages of a refusal as text, one line each.
std::string RefusalText(const Refusal& refusal, const Catalogue& catalogue = CatalogueText);

}  // namespace quorzel
