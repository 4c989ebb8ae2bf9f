// What the window does at its first show and when files reach it: centring it before it is shown
// first, opening the file named on the command line, a file handed over by a later start or
// dropped on a page (a piece lists its set on the merge page, any other file becomes the split
// page's source), and 100 ms after the first show the merge list's bars and the updater.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QDropEvent;
class TJobControl;
class TMergePage;
class TSplitPage;
class TfrmMain;
struct TMainControls;

class TStartUp : public QObject {
    Q_OBJECT

public:
    static constexpr int kStartupDelay = 100;  // ms from the first show to the start-up timer

    TStartUp(TfrmMain* window, const TMainControls& ui, TJobControl& job, TSplitPage& split, TMergePage& merge);

    // The file named on the command line; the first show opens it.
    void SetCommandLinePath(const QString& path) { FCommandLinePath = path; }
    // The folder the updater is looked for in (the program's folder, with a trailing separator).
    void SetProgramFolder(const QString& folder) { FProgramFolder = folder; }
    const QString& ProgramFolder() const { return FProgramFolder; }
    // The updater's file name in the program folder.
    static QString UpdaterName();

    // Opens the command line's file and starts the start-up timer.
    void FirstShow();
    // A piece lists its set on the merge page; any other file becomes the split page's source.
    void OpenFile(const QString& path);
    // A later start of the program: come forward, and open its file; while a box or a dialog is
    // open or a job runs, the file waits and is opened once the window is free.
    void Activate(const QString& file);
    // The file a later start handed over that waits for the window to be free.
    const QString& PendingFile() const { return FPendingFile; }
    // The start-up timer's work (attach the merge list's bars, start the updater).
    void Timer1Timer();
    const QTimer& StartupTimer() const { return FTimer1; }

signals:
    void UpdaterStarted(const QString& program);

protected:
    // Drags over the two pages and drops on them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool PageDrop(bool splitPage, QDropEvent* event);
    void OpenPendingWhenFree();
    void AttachMergeListBars();
    void StartUpdater();

    TfrmMain* FWindow;
    const TMainControls& FUi;
    TJobControl& FJob;
    TSplitPage& FSplitPage;
    TMergePage& FMergePage;
    QString FCommandLinePath;
    QString FProgramFolder;
    QString FPendingFile;
    QPointer<QWidget> FWatchedModal;  // the box or dialog whose closing frees the window
    QTimer FTimer1;
};
