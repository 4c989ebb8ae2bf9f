// How the command line tells the end of a job whose worker could not even report a failure itself.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "CliSupport.h"
#include "JobChannel.h"
#include "MessageCatalogue.h"

using namespace quorzel;

namespace {

struct Thrower : WorkerJob {
    void Execute(WorkerThread& worker) override {
        worker.Store(wsRunning);
        throw std::runtime_error("no room for the buffer");
    }
};

TEST(RunJob, AJobThatThrowsExitsWithOneNamingTheCause) {
    WorkerThread worker(std::make_unique<Thrower>());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = cli::RunJob(worker, 0, {"lbl_Lan6", "lbl_Lan19"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(status, cli::kExitFailed);
    EXPECT_NE(err.find(CatalogueText("lbl_Lan2")), std::string::npos) << err;
    EXPECT_NE(err.find("the cause: no room for the buffer"), std::string::npos) << err;
    ResetChannel();
}

}  // namespace
