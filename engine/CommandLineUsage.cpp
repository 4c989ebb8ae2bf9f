/*
 * Builds the usage lines from kCommandTexts, one "quorzel NAME SYNOPSIS" per command in table
 * order, then the help and version line.
 */
#include "CommandLineUsage.h"

namespace quorzel {

std::vector<std::string> CommandLineSynopses() {
    std::vector<std::string> lines;
    for (const CommandText& c : kCommandTexts)
        lines.push_back(std::string("quorzel ").append(c.name).append(" ").append(c.synopsis));
    lines.emplace_back("quorzel --help | --version");
    return lines;
}

}  // namespace quorzel
