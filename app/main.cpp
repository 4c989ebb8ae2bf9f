// quorzel-gui [FILE]: the window. One instance runs per user session; a later start hands its FILE
// to the running window and ends.
#include "Main.h"
#include "StartUp.h"
#include "Tahoma.h"
#include "UnitRunonce.h"
#include "Version.h"
#include "frmRes.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorzel File Splitter"));
    QApplication::setApplicationVersion(QStringLiteral(QUORZEL_VERSION_TEXT));
    QGuiApplication::setDesktopFileName(QStringLiteral("quorzel-gui"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Splits a file into numbered pieces and joins pieces back into the original.\n"
                       "FILE: a piece (name.QuorzelSp0, ...) lists its set on the merge page; any other file becomes "
                       "the split page's source."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The file to open (optional)."),
                                 QStringLiteral("[FILE]"));
    parser.process(app);  // --help and --version print and end; an unknown option ends with status 1
    const QStringList positional = parser.positionalArguments();
    const QString file = positional.isEmpty() ? QString() : positional.first();

    TRunOnce runOnce;
    if (runOnce.RunOnceCheck(file)) return 0;

    RegisterTahoma();
    InstallHintDelay();
    TfrmMain frmMain;
    TfrmResource frmRes;
    frmMain.AttachResources(&frmRes);
    frmMain.StartSupportLibrary();
    frmMain.Skins().RestoreSkin(SkinIndex());
    frmMain.RegisterForms(&frmRes);
    frmMain.StartUp().SetCommandLinePath(file);
    QObject::connect(&runOnce, &TRunOnce::Activated, &frmMain, &TfrmMain::Activate);

    frmMain.show();
    return QApplication::exec();
}
