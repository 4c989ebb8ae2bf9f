// Runs the built quorzel program with arguments and collects its exit status and output; the
// test build of it is interrupted at a named block.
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
// Runs the test build of quorzel with args, its job held before block `block` of piece `piece`
// (both 0-based), and interrupts it as Ctrl-C does once it holds there, however busy the machine
// is. Its stdout and stderr go through files in scratch (an existing folder). The status is -1
// when the program did not exit by itself or never held.
inline CliResult InterruptHeldQuorzel(const std::vector<std::string>& args, int64_t piece, int64_t block,
                                      const fs::path& scratch) {
    const fs::path held = scratch / "held";
    const fs::path out = scratch / "stdout.txt";
    const fs::path err = scratch / "stderr.txt";
    fs::remove(held);
    std::vector<std::string> words = {QUORZEL_TESTHOOKS_EXE};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"QUORZEL_TEST_HOLD_AT=" + std::to_string(piece) + ":" + std::to_string(block),
                                    "QUORZEL_TEST_HELD_FILE=" + ToUtf8(held)};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("QUORZEL_TEST_", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, QUORZEL_TESTHOOKS_EXE, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    CliResult r;
    if (spawned != 0) {
        ADD_FAILURE() << "could not start " << QUORZEL_TESTHOOKS_EXE;
        return r;
    }

    // The limit only guards against a program that never reaches the block.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int raw = 0;
    bool exited = false;
    std::error_code ec;
    while (!fs::exists(held, ec) && !exited && std::chrono::steady_clock::now() < deadline) {
        exited = waitpid(pid, &raw, WNOHANG) == pid;
        if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const bool wasHeld = fs::exists(held, ec);
    if (!exited) {
        if (!wasHeld) ADD_FAILURE() << "quorzel did not hold at block " << piece << ":" << block;
        kill(pid, wasHeld ? SIGINT : SIGKILL);
        waitpid(pid, &raw, 0);
    } else {
        ADD_FAILURE() << "quorzel ended before it held at block " << piece << ":" << block;
    }
    r.status = wasHeld && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadText(out);
    r.err = ReadText(err);
    fs::remove(out);
    fs::remove(err);
    fs::remove(held);
    return r;
}
#endif

}  // namespace quorzel::test
