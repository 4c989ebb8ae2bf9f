// Runs the built quorzel program with arguments and collects its exit status and output.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#endif

#include "TestSupport.h"

namespace quorzel::test {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Texts here are built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) about "x" + text.
inline std::string Quoted(const std::string& arg) {
#ifdef _WIN32
    std::string quoted(1, '"');
    quoted.append(arg);
    // Backslashes right before the closing quote would escape it: a folder "C:\out\" must end
    // in two.
    for (auto it = arg.rbegin(); it != arg.rend() && *it == '\\'; ++it) quoted.push_back('\\');
    quoted.push_back('"');
    return quoted;
#else
    // Single quotes keep everything literal for the shell; a single quote itself is closed,
    // escaped and reopened. Names with quotes, $ or backslashes reach the program unchanged.
    std::string quoted(1, '\'');
    for (const char c : arg) {
        if (c == '\'')
            quoted.append("'\\''");
        else
            quoted.push_back(c);
    }
    quoted.push_back('\'');
    return quoted;
#endif
}

// Whether text holds line as one whole line (Windows writes CR LF to a redirected stdout).
inline bool HasLine(const std::string& text, const std::string& line) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string current = text.substr(start, end - start);
        if (!current.empty() && current.back() == '\r') current.pop_back();
        if (current == line) return true;
        start = end + 1;
    }
    return false;
}

// The last line of text, without its line end.
inline std::string LastLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text.substr(text.rfind('\n') + 1);
}

// Runs quorzel with args; its stdout and stderr go through files in scratch (an existing folder).
inline CliResult RunQuorzel(const std::vector<std::string>& args, const fs::path& scratch) {
    const fs::path out = scratch / "stdout.txt";
    const fs::path err = scratch / "stderr.txt";
    std::string command = Quoted(QUORZEL_EXE);
    for (const auto& a : args) command.append(" ").append(Quoted(a));
    command.append(" >").append(Quoted(ToUtf8(out))).append(" 2>").append(Quoted(ToUtf8(err)));
#ifdef _WIN32
    // cmd.exe drops the outer quotes of a command line that begins with one.
    command = Quoted(command);
#endif
    CliResult r;
#ifdef _WIN32
    // The command line as a user's shell passes it: in UTF-16, not in the ANSI code page (which
    // would carry UTF-8 bytes through unchanged and hide how the program reads its arguments).
    // _wsystem answers -1 when it could not start the command interpreter at all (Wine on a busy
    // machine does so now and then); that says nothing of quorzel, so the start is tried again.
    int raw = -1;
    for (int attempt = 0; attempt < 3 && raw == -1; ++attempt) raw = ::_wsystem(FromUtf8(command).wstring().c_str());
    r.status = raw;
#else
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
    r.out = ReadText(out);
    r.err = ReadText(err);
    fs::remove(out);
    fs::remove(err);
    return r;
}

#ifndef _WIN32
// Runs quorzel with args (output discarded) and, once the file at path holds at least minBytes,
// interrupts it as Ctrl-C does. The program is frozen meanwhile, so the interrupt lands in the
// middle of the copy however busy the machine is. Returns the exit status, -1 if it did not exit.
inline int InterruptQuorzel(const std::vector<std::string>& args, const fs::path& path, uintmax_t minBytes) {
    std::vector<std::string> words = {QUORZEL_EXE};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, QUORZEL_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::error_code ec;
    while (!(fs::exists(path, ec) && fs::file_size(path, ec) >= minBytes) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    kill(pid, SIGSTOP);
    kill(pid, SIGINT);
    kill(pid, SIGCONT);
    int raw = 0;
    waitpid(pid, &raw, 0);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
#endif

}  // namespace quorzel::test
