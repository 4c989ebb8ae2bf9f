/*
 * Gives every command its shared steps: ParseCommandLine splits raw arguments into operands,
 * option values and flags, and ReadArguments ends the command early on help or a usage problem.
 * RunJob starts a worker and polls its JobChannel every 100 ms to redraw a progress line when
 * stderr is a terminal. During that wait, SIGINT reaches the channel's stop flag through the
 * file-level stopRequest pointer, which RunJob sets before installing the handler and clears after
 * restoring the previous one. TellOutcome then turns the worker's result into printed lines and an
 * exit status, mostly through ExitStatusFor.
 */
#include "CliSupport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "Commands.h"
#include "JobChannel.h"
#include "JobOutcome.h"
#include "MessageCatalogue.h"
#include "SizeHelpers.h"
#include "platform/Platform.h"

namespace quorzel::cli {

namespace {

// The handler stores straight into the job's stop request, so the worker stops at its next block
// boundary, not only when the waiting thread next looks.
static_assert(std::atomic<int32_t>::is_always_lock_free, "a signal handler may only store lock-free atomics");
// Non-null only while RunJob waits for its worker; outside that span a Ctrl-C only sets
// interrupted.
std::atomic<std::atomic<int32_t>*> stopRequest{nullptr};
// Once set, it stays set; the test gate polls it to release a held job.
std::atomic<int32_t> interrupted{0};

// Does nothing but lock-free atomic stores, which are the only work the static_assert above allows
// a signal handler here.
extern "C" void OnInterrupt(int) {
    interrupted.store(1);
    if (auto* stop = stopRequest.load()) stop->store(1);
}

bool StderrIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return ::isatty(STDERR_FILENO) != 0;
#endif
}

// The bar has 30 cells, filled by integer division: at 45 % overall, 45 * 30 / 100 = 13 '#' and 17
// '.', so the bar is full only at 100.
void DrawProgress(const JobChannel& channel, const JobTexts& texts, std::chrono::steady_clock::time_point started) {
    const JobChannel::Progress p = channel.Read();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::string speed = SpeedAndTimeLeft(p.doneBytes, p.totalBytes, elapsed);
    if (!speed.empty()) speed = "  " + speed;
    constexpr int kWidth = 30;
    const int filled = p.overall * kWidth / 100;
    // The catalogue text of partKey with "%s" replaced by the number of the piece being written.
    const std::string status = ReplacePlaceholder(CatalogueText(texts.partKey), "%s", std::to_string(p.part));
    // Padded, so that a shorter line overwrites all of a longer one.
    std::fprintf(stderr, "\r%s  [%s%s] %3d%%  (piece %3d%%)%-28s", status.c_str(), std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, '.').c_str(), p.overall, p.current, speed.c_str());
    std::fflush(stderr);
}

// Tells how the job ended and returns the exit status for it.
int TellOutcome(const JobResult& result, const JobTexts& texts) {
    if (result.state == wsDone) {
        std::printf("%s\n", CatalogueText(texts.successKey).c_str());
    } else if (result.state == wsFailed && result.key == "txt_NameTaken" && result.left.empty()) {
        // Another job or program took the name between the checks and the creation, before this
        // job made anything: a refusal.
        PrintError(CatalogueText(texts.takenKey));
        // The second line names the file whose name was taken, taken from result.path.
        PrintError(MessageText({"txt_FailedFile", {{"%s", result.path}}}));
        std::fflush(stdout);
        // Returns the refused status, not ExitStatusFor(wsFailed), because nothing was made.
        return kExitRefused;
    } else if (result.state == wsFailed) {
        for (const std::string& line : FailureLines(result)) PrintError(line);
    } else {
        PrintError(texts.stoppedText);
        // The leftovers line is printed only when LeftoversLine has something to say.
        if (const std::string left = LeftoversLine(result); !left.empty()) PrintError(left);
    }
    std::fflush(stdout);
    return ExitStatusFor(result.state);
}

#ifdef QUORZEL_TEST_HOOKS
// Test builds only: QUORZEL_TEST_HOLD_AT="PIECE:BLOCK" holds the job before that block (both
// 0-based) until a stop is requested, after creating the file QUORZEL_TEST_HELD_FILE names, so a
// test interrupts the program at a known place however busy the machine is.
JobGate TestGate() {
    const char* at = std::getenv("QUORZEL_TEST_HOLD_AT");
    const char* held = std::getenv("QUORZEL_TEST_HELD_FILE");
    long long piece = -1, block = -1;
    // A missing variable, or text that does not read as two numbers, gives an empty gate; "2:5"
    // holds the job before block 5 of piece 2.
    if (!at || !held || std::sscanf(at, "%lld:%lld", &piece, &block) != 2) return {};
    return [piece, block, marker = std::string(held)](const GatePoint& point) {
        if (point.moment != GatePoint::BeforeBlock || point.piece != piece || point.block != block) return;
        // The marker is written before the wait, so a test that sees it knows the job is held.
        if (std::FILE* f = std::fopen(marker.c_str(), "w")) std::fclose(f);
        while (interrupted.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
}
#endif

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
    // Example: "--size 100MB - -- --x" gives values["--size"] = "100MB" and the operands "-" and
    // "--x".
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // After "--", any word counts as an operand, as do an empty word and a lone "-".
        if (optionsEnded || a.empty() || a[0] != '-' || a == "-") {
            line.operands.push_back(a);
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "--help" || a == "-h") {
            line.help = true;
        } else if (named(flagOptions, a)) {
            line.flags.push_back(a);
        } else if (named(valueOptions, a)) {
            // A value option that is the last argument is a problem; parsing stops at the first
            // problem and keeps what was read before it.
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
    // Help is checked before the problem, so "--help --bad" prints usage; in "--bad --help" the
    // parse stops before --help is seen.
    if (line.help) {
        for (const Command& c : Commands())
            if (c.name == name) std::fputs(CommandUsage(c).c_str(), stdout);
        return kExitSuccess;
    }
    if (!line.problem.empty()) return UsageError(name, line.problem);
    // The operand count is checked only after the options parsed without a problem.
    if (line.operands.size() != operandCount) return UsageError(name, operandsProblem);
    return std::nullopt;
}

int UsageError(std::string_view command, std::string_view problem) {
    PrintError(problem);
    std::fprintf(stderr, "Try 'quorzel %.*s --help'.\n", static_cast<int>(command.size()), command.data());
    return kExitRefused;
}

int Refused(const Refusal& refusal) {
    // A refusal without messages still prints one generic line.
    if (refusal.messages.empty()) PrintError("this plan cannot be cut.");
    for (const Message& m : refusal.messages) PrintError(MessageText(m));
    return kExitRefused;
}

void PrintError(std::string_view text) {
    std::fprintf(stderr, "quorzel: %.*s\n", static_cast<int>(text.size()), text.data());
}

// Any state other than done or failed counts as cancelled, including a worker that left no final
// state.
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

int RunJob(WorkerThread& worker, bool fastCopy, const JobTexts& texts) {
    std::printf("Copy: %s\n", fastCopy ? "unbuffered, 4 MiB blocks" : "buffered, 400 KiB blocks");
    std::fflush(stdout);
    std::mutex m;
    std::condition_variable ended;
    bool finished = false;
    // finished is set under the mutex, so the waiting loop below cannot miss the notification
    // between its check and its wait.
    worker.SetOnTerminate([&](WorkerThread*) {
        {
            std::lock_guard lock(m);
            finished = true;
        }
        ended.notify_all();
    });

    JobChannel& channel = worker.Channel();
    // Set before the handler is installed, so a Ctrl-C right after installation already reaches
    // the channel.
    stopRequest = &channel.StopFlag();
    const auto previous = std::signal(SIGINT, OnInterrupt);
    const bool bar = StderrIsTerminal();
    const auto started = std::chrono::steady_clock::now();
    worker.Start();
    {
        std::unique_lock lock(m);
        // wait_for returns false on each 100 ms timeout, which triggers a redraw, and true once
        // finished is set.
        while (!ended.wait_for(lock, std::chrono::milliseconds(100), [&] { return finished; })) {
            if (bar) DrawProgress(channel, texts, started);
        }
    }
    // Joins the worker before the handler is restored and the result is read.
    worker.WaitFor();
    // If installing the handler failed, the default action is put back instead of SIG_ERR.
    std::signal(SIGINT, previous == SIG_ERR ? SIG_DFL : previous);
    stopRequest = nullptr;
    if (bar) {
        // A last redraw shows the final progress, and the newline starts the outcome on a line of
        // its own.
        DrawProgress(channel, texts, started);
        std::fputc('\n', stderr);
    }

    return TellOutcome(worker.Result(), texts);
}

JobGate CommandGate() {
#ifdef QUORZEL_TEST_HOOKS
    return TestGate();
#else
    return {};
#endif
}

}  // namespace quorzel::cli
