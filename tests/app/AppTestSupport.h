// Shared by the window tests: a window built as the program builds it, with the support library's
// settings in a temporary file and its boxes answered through the box hook, and a gate that holds
// a job's worker at a chosen block.
#pragma once

#include "FileDialogs.h"
#include "JobChannel.h"
#include "JobControl.h"
#include "Main.h"
#include "Oxmire.h"
#include "StartUp.h"
#include "TestSupport.h"
#include "WindowFrame.h"
#include "WorkerThread.h"
#include "frmRes.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

// Failures print texts as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// The resource form lives as long as the test program, as it lives as long as the window program.
inline TfrmResource& Resources() {
    static TfrmResource* resources = new TfrmResource;
    return *resources;
}

// The engine tests' holder of a job at a gate point serves the window's jobs too.
using TGateHold = quorzel::test::JobHold;

// A job that copies nothing: block after block of piece 0 it passes its gate and the pause and
// stop checks as the real workers do, until it is told to stop. step, if any, runs in every block.
class TBlockLoopJob final : public quorzel::WorkerJob {
public:
    using Step = std::function<void(quorzel::JobChannel& channel, int64_t block)>;
    explicit TBlockLoopJob(quorzel::JobGate gate, Step step = {}) : FGate(std::move(gate)), FStep(std::move(step)) {}
    void Execute(quorzel::WorkerThread& worker) override {
        worker.Store(quorzel::wsRunning);
        for (int64_t block = 0;; ++block) {
            quorzel::GatePoint before{quorzel::GatePoint::BeforeBlock, 0, block};
            if (FGate) FGate(before);
            if (worker.StopAtBlockBoundary()) return;
            if (FStep) FStep(worker.Channel(), block);
            quorzel::GatePoint after{quorzel::GatePoint::AfterBlock, 0, block};
            if (FGate) FGate(after);
        }
    }

private:
    quorzel::JobGate FGate;
    Step FStep;
};

inline std::unique_ptr<quorzel::WorkerThread> LoopWorker(quorzel::JobGate gate, TBlockLoopJob::Step step = {}) {
    return std::make_unique<quorzel::WorkerThread>(std::make_unique<TBlockLoopJob>(std::move(gate), std::move(step)));
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        OxmireSetSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
        TOxmireBoxHook::Reset();
        TDialogHook::Reset();
        // Every job the pages start passes the gate; it holds only where a test asks.
        TJobControl::SetTestGate(gate.Gate());
        window = std::make_unique<TfrmMain>();
        window->AttachResources(&Resources());
        window->StartUp().SetProgramFolder(dir.path() + QLatin1Char('/'));
        window->StartSupportLibrary();
        window->Skins().RestoreSkin(SkinIndex());
        window->RegisterForms(&Resources());
    }
    void TearDown() override {
        // A job still running goes with the window: nothing may hold it on the way.
        gate.Release();
        TJobControl::SetTestGate({});
        // Closing would ask; the window goes without a question.
        window->SessionEnding();
        window.reset();
        TOxmireBoxHook::Reset();
    }
    void Show() {
        window->show();
        ASSERT_TRUE(window->FirstShowDone());
    }
    template <typename T = QWidget>
    T* C(const char* name) const {
        T* w = window->Control<T>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // A job of the loop kind, started on the window as a page starts one, with the pages' gate.
    void StartLoop(TJobControl::Kind kind) { window->JobControl().Start(LoopWorker(TJobControl::TestGate()), kind); }

    QTemporaryDir dir;
    TGateHold gate;  // outlives the window and so its job
    std::unique_ptr<TfrmMain> window;
};
