// What every command of the command line shares: reading its arguments, telling a refusal,
// running a worker to its end with a progress bar and Ctrl-C as the stop request, and telling its
// outcome.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Commands.h"
#include "MessageCatalogue.h"
#include "WorkerThread.h"

namespace quorzel::cli {

// Catalogue keys of the texts a job is told with.
struct JobTexts {
    std::string_view partKey;     // the status line; "%s" becomes the number of the piece in hand
    std::string_view successKey;  // shown when the job has succeeded
    // Shown when the job found its output's name taken at the moment it created it: a refusal.
    std::string_view takenKey;
    // Shown when the job was stopped: what the stop left on disk.
    std::string_view stoppedText = "stopped; the files written so far are left as they are.";
};

// The arguments of one command: its operands, the values of the options that take one
// ("--size 100MB" or "--size=100MB"), the flags given ("--buffered"), or why they are wrong.
struct CommandLine {
    std::vector<std::string> operands;
    std::map<std::string, std::string, std::less<>> values;
    std::vector<std::string> flags;
    bool help = false;    // --help or -h: show the command's usage and succeed
    std::string problem;  // empty when the arguments could be read

    bool Has(std::string_view flag) const;
};

// Reads args by the rules every command shares: "--" ends the options, "-" is an operand, an
// option not named in valueOptions or flagOptions is a problem.
CommandLine ParseCommandLine(const std::vector<std::string>& args, std::initializer_list<std::string_view> valueOptions,
                             std::initializer_list<std::string_view> flagOptions);

// Reads the arguments of the command named name by ParseCommandLine, expecting operandCount
// operands (operandsProblem tells the user otherwise). Returns the exit status when the command
// ends here: its help was asked for (printed, success) or the arguments are wrong (told,
// refused); nothing when line holds arguments to go on with.
std::optional<int> ReadArguments(std::string_view name, const std::vector<std::string>& args,
                                 std::initializer_list<std::string_view> valueOptions,
                                 std::initializer_list<std::string_view> flagOptions, std::size_t operandCount,
                                 std::string_view operandsProblem, CommandLine& line);

// Tells a usage problem and how to get help; returns the refused status.
int UsageError(std::string_view command, std::string_view problem);

// Tells each message of a refusal on a line of its own; returns the refused status.
int Refused(const Refusal& refusal);

// Tells the strategy (unbuffered or buffered), starts worker (not started yet) and waits for its
// end. Meanwhile a progress bar is drawn on stderr when
// stderr is a terminal, and Ctrl-C (SIGINT) asks the worker to stop at its next block boundary,
// which leaves the same files as a cancel. Then the outcome is printed (success on stdout;
// failure, with the file to blame or the cause, or cancel on stderr, with what the job left) and
// the exit status returned.
int RunJob(WorkerThread& worker, bool fastCopy, const JobTexts& texts);

// The gate a command gives its job: none, except in the test build of the program, where the
// environment may name a block to hold the job at until Ctrl-C.
JobGate CommandGate();

// Exit status for a worker's final state; a worker that left no final state counts as cancelled.
// A failure because a name was taken meanwhile, before the job made anything, is a refusal (see
// RunJob).
int ExitStatusFor(int32_t workState);

// "quorzel: text" on stderr.
void PrintError(std::string_view text);

}  // namespace quorzel::cli
