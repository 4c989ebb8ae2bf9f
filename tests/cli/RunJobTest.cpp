// How the command line tells the end of a job whose worker could not even report a failure itself.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "CliSupport.h"
#include "JobChannel.h"
#include "Merge_thread.h"
#include "MessageCatalogue.h"
#include "TestSupport.h"

using namespace quorzel;

namespace {

// Stores wsRunning and then throws, so the failure escapes Execute instead of being reported by
// the worker; RunJob still has to turn it into an exit status and a message.
struct Thrower : WorkerJob {
    void Execute(WorkerThread& worker) override {
        worker.Store(wsRunning);
        // This text must reappear in the error output after "the cause: ", as the third
        // expectation checks.
        throw std::runtime_error("no room for the buffer");
    }
};

TEST(RunJob, AJobThatThrowsExitsWithOneNamingTheCause) {
    WorkerThread worker(std::make_unique<Thrower>());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = cli::RunJob(worker, false, {"lbl_Lan6", "lbl_Lan19", "lbl_Lan8"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();

    // An escaped exception counts as a failure (kExitFailed), not a refusal.
    EXPECT_EQ(status, cli::kExitFailed);
    EXPECT_NE(err.find(CatalogueText("lbl_Lan2")), std::string::npos) << err;
    EXPECT_NE(err.find("the cause: no room for the buffer"), std::string::npos) << err;
}

TEST(RunJob, AnOutputTakenBeforeTheWorkerCreatedItIsARefusal) {
    // Another merge to the same name won the race after this one's checks.
    const auto dir = std::filesystem::temp_directory_path() / "quorzel_RunJob_taken";
    std::filesystem::create_directories(dir);
    const std::string piece = test::ToUtf8(dir / "a.QuorzelSp0");
    const std::string out = test::ToUtf8(dir / "a");
    test::WriteFile(piece, {'p'});
    // The output already exists with three bytes before the worker runs, so its name is taken when
    // the worker goes to create it.
    test::WriteFile(out, {'o', 'l', 'd'});
    MergeThread worker({out, {piece}, {1}, {}, false, {}});
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = cli::RunJob(worker, false, {"Lbl_lan24", "Lbl_lan23", "lbl_Lan17"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();

    // A taken name is a refusal (kExitRefused), not a failure.
    EXPECT_EQ(status, cli::kExitRefused);
    EXPECT_NE(err.find(CatalogueText("lbl_Lan17")), std::string::npos) << err;
    EXPECT_NE(err.find(out), std::string::npos) << err;
    // The existing file must keep its old three bytes untouched.
    EXPECT_EQ(test::ReadFile(out), (std::vector<char>{'o', 'l', 'd'}));
    std::filesystem::remove_all(dir);
}

}  // namespace
