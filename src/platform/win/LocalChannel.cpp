#include "platform/LocalChannel.h"

#include "platform/win/Pipes.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <io.h>

// One program per state folder on Windows: the lock is LockFileEx on kestrune.lock, which the system lets go
// of when the holder ends however it ends; the channel is a named pipe open to this user only, whose peer is
// checked on both ends. The handles are kept as C runtime descriptors, which stand for a handle here as a
// file descriptor does on Linux.

namespace Platform {

namespace {

HANDLE handleOf(int fd)
{
    return fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// A descriptor that owns the handle; -1 (with the handle closed) when the runtime has no room for one.
int descriptorOf(HANDLE handle)
{
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
    if (fd < 0)
        ::CloseHandle(handle);
    return fd;
}

// The one stream of a connection, its child.
Win::PipeStream* streamOf(const QObject* connection)
{
    return connection->findChild<Win::PipeStream*>(QString(), Qt::FindDirectChildrenOnly);
}

Win::PipeListener* listenerOf(const QObject* server)
{
    return server->findChild<Win::PipeListener*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

uint userId()
{
    return Win::ownUserRid();
}

FileLock::FileLock(const QString& path) : m_path(path) {}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::_close(m_fd); // closing the handle lets go of the lock
}

FileLock::State FileLock::tryLock()
{
    if (m_fd >= 0)
        return State::Acquired;
    const QString native = Win::nativePath(m_path);
    // Shared for every use, so that the file's presence alone locks nobody out: only the lock does.
    const HANDLE file = ::CreateFileW(Win::wide(native), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return State::Unavailable;
    OVERLAPPED whole = {};
    if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(file);
        return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? State::HeldByOther
                                                                          : State::Unavailable;
    }
    m_fd = descriptorOf(file);
    return m_fd >= 0 ? State::Acquired : State::Unavailable;
}

LocalConnection::LocalConnection(int fd, QObject* parent)
    : QObject(parent), m_fd(fd), m_readNotifier(nullptr), m_writeNotifier(nullptr)
{
    auto* stream = new Win::PipeStream(handleOf(fd), this);
    connect(stream, &Win::PipeStream::received, this, &LocalConnection::received);
    connect(stream, &Win::PipeStream::closed, this, &LocalConnection::finish);
}

LocalConnection::~LocalConnection()
{
    delete streamOf(this); // its operations end before the handle goes
    if (m_fd >= 0)
        ::_close(m_fd);
}

QByteArray LocalConnection::takeReceived()
{
    Win::PipeStream* stream = streamOf(this);
    return stream ? stream->takeReceived() : QByteArray();
}

void LocalConnection::write(const QByteArray& bytes)
{
    if (Win::PipeStream* stream = streamOf(this))
        stream->write(bytes);
}

void LocalConnection::closeAfterWriting()
{
    if (Win::PipeStream* stream = streamOf(this))
        stream->closeAfterWriting();
}

void LocalConnection::abort()
{
    if (Win::PipeStream* stream = streamOf(this))
        stream->abort();
}

void LocalConnection::finish()
{
    if (m_closing)
        return;
    m_closing = true;
    Q_EMIT closed();
    deleteLater();
}

LocalServer::LocalServer(QObject* parent) : QObject(parent)
{
    auto* listener = new Win::PipeListener(this);
    connect(listener, &Win::PipeListener::connected, this, [this](HANDLE pipe) {
        const int fd = descriptorOf(pipe);
        if (fd >= 0)
            Q_EMIT newConnection(new LocalConnection(fd, this));
    });
}

LocalServer::~LocalServer()
{
    close();
}

bool LocalServer::listen(const QString& path)
{
    m_path = path.toUtf8();
    return listenerOf(this)->listen(Win::pipeNameFor(path));
}

void LocalServer::close()
{
    if (Win::PipeListener* listener = listenerOf(this))
        listener->close();
}

LocalClient::~LocalClient()
{
    close();
}

bool LocalClient::connectTo(const QString& path, QDeadlineTimer deadline)
{
    close();
    const HANDLE pipe = Win::connectPipe(Win::pipeNameFor(path), deadline);
    if (pipe == INVALID_HANDLE_VALUE)
        return false;
    m_fd = descriptorOf(pipe);
    return m_fd >= 0;
}

bool LocalClient::write(const QByteArray& bytes, QDeadlineTimer deadline)
{
    return m_fd >= 0 && Win::writePipe(handleOf(m_fd), bytes, deadline);
}

QByteArray LocalClient::read(QDeadlineTimer deadline)
{
    return m_fd >= 0 ? Win::readPipe(handleOf(m_fd), deadline) : QByteArray();
}

void LocalClient::close()
{
    if (m_fd >= 0)
        ::_close(m_fd);
    m_fd = -1;
}

} // namespace Platform
