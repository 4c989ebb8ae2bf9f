// Shared pieces of the engine tests: a temporary folder per test, file helpers, and a gate that
// holds a job at a named block.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "JobChannel.h"
#include "WorkerThread.h"

namespace quorzel::test {

namespace fs = std::filesystem;

inline fs::path FromUtf8(const std::string& s) { return fs::path(std::u8string(s.begin(), s.end())); }
inline std::string ToUtf8(const fs::path& p) {
    const auto u = p.u8string();
    return std::string(u.begin(), u.end());
}

// A fresh, empty folder under the system's temporary folder, removed with the fixture.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = fs::temp_directory_path() / ("quorzel_" + name + "_" + std::to_string(std::random_device{}()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    // Path of name inside the folder, as UTF-8 text.
    std::string Path(const std::string& name) const { return ToUtf8(dir_ / FromUtf8(name)); }
    // The folder with a trailing separator, as output folders are given.
    std::string Folder() const { return ToUtf8(dir_ / ""); }

    fs::path dir_;
};

// Eight bytes per draw, so that sources of tens of MiB are quick to make in a debug build.
inline std::vector<char> RandomBytes(size_t n, uint32_t seed = 7) {
    std::vector<char> data(n);
    std::mt19937_64 gen(seed);
    for (size_t i = 0; i < n; i += 8) {
        const uint64_t v = gen();
        std::memcpy(data.data() + i, &v, std::min<size_t>(8, n - i));
    }
    return data;
}

inline void WriteFile(const std::string& path, const std::vector<char>& data) {
    std::ofstream out(FromUtf8(path), std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// The whole file in one read; empty when it cannot be opened.
inline std::vector<char> ReadFile(const std::string& path) {
    std::ifstream in(FromUtf8(path), std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<char> data(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    return data;
}

inline std::string ReadText(const fs::path& path) {
    const auto data = ReadFile(ToUtf8(path));
    return std::string(data.begin(), data.end());
}
inline std::string ReadText(const std::string& path) { return ReadText(FromUtf8(path)); }

// Inverts the byte at offset of a file, keeping its length; false when the file cannot be written.
inline bool FlipByte(const std::string& path, int64_t offset) {
    std::fstream f(FromUtf8(path), std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(offset);
    const int c = f.get();
    f.seekp(offset);
    f.put(static_cast<char>(~c));
    f.flush();
    return f.good();
}

// Holds a job at a named gate point until the test lets it go on, and tells the test when the
// job holds there, when it holds in a pause and when it has ended. The waits are generous limits
// against a hang, never a claim about timing.
class JobHold {
public:
    static constexpr std::chrono::seconds kLimit{60};

    JobHold() = default;
    JobHold(const JobHold&) = delete;
    JobHold& operator=(const JobHold&) = delete;
    ~JobHold() { LetGo(); }

    // The gate to give the job; this object must outlive the job.
    JobGate Gate() {
        return [this](const GatePoint& point) { Pass(point); };
    }
    // Attach before the worker starts.
    void Watch(WorkerThread& worker) {
        {
            std::lock_guard lock(lock_);
            ended_ = false;
            pauses_ = 0;
            pausesSeen_ = 0;
        }
        worker.SetOnTerminate([this](WorkerThread*) { Note([this] { ended_ = true; }); });
        worker.Channel().SetOnHeld([this] { Note([this] { ++pauses_; }); });
    }
    // Holds the job when it next passes this point; arm the next point before releasing a hold.
    void HoldAt(GatePoint::Moment moment, int64_t piece, int64_t block) {
        std::lock_guard lock(lock_);
        at_ = {moment, piece, block};
        armed_ = true;
    }
    // Waits until the job holds at the point armed; fails the test when it ends first.
    bool WaitUntilHeld() {
        std::unique_lock lock(lock_);
        const bool held = wake_.wait_for(lock, kLimit, [this] { return held_ || ended_; }) && held_;
        if (!held) ADD_FAILURE() << "the job " << (ended_ ? "ended" : "did not arrive") << " before the hold";
        return held;
    }
    // Waits until the job holds in a pause it had not held in yet.
    bool WaitUntilPaused() {
        std::unique_lock lock(lock_);
        const bool paused =
            wake_.wait_for(lock, kLimit, [this] { return pauses_ > pausesSeen_ || ended_; }) && pauses_ > pausesSeen_;
        pausesSeen_ = pauses_;
        if (!paused)
            ADD_FAILURE() << "the job " << (ended_ ? "ended" : "did not pause") << " before holding in a pause";
        return paused;
    }
    // Waits until the job has ended, up to limit.
    bool WaitUntilEnded(std::chrono::seconds limit = kLimit) {
        std::unique_lock lock(lock_);
        return wake_.wait_for(lock, limit, [this] { return ended_; });
    }
    // Lets a held job go on.
    void Release() {
        Note([this] { held_ = false; });
    }
    // No hold any more, and a held job goes on.
    void LetGo() {
        Note([this] {
            armed_ = false;
            held_ = false;
        });
    }

private:
    template <typename Change>
    void Note(Change change) {
        {
            std::lock_guard lock(lock_);
            change();
        }
        wake_.notify_all();
    }
    void Pass(const GatePoint& p) {
        std::unique_lock lock(lock_);
        if (!armed_ || p.moment != at_.moment || p.piece != at_.piece || p.block != at_.block) return;
        armed_ = false;
        held_ = true;
        wake_.notify_all();
        wake_.wait(lock, [this] { return !held_; });
    }

    std::mutex lock_;
    std::condition_variable wake_;
    GatePoint at_{GatePoint::BeforeBlock, 0, 0};
    bool armed_ = false;
    bool held_ = false;
    bool ended_ = false;
    int pauses_ = 0;
    int pausesSeen_ = 0;
};

// A test of one job at a time on a Worker, held at gate points through hold_. Whatever a test
// leaves running, by failing, is let go and stopped before the folder goes.
template <typename Worker>
class HeldJobTest : public TempDirTest {
protected:
    void TearDown() override {
        hold_.LetGo();
        EndWorker();
        TempDirTest::TearDown();
    }
    // Ends the last job, which the test has seen end already unless it failed; a point armed
    // for the next job stays armed.
    void EndWorker() {
        if (!worker_) return;
        worker_->Channel().RequestStop();
        worker_->Channel().ReleasePause();
        hold_.Release();
        worker_.reset();
    }
    // Watches and starts the next job, after the last one has ended.
    void Launch(std::unique_ptr<Worker> worker) {
        EndWorker();
        worker_ = std::move(worker);
        hold_.Watch(*worker_);
        worker_->Start();
    }

    JobHold hold_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace quorzel::test
