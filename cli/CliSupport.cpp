#include "CliSupport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "Commands.h"
#include "JobChannel.h"
#include "MessageCatalogue.h"
#include "platform/Platform.h"

namespace quorzel::cli {

namespace {

// The handler stores straight into the channel's stop request, so the worker stops at its next
// block boundary, not only when the waiting thread next looks.
static_assert(std::atomic<int32_t>::is_always_lock_free, "a signal handler may only store lock-free atomics");
std::atomic<int32_t>* stopRequest = nullptr;

extern "C" void OnInterrupt(int) {
    if (stopRequest) stopRequest->store(1);
}

bool StderrIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return ::isatty(STDERR_FILENO) != 0;
#endif
}

void DrawProgress(const JobTexts& texts) {
    JobChannel& c = Channel();
    int32_t cur, all;
    {
        std::lock_guard lock(c.JobLock);
        cur = c.CurPercent;
        all = c.AllPercent;
    }
    // A last block that runs past the end of its piece can count more than 100 for a moment;
    // the whole job shows 100 only once it has been verified.
    cur = std::clamp(cur, 0, 100);
    all = std::clamp(all, 0, c.WorkState.load() == wsDone ? 100 : 99);
    constexpr int kWidth = 30;
    const int filled = all * kWidth / 100;
    const std::string status = ReplacePlaceholder(CatalogueText(texts.partKey), "%s", std::to_string(c.PartNo.load()));
    std::fprintf(stderr, "\r%s  [%s%s] %3d%%  (piece %3d%%) ", status.c_str(), std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, '.').c_str(), all, cur);
    std::fflush(stderr);
}

// Tells how the job ended and returns the exit status for it.
int TellOutcome(const JobTexts& texts) {
    const int32_t state = Channel().WorkState.load();
    if (state == wsDone) {
        std::printf("%s\n", CatalogueText(texts.successKey).c_str());
    } else if (state == wsFailed && FailureKey() == "txt_NameTaken") {
        // Another job or program took the name between the checks and the creation.
        PrintError(CatalogueText(texts.takenKey));
        PrintError(MessageText({"txt_FailedFile", {{"%s", FailedPath()}}}));
        std::fflush(stdout);
        return kExitRefused;
    } else if (state == wsFailed) {
        PrintError(CatalogueText("lbl_Lan2"));
        const std::string path = FailedPath();
        if (!path.empty()) PrintError(MessageText({"txt_FailedFile", {{"%s", path}}}));
        std::string cause = FailureReason();
        if (const std::string key = FailureKey(); !key.empty()) cause = MessageText({key, {{"%s", path}}});
        if (!cause.empty()) PrintError(MessageText({"txt_FailedCause", {{"%s", cause}}}));
    } else {
        PrintError(texts.stoppedText);
    }
    std::fflush(stdout);
    return ExitStatusFor(state);
}

}  // namespace

bool CommandLine::Has(std::string_view flag) const {
    for (const auto& f : flags)
        if (f == flag) return true;
    return false;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, std::initializer_list<std::string_view> valueOptions,
                             std::initializer_list<std::string_view> flagOptions) {
    auto named = [](std::initializer_list<std::string_view> names, std::string_view a) {
        for (const auto n : names)
            if (n == a) return true;
        return false;
    };
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (optionsEnded || a.empty() || a[0] != '-' || a == "-") {
            line.operands.push_back(a);
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "--help" || a == "-h") {
            line.help = true;
        } else if (named(flagOptions, a)) {
            line.flags.push_back(a);
        } else if (named(valueOptions, a)) {
            if (i + 1 >= args.size()) {
                line.problem = a + " needs a value.";
                return line;
            }
            line.values[a] = args[++i];
        } else if (const auto eq = a.find('='); eq != std::string::npos && named(valueOptions, a.substr(0, eq))) {
            line.values[a.substr(0, eq)] = a.substr(eq + 1);
        } else {
            line.problem = "unknown option '" + a + "'.";
            return line;
        }
    }
    return line;
}

std::optional<int> ReadArguments(std::string_view name, const std::vector<std::string>& args,
                                 std::initializer_list<std::string_view> valueOptions,
                                 std::initializer_list<std::string_view> flagOptions, std::size_t operandCount,
                                 std::string_view operandsProblem, CommandLine& line) {
    line = ParseCommandLine(args, valueOptions, flagOptions);
    if (line.help) {
        for (const Command& c : Commands())
            if (c.name == name) std::fputs(CommandUsage(c).c_str(), stdout);
        return kExitSuccess;
    }
    if (!line.problem.empty()) return UsageError(name, line.problem);
    if (line.operands.size() != operandCount) return UsageError(name, operandsProblem);
    return std::nullopt;
}

int UsageError(std::string_view command, std::string_view problem) {
    PrintError(problem);
    std::fprintf(stderr, "Try 'quorzel %.*s --help'.\n", static_cast<int>(command.size()), command.data());
    return kExitRefused;
}

int Refused(const Refusal& refusal) {
    if (refusal.messages.empty()) PrintError("this plan cannot be cut.");
    for (const Message& m : refusal.messages) PrintError(MessageText(m));
    return kExitRefused;
}

void PrintError(std::string_view text) {
    std::fprintf(stderr, "quorzel: %.*s\n", static_cast<int>(text.size()), text.data());
}

int ExitStatusFor(int32_t workState) {
    switch (workState) {
    case wsDone:
        return kExitSuccess;
    case wsFailed:
        return kExitFailed;
    default:
        return kExitCancelled;
    }
}

int RunJob(WorkerThread& worker, uint8_t fastCopy, const JobTexts& texts) {
    ResetChannel();
    Channel().FastCopy = fastCopy;
    std::printf("Copy: %s\n", fastCopy ? "unbuffered, 4 MiB blocks" : "buffered, 400 KiB blocks");
    std::fflush(stdout);
    std::mutex m;
    std::condition_variable ended;
    bool finished = false;
    worker.SetOnTerminate([&](WorkerThread*) {
        {
            std::lock_guard lock(m);
            finished = true;
        }
        ended.notify_all();
    });

    stopRequest = &Channel().StopRequest;
    const auto previous = std::signal(SIGINT, OnInterrupt);
    const bool bar = StderrIsTerminal();
    worker.Start();
    {
        std::unique_lock lock(m);
        while (!ended.wait_for(lock, std::chrono::milliseconds(100), [&] { return finished; })) {
            if (bar) DrawProgress(texts);
        }
    }
    worker.WaitFor();
    std::signal(SIGINT, previous == SIG_ERR ? SIG_DFL : previous);
    if (bar) {
        DrawProgress(texts);
        std::fputc('\n', stderr);
    }

    return TellOutcome(texts);
}

}  // namespace quorzel::cli
