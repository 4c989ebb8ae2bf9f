#include "JobControl.h"

#include "FolderOpener.h"
#include "JobOutcome.h"
#include "MessageCatalogue.h"
#include "Oxmire.h"
#include "SizeHelpers.h"
#include "WorkerThread.h"
#include "XProcessBar.h"
#include "frmRes.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>

namespace {
quorzel::JobGate& SharedTestGate() {
    static quorzel::JobGate gate;
    return gate;
}

// The window's catalogue: its labels' texts, which may have been rewritten, else the delivered ones.
quorzel::Catalogue WindowCatalogue(const TfrmResource& resources) {
    return [&resources](std::string_view key) {
        const QString text = resources.Text(QString::fromLatin1(key.data(), qsizetype(key.size())));
        return text.isEmpty() ? quorzel::CatalogueText(key) : text.toStdString();
    };
}
}  // namespace

QString RefusalMessage(const TfrmResource& resources, const quorzel::Refusal& refusal) {
    QString text = QString::fromStdString(quorzel::RefusalText(refusal, WindowCatalogue(resources)));
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

void TJobControl::SetTestGate(quorzel::JobGate gate) { SharedTestGate() = std::move(gate); }
quorzel::JobGate TJobControl::TestGate() { return SharedTestGate(); }

TJobControl::TJobControl(QWidget* owner, QObject* parent) : QObject(parent), FOwner(owner) {
    FTick.setInterval(kTickInterval);
    connect(&FTick, &QTimer::timeout, this, &TJobControl::Tick);
}

TJobControl::~TJobControl() {
    // The window goes while a job runs (the session ends): the worker stops at its next block
    // rather than keep the program alive, and its queued notifications die with this object.
    ShowHolding(false);
    FWorker.reset();
}

void TJobControl::Start(std::unique_ptr<quorzel::WorkerThread> worker, Kind kind, QString successDetail,
                        QString resultFolder) {
    FWorker = std::move(worker);
    FKind = kind;
    FSuccessDetail = std::move(successDetail);
    FResultFolder = std::move(resultFolder);
    FQuestion = Question::None;
    FThen = FAfterEnd = {};
    // The notifications run on the worker's thread; the window handles them on its own.
    FWorker->Channel().SetOnHeld(
        [this] { QMetaObject::invokeMethod(this, &TJobControl::WorkerHeld, Qt::QueuedConnection); });
    FWorker->SetOnTerminate([this](quorzel::WorkerThread*) {
        QMetaObject::invokeMethod(this, &TJobControl::WorkerDone, Qt::QueuedConnection);
    });
    FTick.start();
    FRunning.start();
    FWorker->Start();
}

void TJobControl::Pause() {
    if (FWorker) FWorker->Channel().RequestPause();
}

void TJobControl::Resume() {
    if (FWorker) FWorker->Channel().ReleasePause();
}

void TJobControl::Stop() {
    if (!FWorker) return;
    FWorker->Channel().RequestStop();
    FWorker->Channel().ReleasePause();
}

void TJobControl::Tick() {
    if (!FWorker) return;
    const quorzel::JobChannel::Progress p = FWorker->Channel().Read();
    const TProgressParts& parts = Parts();
    if (parts.current && parts.current->Position() != p.current) parts.current->SetPosition(p.current);
    if (parts.overall && parts.overall->Position() != p.overall) parts.overall->SetPosition(p.overall);
    if (FResources && parts.status && !FHolding) {
        QString text = FResources->PartText(parts.pieceKey, p.part);
        // How fast it goes and how long it has left, once that can be told.
        if (const std::string speed =
                quorzel::SpeedAndTimeLeft(p.doneBytes, p.totalBytes, double(FRunning.elapsed()) / 1000.0);
            !speed.empty())
            text += QStringLiteral("  ") + QString::fromStdString(speed);
        if (parts.status->text() != text) {
            parts.status->setText(text);
            parts.status->adjustSize();
        }
    }
    emit Progress(p.current, p.overall, p.part);
    emit OverallProgress(p.overall);
}

void TJobControl::ShowHolding(bool holding) {
    if (holding == FHolding) return;
    FHolding = holding;
    if (holding) {
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        if (QLabel* status = Parts().status; status && FResources) {
            status->setText(QString::fromStdString(WindowCatalogue(*FResources)("txt_Holding")));
            status->adjustSize();
        }
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

void TJobControl::CancelHandshake() {
    if (!FWorker || FQuestion != Question::None || FWorker->Finished()) return;
    FQuestion = Question::Cancel;
    ShowHolding(true);
    Pause();
}

void TJobControl::AskStopCurrentWork(std::function<void()> then) {
    if (!FWorker) {
        if (then) then();
        return;
    }
    // Ended, not yet reported: the report comes first, and the caller does nothing now.
    if (FWorker->Finished()) return;
    FThen = std::move(then);
    if (FQuestion != Question::None) {
        // One question at a time; Yes to it stops the job, and what was asked last follows.
        FQuestion = Question::StopWork;
        return;
    }
    FQuestion = Question::StopWork;
    ShowHolding(true);
    Pause();
}

void TJobControl::WorkerHeld() {
    if (!FWorker || FQuestion == Question::None || FWorker->Finished()) return;
    ShowHolding(false);
    emit Held();
    // Asked while the box is open, the other questions wait for this answer.
    const QString key = FQuestion == Question::Cancel ? QStringLiteral("lbl_Lan7") : QStringLiteral("lbl_Lan3");
    const bool stop = FResources && FResources->Ask(FOwner, key);
    if (!FWorker) return;  // the window went meanwhile
    // A page switch or a close asked while the Cancel question was open follows its stop, too.
    if (stop) {
        FAfterEnd = std::exchange(FThen, {});
        FQuestion = Question::None;
        Stop();
    } else {
        FThen = {};
        FQuestion = Question::None;
        Resume();
    }
}

QString TJobControl::FailureText(const quorzel::JobResult& result) const {
    QString text;
    for (const std::string& line : quorzel::FailureLines(result, WindowCatalogue(*FResources))) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += QString::fromStdString(line);
    }
    return text;
}

void TJobControl::WorkerDone() {
    if (!FWorker) return;
    // The thread has run its notification; it ends at once.
    FWorker->WaitFor();
    const quorzel::JobResult result = FWorker->Result();
    const Kind kind = FKind;
    FWorker.reset();
    FTick.stop();
    ShowHolding(false);
    // A stop that was asked for but not yet answered needs no answer now: the job has ended, and
    // what was to follow the stop may go on.
    std::function<void()> then =
        FQuestion == Question::StopWork ? std::exchange(FThen, {}) : std::exchange(FAfterEnd, {});
    FQuestion = Question::None;
    FThen = FAfterEnd = {};
    if (FResources) {
        if (result.state == quorzel::wsFailed) {
            FResources->ShowMessage(FOwner, FailureText(result), TBoxKind::Warning);
        } else if (result.state == quorzel::wsDone) {
            ReportSuccess(kind, std::exchange(FResultFolder, {}));
        }
    }
    ResetPages();
    // A stopped job is not reported in a box; its page's status line says what it left, until the
    // next job, so the user knows what to remove or keep.
    if (const std::string left = quorzel::LeftoversLine(result); result.state != quorzel::wsFailed && !left.empty()) {
        if (QLabel* status = Parts().status) {
            QString text = QString::fromStdString(left);
            text[0] = text[0].toUpper();
            status->setText(text);
            status->adjustSize();
        }
    }
    if (FOnJobCleared) FOnJobCleared();
    emit OverallProgress(-1);
    emit JobEnded(result.state);
    if (then) then();
}

void TJobControl::ReportSuccess(Kind kind, const QString& folder) {
    QString text = FResources->Text(kind == Kind::Split ? QStringLiteral("lbl_Lan19") : QStringLiteral("Lbl_lan23"));
    if (!FSuccessDetail.isEmpty()) text += QLatin1Char('\n') + FSuccessDetail;
    if (folder.isEmpty()) {
        FResources->ShowMessage(FOwner, text, TBoxKind::Information);
        return;
    }
    const quorzel::Catalogue catalogue = WindowCatalogue(*FResources);
    const std::string shown = QDir::toNativeSeparators(folder).toStdString();
    text += QStringLiteral("\n\n") +
            QString::fromStdString(quorzel::MessageText({"txt_OpenFolder", {{"%s", shown}}}, catalogue));
    if (FResources->ShowMessage(FOwner, text, TBoxKind::Question) != kOxmireAnswerYes) return;
    // Without a file manager nothing would happen at all; the user is told instead.
    if (!OpenFolder(folder))
        FResources->ShowMessage(
            FOwner, QString::fromStdString(quorzel::MessageText({"txt_FolderNotOpened", {{"%s", shown}}}, catalogue)),
            TBoxKind::Warning);
}

void TJobControl::ResetPages() {
    if (FOnResetPages) FOnResetPages();
}
