// The window's side of a running job, shared by the split and the merge page: it owns the job's
// worker and the 100 ms progress tick, offers start, pause, resume and stop, and tells the pages
// what happens through signals. It never waits in a loop for the worker: a question that needs
// the worker held (the Cancel button's, or the one before a page switch or a close) is asked when
// the worker reports that it holds, and what was to follow a stop runs once the job has ended.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

#include "JobChannel.h"

class QLabel;
class QWidget;
class TXProcessBar;
class TfrmResource;

namespace quorzel {
class WorkerThread;
struct Refusal;
}  // namespace quorzel

// The parts of a page the progress tick shows the job on.
struct TProgressParts {
    TXProcessBar* current = nullptr;  // the current piece
    TXProcessBar* overall = nullptr;  // the whole job
    QLabel* status = nullptr;         // "Splitting  part 3"
    QString pieceKey;                 // catalogue key of that text
};

class TJobControl : public QObject {
    Q_OBJECT

public:
    enum class Kind { None, Split, Merge };
    static constexpr int kTickInterval = 100;  // ms between two looks at the job's progress

    // owner: the window every box belongs to.
    explicit TJobControl(QWidget* owner, QObject* parent = nullptr);
    // A worker still running is stopped at its next block and waited for.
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

    // Starts a job (not started yet) of a kind, with the end and hold notifications attached
    // before it runs, and the progress tick. successDetail: what the success message says under
    // its first line (which checks were made, what was left out). resultFolder: the folder that
    // holds what the job writes; after a success the message offers to open it.
    void Start(std::unique_ptr<quorzel::WorkerThread> worker, Kind kind, QString successDetail = {},
               QString resultFolder = {});
    void Pause();
    void Resume();
    // Asks the job to stop at its next block boundary, held or not.
    void Stop();
    bool isRunning() const { return FWorker != nullptr; }
    Kind kind() const { return FWorker ? FKind : Kind::None; }
    // The Cancel button: holds the job and, once it holds, asks "Do you want to stop?".
    void CancelHandshake();
    // Before a page switch or a close: with no job, then runs at once; with a job, the job is held
    // and the user asked whether to stop it; then runs once a stopped job has ended, and not at
    // all when the user lets it go on or the job has ended without being told yet. A call while a
    // question is pending asks nothing more; its then replaces the one waiting.
    void AskStopCurrentWork(std::function<void()> then);
    // True while a question waits for the worker to hold or for the user's answer.
    bool QuestionPending() const { return FQuestion != Question::None; }
    // Both pages back to their idle layout.
    void ResetPages();
    bool Ticking() const { return FTick.isActive(); }
    const quorzel::WorkerThread* Worker() const { return FWorker.get(); }

    // Tests only: the gate every job started from now on is given.
    static void SetTestGate(quorzel::JobGate gate);
    static quorzel::JobGate TestGate();

signals:
    // The job's progress at every tick.
    void Progress(int current, int overall, int part);
    // The worker holds at a block boundary, as asked.
    void Held();
    // The overall percentage of the running job, at every tick; -1 when no job runs any more.
    void OverallProgress(int percent);
    // The end of a job has been handled (after its message and the reset).
    void JobEnded(int workState);

private:
    enum class Question { None, Cancel, StopWork };
    void Tick();
    // The worker's notifications, on the window's thread.
    void WorkerHeld();
    void WorkerDone();
    // Says at once that the job is being held, which can take seconds on slow media.
    void ShowHolding(bool holding);
    const TProgressParts& Parts() const { return FKind == Kind::Merge ? FMerge : FSplit; }
    // The text of a failed job: the catalogue's headline, then the file it stumbled over and why.
    QString FailureText(const quorzel::JobResult& result) const;
    // The success message; with a folder to show, it asks whether to open it and opens it.
    void ReportSuccess(Kind kind, const QString& folder);

    QPointer<QWidget> FOwner;
    TfrmResource* FResources = nullptr;
    TProgressParts FSplit, FMerge;
    std::function<void()> FOnResetPages;
    std::function<void()> FOnJobCleared;
    std::unique_ptr<quorzel::WorkerThread> FWorker;
    Kind FKind = Kind::None;
    QString FSuccessDetail;
    QString FResultFolder;
    QTimer FTick;
    QElapsedTimer FRunning;  // since the job started: its speed and time left
    Question FQuestion = Question::None;
    std::function<void()> FThen;      // what follows a stop the user asked for
    std::function<void()> FAfterEnd;  // the same, once the user said Yes, for when the job has ended
    bool FHolding = false;
};

// The text of a refusal of the engine's checks: each message on a line of its own, the window's
// own texts from its catalogue labels.
QString RefusalMessage(const TfrmResource& resources, const quorzel::Refusal& refusal);
