// Runs the built quorzel program with arguments and collects its exit status and output.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "TestSupport.h"

namespace quorzel::test {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string Quoted(const std::string& arg) { return "\"" + arg + "\""; }

inline std::string ReadText(const fs::path& path) {
    const auto data = ReadFile(ToUtf8(path));
    return std::string(data.begin(), data.end());
}

// Runs quorzel with args; its stdout and stderr go through files in scratch (an existing folder).
inline CliResult RunQuorzel(const std::vector<std::string>& args, const fs::path& scratch) {
    const fs::path out = scratch / "stdout.txt";
    const fs::path err = scratch / "stderr.txt";
    std::string command = Quoted(QUORZEL_EXE);
    for (const auto& a : args) command += " " + Quoted(a);
    command += " >" + Quoted(ToUtf8(out)) + " 2>" + Quoted(ToUtf8(err));
#ifdef _WIN32
    // cmd.exe drops the outer quotes of a command line that begins with one.
    command = "\"" + command + "\"";
#endif
    CliResult r;
    const int raw = std::system(command.c_str());
#ifdef _WIN32
    r.status = raw;
#else
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
    r.out = ReadText(out);
    r.err = ReadText(err);
    fs::remove(out);
    fs::remove(err);
    return r;
}

}  // namespace quorzel::test
