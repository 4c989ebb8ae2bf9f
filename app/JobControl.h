// The window's side of a running job, shared by the split and the merge page: starting the worker
// with its end notification attached, the 100 ms progress tick, the Cancel handshake, the end of
// the job on the window thread (WorkerDone), the stop question before a page switch or a close,
// and ResetPages. It owns the running worker and speaks to it only through the job channel.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QTimer;
class QWidget;
class TXProcessBar;
class TfrmResource;

namespace quorzel {
class WorkerThread;
struct Refusal;
}  // namespace quorzel

// The parts of a page the progress tick shows the job on.
struct TProgressParts {
    QTimer* timer = nullptr;
    TXProcessBar* current = nullptr;  // the current piece
    TXProcessBar* overall = nullptr;  // the whole job
    QLabel* status = nullptr;         // "Splitting  part 3"
    QString pieceKey;                 // catalogue key of that text
};

class TJobControl : public QObject {
    Q_OBJECT

public:
    // owner: the window every box belongs to.
    explicit TJobControl(QWidget* owner, QObject* parent = nullptr);
    // A worker still running is asked to stop and waited for.
    ~TJobControl() override;

    void SetResources(TfrmResource* resources) { FResources = resources; }
    // The pages' progress parts, and what brings the pages back to idle.
    void SetPages(TProgressParts split, TProgressParts merge) {
        FSplit = split;
        FMerge = merge;
    }
    void SetOnResetPages(std::function<void()> reset) { FOnResetPages = std::move(reset); }
    // After a job: empties the split source and the merge list.
    void SetOnJobCleared(std::function<void()> cleared) { FOnJobCleared = std::move(cleared); }

    // Starts a split (split true) or a merge: the job flags, the page's timer, then the worker with
    // WorkerDone attached before it runs.
    void Start(std::unique_ptr<quorzel::WorkerThread> worker, bool split);
    // The progress tick of a page.
    void Tick(const TProgressParts& parts);
    // Pause, ask "Do you want to stop?", then stop or go on. A click while a handshake waits does
    // nothing.
    void CancelHandshake();
    // The end of a job, on the window thread: its message, then both pages back to idle.
    void WorkerDone();
    // True when no job is left running and the caller may go on (asks whether to stop one first).
    bool AskStopCurrentWork();
    // Both pages back to their idle layout.
    void ResetPages();

    bool Running() const { return FWorker != nullptr; }
    bool HandshakeWaiting() const { return FHandshake; }
    const quorzel::WorkerThread* Worker() const { return FWorker.get(); }

signals:
    // The overall percentage of the running job, at every tick; -1 when no job runs any more.
    void OverallProgress(int percent);
    // WorkerDone has finished (after its message and the reset).
    void JobEnded(int workState);

private:
    // The text of a failed job: the catalogue's, then the file it stumbled over and why.
    QString FailureText() const;

    QPointer<QWidget> FOwner;
    TfrmResource* FResources = nullptr;
    TProgressParts FSplit, FMerge;
    std::function<void()> FOnResetPages;
    std::function<void()> FOnJobCleared;
    std::unique_ptr<quorzel::WorkerThread> FWorker;
    bool FHandshake = false;
};

// The text of a refusal of the engine's checks: each message on a line of its own, the window's
// own texts from its catalogue labels.
QString RefusalMessage(const TfrmResource& resources, const quorzel::Refusal& refusal);

// Lets the window run what is pending for 100 ms, as every wait of a job does.
void WaitAStep();
