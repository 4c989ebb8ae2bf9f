// The remembered skin: kept across a restart of the library, blue whenever the stored value cannot
// be trusted.
#include "Oxmire.h"

#include "SkinTypes.h"
#include "Version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class OxmireSkinSetting : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("settings.ini"));
        OxmireSetSettingsFile(file);
    }
    void TearDown() override { OxmireSetSettingsFile({}); }

    // Starts the library as the program does and returns the skin index it reports.
    int Start() {
        int32_t result = -1;
        quint8 skin = 1;
        g_OxmireDLL_InitDLL(QStringLiteral("QuorZel File Splitter"), QStringLiteral(QUORZEL_VERSION_TEXT), nullptr, {},
                            4, &result, &skin, nullptr);
        EXPECT_EQ(result, 0);
        return skin;
    }
    void WriteFile(const QByteArray& content) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    QTemporaryDir dir;
    QString file;
};

}  // namespace

TEST_F(OxmireSkinSetting, TheChosenSkinSurvivesARestart) {
    EXPECT_EQ(Start(), 1);  // nothing stored yet
    struct Case {
        int color;
        int index;
    } cases[] = {{4, 5}, {1, 2}, {2, 3}, {3, 4}, {0, 1}};
    for (const Case& c : cases) {
        g_OxmireDLL_SetSkin(c.color);
        EXPECT_EQ(OxmireSkinIndex(), c.index);
        // What a new process would read from the same file.
        EXPECT_EQ(QSettings(file, QSettings::IniFormat).value(QStringLiteral("Skin/Index")).toInt(), c.index);
        EXPECT_EQ(Start(), c.index) << c.color;
    }
}

TEST_F(OxmireSkinSetting, OnlyTheLowByteCountsAndOtherColoursAreIgnored) {
    g_OxmireDLL_SetSkin(0x0302);  // black in the low byte
    EXPECT_EQ(Start(), 3);
    g_OxmireDLL_SetSkin(5);
    g_OxmireDLL_SetSkin(0xFF);
    g_OxmireDLL_SetSkin(-1);
    EXPECT_EQ(OxmireSkinIndex(), 3);
    EXPECT_EQ(Start(), 3);
}

TEST_F(OxmireSkinSetting, AStoredValueThatCannotBeTrustedGivesBlue) {
    const QByteArray cases[] = {
        "[Skin]\nIndex=0\n",
        "[Skin]\nIndex=6\n",
        "[Skin]\nIndex=-3\n",
        "[Skin]\nIndex=red\n",
        "[Skin]\nIndex=\n",
        "[Skin]\nIndex=2.5\n",
        QByteArray("\x00\xff\x13[[=", 7),
        "",
    };
    for (const QByteArray& content : cases) {
        WriteFile(content);
        EXPECT_EQ(Start(), 1) << content.toStdString();
    }
    // A file that is there but cannot be read.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));
    EXPECT_EQ(Start(), 1);
}

TEST(OxmireSkinSettingPlace, TestsInTestModeNeverTouchTheUsersSetting) {
    OxmireSetSettingsFile({});
    QStandardPaths::setTestModeEnabled(true);
    const QString testFile = OxmireSettingsFile();
    QStandardPaths::setTestModeEnabled(false);
    const QString userFile = OxmireSettingsFile();
    EXPECT_NE(testFile, userFile);
    EXPECT_TRUE(testFile.startsWith(QStandardPaths::writableLocation(QStandardPaths::HomeLocation)));
    // ~/.qttest on Linux, AppData/Local/qttest on Windows.
    EXPECT_TRUE(testFile.contains(QStringLiteral("qttest"))) << testFile.toStdString();
}

// Run only as the child of the next test: changes the skin as fast as it can until it is killed.
TEST(OxmireSkinWriter, ChangesTheSkinUntilKilled) {
    const QString file = qEnvironmentVariable("OXMIRE_TEST_SKIN_WRITER");
    if (file.isEmpty()) GTEST_SKIP() << "only run by KillingTheProgramWhileItWritesLosesNothing";
    OxmireSetSettingsFile(file);
    for (int i = 0;; i = (i + 1) % 3) g_OxmireDLL_SetSkin(1 + i);  // green, black, yellow
}

TEST_F(OxmireSkinSetting, KillingTheProgramWhileItWritesLosesNothing) {
    auto stored = [this](bool* ok) {
        return QSettings(file, QSettings::IniFormat).value(QStringLiteral("Skin/Index")).toInt(ok);
    };
    for (int round = 0; round < 5; ++round) {
        g_OxmireDLL_SetSkin(fRed);
        QProcess writer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("OXMIRE_TEST_SKIN_WRITER"), file);
        writer.setProcessEnvironment(env);
        writer.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=OxmireSkinWriter.ChangesTheSkinUntilKilled")});
        ASSERT_TRUE(writer.waitForStarted());
        // Kill it once it is busy writing, at a different moment each round.
        bool ok = false;
        for (int wait = 0; wait < 500 && stored(&ok) == 5; ++wait) QThread::msleep(10);
        QThread::msleep(3 * round);
        writer.kill();
        writer.waitForFinished();
        // Whatever the moment, the file holds one whole value the writer stored.
        const int value = stored(&ok);
        EXPECT_TRUE(ok && value >= 2 && value <= 4) << "round " << round << ": " << value;
    }
}
