// System and volume information: real values, and the file-system name the engine's checks see.
#include "Oxmire.h"

#include "SizeHelpers.h"
#include "platform/Platform.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(OxmireSystemInfo, TheOperatingSystemAndSessionAreNamed) {
    TOxmireOSInfo os;
    ASSERT_TRUE(g_OxmireDLL_GetOSInfo(os));
    EXPECT_FALSE(os.osName.isEmpty());
    EXPECT_FALSE(os.kernelName.isEmpty());
    EXPECT_FALSE(os.architecture.isEmpty());
    EXPECT_FALSE(os.machineName.isEmpty());
    EXPECT_FALSE(os.userName.isEmpty());
    EXPECT_GE(os.processorCount, 1);
    EXPECT_EQ(os.wordBits, int(sizeof(void*) * 8));
}

TEST(OxmireSystemInfo, AVolumeIsDescribedAsThePlatformSeesIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("not-yet/out.bin"));
    TOxmireDiskInfo info;
    ASSERT_TRUE(g_OxmireDLL_GetDiskInfo(path, info));
    const std::string drive = quorzel::platform::DriveOf(path.toStdString());
    EXPECT_EQ(info.drive.toStdString(), drive);
    EXPECT_EQ(info.fileSystem.toStdString(), quorzel::platform::VolumeFileSystemName(drive).value_or("?"));
    EXPECT_GT(info.totalBytes, 0);
    EXPECT_GE(info.freeBytes, 0);
    EXPECT_LE(info.freeBytes, info.totalBytes);
    // The volume is among those the page lists.
    bool listed = false;
    for (const TOxmireDiskInfo& v : OxmireVolumes()) listed = listed || v.drive == info.drive;
    EXPECT_TRUE(listed);

    TOxmireDiskInfo none;
    EXPECT_FALSE(g_OxmireDLL_GetDiskInfo(QString(), none));
}

// The volume answers go through the engine's file-system kind, so a volume the split and merge checks
// take for FAT or FAT32 is described as such, with the largest file those checks hold pieces to.
TEST(OxmireSystemInfo, TheEnginesFileSystemKindNamesTheVolume) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string drive = quorzel::platform::DriveOf(dir.path().toStdString());
    struct Case {
        const char* name;
        int64_t largest;
    } cases[] = {{"FAT", 2'147'483'647}, {"FAT32", 4'294'967'295}, {"NTFS", -1}};
    for (const Case& c : cases) {
        OxmireSetFileSystemNameSource([&](const std::string& asked) -> std::optional<std::string> {
            if (asked == drive) return c.name;
            return quorzel::platform::VolumeFileSystemName(asked);
        });
        TOxmireDiskInfo info;
        ASSERT_TRUE(g_OxmireDLL_GetDiskInfo(dir.path(), info));
        EXPECT_EQ(info.fileSystem.toStdString(), c.name);
        EXPECT_EQ(info.largestFile, c.largest) << c.name;
    }
    OxmireSetFileSystemNameSource({});
}

// The free bytes shown are the ones the split and merge checks hold the data against, so the page
// never shows room that a job is then refused for.
TEST(OxmireSystemInfo, TheFreeBytesAreTheOnesTheChecksCount) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string drive = quorzel::platform::DriveOf(dir.path().toStdString());
    for (const int64_t free : {int64_t{0}, int64_t{123'456'789}}) {
        // The same source in the library's engine and in this program's, as the checks use it.
        const quorzel::FreeByteSource source = [&](const std::string& asked) -> std::optional<int64_t> {
            if (asked == drive) return free;
            return quorzel::platform::VolumeFreeBytes(asked);
        };
        OxmireSetFreeByteSource(source);
        quorzel::SetFreeByteSource(source);
        TOxmireDiskInfo info;
        ASSERT_TRUE(g_OxmireDLL_GetDiskInfo(dir.path(), info));
        EXPECT_EQ(info.freeBytes, free);
        EXPECT_EQ(info.freeBytes, quorzel::FreeBytesOf(drive).value_or(-1));
    }
    OxmireSetFreeByteSource({});
    quorzel::SetFreeByteSource({});
}

#ifndef _WIN32
// FAT and FAT32 images mounted through a loop device; skipped where the machine does not allow it.
TEST(OxmireSystemInfo, FatVolumesAreNamedWithTheirLargestFile) {
    if (QStandardPaths::findExecutable(QStringLiteral("mkfs.vfat")).isEmpty() &&
        !QFile::exists(QStringLiteral("/usr/sbin/mkfs.vfat")) && !QFile::exists(QStringLiteral("/sbin/mkfs.vfat")))
        GTEST_SKIP() << "mkfs.vfat is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* bits;
        int megabytes;
        const char* name;
        int64_t largest;
    } cases[] = {{"16", 32, "FAT", 2'147'483'647}, {"32", 64, "FAT32", 4'294'967'295}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString image = dir.filePath(QStringLiteral("fat%1.img").arg(QLatin1String(c.bits)));
        const QString mount = dir.filePath(QStringLiteral("mnt%1").arg(QLatin1String(c.bits)));
        ASSERT_TRUE(QDir().mkpath(mount));
        const QString make =
            QStringLiteral("truncate -s %1M '%2' && PATH=$PATH:/sbin:/usr/sbin mkfs.vfat -F %3 '%2' >/dev/null")
                .arg(c.megabytes)
                .arg(image, QLatin1String(c.bits));
        ASSERT_EQ(QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), make}), 0);
        if (QProcess::execute(
                QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("mount -o loop '%1' '%2' 2>/dev/null").arg(image, mount)}) != 0)
            GTEST_SKIP() << "loop mounts are not allowed here";
        TOxmireDiskInfo info;
        const bool ok = g_OxmireDLL_GetDiskInfo(mount + QStringLiteral("/sub/piece.bin"), info);
        bool listed = false;
        for (const TOxmireDiskInfo& v : OxmireVolumes())
            listed = listed || (v.drive == info.drive && v.fileSystem == info.fileSystem);
        QProcess::execute(QStringLiteral("umount"), {mount});
        ASSERT_TRUE(ok);
        EXPECT_EQ(info.fileSystem.toStdString(), c.name);
        EXPECT_EQ(info.largestFile, c.largest);
        EXPECT_EQ(info.drive, QDir(mount).canonicalPath());
        EXPECT_TRUE(listed);
    }
}
#endif
