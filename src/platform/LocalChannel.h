#pragma once

// Talking to the user's own programs on this machine: a lock on a file that the system lets go of however
// its holder ends, and stream sockets named by a path. The listening end runs on the event loop and never
// waits for a peer; the calling end waits, up to a deadline, as a short-lived program with nothing else to do
// can afford to.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace Platform {

// The id of the user running the program, for names that other users' programs must not share.
uint userId();

// An exclusive lock on a file, held until the object goes or the program ends, even by a crash or a kill.
// Taking it neither syncs nor removes anything, so it costs no wait on a slow medium; the file stays when
// the lock goes.
class FileLock
{
public:
    enum class State
    {
        Acquired,
        HeldByOther, // a live program holds it
        Unavailable  // the file cannot be opened for writing (a read-only medium, no permission)
    };

    explicit FileLock(const QString& path);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    // Takes the lock without waiting; once taken, asking again says so at once.
    State tryLock();
    const QString& path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

// One accepted connection of a LocalServer, on the event loop. It ends when the peer goes, on an error or
// once closeAfterWriting() has sent everything; it then says closed() and deletes itself later.
class LocalConnection : public QObject
{
    Q_OBJECT

public:
    ~LocalConnection() override;

    // The bytes that arrived since the last call.
    QByteArray takeReceived();
    // Queues bytes for the peer; they leave as it takes them, without ever waiting for it.
    void write(const QByteArray& bytes);
    // Reads nothing more and ends once everything written has left (or the peer has gone).
    void closeAfterWriting();
    // Ends now, dropping whatever was not sent.
    void abort();

Q_SIGNALS:
    void received();
    void closed();

private:
    friend class LocalServer;
    LocalConnection(int fd, QObject* parent);
    void readAvailable();
    void sendPending();
    void finish();

    int m_fd;
    QSocketNotifier* m_readNotifier;
    QSocketNotifier* m_writeNotifier;
    QByteArray m_received;
    QByteArray m_pending;
    qsizetype m_sent = 0;
    bool m_closing = false;
    bool m_peerDone = false;
};

// A listening stream socket at a path, readable and writable by the user only.
class LocalServer : public QObject
{
    Q_OBJECT

public:
    explicit LocalServer(QObject* parent = nullptr);
    ~LocalServer() override;

    // Listens at path, after removing whatever was left there: the caller must own the name (hold the lock
    // that goes with it). False, with nothing left behind, when it cannot.
    bool listen(const QString& path);
    // Stops listening and removes the socket file, unless another socket has taken the name since.
    void close();

Q_SIGNALS:
    // The connection is a child of the server and deletes itself once it has ended.
    void newConnection(Platform::LocalConnection* connection);

private:
    void acceptPending();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    QByteArray m_path;
    quint64 m_device = 0;
    quint64 m_inode = 0;
};

// The calling end, which waits, up to a deadline, for every step. Writing to a peer that has gone fails
// rather than raising SIGPIPE, here as on the listening end.
class LocalClient
{
public:
    LocalClient() = default;
    LocalClient(const LocalClient&) = delete;
    LocalClient& operator=(const LocalClient&) = delete;
    ~LocalClient();

    // One attempt; false at once when nobody listens at path (yet), or when its queue is full.
    bool connectTo(const QString& path, QDeadlineTimer deadline);
    // Sends all of bytes; false when the peer went away or the deadline passed first.
    bool write(const QByteArray& bytes, QDeadlineTimer deadline);
    // Waits for bytes; empty when the peer has ended, on an error, or when the deadline passed first.
    QByteArray read(QDeadlineTimer deadline);
    void close();

private:
    int m_fd = -1;
};

} // namespace Platform
