// One instance per user session, with real processes of the program: each test gives its
// instances a temporary folder of their own for the channel, so they meet only each other.
#include "UnitRunonce.h"

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#ifdef Q_OS_WIN
#include "WindowsApi.h"

#include <aclapi.h>

#include <string>
#include <vector>
#endif

namespace {

class RunOnceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        FOldTemp = qgetenv("TMPDIR");
        FOldRuntime = qgetenv("XDG_RUNTIME_DIR");
        // The instances made in this process, and the channel path it probes, as the children see them.
        qputenv("TMPDIR", dir.path().toLocal8Bit());
        qunsetenv("XDG_RUNTIME_DIR");
    }
    void TearDown() override {
        for (auto& p : processes) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        qputenv("TMPDIR", FOldTemp);
        if (!FOldRuntime.isEmpty()) qputenv("XDG_RUNTIME_DIR", FOldRuntime);
    }

    QProcess* Start(const QStringList& arguments = {}, const QString& folder = QString(),
                    const QProcessEnvironment& extra = QProcessEnvironment()) {
        auto process = std::make_unique<QProcess>();
        process->setWorkingDirectory(folder);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TMPDIR"), dir.path());
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.insert(extra);
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(QUORZEL_GUI_PROGRAM), arguments);
        EXPECT_TRUE(process->waitForStarted(5000));
        processes.push_back(std::move(process));
        return processes.back().get();
    }

    // True once an instance listens on the channel.
    bool Listening() const {
        QLocalSocket probe;
        probe.connectToServer(TRunOnce::DefaultName());
        return probe.waitForConnected(200);
    }
    bool WaitListening() {
        return QTest::qWaitFor([this] { return Listening(); }, 20000);
    }

    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> processes;

private:
    QByteArray FOldTemp;
    QByteArray FOldRuntime;
};

TEST_F(RunOnceTest, ASecondStartEndsAndTheFirstStays) {
    QProcess* first = Start();
    ASSERT_TRUE(WaitListening());
    QProcess* second = Start();
    // The limit only keeps a fault from hanging the test.
    ASSERT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_TRUE(Listening());
}

TEST_F(RunOnceTest, AKilledFirstInstanceDoesNotBlockTheNext) {
    QProcess* first = Start();
    ASSERT_TRUE(WaitListening());
    first->kill();  // no chance to tidy up: its socket file and lock file stay behind
    ASSERT_TRUE(first->waitForFinished(5000));
#ifndef Q_OS_WIN  // there the name is a pipe's, not a file left behind
    EXPECT_TRUE(QFile::exists(TRunOnce::DefaultName()));
    EXPECT_TRUE(TRunOnce::DefaultName().startsWith(dir.path()));
#endif
    QProcess* next = Start();
    ASSERT_TRUE(WaitListening());
    EXPECT_EQ(next->state(), QProcess::Running);
    // And it is the instance later starts hand over to.
    QProcess* third = Start();
    ASSERT_TRUE(third->waitForFinished(5000));
    EXPECT_EQ(third->exitCode(), 0);
    EXPECT_EQ(next->state(), QProcess::Running);
}

TEST_F(RunOnceTest, TwoStartedTogetherLeaveExactlyOne) {
    QProcess* a = Start();
    QProcess* b = Start();
    // One of them hands over and ends with 0; the other stays.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return a->state() == QProcess::NotRunning || b->state() == QProcess::NotRunning; }, 20000));
    QProcess* ended = a->state() == QProcess::NotRunning ? a : b;
    QProcess* running = ended == a ? b : a;
    EXPECT_EQ(ended->exitCode(), 0);
    // The one left is the instance a later start hands over to.
    QProcess* third = Start();
    ASSERT_TRUE(third->waitForFinished(30000));
    EXPECT_EQ(third->exitCode(), 0);
    EXPECT_EQ(running->state(), QProcess::Running);
    EXPECT_TRUE(Listening());
}

TEST_F(RunOnceTest, TheProgramHandsItsFileOverAsAnAbsolutePath) {
    TRunOnce first;
    ASSERT_FALSE(first.RunOnceCheck(QString()));
    ASSERT_TRUE(first.IsFirst());
    QSignalSpy activated(&first, &TRunOnce::Activated);
    // Started in another folder than the first instance's: the path is resolved where it was given.
    QDir().mkpath(dir.filePath(QStringLiteral("elsewhere")));
    QProcess* second = Start({QStringLiteral("piece.QuorzelSp2")}, dir.filePath(QStringLiteral("elsewhere")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count() == 1; }, 10000));
    EXPECT_EQ(activated[0][0].toString(), dir.filePath(QStringLiteral("elsewhere/piece.QuorzelSp2")));
    ASSERT_TRUE(second->waitForFinished(5000));
    EXPECT_EQ(second->exitCode(), 0);
    // A start without a file only asks to come forward.
    Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count() == 2; }, 10000));
    EXPECT_TRUE(activated[1][0].toString().isEmpty());
}

TEST_F(RunOnceTest, APeerWithoutTheProgramsGreetingIsDropped) {
    TRunOnce first;
    ASSERT_FALSE(first.RunOnceCheck(QString()));
    QSignalSpy activated(&first, &TRunOnce::Activated);
    QLocalSocket stranger;
    stranger.connectToServer(first.Name());
    ASSERT_TRUE(stranger.waitForConnected(1000));
    stranger.write(QByteArray(64, 'x'));
    stranger.flush();
    EXPECT_TRUE(QTest::qWaitFor([&] { return stranger.state() == QLocalSocket::UnconnectedState; }, 2000));
    EXPECT_EQ(activated.count(), 0);
}

#ifdef Q_OS_WIN
// Named pipes are seen by every user of the machine: the channel is this account's by its
// identifier, whatever the environment says, and no other account may open it.
TEST_F(RunOnceTest, AStartNamingAnotherUserInItsEnvironmentStillHandsOver) {
    TRunOnce first;
    ASSERT_FALSE(first.RunOnceCheck(QString()));
    QSignalSpy activated(&first, &TRunOnce::Activated);
    QProcessEnvironment other;
    other.insert(QStringLiteral("USERNAME"), QStringLiteral("someone-else"));
    other.insert(QStringLiteral("USERDOMAIN"), QStringLiteral("ELSEWHERE"));
    QProcess* second = Start({}, QString(), other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count() == 1; }, 10000));
    ASSERT_TRUE(second->waitForFinished(5000));
    EXPECT_EQ(second->exitCode(), 0);
}

TEST_F(RunOnceTest, OnlyThisAccountMayOpenTheChannel) {
    // Wine keeps no access list on a pipe's ends, whatever the pipe was created with.
    if (::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr)
        GTEST_SKIP() << "Wine shows no access list of a pipe";
    TRunOnce first;
    ASSERT_FALSE(first.RunOnceCheck(QString()));
    ASSERT_TRUE(first.IsFirst());

    HANDLE token = nullptr;
    ASSERT_TRUE(::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token));
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> user(size);
    ASSERT_TRUE(::GetTokenInformation(token, TokenUser, user.data(), size, &size));
    ::CloseHandle(token);
    const PSID self = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;

    const std::wstring pipe = QStringLiteral("\\\\.\\pipe\\%1").arg(first.Name()).toStdWString();
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(::GetNamedSecurityInfoW(pipe.c_str(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                      &dacl, nullptr, &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    // No access list at all would let everyone in.
    ASSERT_NE(dacl, nullptr);
    int allowed = 0;
    for (WORD i = 0; i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        ASSERT_TRUE(::GetAce(dacl, i, &ace));
        if (static_cast<ACE_HEADER*>(ace)->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
        ++allowed;
        EXPECT_TRUE(::EqualSid(&static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart, self))
            << "an entry for another account";
    }
    EXPECT_GT(allowed, 0);
    ::LocalFree(descriptor);
}
#endif

}  // namespace
