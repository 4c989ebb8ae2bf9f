/*
 * Pairs each usage text in kCommandTexts with the function that runs its command, a pairing
 * checked at compile time, and builds from that list the whole program's usage and each command's
 * usage. Commands() builds the list once, on its first call.
 */
#include "Commands.h"

#include <cstddef>
#include <iterator>

namespace quorzel::cli {

namespace {

struct NamedRun {
    std::string_view name;
    int (*run)(const std::vector<std::string>& args);
};

// The function that runs each command of the usage table, in the table's order.
constexpr NamedRun kRuns[] = {{"split", RunSplit}, {"merge", RunMerge}, {"verify", RunVerify}};

// Lengths and names must match position by position, so reordering one table without the other
// fails the build.
constexpr bool EveryCommandTextHasItsRun() {
    if (std::size(kRuns) != std::size(kCommandTexts)) return false;
    for (std::size_t i = 0; i < std::size(kRuns); ++i)
        if (kRuns[i].name != kCommandTexts[i].name) return false;
    return true;
}
static_assert(EveryCommandTextHasItsRun(),
              "each command of the usage table needs its run function, and each run function its text, "
              "in the same order");

}  // namespace

const std::vector<Command>& Commands() {
    // A function-local static is initialised once, on the first call.
    static const std::vector<Command> commands = [] {
        std::vector<Command> all;
        for (std::size_t i = 0; i < std::size(kRuns); ++i) all.push_back({kCommandTexts[i], kRuns[i].run});
        return all;
    }();
    return commands;
}

std::string ProgramUsage() {
    std::string usage = "Usage:\n";
    for (const std::string& line : CommandLineSynopses()) usage.append("  ").append(line).append("\n");
    // Each summary starts on a new line, "name: summary", with no newline after it; the next line
    // appended supplies that newline.
    for (const Command& c : Commands()) usage.append("\n").append(c.name).append(": ").append(c.summary);
    usage.append("\nquorzel COMMAND --help tells the options of a command.\n").append(kExitStatusText).append("\n");
    return usage;
}

std::string CommandUsage(const Command& command) {
    std::string usage = "Usage: quorzel ";
    usage.append(command.name).append(" ").append(command.synopsis).append("\n\n");
    // Summary, newline, options, then the shared exit-status text.
    usage.append(command.summary).append("\n").append(command.options).append(kExitStatusText).append("\n");
    return usage;
}

}  // namespace quorzel::cli
