#include "JobControl.h"

#include "JobChannel.h"
#include "MessageCatalogue.h"
#include "WorkerThread.h"
#include "XProcessBar.h"
#include "frmRes.h"

#include <QCoreApplication>
#include <QLabel>
#include <QThread>
#include <QTimer>

using quorzel::Channel;
using quorzel::JobChannel;

void WaitAStep() {
    QThread::msleep(100);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QString RefusalMessage(const TfrmResource& resources, const quorzel::Refusal& refusal) {
    const quorzel::Catalogue catalogue = [&resources](std::string_view key) {
        const QString text = resources.Text(QString::fromLatin1(key.data(), qsizetype(key.size())));
        return text.isEmpty() ? quorzel::CatalogueText(key) : text.toStdString();
    };
    QString text = QString::fromStdString(quorzel::RefusalText(refusal, catalogue));
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

TJobControl::TJobControl(QWidget* owner, QObject* parent) : QObject(parent), FOwner(owner) {}

TJobControl::~TJobControl() {
    if (!FWorker) return;
    // The window goes while a job runs (the session ends): the worker stops at its next block
    // rather than keep the program alive, and its queued end notification dies with this object.
    Channel().StopRequest = 1;
    Channel().PauseRequest = 0;
    FWorker.reset();
}

void TJobControl::Start(std::unique_ptr<quorzel::WorkerThread> worker, bool split) {
    JobChannel& channel = Channel();
    channel.JobFinished = 0;
    channel.SplitJob = split ? 1 : 0;
    channel.MergeJob = split ? 0 : 1;
    (split ? FSplit : FMerge).timer->start();
    // A job runs from here on, also for a page switch before the worker's thread has begun.
    channel.WorkState = quorzel::wsRunning;
    FWorker = std::move(worker);
    // The notification runs on the worker's thread; the window handles it on its own.
    FWorker->SetOnTerminate([this](quorzel::WorkerThread*) {
        QMetaObject::invokeMethod(this, &TJobControl::WorkerDone, Qt::QueuedConnection);
    });
    FWorker->Start();
}

void TJobControl::Tick(const TProgressParts& parts) {
    JobChannel& channel = Channel();
    int32_t current = 0, overall = 0;
    {
        std::lock_guard<std::mutex> lock(channel.JobLock);
        current = channel.CurPercent;
        overall = channel.AllPercent;
    }
    const int32_t part = channel.PartNo.load();
    if (channel.JobFinished == 1) parts.timer->stop();
    if (parts.current->Position() != current) parts.current->SetPosition(current);
    if (parts.overall->Position() != overall) parts.overall->SetPosition(overall);
    if (FResources) {
        const QString text = FResources->PartText(parts.pieceKey, part);
        if (parts.status->text() != text) {
            parts.status->setText(text);
            parts.status->adjustSize();
        }
    }
    if (channel.JobFinished != 1) emit OverallProgress(overall);
}

void TJobControl::CancelHandshake() {
    if (FHandshake) return;
    FHandshake = true;
    JobChannel& channel = Channel();
    channel.PauseRequest = 1;
    // Until the worker holds at a block boundary; a job that ended meanwhile is reported by
    // WorkerDone, without a question.
    int32_t state = channel.WorkState.load();
    while (state != quorzel::wsPaused) {
        if (state != quorzel::wsRunning) {
            channel.PauseRequest = 0;
            FHandshake = false;
            return;
        }
        WaitAStep();
        state = channel.WorkState.load();
    }
    if (FResources && FResources->Ask(FOwner, QStringLiteral("lbl_Lan7"))) channel.StopRequest = 1;
    channel.PauseRequest = 0;
    FHandshake = false;
}

QString TJobControl::FailureText() const {
    QString text = FResources->Text(QStringLiteral("lbl_Lan2"));
    auto line = [&text](const char* key, const std::string& value) {
        if (value.empty()) return;
        text += QLatin1Char('\n') + QString::fromStdString(quorzel::MessageText({key, {{"%s", value}}}));
    };
    const std::string path = quorzel::FailedPath();
    line("txt_FailedFile", path);
    // The engine's own words for the cause where it knows it, else the system's reason.
    std::string cause = quorzel::FailureReason();
    if (const std::string key = quorzel::FailureKey(); !key.empty())
        cause = quorzel::MessageText({key, {{"%s", path}}});
    line("txt_FailedCause", cause);
    return text;
}

void TJobControl::WorkerDone() {
    JobChannel& channel = Channel();
    // The thread has run its notification; it ends at once.
    if (FWorker) FWorker.reset();
    const int32_t state = channel.WorkState.load();
    if (FResources) {
        if (state == quorzel::wsFailed) {
            FResources->ShowMessage(FOwner, FailureText(), TBoxKind::Warning);
        } else if (state == quorzel::wsDone) {
            if (channel.SplitJob == 1) {
                FResources->Inform(FOwner, QStringLiteral("lbl_Lan19"));
                channel.SplitJob = 0;
            }
            if (channel.MergeJob == 1) {
                FResources->Inform(FOwner, QStringLiteral("Lbl_lan23"));
                channel.MergeJob = 0;
            }
        }
    }
    ResetPages();
    if (FOnJobCleared) FOnJobCleared();
    quorzel::ResetChannel();
    channel.MergeTotal = 0;
    channel.JobFinished = 1;
    emit OverallProgress(-1);
    emit JobEnded(state);
}

bool TJobControl::AskStopCurrentWork() {
    JobChannel& channel = Channel();
    const int32_t state = channel.WorkState.load();
    if (state == quorzel::wsIdle) return true;
    if (state != quorzel::wsRunning && state != quorzel::wsPaused) return false;  // ended, not yet reported
    bool pausedHere = false, splitTimer = false, mergeTimer = false;
    if (channel.PauseRequest.load() == 0) {
        channel.PauseRequest = 1;
        pausedHere = true;
        if (FSplit.timer && (splitTimer = FSplit.timer->isActive())) FSplit.timer->stop();
        if (FMerge.timer && (mergeTimer = FMerge.timer->isActive())) FMerge.timer->stop();
    }
    auto waitForTheEnd = [&channel] {
        while (channel.JobFinished != 1) WaitAStep();
        return true;
    };
    // Until the worker holds at a block boundary, or has ended meanwhile.
    for (int32_t now = channel.WorkState.load(); now != quorzel::wsPaused; now = channel.WorkState.load()) {
        if (now != quorzel::wsRunning) {
            channel.PauseRequest = 0;
            return waitForTheEnd();  // WorkerDone reports the job's own outcome
        }
        WaitAStep();
    }
    if (FResources && FResources->Ask(FOwner, QStringLiteral("lbl_Lan3"))) {
        channel.StopRequest = 1;
        channel.PauseRequest = 0;
        return waitForTheEnd();
    }
    if (pausedHere) {
        channel.PauseRequest = 0;
        if (splitTimer) FSplit.timer->start();
        if (mergeTimer) FMerge.timer->start();
    }
    return false;
}

void TJobControl::ResetPages() {
    if (FOnResetPages) FOnResetPages();
}
