// Operating-system and volume information. The file-system name and the free bytes come from the
// engine, the same answers the split and merge checks get, so the page and the checks never disagree.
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

#include <utility>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

QString UserName() {
#ifndef _WIN32
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    // A user without an entry in the user database (containers): the login name, else the number.
    const QString login = qEnvironmentVariable("LOGNAME", qEnvironmentVariable("USER"));
    return login.isEmpty() ? QStringLiteral("uid %1").arg(::getuid()) : login;
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

// The volume's own name for drive: "D:" stays as it is; elsewhere the mount point that holds it.
QString VolumeRoot(const QString& drive) {
    if (drive.isEmpty()) return {};
    return QString::fromStdString(quorzel::platform::DriveOf(drive.toStdString()));
}

// The name of the file system the split and merge checks see: the engine's kind for the FAT family
// and NTFS, the system's own name for everything else.
QString FileSystemName(const std::string& root, int32_t kind) {
    switch (kind) {
    case quorzel::fsFAT:
        return QStringLiteral("FAT");
    case quorzel::fsFAT32:
        return QStringLiteral("FAT32");
    case quorzel::fsNTFS:
        return QStringLiteral("NTFS");
    default:
        return QString::fromStdString(quorzel::platform::VolumeFileSystemName(root).value_or(std::string()));
    }
}

}  // namespace

bool g_OxmireDLL_GetOSInfo(TOxmireOSInfo& info) {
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
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        info.screenCount = int32_t(QGuiApplication::screens().size());
    return !info.osName.isEmpty();
}

bool g_OxmireDLL_GetDiskInfo(const QString& drive, TOxmireDiskInfo& info) {
    info = {};
    const QString root = VolumeRoot(drive);
    if (root.isEmpty()) return false;
    QStorageInfo storage(root);
    if (!storage.isValid()) return false;
    const int32_t kind = quorzel::FileSystemKind(root.toStdString());
    info.drive = root;
    info.fileSystem = FileSystemName(root.toStdString(), kind);
    info.label = storage.name();
    info.device = QString::fromLocal8Bit(storage.device());
    info.totalBytes = storage.bytesTotal();
    // The figure the split and merge checks hold against the data, so that the page never shows
    // room they refuse.
    info.freeBytes = quorzel::FreeBytesOf(root.toStdString()).value_or(-1);
    info.largestFile = quorzel::LargestFileOn(kind).value_or(-1);
    info.readOnly = storage.isReadOnly();
    return true;
}

void OxmireSetFileSystemNameSource(std::function<std::optional<std::string>(const std::string& drive)> source) {
    quorzel::SetFileSystemNameSource(std::move(source));
}

void OxmireSetFreeByteSource(std::function<std::optional<int64_t>(const std::string& drive)> source) {
    quorzel::SetFreeByteSource(std::move(source));
}

QList<TOxmireDiskInfo> OxmireVolumes() {
    QList<TOxmireDiskInfo> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (!storage.isValid() || !storage.isReady() || storage.bytesTotal() <= 0) continue;
        // Read-only images mounted through loop devices are installed software, not places for pieces.
        if (storage.isReadOnly() && storage.device().startsWith("/dev/loop")) continue;
        TOxmireDiskInfo info;
        if (g_OxmireDLL_GetDiskInfo(storage.rootPath(), info)) volumes << info;
    }
    return volumes;
}
