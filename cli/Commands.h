// The commands of the command-line front end. Each takes the arguments after its name and
// returns the process's exit status.
#pragma once

#include <string>
#include <vector>

namespace quorzel::cli {

// Exit statuses shared by every command.
enum ExitStatus : int {
    kExitSuccess = 0,
    kExitFailed = 1,
    kExitRefused = 2,  // refused plan or bad usage; nothing was created
    kExitCancelled = 130,
};

int RunSplit(const std::vector<std::string>& args);
int RunMerge(const std::vector<std::string>& args);

}  // namespace quorzel::cli
