#include "StartUp.h"

#include "JobControl.h"
#include "Main.h"
#include "MainControls.h"
#include "MergePage.h"
#include "SplitPage.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QProcess>

namespace {
const QString kPieceMark = QStringLiteral(".QuorzelSp");
}

TStartUp::TStartUp(TfrmMain* window, const TMainControls& ui, TJobControl& job, TSplitPage& split, TMergePage& merge)
    : QObject(window), FWindow(window), FUi(ui), FJob(job), FSplitPage(split), FMergePage(merge) {
    FTimer1.setInterval(kStartupDelay);
    FTimer1.setSingleShot(true);
    connect(&FTimer1, &QTimer::timeout, this, &TStartUp::Timer1Timer);
    FProgramFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // A file dropped on the split page becomes its source; a piece (or its set's list or script)
    // dropped on the merge page lists its set, any other file is refused there.
    for (QWidget* page : {static_cast<QWidget*>(FUi.panMain), static_cast<QWidget*>(FUi.PanMerge)}) {
        page->setAcceptDrops(true);
        page->installEventFilter(this);
    }
    // After the job's end has been told (and whatever followed a stop), a waiting file is opened.
    connect(&FJob, &TJobControl::JobEnded, this, &TStartUp::OpenPendingWhenFree, Qt::QueuedConnection);
}

QString TStartUp::UpdaterName() {
#ifdef Q_OS_WIN
    return QStringLiteral("Drelvik.exe");
#else
    return QStringLiteral("Drelvik");
#endif
}

void TStartUp::FirstShow() {
    const QString path = std::exchange(FCommandLinePath, QString());
    if (!path.isEmpty()) OpenFile(path);
    FTimer1.start();
}

void TStartUp::OpenFile(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && name.mid(dot).contains(kPieceMark)) {
        FMergePage.FillList(path);
        FWindow->TabClick(2);
    } else {
        FSplitPage.SourceChosen(path);
        FWindow->TabClick(1);
    }
}

void TStartUp::Activate(const QString& file) {
    if (FWindow->isMinimized()) FWindow->showNormal();
    FWindow->show();
    FWindow->raise();
    FWindow->activateWindow();
    if (!file.isEmpty()) FPendingFile = file;
    OpenPendingWhenFree();
}

void TStartUp::OpenPendingWhenFree() {
    // A box or dialog open over the window comes forward with it, and the file waits for it.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
        if (!FPendingFile.isEmpty() && FWatchedModal != modal) {
            if (FWatchedModal) FWatchedModal->removeEventFilter(this);
            FWatchedModal = modal;
            modal->installEventFilter(this);
        }
        return;
    }
    // A running job keeps its pages; the file is opened once the job's end has been told.
    if (FPendingFile.isEmpty() || FJob.isRunning()) return;
    OpenFile(std::exchange(FPendingFile, QString()));
}

bool TStartUp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FWatchedModal && event->type() == QEvent::Hide) {
        FWatchedModal->removeEventFilter(this);
        FWatchedModal = nullptr;
        // Once the box has gone; another may follow it.
        QMetaObject::invokeMethod(this, &TStartUp::OpenPendingWhenFree, Qt::QueuedConnection);
        return false;
    }
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::Drop)
        return PageDrop(watched == FUi.panMain, static_cast<QDropEvent*>(event));
    return QObject::eventFilter(watched, event);
}

bool TStartUp::PageDrop(bool splitPage, QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // One local file, and only while no job runs.
    const bool fits = urls.size() == 1 && urls.front().isLocalFile() &&
                      QFileInfo(urls.front().toLocalFile()).isFile() && !FJob.isRunning();
    if (!fits) {
        event->ignore();
        return true;
    }
    event->acceptProposedAction();
    if (event->type() != QEvent::Drop) return true;
    const QString path = QDir::toNativeSeparators(urls.front().toLocalFile());
    if (splitPage)
        FSplitPage.SourceChosen(path);
    else
        FMergePage.FileDropped(path);
    return true;
}

void TStartUp::Timer1Timer() {
    AttachMergeListBars();
    StartUpdater();
    FTimer1.stop();
}

void TStartUp::AttachMergeListBars() {
    // The vertical and horizontal bars become the merge list's own.
    FUi.LwVclScrollBar2->SetPartner(FUi.LwVclScrollBar3);
    FUi.LwVclScrollBar2->AttachTo(FUi.Merge_list, FUi.Merge_list);
}

void TStartUp::StartUpdater() {
    const QString program = FProgramFolder + UpdaterName();
    const QFileInfo info(program);
    // None is shipped; a missing updater goes unnoticed.
    if (!info.isFile() || !info.isExecutable()) return;
    if (QProcess::startDetached(program, {QStringLiteral("-exe")}, FProgramFolder)) emit UpdaterStarted(program);
}
