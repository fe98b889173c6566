#include "platform/LocalChannel.h"

#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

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

uint userId()
{
    return uint(::getuid());
}

// FileLock

FileLock::FileLock(const QString& path) : m_path(path) {}

FileLock::~FileLock()
{
    closeDescriptor(m_fd);
}

FileLock::State FileLock::tryLock()
{
    if (m_fd >= 0)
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
            m_fd = fd;
            recordOwner(m_fd);
            return State::Acquired;
        }
        closeDescriptor(fd);
    }
    return State::Unavailable;
}

// LocalConnection

LocalConnection::LocalConnection(int fd, QObject* parent)
    : QObject(parent), m_fd(fd),
      m_readNotifier(new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this)),
      m_writeNotifier(new QSocketNotifier(qintptr(fd), QSocketNotifier::Write, this))
{
    m_writeNotifier->setEnabled(false);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &LocalConnection::readAvailable);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &LocalConnection::sendPending);
}

LocalConnection::~LocalConnection()
{
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    closeDescriptor(m_fd);
}

QByteArray LocalConnection::takeReceived()
{
    return std::exchange(m_received, QByteArray());
}

void LocalConnection::readAvailable()
{
    if (m_fd < 0)
        return;
    bool arrived = false;
    // A bounded share per turn of the event loop, so that a peer that keeps sending cannot hold the window;
    // the notifier comes back for the rest.
    char chunk[16384];
    for (int round = 0; round < 16 && !m_peerDone; ++round) {
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) {
            m_received.append(chunk, qsizetype(n));
            arrived = true;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            m_peerDone = true; // its end closed, or an error such as a reset
        }
    }
    if (arrived) {
        // No reading while the receiver works: it may run a nested event loop, which must not deliver more of
        // this connection underneath it.
        m_readNotifier->setEnabled(false);
        const QPointer<LocalConnection> alive(this);
        Q_EMIT received();
        if (!alive || m_fd < 0)
            return;
        if (!m_closing && !m_peerDone)
            m_readNotifier->setEnabled(true);
    }
    if (m_peerDone) {
        m_readNotifier->setEnabled(false);
        // A peer that only closed its sending side may still read what is owed to it.
        if (m_pending.isEmpty())
            finish();
    }
}

void LocalConnection::write(const QByteArray& bytes)
{
    if (m_fd < 0 || bytes.isEmpty())
        return;
    m_pending += bytes;
    sendPending();
}

void LocalConnection::sendPending()
{
    while (m_fd >= 0 && m_sent < m_pending.size()) {
        const ssize_t n = ::send(m_fd, m_pending.constData() + m_sent, size_t(m_pending.size() - m_sent),
                                 MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            m_sent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            m_writeNotifier->setEnabled(true);
            return;
        } else {
            finish(); // the peer has gone: what it did not take is lost
            return;
        }
    }
    if (m_fd < 0)
        return;
    m_pending.clear();
    m_sent = 0;
    m_writeNotifier->setEnabled(false);
    if (m_closing || m_peerDone)
        finish();
}

void LocalConnection::closeAfterWriting()
{
    if (m_fd < 0)
        return;
    m_closing = true;
    m_readNotifier->setEnabled(false);
    if (m_pending.isEmpty())
        finish();
}

void LocalConnection::abort()
{
    m_pending.clear();
    m_sent = 0;
    finish();
}

void LocalConnection::finish()
{
    if (m_fd < 0)
        return;
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    closeDescriptor(m_fd);
    Q_EMIT closed();
    deleteLater();
}

// LocalServer

LocalServer::LocalServer(QObject* parent) : QObject(parent) {}

LocalServer::~LocalServer()
{
    close();
}

bool LocalServer::listen(const QString& path)
{
    close();
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address;
    if (!socketAddress(native, address))
        return false;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // The name is ours: a file there was left by a program that died (bind refuses a taken name).
    if (::unlink(native.constData()) != 0 && errno != ENOENT) {
        closeDescriptor(fd);
        return false;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        closeDescriptor(fd);
        return false;
    }
    // The mode is narrowed before listening: until then a connection is refused, so no other user could have
    // come in under the wider mode the umask gave.
    struct stat bound;
    if (::chmod(native.constData(), S_IRUSR | S_IWUSR) != 0 || ::stat(native.constData(), &bound) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        ::unlink(native.constData());
        closeDescriptor(fd);
        return false;
    }
    m_fd = fd;
    m_path = native;
    m_device = quint64(bound.st_dev);
    m_inode = quint64(bound.st_ino);
    m_notifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalServer::acceptPending);
    return true;
}

void LocalServer::close()
{
    if (m_fd < 0)
        return;
    // Not deleted here: this may run inside the notifier's own signal.
    m_notifier->setEnabled(false);
    m_notifier->deleteLater();
    m_notifier = nullptr;
    struct stat named;
    if (::stat(m_path.constData(), &named) == 0 && quint64(named.st_dev) == m_device &&
        quint64(named.st_ino) == m_inode)
        ::unlink(m_path.constData());
    closeDescriptor(m_fd);
    m_path.clear();
}

void LocalServer::acceptPending()
{
    for (int round = 0; round < 16 && m_fd >= 0; ++round) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            Q_EMIT newConnection(new LocalConnection(fd, this));
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED) // a peer that gave up before it was taken
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            // Out of descriptors, say: the pending peer stays readable, and asking again at once would spin.
            m_notifier->setEnabled(false);
            QTimer::singleShot(200, this, [this] {
                if (m_notifier)
                    m_notifier->setEnabled(true);
            });
        }
        return;
    }
}

// LocalClient

LocalClient::~LocalClient()
{
    close();
}

void LocalClient::close()
{
    closeDescriptor(m_fd);
}

bool LocalClient::connectTo(const QString& path, QDeadlineTimer deadline)
{
    close();
    sockaddr_un address;
    if (!socketAddress(QFile::encodeName(path), address))
        return false;
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return false;
    if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return true;
    // A local connect either completes or fails at once (a full queue says EAGAIN: try again later); one
    // that was interrupted goes on by itself and says how it ended when the socket turns writable.
    if (errno == EINPROGRESS || errno == EINTR) {
        int error = 0;
        socklen_t length = sizeof error;
        if ((waitFor(m_fd, POLLOUT, deadline) & POLLOUT) &&
            ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
            return true;
    }
    close();
    return false;
}

bool LocalClient::write(const QByteArray& bytes, QDeadlineTimer deadline)
{
    qsizetype sent = 0;
    while (m_fd >= 0 && sent < bytes.size()) {
        const ssize_t n =
            ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // An error or hang-up shows as the next send's failure.
            if (waitFor(m_fd, POLLOUT, deadline) != 0)
                continue;
        }
        return false;
    }
    return m_fd >= 0;
}

QByteArray LocalClient::read(QDeadlineTimer deadline)
{
    char chunk[16384];
    while (m_fd >= 0) {
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0)
            return QByteArray(chunk, qsizetype(n));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (waitFor(m_fd, POLLIN, deadline) != 0)
                continue;
        }
        break; // the peer's end, an error, or no time left
    }
    return QByteArray();
}

} // namespace Platform
