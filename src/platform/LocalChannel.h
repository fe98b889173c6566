#pragma once

// Talking to the user's own programs on this machine: a lock on a file that the system lets go of however
// its holder ends, and a channel that only the user's own programs can reach. The listening end runs on the
// event loop and never waits for a peer; the calling end waits, up to a deadline, as a short-lived program
// with nothing else to do can afford to.
//
// The channel belongs to its user twice over: its address lies where no other user can enter, and both
// ends look at who is on the other side before they send or read anything.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <memory>

namespace Platform {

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
    class Private;
    QString m_path;
    std::unique_ptr<Private> d;
};

/// The address of the channel that belongs to a state folder, the same for every program of the user on
/// that folder and for nobody else's. On Linux a socket path in a folder that only the user can enter:
/// $XDG_RUNTIME_DIR when it is such a folder, else a folder of our own under the temporary folder ($TMPDIR,
/// else /tmp), created with mode 0700 and checked for owner, kind and mode every time. On Windows a pipe
/// name. Empty, with a sentence in the user's language naming the obstacle in error, when no such place can
/// be had (a folder of another user or one others may enter stands where ours must be).
QString channelAddress(const QString& stateDir, QString* error = nullptr);

/// What a LocalServer lets its peers cost. Real requests come nowhere near these; a peer that does is
/// dropped, so that neither idle nor flooding peers can use up the program's descriptors or memory or keep
/// a real request waiting.
struct ChannelLimits
{
    // Connections open at once. A new peer beyond this takes the place of the one that has been open
    // longest, preferring one that is still sending its request.
    int maxConnections = 128;
    // All that one connection may send.
    qint64 maxRequestBytes = 16 * 1024 * 1024 + 4;
    // All that the connections still sending may hold together. Each may always hold a first share of
    // smallShareBytes (so that a small request is read whatever the others hold); beyond that, a
    // connection is read only while the total stays within this, and otherwise waits (and may time out).
    qint64 maxBufferedBytes = 64 * 1024 * 1024;
    qint64 smallShareBytes = 64 * 1024;
    // From the peer's arrival until the receiver calls closeAfterWriting() (or abort()): the time the
    // request has to arrive whole. The time spent in the receiver's received() handler does not count.
    int receiveTimeoutMs = 5000;
    // How long the peer may go without taking any of what the receiver wrote for it.
    int sendTimeoutMs = 10000;
};

// One accepted connection of a LocalServer, on the event loop, always with a peer of the same user. It
// ends when the peer goes, on an error, when a limit is passed, or once closeAfterWriting() has sent
// everything; it then says closed() and deletes itself later.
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
    // Bytes arrived. Nothing more of this connection is read while the handler runs, nor does its time run.
    void received();
    void closed();

private:
    friend class LocalServer;
    class Private;
    LocalConnection(std::unique_ptr<Private> d, QObject* parent);
    std::unique_ptr<Private> d;
};

// The listening end of a channel, reachable by the user only. Peers of another user are dropped on arrival,
// before anything of theirs is read.
class LocalServer : public QObject
{
    Q_OBJECT

public:
    explicit LocalServer(const ChannelLimits& limits = {}, QObject* parent = nullptr);
    ~LocalServer() override;

    // Listens at an address from channelAddress(), after removing a socket of ours left there: the caller
    // must own the name (hold the lock that goes with it). False, with nothing left behind and a
    // sentence in error, when it cannot, or when what stands there belongs to another user.
    bool listen(const QString& address, QString* error = nullptr);
    // Stops listening and removes what listen() made, unless another has taken the name since.
    void close();

Q_SIGNALS:
    // The connection is a child of the server and deletes itself once it has ended.
    void newConnection(Platform::LocalConnection* connection);

private:
    friend class LocalConnection;
    class Private;
    std::unique_ptr<Private> d;
};

// The calling end, which waits, up to a deadline, for every step. Writing to a peer that has gone fails
// rather than raising SIGPIPE, here as on the listening end.
class LocalClient
{
public:
    enum class Connection
    {
        Connected,    // a program of the same user listens there and has taken the connection
        NotListening, // nobody listens at the address (yet), or its queue is full: try again later
        OtherUser     // what listens there belongs to another user; nothing was sent
    };

    LocalClient();
    LocalClient(const LocalClient&) = delete;
    LocalClient& operator=(const LocalClient&) = delete;
    ~LocalClient();

    // One attempt at an address from channelAddress().
    Connection connectTo(const QString& address, QDeadlineTimer deadline);
    // Sends all of bytes; false when the peer went away or the deadline passed first.
    bool write(const QByteArray& bytes, QDeadlineTimer deadline);
    // Waits for bytes; empty when the peer has ended, on an error, or when the deadline passed first.
    QByteArray read(QDeadlineTimer deadline);
    void close();

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace Platform
