#include "platform/LocalChannel.h"

#include "platform/win/Pipes.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWinEventNotifier>

#include <climits>

// One program per state folder on Windows: the lock is LockFileEx on kestrune.lock, which the system lets go
// of when the holder ends however it ends; the channel is a named pipe open to this user only, whose peer's
// user is checked on both ends. Every read and write is overlapped, so that the window never waits for a
// peer: an event says when an operation is done, and the event loop hears it.

namespace {

// This file's sentences, translated in the context "LocalChannel" as on Linux.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(LocalChannel)
};

} // namespace

namespace Platform {

namespace {

constexpr DWORD kChunk = 16384;

} // namespace

QString channelAddress(const QString& stateDir, QString* error)
{
    // The user's SID names the user for certain, where a name could be another's on another domain.
    const QString user = Win::ownUserSid();
    if (user.isEmpty()) {
        if (error)
            *error = Text::tr("无法确定当前用户：%1").arg(Win::errorText(::GetLastError()));
        return {};
    }
    // One name for the folder however it was written: links resolved where it exists, separators and
    // ".." made one way, and no case, as Windows compares names without it.
    const QFileInfo info(stateDir);
    QString folder = info.canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(info.absoluteFilePath());
    const QByteArray hash =
        QCryptographicHash::hash(folder.toLower().toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QStringLiteral("\\\\.\\pipe\\kestrune-%1-%2").arg(user, QString::fromLatin1(hash));
}

// FileLock

class FileLock::Private
{
public:
    ~Private()
    {
        if (file != INVALID_HANDLE_VALUE)
            ::CloseHandle(file); // closing the handle lets go of the lock
    }
    HANDLE file = INVALID_HANDLE_VALUE;
};

FileLock::FileLock(const QString& path) : m_path(path), d(std::make_unique<Private>()) {}

FileLock::~FileLock() = default;

FileLock::State FileLock::tryLock()
{
    if (d->file != INVALID_HANDLE_VALUE)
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
    d->file = file;
    return State::Acquired;
}

// LocalServer's inner state, which its connections report to.

class LocalServer::Private
{
public:
    bool waitForPeer(bool first, DWORD* code);
    void peerArrived();
    // A new instance for the next peer; tried again a little later when none can be made now.
    void keepWaiting();
    void stopWaiting();
    void adopt(HANDLE pipe);
    bool makeRoom();
    void forget(LocalConnection* connection);
    void release(qint64 bytes);

    LocalServer* q = nullptr;
    ChannelLimits limits;
    QString name;
    HANDLE waiting = INVALID_HANDLE_VALUE; // the instance a peer may come to
    OVERLAPPED overlapped = {};
    Win::UniqueHandle event;
    QWinEventNotifier* notifier = nullptr;
    bool pending = false;
    bool connectedAtOnce = false;        // the waiting instance had its peer before it was waited on
    QList<LocalConnection*> connections; // oldest first
    qint64 held = 0;                     // what the connections still receiving hold together
};

// LocalConnection

class LocalConnection::Private
{
public:
    ~Private() { closePipe(); }

    void startRead();
    void readDone();
    void startWrite();
    void writeDone();
    void finish();
    void timedOut();
    void arm();
    void stopReceiving();
    bool receiving() const { return pipe != INVALID_HANDLE_VALUE && !closing; }
    bool mayHold(qint64 more) const;
    // Operations still running are called off and waited for: the system writes into the buffers and the
    // OVERLAPPED records until they are over.
    void cancel();
    void closePipe();

    LocalConnection* q = nullptr;
    LocalServer::Private* server = nullptr;
    HANDLE pipe = INVALID_HANDLE_VALUE;
    OVERLAPPED readOverlapped = {};
    OVERLAPPED writeOverlapped = {};
    Win::UniqueHandle readEvent = Win::newEvent();
    Win::UniqueHandle writeEvent = Win::newEvent();
    QWinEventNotifier* readNotifier = nullptr;
    QWinEventNotifier* writeNotifier = nullptr;
    QTimer* timer = nullptr;
    QDeadlineTimer receiveDeadline;
    QDeadlineTimer sendDeadline{QDeadlineTimer::Forever};
    QByteArray buffer = QByteArray(kChunk, Qt::Uninitialized);
    QByteArray received;
    QByteArray pending; // not yet handed to the system
    QByteArray sending; // handed to the system, not yet confirmed
    qint64 receivedTotal = 0;
    bool reading = false;
    bool writing = false;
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
    p.readNotifier = new QWinEventNotifier(p.readEvent.get(), this);
    p.writeNotifier = new QWinEventNotifier(p.writeEvent.get(), this);
    p.timer = new QTimer(this);
    p.timer->setSingleShot(true);
    p.receiveDeadline = QDeadlineTimer(p.server->limits.receiveTimeoutMs);
    connect(p.readNotifier, &QWinEventNotifier::activated, this, [this] { d->readDone(); });
    connect(p.writeNotifier, &QWinEventNotifier::activated, this, [this] { d->writeDone(); });
    connect(p.timer, &QTimer::timeout, this, [this] { d->timedOut(); });
    p.arm();
}

LocalConnection::~LocalConnection()
{
    d->readNotifier->setEnabled(false);
    d->writeNotifier->setEnabled(false);
    d->closePipe();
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

void LocalConnection::Private::startRead()
{
    if (!receiving() || peerDone || inHandler || reading)
        return;
    if (!server || !mayHold(kChunk)) {
        waitingForRoom = true;
        return;
    }
    waitingForRoom = false;
    ::ResetEvent(readEvent.get());
    readOverlapped = {};
    readOverlapped.hEvent = readEvent.get();
    if (!::ReadFile(pipe, buffer.data(), kChunk, nullptr, &readOverlapped) &&
        ::GetLastError() != ERROR_IO_PENDING) {
        peerDone = true; // its end closed
        if (pending.isEmpty() && !writing)
            finish();
        return;
    }
    // Done at once or later: either way the event says so and readDone() takes it.
    reading = true;
}

void LocalConnection::Private::readDone()
{
    if (!reading)
        return;
    DWORD transferred = 0;
    const bool ok = ::GetOverlappedResult(pipe, &readOverlapped, &transferred, FALSE);
    if (!ok && ::GetLastError() == ERROR_IO_INCOMPLETE)
        return;
    reading = false;
    if (!ok && ::GetLastError() != ERROR_MORE_DATA)
        peerDone = true; // its end closed, or broke
    if (transferred > 0) {
        received.append(buffer.constData(), qsizetype(transferred));
        receivedTotal += transferred;
        if (server)
            server->held += transferred;
        if (receivedTotal > (server ? server->limits.maxRequestBytes : 0)) {
            q->abort(); // more than any request of ours
            return;
        }
        // No reading while the receiver works, nor does its time run: it may run a nested event loop.
        inHandler = true;
        const qint64 left = receiveDeadline.remainingTime();
        arm();
        const QPointer<LocalConnection> alive(q);
        Q_EMIT q->received();
        if (!alive)
            return;
        inHandler = false;
        if (pipe == INVALID_HANDLE_VALUE)
            return;
        if (receiving())
            receiveDeadline = QDeadlineTimer(qMax<qint64>(left, 0));
        arm();
    }
    if (peerDone) {
        // A peer that stopped sending may still read what is owed to it.
        if (pending.isEmpty() && !writing)
            finish();
        return;
    }
    startRead();
}

void LocalConnection::Private::arm()
{
    if (pipe == INVALID_HANDLE_VALUE) {
        timer->stop();
        return;
    }
    QDeadlineTimer next(QDeadlineTimer::Forever);
    if (receiving() && !inHandler)
        next = receiveDeadline;
    if ((writing || !pending.isEmpty()) && sendDeadline < next)
        next = sendDeadline;
    if (next.isForever())
        timer->stop();
    else
        timer->start(int(qBound(qint64(0), next.remainingTime(), qint64(INT_MAX))));
}

void LocalConnection::Private::timedOut()
{
    if (pipe == INVALID_HANDLE_VALUE)
        return;
    if (receiving() && !inHandler && receiveDeadline.hasExpired()) {
        // A request may have come whole while the program was busy elsewhere: it is taken, not dropped.
        const QPointer<LocalConnection> alive(q);
        readDone();
        if (!alive || pipe == INVALID_HANDLE_VALUE)
            return;
        if (receiving() && !inHandler) {
            q->abort();
            return;
        }
    }
    if ((writing || !pending.isEmpty()) && sendDeadline.hasExpired()) {
        q->abort(); // the peer does not take its answer
        return;
    }
    arm();
}

void LocalConnection::write(const QByteArray& bytes)
{
    if (d->pipe == INVALID_HANDLE_VALUE || bytes.isEmpty())
        return;
    if (d->pending.isEmpty() && !d->writing)
        d->sendDeadline = QDeadlineTimer(d->server ? d->server->limits.sendTimeoutMs : 0);
    d->pending += bytes;
    d->startWrite();
    if (d->pipe != INVALID_HANDLE_VALUE)
        d->arm();
}

void LocalConnection::Private::startWrite()
{
    if (writing || pending.isEmpty() || pipe == INVALID_HANDLE_VALUE)
        return;
    sending = pending.left(qsizetype(kChunk) * 4);
    pending.remove(0, sending.size());
    ::ResetEvent(writeEvent.get());
    writeOverlapped = {};
    writeOverlapped.hEvent = writeEvent.get();
    if (!::WriteFile(pipe, sending.constData(), DWORD(sending.size()), nullptr, &writeOverlapped) &&
        ::GetLastError() != ERROR_IO_PENDING) {
        finish(); // the peer has gone: what it did not take is lost
        return;
    }
    writing = true;
}

void LocalConnection::Private::writeDone()
{
    if (!writing)
        return;
    DWORD transferred = 0;
    const bool ok = ::GetOverlappedResult(pipe, &writeOverlapped, &transferred, FALSE);
    if (!ok && ::GetLastError() == ERROR_IO_INCOMPLETE)
        return;
    writing = false;
    if (!ok) {
        finish();
        return;
    }
    if (transferred < DWORD(sending.size()))
        pending.prepend(sending.mid(qsizetype(transferred)));
    sending.clear();
    sendDeadline = QDeadlineTimer(server ? server->limits.sendTimeoutMs : 0);
    if (!pending.isEmpty()) {
        startWrite();
        arm();
    } else if (closing || peerDone) {
        finish();
    } else {
        arm();
    }
}

void LocalConnection::closeAfterWriting()
{
    if (d->pipe == INVALID_HANDLE_VALUE)
        return;
    d->closing = true;
    d->stopReceiving();
    if (d->reading) {
        DWORD transferred = 0;
        ::CancelIoEx(d->pipe, &d->readOverlapped);
        ::GetOverlappedResult(d->pipe, &d->readOverlapped, &transferred, TRUE);
        d->reading = false;
    }
    if (d->pending.isEmpty() && !d->writing)
        d->finish();
    else
        d->arm();
}

void LocalConnection::abort()
{
    d->pending.clear();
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

void LocalConnection::Private::cancel()
{
    DWORD transferred = 0;
    if (reading) {
        ::CancelIoEx(pipe, &readOverlapped);
        ::GetOverlappedResult(pipe, &readOverlapped, &transferred, TRUE);
        reading = false;
    }
    if (writing) {
        ::CancelIoEx(pipe, &writeOverlapped);
        ::GetOverlappedResult(pipe, &writeOverlapped, &transferred, TRUE);
        writing = false;
    }
}

void LocalConnection::Private::closePipe()
{
    if (pipe == INVALID_HANDLE_VALUE)
        return;
    cancel();
    // Closed, not disconnected: what was written stays for the peer to read.
    ::CloseHandle(pipe);
    pipe = INVALID_HANDLE_VALUE;
}

void LocalConnection::Private::finish()
{
    if (pipe == INVALID_HANDLE_VALUE)
        return;
    readNotifier->setEnabled(false);
    writeNotifier->setEnabled(false);
    timer->stop();
    closePipe();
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
    d->event = Win::newEvent();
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
    if (!d->event)
        return fail(Win::errorText(::GetLastError()));
    d->name = address;
    DWORD code = 0;
    if (!d->waitForPeer(true, &code)) {
        d->name.clear();
        // The first instance of a name is refused when a program has made one already: with the lock ours,
        // only another user's program can have.
        if (code == ERROR_ACCESS_DENIED) {
            if (error)
                *error = Text::tr("本机通道的名字已被另一个程序占用，Kestrune不会使用它：%1").arg(address);
            return false;
        }
        return fail(Win::errorText(code));
    }
    d->notifier = new QWinEventNotifier(d->event.get(), this);
    connect(d->notifier, &QWinEventNotifier::activated, this, [this] { d->peerArrived(); });
    return true;
}

void LocalServer::close()
{
    if (d->notifier) {
        // Not deleted here: this may run inside the notifier's own signal.
        d->notifier->setEnabled(false);
        d->notifier->deleteLater();
        d->notifier = nullptr;
    }
    d->stopWaiting();
    d->name.clear();
}

bool LocalServer::Private::waitForPeer(bool first, DWORD* code)
{
    waiting = Win::newPipeInstance(name, first, code);
    if (waiting == INVALID_HANDLE_VALUE)
        return false;
    // A peer that came and went again before the wait (a start that only looks whether a window listens)
    // leaves the instance to be let go of; it is not a failure, and the instance keeps the name meanwhile.
    for (int gone = 0;; ++gone) {
        ::ResetEvent(event.get());
        overlapped = {};
        overlapped.hEvent = event.get();
        if (::ConnectNamedPipe(waiting, &overlapped))
            break; // done at once: the event says so
        const DWORD error = ::GetLastError();
        if (error == ERROR_NO_DATA && gone < 100 && ::DisconnectNamedPipe(waiting))
            continue;
        if (error == ERROR_PIPE_CONNECTED) {
            // A peer came between the making and the waiting. Nothing is pending then, and the record says
            // nothing that can be trusted (Wine leaves it pending for ever): the peer is taken as it is.
            connectedAtOnce = true;
            ::SetEvent(event.get());
            break;
        }
        if (error == ERROR_IO_PENDING)
            break;
        *code = error;
        ::CloseHandle(waiting);
        waiting = INVALID_HANDLE_VALUE;
        return false;
    }
    pending = true;
    return true;
}

void LocalServer::Private::peerArrived()
{
    if (!pending)
        return;
    DWORD transferred = 0;
    if (!std::exchange(connectedAtOnce, false) &&
        !::GetOverlappedResult(waiting, &overlapped, &transferred, FALSE)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_IO_INCOMPLETE)
            return;
        if (error != ERROR_PIPE_CONNECTED) {
            // The instance broke (a peer that gave up before it was taken): a new one takes its place.
            pending = false;
            ::CloseHandle(waiting);
            waiting = INVALID_HANDLE_VALUE;
            keepWaiting();
            return;
        }
    }
    pending = false;
    const HANDLE arrived = waiting;
    waiting = INVALID_HANDLE_VALUE;
    // The next instance is made while this one still holds the name: were the name to go for a moment,
    // another program could make it its own.
    keepWaiting();
    // Another user's peer is gone before a byte of it is read, and learns nothing.
    ULONG peer = 0;
    if (!::GetNamedPipeClientProcessId(arrived, &peer) || !Win::isOwnUsersProcess(peer)) {
        ::DisconnectNamedPipe(arrived);
        ::CloseHandle(arrived);
    } else {
        adopt(arrived);
    }
}

void LocalServer::Private::keepWaiting()
{
    DWORD code = 0;
    if (name.isEmpty() || !notifier || waitForPeer(false, &code))
        return;
    // Out of handles, say: asking again at once would spin.
    notifier->setEnabled(false);
    QTimer::singleShot(200, q, [this] {
        if (notifier && !name.isEmpty() && waiting == INVALID_HANDLE_VALUE) {
            notifier->setEnabled(true);
            keepWaiting();
        }
    });
}

void LocalServer::Private::stopWaiting()
{
    if (waiting == INVALID_HANDLE_VALUE)
        return;
    if (pending && !connectedAtOnce) {
        DWORD transferred = 0;
        ::CancelIoEx(waiting, &overlapped);
        ::GetOverlappedResult(waiting, &overlapped, &transferred, TRUE);
    }
    pending = false;
    connectedAtOnce = false;
    ::CloseHandle(waiting);
    waiting = INVALID_HANDLE_VALUE;
}

void LocalServer::Private::adopt(HANDLE pipe)
{
    if (connections.size() >= limits.maxConnections && !makeRoom()) {
        ::CloseHandle(pipe);
        return;
    }
    auto inner = std::make_unique<LocalConnection::Private>();
    if (!inner->readEvent || !inner->writeEvent) {
        ::CloseHandle(pipe);
        return;
    }
    inner->pipe = pipe;
    inner->server = this;
    auto* connection = new LocalConnection(std::move(inner), q);
    connections.append(connection);
    const QPointer<LocalConnection> alive(connection);
    Q_EMIT q->newConnection(connection);
    // Read from now on: the receiver has had its chance to hear of it.
    if (alive)
        connection->d->startRead();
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
            connection->d->startRead();
    }
}

// LocalClient

class LocalClient::Private
{
public:
    ~Private() { close(); }
    void close()
    {
        if (pipe != INVALID_HANDLE_VALUE)
            ::CloseHandle(pipe);
        pipe = INVALID_HANDLE_VALUE;
    }
    HANDLE pipe = INVALID_HANDLE_VALUE;
};

LocalClient::LocalClient() : d(std::make_unique<Private>()) {}

LocalClient::~LocalClient() = default;

void LocalClient::close()
{
    d->close();
}

LocalClient::Connection LocalClient::connectTo(const QString& address, QDeadlineTimer deadline)
{
    close();
    switch (Win::connectPipe(address, deadline, &d->pipe)) {
    case Win::PipeConnection::Connected:
        return Connection::Connected;
    case Win::PipeConnection::OtherUser:
        return Connection::OtherUser;
    case Win::PipeConnection::NotListening:
        break;
    }
    return Connection::NotListening;
}

bool LocalClient::write(const QByteArray& bytes, QDeadlineTimer deadline)
{
    return d->pipe != INVALID_HANDLE_VALUE && Win::writePipe(d->pipe, bytes, deadline);
}

QByteArray LocalClient::read(QDeadlineTimer deadline)
{
    return d->pipe != INVALID_HANDLE_VALUE ? Win::readPipe(d->pipe, deadline) : QByteArray();
}

} // namespace Platform
