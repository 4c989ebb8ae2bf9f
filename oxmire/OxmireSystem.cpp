// Operating-system and volume information. The file-system name comes from the engine's platform
// layer, the same answer the split and merge checks get, so the page and the checks never disagree.
#include "Oxmire.h"

#include "SizeHelpers.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

QString UserName() {
#ifndef _WIN32
  if (const passwd *pw = ::getpwuid(::getuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
  return qEnvironmentVariable("USER");
#else
  return qEnvironmentVariable("USERNAME");
#endif
}

// The volume's own name for drive: "D:" stays as it is; elsewhere the mount point that holds it.
QString VolumeRoot(const QString &drive) {
  if (drive.isEmpty()) return {};
  return QString::fromStdString(quorzel::platform::DriveOf(drive.toStdString()));
}

int32_t KindOf(const QString &fileSystem) {
  if (fileSystem == QLatin1String("FAT")) return quorzel::fsFAT;
  if (fileSystem == QLatin1String("FAT32")) return quorzel::fsFAT32;
  if (fileSystem == QLatin1String("NTFS")) return quorzel::fsNTFS;
  return quorzel::fsOther;
}

} // namespace

bool g_OxmireDLL_GetOSInfo(TOxmireOSInfo &info) {
  info = {};
  info.osName = QSysInfo::prettyProductName();
  info.osVersion = QSysInfo::productVersion();
  info.kernelName = QSysInfo::kernelType();
  info.kernelVersion = QSysInfo::kernelVersion();
  info.architecture = QSysInfo::currentCpuArchitecture();
  info.buildAbi = QSysInfo::buildAbi();
  info.machineName = QSysInfo::machineHostName();
  info.userName = UserName();
  info.homeFolder = QDir::toNativeSeparators(QDir::homePath());
  info.tempFolder = QDir::toNativeSeparators(QDir::tempPath());
  if (QCoreApplication::instance())
    info.programFolder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
  info.locale = QLocale::system().name();
  info.qtVersion = QString::fromLatin1(qVersion());
  info.processorCount = QThread::idealThreadCount();
  info.wordBits = QSysInfo::WordSize;
  if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
    info.screenCount = int32_t(QGuiApplication::screens().size());
  return !info.osName.isEmpty();
}

bool g_OxmireDLL_GetDiskInfo(const QString &drive, TOxmireDiskInfo &info) {
  info = {};
  const QString root = VolumeRoot(drive);
  if (root.isEmpty()) return false;
  const auto fileSystem = quorzel::platform::VolumeFileSystemName(root.toStdString());
  QStorageInfo storage(root);
  if (!fileSystem || !storage.isValid()) return false;
  info.drive = root;
  info.fileSystem = QString::fromStdString(*fileSystem);
  info.label = storage.name();
  info.device = QString::fromLocal8Bit(storage.device());
  info.totalBytes = storage.bytesTotal();
  info.freeBytes = storage.bytesAvailable();
  info.largestFile = quorzel::LargestFileOn(KindOf(info.fileSystem)).value_or(-1);
  info.readOnly = storage.isReadOnly();
  return true;
}

QList<TOxmireDiskInfo> OxmireVolumes() {
  QList<TOxmireDiskInfo> volumes;
  for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
    if (!storage.isValid() || !storage.isReady() || storage.bytesTotal() <= 0) continue;
    TOxmireDiskInfo info;
    if (g_OxmireDLL_GetDiskInfo(storage.rootPath(), info)) volumes << info;
  }
  return volumes;
}
