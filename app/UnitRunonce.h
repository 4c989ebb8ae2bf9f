// One instance per user session. The first instance listens on a local socket named after the
// program's GUID and the user, in the user's private runtime folder (no other user can put a
// socket of that name in its way or listen in; on Windows a pipe that only this user may open); a
// later start connects, hands over its command-line file (if any) and ends, and the first instance
// comes forward. A lock file beside the socket decides which of two instances started at the same
// moment listens; a lock left by a crashed instance is stale as soon as its process is gone, and the
// crashed instance's socket file is removed before listening.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class TRunOnce : public QObject {
    Q_OBJECT

public:
    // The GUID that names the program's instance channel.
    static constexpr const char* kGuid = "{57D1C17D-7AAE-4AE1-8674-FDF6D0B8C254}";
    // Largest message a peer may send (a path and a few bytes of framing).
    static constexpr qint64 kMaxMessage = 64 * 1024;

    explicit TRunOnce(QObject* parent = nullptr);
    // name: the channel's name; the default is the GUID and the user.
    explicit TRunOnce(const QString& name, QObject* parent = nullptr);
    ~TRunOnce() override;

    // The channel of this user: a socket path in the user's runtime folder (on Windows a pipe name
    // with the account's identifier and the session).
    static QString DefaultName();

    // The run-once check: true when an earlier instance took over (it was handed file, which may be
    // empty, and came forward) and this one must end; false when this instance is the first (or the
    // channel cannot be used at all, in which case it runs on its own). waitMs bounds how long it
    // waits for an instance that is starting at the same moment.
    bool RunOnceCheck(const QString& file, int waitMs = 5000);

    // True while this instance listens for later starts.
    bool IsFirst() const { return FServer.isListening(); }
    const QString& Name() const { return FName; }
    // The socket's full path (or pipe name) while listening.
    QString ServerPath() const { return FServer.fullServerName(); }

signals:
    // A later start asked this instance to come forward; file is its command-line file (absolute)
    // or empty.
    void Activated(const QString& file);

private:
    QString LockPath() const;
    bool HandOver(const QString& file);
    bool Listen();
    void Accept();

    QString FName;
    QLocalServer FServer;
    std::unique_ptr<QLockFile> FLock;
};
