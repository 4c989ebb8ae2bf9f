#include "UnitRunonce.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#ifdef Q_OS_WIN
#include "WindowsApi.h"

#include <sddl.h>

#include <vector>
#else
#include <unistd.h>
#endif

namespace {

constexpr quint32 kMagic = 0x515A5231;  // "QZR1"
constexpr char kAck = 'K';
constexpr int kConnectMs = 1000;

#ifdef Q_OS_WIN
// The account this process runs as, as its security identifier ("S-1-5-21-..."): unique, the same
// in every session of the account, and not to be changed through the environment as USERNAME is.
QString UserSid() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return QString();
    QString sid;
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    if (size != 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        LPWSTR text = nullptr;
        if (::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
            sid = QString::fromWCharArray(text);
            ::LocalFree(text);
        }
    }
    ::CloseHandle(token);
    return sid;
}
#endif

}  // namespace

TRunOnce::TRunOnce(QObject* parent) : TRunOnce(DefaultName(), parent) {}

TRunOnce::TRunOnce(const QString& name, QObject* parent) : QObject(parent), FName(name) {
    // Only this user may connect: the socket file (or pipe) is not open to others.
    FServer.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&FServer, &QLocalServer::newConnection, this, &TRunOnce::Accept);
}

TRunOnce::~TRunOnce() {
    FServer.close();
    if (FLock) FLock->unlock();
}

QString TRunOnce::DefaultName() {
#ifdef Q_OS_WIN
    // Named pipes are machine-wide, across users and sessions: the account and the session (one
    // user may be logged on twice, locally and remotely) keep each instance's channel apart.
    DWORD session = 0;
    if (!::ProcessIdToSessionId(::GetCurrentProcessId(), &session)) session = 0;
    return QStringLiteral("Quorzel-%1-%2-%3").arg(QLatin1String(kGuid), UserSid(), QString::number(session));
#else
    // The runtime folder belongs to the user alone (mode 0700); the shared temporary folder serves
    // only where there is none.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return QDir(folder).filePath(
        QStringLiteral("Quorzel-%1-%2").arg(QLatin1String(kGuid), QString::number(::getuid())));
#endif
}

QString TRunOnce::LockPath() const {
    // Beside the socket; pipes have no folder, and the user's own temporary folder takes the lock.
    return QDir::isAbsolutePath(FName) ? FName + QStringLiteral(".lock")
                                       : QDir(QDir::tempPath()).filePath(FName + QStringLiteral(".lock"));
}

bool TRunOnce::RunOnceCheck(const QString& file, int waitMs) {
    const QString absolute = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
    FLock = std::make_unique<QLockFile>(LockPath());
    // The lock is held for the instance's whole life, however long; only a dead holder makes it stale.
    FLock->setStaleLockTime(0);
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (HandOver(absolute)) return true;
        if (FLock->tryLock(0)) {
            Listen();  // a channel that cannot listen leaves this instance running on its own
            return false;
        }
        if (FLock->error() != QLockFile::LockFailedError) return false;  // no lock possible: run alone
        // Another instance holds the lock but does not answer yet: it is starting up.
        if (deadline.hasExpired()) return false;
        QThread::msleep(50);
    }
}

bool TRunOnce::HandOver(const QString& file) {
    QLocalSocket socket;
    socket.connectToServer(FName);
    if (!socket.waitForConnected(kConnectMs)) return false;
    QByteArray message;
    {
        QDataStream out(&message, QIODevice::WriteOnly);
        out << kMagic << file;
    }
    socket.write(message);
    if (!socket.waitForBytesWritten(kConnectMs)) return false;
    // The answer says the first instance read the whole message; a server that dies before it
    // answers is no instance to hand over to.
    if (!socket.waitForReadyRead(2 * kConnectMs)) return false;
    char answer = 0;
    return socket.getChar(&answer) && answer == kAck;
}

bool TRunOnce::Listen() {
    // A socket file left by a crashed instance refuses connections; this instance holds the lock, so
    // nobody else listens on it.
    QLocalServer::removeServer(FName);
    return FServer.listen(FName);
}

void TRunOnce::Accept() {
    while (QLocalSocket* socket = FServer.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() > kMaxMessage) {
                socket->abort();
                return;
            }
            QDataStream in(socket);
            in.startTransaction();
            quint32 magic = 0;
            in >> magic;
            // A peer that is not a start of this program is dropped before anything else is read.
            if (in.status() == QDataStream::Ok && magic != kMagic) {
                socket->abort();
                return;
            }
            QString file;
            in >> file;
            if (!in.commitTransaction()) return;  // wait for the rest
            socket->putChar(kAck);
            socket->flush();
            socket->disconnectFromServer();
            emit Activated(file);
        });
    }
}
