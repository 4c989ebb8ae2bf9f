// Every text the program shows in a message: keyed as the window's resource form names its
// labels, with the texts as delivered. The window builds its message labels from this table and
// looks texts up at the moment of use, so a label rewritten at run time changes the message;
// the command line uses the delivered texts directly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorzel {

struct CatalogueEntry {
    std::string_view key;
    std::string_view text;
};

// All 29 entries, lbl_Lan1 to Lbl_lan29, in order.
const std::vector<CatalogueEntry>& CatalogueEntries();
// The delivered text of key; empty for an unknown key.
std::string CatalogueText(std::string_view key);
// Replaces every occurrence of placeholder in text, ignoring letter case ("%s" also matches "%S").
std::string ReplacePlaceholder(std::string text, std::string_view placeholder, std::string_view value);

}  // namespace quorzel
