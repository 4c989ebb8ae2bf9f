// The commands of the command-line front end: each with its synopsis and help from the usage
// table, and the function that runs it on the arguments after its name and returns the process's
// exit status.
#pragma once

#include "CommandLineUsage.h"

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

struct Command : CommandText {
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
