#include "platform/LocalChannel.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

// This file's sentences, translated in the context "LocalChannel".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(LocalChannel)
};

} // namespace

namespace Platform {

namespace {

void closeDescriptor(int& fd)
{
    if (fd < 0)
        return;
    // Linux frees the descriptor even when close is interrupted: closing again could hit another one.
    ::close(fd);
    fd = -1;
}

// The address of a socket path, or false when the path does not fit (sun_path holds 108 bytes with its
// terminating zero).
bool socketAddress(const QByteArray& native, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (native.isEmpty() || size_t(native.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    return true;
}

bool fitsSocketAddress(const QString& path)
{
    sockaddr_un address;
    return socketAddress(QFile::encodeName(path), address);
}

// Waits for events on fd until the deadline; the events that came, or 0 when the time ran out.
short waitFor(int fd, short events, QDeadlineTimer deadline)
{
    for (;;) {
        const qint64 remaining = deadline.remainingTime();
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, remaining < 0 ? -1 : int(qMin<qint64>(remaining, INT_MAX)));
        if (ready > 0)
            return entry.revents;
        if (ready == 0)
            return 0;
        if (errno != EINTR)
            return 0; // taken as time up: the caller gives up rather than spin
    }
}

// Files, folders and peers are weighed by the user the program acts as: the one the kernel names as the
// owner of what it makes and as the peer of what it connects.
uid_t ourUser()
{
    return ::geteuid();
}

// The user on the other end of a connected socket, as the kernel recorded it when that end connected or
// began to listen; nothing when it cannot be told.
std::optional<uid_t> peerUser(int fd)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

// Why a folder is no place for the channel, in a sentence that names it; empty when it is a folder of ours
// that nobody else may enter. Without followLinks, a link to such a folder is refused too: under a name
// anyone may take, whoever made the link chose where it leads.
QString privateFolderProblem(const QString& folder, bool followLinks)
{
    const QByteArray native = QFile::encodeName(folder);
    struct stat info;
    if ((followLinks ? ::stat(native.constData(), &info) : ::lstat(native.constData(), &info)) != 0)
        return Text::tr("无法使用本机通道的文件夹（%1）：%2")
            .arg(QString::fromLocal8Bit(std::strerror(errno)), folder);
    if (!S_ISDIR(info.st_mode))
        return Text::tr("本机通道的文件夹所在之处不是文件夹（可能是另一个用户放的），Kestrune不会使用它：%1")
            .arg(folder);
    if (info.st_uid != ourUser())
        return Text::tr("本机通道的文件夹属于另一个用户（uid %1），Kestrune不会使用它：%2")
            .arg(info.st_uid)
            .arg(folder);
    if ((info.st_mode & 077) != 0)
        return Text::tr("本机通道的文件夹允许其他用户进入（权限为 %1，应为 700），Kestrune不会使用它：%2")
            .arg(info.st_mode & 0777, 3, 8, QLatin1Char('0'))
            .arg(folder);
    return QString();
}

// What an older Kestrune's lock file reader understands: a process id, then the lines for the program's
// and the machine's names, left empty. With no name to compare, that reader takes any pid for a stale
// one and asks flock, which the live holder keeps: flock decides for old and new programs alike.
void recordOwner(int fd)
{
    const QByteArray owner = QByteArray::number(qint64(::getpid())) + "\n\n\n";
    // Nobody needs this to reach the medium: the lock lives in the kernel, so nothing is synced. A failed
    // write takes nothing from the lock.
    const bool recorded = ::pwrite(fd, owner.constData(), size_t(owner.size()), 0) == owner.size() &&
                          ::ftruncate(fd, off_t(owner.size())) == 0;
    Q_UNUSED(recorded);
}

} // namespace

QString channelAddress(const QString& stateDir, QString* error)
{
    const QString canonical = QFileInfo(stateDir).canonicalFilePath();
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash((canonical.isEmpty() ? stateDir : canonical).toUtf8(),
                                                     QCryptographicHash::Sha1)
                                .toHex()
                                .left(16));
    const QString user = QString::number(ourUser());
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QString();
    };

    // The session's own folder, made by the login for this user alone. Another user's, handed on by su or
    // sudo, or one that others may enter, is passed over. The name is the one every Kestrune has used there.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && privateFolderProblem(runtime, true).isEmpty()) {
        const QString path = runtime + QStringLiteral("/kestrune-%1-%2.socket").arg(user, hash);
        if (fitsSocketAddress(path))
            return path;
    }

    // Otherwise a folder of our own, under a name anyone can work out: whoever made it first owns it, so it
    // is used only when that was us and nobody else can enter it.
    QString temporary = qEnvironmentVariable("TMPDIR");
    const QString name = QStringLiteral("/kestrune-%1").arg(user);
    const QString socket = QStringLiteral("/kestrune-%1.socket").arg(hash);
    if (!QDir::isAbsolutePath(temporary) || !fitsSocketAddress(temporary + name + socket))
        temporary = QStringLiteral("/tmp");
    while (temporary.size() > 1 && temporary.endsWith(QLatin1Char('/')))
        temporary.chop(1);
    const QString folder = temporary + name;
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        return fail(Text::tr("无法建立本机通道的文件夹（%1）：%2")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)), folder));
    if (const QString problem = privateFolderProblem(folder, false); !problem.isEmpty())
        return fail(problem);
    return folder + socket;
}

// FileLock

class FileLock::Private
{
public:
    ~Private() { closeDescriptor(fd); }
    int fd = -1;
};

FileLock::FileLock(const QString& path) : m_path(path), d(std::make_unique<Private>()) {}

FileLock::~FileLock() = default;

FileLock::State FileLock::tryLock()
{
    if (d->fd >= 0)
        return State::Acquired;
    const QByteArray native = QFile::encodeName(m_path);
    if (native.isEmpty())
        return State::Unavailable;
    // An older Kestrune removes the file when it ends: a lock taken on a file that has lost its name guards
    // nothing, since the next program makes a new one. Such a lock is dropped and the name opened again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
        if (fd < 0)
            return State::Unavailable;
        int locked;
        do
            locked = ::flock(fd, LOCK_EX | LOCK_NB);
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const int error = errno;
            closeDescriptor(fd);
            return error == EWOULDBLOCK ? State::HeldByOther : State::Unavailable;
        }
        struct stat opened;
        struct stat named;
        if (::fstat(fd, &opened) == 0 && ::stat(native.constData(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            d->fd = fd;
            recordOwner(d->fd);
            return State::Acquired;
        }
        closeDescriptor(fd);
    }
    return State::Unavailable;
}

// LocalServer's bookkeeping, which its connections report to.

class LocalServer::Private
{
public:
    void acceptPending();
    void adopt(int fd);
    // Closes the connection that has waited longest for its request, or failing that the oldest one not
    // being handled; false when every connection is being handled.
    bool makeRoom();
    void forget(LocalConnection* connection);
    void release(qint64 bytes);

    LocalServer* q = nullptr;
    ChannelLimits limits;
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    QList<LocalConnection*> connections; // oldest first
    qint64 held = 0;                     // what the connections still receiving hold together
    QByteArray path;
    quint64 device = 0;
    quint64 inode = 0;
};

// LocalConnection

class LocalConnection::Private
{
public:
    void readAvailable();
    void sendPending();
    void finish();
    void timedOut();
    // Reading goes on while the request is still coming, no handler runs and there is room for it.
    void updateReading();
    // The next deadline that applies, on the timer.
    void arm();
    // The connection's bytes no longer count against the server's share: its request is done.
    void stopReceiving();
    bool receiving() const { return fd >= 0 && !closing; }
    bool mayHold(qint64 more) const;

    LocalConnection* q = nullptr;
    LocalServer::Private* server = nullptr;
    int fd = -1;
    QSocketNotifier* readNotifier = nullptr;
    QSocketNotifier* writeNotifier = nullptr;
    QTimer* timer = nullptr;
    QDeadlineTimer receiveDeadline;
    QDeadlineTimer sendDeadline{QDeadlineTimer::Forever};
    QByteArray received;
    QByteArray pending;
    qsizetype sent = 0;
    qint64 receivedTotal = 0;
    bool closing = false;
    bool peerDone = false;
    bool inHandler = false;
    bool waitingForRoom = false;
    bool released = false;
};

LocalConnection::LocalConnection(std::unique_ptr<Private> inner, QObject* parent)
    : QObject(parent), d(std::move(inner))
{
    Private& p = *d;
    p.q = this;
    p.readNotifier = new QSocketNotifier(qintptr(p.fd), QSocketNotifier::Read, this);
    p.writeNotifier = new QSocketNotifier(qintptr(p.fd), QSocketNotifier::Write, this);
    p.writeNotifier->setEnabled(false);
    p.timer = new QTimer(this);
    p.timer->setSingleShot(true);
    p.receiveDeadline = QDeadlineTimer(p.server->limits.receiveTimeoutMs);
    connect(p.readNotifier, &QSocketNotifier::activated, this, [this] { d->readAvailable(); });
    connect(p.writeNotifier, &QSocketNotifier::activated, this, [this] { d->sendPending(); });
    connect(p.timer, &QTimer::timeout, this, [this] { d->timedOut(); });
    p.arm();
}

LocalConnection::~LocalConnection()
{
    d->readNotifier->setEnabled(false);
    d->writeNotifier->setEnabled(false);
    closeDescriptor(d->fd);
    if (d->server)
        d->server->forget(this);
}

QByteArray LocalConnection::takeReceived()
{
    return std::exchange(d->received, QByteArray());
}

bool LocalConnection::Private::mayHold(qint64 more) const
{
    if (receivedTotal + more <= server->limits.smallShareBytes)
        return true;
    return server->held + more <= server->limits.maxBufferedBytes;
}

void LocalConnection::Private::readAvailable()
{
    if (fd < 0 || inHandler || closing)
        return;
    bool arrived = false;
    // A bounded share per turn of the event loop, so that a peer that keeps sending cannot hold the window;
    // the notifier comes back for the rest.
    char chunk[16384];
    for (int round = 0; round < 16 && !peerDone; ++round) {
        if (!server || !mayHold(qint64(sizeof chunk))) {
            waitingForRoom = true;
            break;
        }
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) {
            received.append(chunk, qsizetype(n));
            receivedTotal += n;
            server->held += n;
            arrived = true;
            if (receivedTotal > server->limits.maxRequestBytes) {
                q->abort(); // more than any request of ours
                return;
            }
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            peerDone = true; // its end closed, or an error such as a reset
        }
    }
    if (arrived) {
        // No reading while the receiver works: it may run a nested event loop, which must not deliver more of
        // this connection underneath it, nor end it for the time the receiver takes.
        inHandler = true;
        const qint64 left = receiveDeadline.remainingTime();
        updateReading();
        arm();
        const QPointer<LocalConnection> alive(q);
        Q_EMIT q->received();
        if (!alive)
            return;
        inHandler = false;
        if (fd < 0)
            return;
        if (receiving())
            receiveDeadline = QDeadlineTimer(qMax<qint64>(left, 0));
        updateReading();
        arm();
    }
    if (peerDone && fd >= 0) {
        readNotifier->setEnabled(false);
        // A peer that only closed its sending side may still read what is owed to it.
        if (pending.isEmpty())
            finish();
    }
}

void LocalConnection::Private::updateReading()
{
    if (fd < 0)
        return;
    if (waitingForRoom && server && mayHold(16384))
        waitingForRoom = false;
    readNotifier->setEnabled(receiving() && !peerDone && !inHandler && !waitingForRoom);
}

void LocalConnection::Private::arm()
{
    if (fd < 0) {
        timer->stop();
        return;
    }
    QDeadlineTimer next(QDeadlineTimer::Forever);
    if (receiving() && !inHandler)
        next = receiveDeadline;
    if (!pending.isEmpty() && sendDeadline < next)
        next = sendDeadline;
    if (next.isForever())
        timer->stop();
    else
        timer->start(int(qBound(qint64(0), next.remainingTime(), qint64(INT_MAX))));
}

void LocalConnection::Private::timedOut()
{
    if (fd < 0)
        return;
    if (receiving() && !inHandler && receiveDeadline.hasExpired()) {
        // A request may have come whole while the program was busy elsewhere: it is taken, not dropped.
        const QPointer<LocalConnection> alive(q);
        readAvailable();
        if (!alive || fd < 0)
            return;
        if (receiving() && !inHandler) {
            q->abort();
            return;
        }
    }
    if (!pending.isEmpty() && sendDeadline.hasExpired()) {
        q->abort(); // the peer does not take its answer
        return;
    }
    arm();
}

void LocalConnection::write(const QByteArray& bytes)
{
    if (d->fd < 0 || bytes.isEmpty())
        return;
    if (d->pending.isEmpty())
        d->sendDeadline = QDeadlineTimer(d->server ? d->server->limits.sendTimeoutMs : 0);
    d->pending += bytes;
    d->sendPending();
    if (d->fd >= 0)
        d->arm();
}

void LocalConnection::Private::sendPending()
{
    while (fd >= 0 && sent < pending.size()) {
        const ssize_t n = ::send(fd, pending.constData() + sent, size_t(pending.size() - sent),
                                 MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            sendDeadline = QDeadlineTimer(server ? server->limits.sendTimeoutMs : 0);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            writeNotifier->setEnabled(true);
            arm();
            return;
        } else {
            finish(); // the peer has gone: what it did not take is lost
            return;
        }
    }
    if (fd < 0)
        return;
    pending.clear();
    sent = 0;
    writeNotifier->setEnabled(false);
    if (closing || peerDone)
        finish();
    else
        arm();
}

void LocalConnection::closeAfterWriting()
{
    if (d->fd < 0)
        return;
    d->closing = true;
    d->stopReceiving();
    d->readNotifier->setEnabled(false);
    if (d->pending.isEmpty())
        d->finish();
    else
        d->arm();
}

void LocalConnection::abort()
{
    d->pending.clear();
    d->sent = 0;
    d->finish();
}

void LocalConnection::Private::stopReceiving()
{
    if (released)
        return;
    released = true;
    if (server)
        server->release(receivedTotal);
}

void LocalConnection::Private::finish()
{
    if (fd < 0)
        return;
    readNotifier->setEnabled(false);
    writeNotifier->setEnabled(false);
    timer->stop();
    closeDescriptor(fd);
    stopReceiving();
    if (server) {
        server->forget(q);
        server = nullptr;
    }
    Q_EMIT q->closed();
    q->deleteLater();
}

// LocalServer

LocalServer::LocalServer(const ChannelLimits& limits, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>())
{
    d->q = this;
    d->limits = limits;
}

LocalServer::~LocalServer()
{
    close();
    // The connections go with the server's children, after this: they must not report to it then.
    for (LocalConnection* connection : std::as_const(d->connections))
        connection->d->server = nullptr;
    d->connections.clear();
}

bool LocalServer::listen(const QString& address, QString* error)
{
    close();
    auto fail = [&](const QString& why) {
        if (error)
            *error = Text::tr("无法建立本机通道（%1）：%2").arg(why, address);
        return false;
    };
    const QByteArray native = QFile::encodeName(address);
    sockaddr_un socketName;
    if (!socketAddress(native, socketName))
        return fail(Text::tr("路径太长"));
    // The name is ours when the folder is: what is found there was left by a program of ours that died
    // (bind refuses a taken name). Only root can have put another user's there, and it is left alone.
    struct stat found;
    if (::lstat(native.constData(), &found) == 0) {
        if (found.st_uid != ourUser()) {
            if (error)
                *error = Text::tr("本机通道的位置上已有另一个用户（uid %1）的文件，Kestrune不会使用它：%2")
                             .arg(found.st_uid)
                             .arg(address);
            return false;
        }
        if (::unlink(native.constData()) != 0)
            return fail(QString::fromLocal8Bit(std::strerror(errno)));
    } else if (errno != ENOENT) {
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&socketName), sizeof socketName) != 0) {
        const int errnum = errno;
        closeDescriptor(fd);
        return fail(QString::fromLocal8Bit(std::strerror(errnum)));
    }
    // The mode is narrowed before listening: until then a connection is refused, so no other user could have
    // come in under the wider mode the umask gave.
    struct stat bound;
    if (::chmod(native.constData(), S_IRUSR | S_IWUSR) != 0 || ::stat(native.constData(), &bound) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        const int errnum = errno;
        ::unlink(native.constData());
        closeDescriptor(fd);
        return fail(QString::fromLocal8Bit(std::strerror(errnum)));
    }
    d->fd = fd;
    d->path = native;
    d->device = quint64(bound.st_dev);
    d->inode = quint64(bound.st_ino);
    d->notifier = new QSocketNotifier(qintptr(d->fd), QSocketNotifier::Read, this);
    connect(d->notifier, &QSocketNotifier::activated, this, [this] { d->acceptPending(); });
    return true;
}

void LocalServer::close()
{
    if (d->fd < 0)
        return;
    // Not deleted here: this may run inside the notifier's own signal.
    d->notifier->setEnabled(false);
    d->notifier->deleteLater();
    d->notifier = nullptr;
    struct stat named;
    if (::stat(d->path.constData(), &named) == 0 && quint64(named.st_dev) == d->device &&
        quint64(named.st_ino) == d->inode)
        ::unlink(d->path.constData());
    closeDescriptor(d->fd);
    d->path.clear();
}

void LocalServer::Private::acceptPending()
{
    for (int round = 0; round < 64 && fd >= 0; ++round) {
        int accepted = ::accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (accepted >= 0) {
            // Another user's peer is gone before a byte of it is read, and learns nothing.
            const std::optional<uid_t> peer = peerUser(accepted);
            if (!peer || *peer != ourUser())
                closeDescriptor(accepted);
            else
                adopt(accepted);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED) // a peer that gave up before it was taken
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK && notifier) {
            // Out of descriptors, say: the pending peer stays readable, and asking again at once would spin.
            notifier->setEnabled(false);
            QTimer::singleShot(200, q, [this] {
                if (notifier)
                    notifier->setEnabled(true);
            });
        }
        return;
    }
}

void LocalServer::Private::adopt(int accepted)
{
    if (connections.size() >= limits.maxConnections && !makeRoom()) {
        closeDescriptor(accepted);
        return;
    }
    auto inner = std::make_unique<LocalConnection::Private>();
    inner->fd = accepted;
    inner->server = this;
    auto* connection = new LocalConnection(std::move(inner), q);
    connections.append(connection);
    const QPointer<LocalConnection> alive(connection);
    Q_EMIT q->newConnection(connection);
    // A peer sends its request as soon as it connects: what is there already is read now, so that a crowd
    // arriving behind it cannot push it out first.
    if (alive)
        connection->d->readAvailable();
}

bool LocalServer::Private::makeRoom()
{
    LocalConnection* oldest = nullptr;
    for (LocalConnection* connection : std::as_const(connections)) {
        if (connection->d->inHandler)
            continue;
        if (connection->d->receiving()) {
            oldest = connection;
            break;
        }
        if (!oldest)
            oldest = connection;
    }
    if (!oldest)
        return false;
    oldest->abort();
    return true;
}

void LocalServer::Private::forget(LocalConnection* connection)
{
    connections.removeOne(connection);
}

void LocalServer::Private::release(qint64 bytes)
{
    held -= bytes;
    for (LocalConnection* connection : std::as_const(connections)) {
        if (connection->d->waitingForRoom)
            connection->d->updateReading();
    }
}

// LocalClient

class LocalClient::Private
{
public:
    ~Private() { closeDescriptor(fd); }
    int fd = -1;
};

LocalClient::LocalClient() : d(std::make_unique<Private>()) {}

LocalClient::~LocalClient() = default;

void LocalClient::close()
{
    closeDescriptor(d->fd);
}

LocalClient::Connection LocalClient::connectTo(const QString& address, QDeadlineTimer deadline)
{
    close();
    sockaddr_un socketName;
    if (!socketAddress(QFile::encodeName(address), socketName))
        return Connection::NotListening;
    d->fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (d->fd < 0)
        return Connection::NotListening;
    bool connected = ::connect(d->fd, reinterpret_cast<const sockaddr*>(&socketName), sizeof socketName) == 0;
    if (!connected) {
        const int errnum = errno;
        // A local connect either completes or fails at once (a full queue says EAGAIN: try again later); one
        // that was interrupted goes on by itself and says how it ended when the socket turns writable.
        if (errnum == EINPROGRESS || errnum == EINTR) {
            int result = 0;
            socklen_t length = sizeof result;
            connected = (waitFor(d->fd, POLLOUT, deadline) & POLLOUT) &&
                        ::getsockopt(d->fd, SOL_SOCKET, SO_ERROR, &result, &length) == 0 && result == 0;
        } else if (errnum == EACCES || errnum == EPERM) {
            // A socket we may not use, in the place where only ours should be.
            close();
            return Connection::OtherUser;
        }
    }
    if (!connected) {
        close();
        return Connection::NotListening;
    }
    // Nothing goes to a program of another user, whatever name it listens under.
    const std::optional<uid_t> peer = peerUser(d->fd);
    if (!peer || *peer != ourUser()) {
        close();
        return Connection::OtherUser;
    }
    return Connection::Connected;
}

bool LocalClient::write(const QByteArray& bytes, QDeadlineTimer deadline)
{
    qsizetype sent = 0;
    while (d->fd >= 0 && sent < bytes.size()) {
        const ssize_t n =
            ::send(d->fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // An error or hang-up shows as the next send's failure.
            if (waitFor(d->fd, POLLOUT, deadline) != 0)
                continue;
        }
        return false;
    }
    return d->fd >= 0;
}

QByteArray LocalClient::read(QDeadlineTimer deadline)
{
    char chunk[16384];
    while (d->fd >= 0) {
        const ssize_t n = ::recv(d->fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0)
            return QByteArray(chunk, qsizetype(n));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (waitFor(d->fd, POLLIN, deadline) != 0)
                continue;
        }
        break; // the peer's end, an error, or no time left
    }
    return QByteArray();
}

} // namespace Platform
