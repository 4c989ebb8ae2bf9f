// The commands of the command-line front end: each with its synopsis and help, and the function
// that runs it on the arguments after its name and returns the process's exit status.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorzel::cli {

// Exit statuses shared by every command.
enum ExitStatus : int {
    kExitSuccess = 0,
    kExitFailed = 1,
    kExitRefused = 2,  // refused plan or bad usage; nothing was created
    kExitCancelled = 130,
};

struct Command {
    std::string_view name;
    std::string_view synopsis;  // the arguments, after "quorzel NAME "
    std::string_view summary;   // what it does, for the program's usage
    std::string_view options;   // its options and what Ctrl-C leaves, for its own help
    int (*run)(const std::vector<std::string>& args);
};

int RunSplit(const std::vector<std::string>& args);
int RunMerge(const std::vector<std::string>& args);
int RunVerify(const std::vector<std::string>& args);

// Every command, in the order the usage lists them.
const std::vector<Command>& Commands();
// The program's usage: every command's synopsis and summary.
std::string ProgramUsage();
// A command's own help: its synopsis, summary and options.
std::string CommandUsage(const Command& command);

}  // namespace quorzel::cli
