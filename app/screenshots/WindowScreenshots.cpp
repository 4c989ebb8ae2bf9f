// Draws the window as a person sees it, off screen, for the README: the split page in the blue
// skin with a source chosen, and the merge page in the green skin with a set listed.
// Usage: window_screenshots OUTPUT_FOLDER (writes window-blue.png and window-green.png).
#include "Main.h"
#include "StartUp.h"
#include "Oxmire.h"
#include "Tahoma.h"
#include "frmRes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Files of these lengths without writing their bytes: the window only measures them.
bool MakeFile(const QString& path, qint64 length) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.resize(length);
}

bool Save(TfrmMain& window, const QString& path) {
    QApplication::processEvents();
    return window.grab().save(path);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    RegisterTahoma();
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/Videos-XXXXXX"));
    // Never the user's own remembered skin.
    OxmireSetSettingsFile(scratch.filePath(QStringLiteral("settings.ini")));
    const QString source = scratch.filePath(QStringLiteral("holiday video.mp4"));
    bool ok = MakeFile(source, 1'468'006'400);
    for (int i = 0; i < 3; ++i)
        ok = ok && MakeFile(source + QStringLiteral(".QuorzelSp%1").arg(i), i < 2 ? 524'288'000 : 419'430'400);

    TfrmMain window;
    TfrmResource resources;
    window.AttachResources(&resources);
    window.StartSupportLibrary();
    window.Skins().RestoreSkin(SkinIndex());
    window.StartUp().SetProgramFolder(scratch.path() + QLatin1Char('/'));
    window.StartUp().SetCommandLinePath(source);
    window.show();
    window.Skins().SkinButtonClick(fBlue);
    ok = ok && Save(window, out + QStringLiteral("/window-blue.png"));

    window.Skins().SkinButtonClick(fGreen);
    window.StartUp().OpenFile(source + QStringLiteral(".QuorzelSp0"));
    ok = ok && Save(window, out + QStringLiteral("/window-green.png"));

    window.SessionEnding();
    if (!ok) QTextStream(stderr) << "window_screenshots: could not write the screenshots into " << out << "\n";
    return ok ? 0 : 1;
}
