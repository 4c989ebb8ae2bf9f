// Splits SOURCE into 100 MB pieces in OUTDIR from the window, as a person would (the page's
// handlers, answered through the box and dialog hooks), merges them back into OUTDIR/joined.bin
// from the merge page, and prints each job's time and how often the overall bar moved per tick.
// Usage: window_bench SOURCE OUTDIR
#include "FileDialogs.h"
#include "JobControl.h"
#include "Main.h"
#include "MainLayout.h"
#include "MergePage.h"
#include "Oxmire.h"
#include "SplitPage.h"
#include "Tahoma.h"
#include "XProcessBar.h"
#include "frmRes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

struct TRun {
    double seconds = 0;
    int ticks = 0, moved = 0;
};

// Runs a job started by start, counting the page timer's ticks and those that moved the bar.
TRun Run(TfrmMain& window, QTimer& timer, const char* bar, const std::function<void()>& start) {
    TRun run;
    auto* overall = window.Control<TXProcessBar>(QString::fromLatin1(bar));
    int last = -1;
    const auto tick = QObject::connect(&timer, &QTimer::timeout, [&] {
        ++run.ticks;
        if (overall->Position() != last) ++run.moved;
        last = overall->Position();
    });
    bool ended = false;
    const auto end = QObject::connect(&window.JobControl(), &TJobControl::JobEnded, [&] { ended = true; });
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
    QElapsedTimer clock;
    clock.start();
    start();
    while (!ended) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    run.seconds = double(clock.nsecsElapsed()) / 1e9;
    QObject::disconnect(tick);
    QObject::disconnect(end);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_bench SOURCE OUTDIR\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]), out = QString::fromLocal8Bit(argv[2]);
    RegisterTahoma();
    QTemporaryDir settings;
    OxmireSetSettingsFile(settings.filePath(QStringLiteral("settings.ini")));
    TfrmResource resources;
    TfrmMain window;
    window.AttachResources(&resources);
    window.StartSupportLibrary();
    window.show();

    TSplitPage& split = window.SplitPage();
    const TRun s = Run(window, window.Split_timer, "XProcessBar2", [&] {
        TDialogHook::PushPath(source);
        split.S_open_btnClick();
        TDialogHook::PushPath(out);
        split.s_save_btnClick();
        split.Size_R_btnClick();
        window.Control<QLineEdit>(QStringLiteral("Size_edt"))->setText(QStringLiteral("100"));
        split.Split_btnClick();
    });
    window.TabClick(2);
    TMergePage& merge = window.MergePage();
    const QString name = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    const TRun m = Run(window, window.Merge_timer, "XProcessBar4", [&] {
        TDialogHook::PushPath(out + QLatin1Char('/') + name + QStringLiteral(".QuorzelSp0"));
        merge.M_add_btnClick();
        TDialogHook::PushPath(out + QStringLiteral("/joined.bin"));
        merge.merge_save_btnClick();
        merge.Merge_btnClick();
    });
    std::printf("window split %.3f s, %d ticks, overall bar moved on %d\n", s.seconds, s.ticks, s.moved);
    std::printf("window merge %.3f s, %d ticks, overall bar moved on %d\n", m.seconds, m.ticks, m.moved);
    window.SessionEnding();
    return 0;
}
