// quorzel-gui [FILE]: the window. One instance runs per user session; a later start hands its FILE
// to the running window and ends.
#include "Main.h"
#include "Tahoma.h"
#include "UnitRunonce.h"
#include "frmRes.h"

#include <QApplication>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorzel File Splitter"));
  QGuiApplication::setDesktopFileName(QStringLiteral("quorzel-gui"));
  const QStringList arguments = QApplication::arguments();
  const QString file = arguments.size() > 1 ? arguments.at(1) : QString();

  TRunOnce runOnce;
  if (runOnce.RunOnceCheck(file)) return 0;

  RegisterTahoma();
  InstallHintDelay();
  TfrmMain frmMain;
  TfrmResource frmRes;
  frmMain.AttachResources(&frmRes);
  frmMain.StartSupportLibrary();
  frmMain.RestoreSkin(SkinIndex());
  frmMain.RegisterForms(&frmRes);
  frmMain.SetCommandLinePath(file);
  QObject::connect(&runOnce, &TRunOnce::Activated, &frmMain, &TfrmMain::Activate);

  frmMain.show();
  return QApplication::exec();
}
