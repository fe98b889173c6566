#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

namespace {

// This file's sentences, translated in the context "SingleInstance".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(SingleInstance)
};

constexpr quint32 kMagic = 0x4b535452; // "KSTR"
constexpr quint32 kProtocol = 1;
// Tokens are some dozens of characters; anything far longer is not one.
constexpr qsizetype kMaxActivationToken = 4096;

// One message on the wire: its length (four bytes, most significant first), then the payload. The
// programs of every version since the first speak this, so a newer second start and an older running
// program still understand each other.
QByteArray framed(const QByteArray& payload)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << quint32(payload.size());
    message += payload;
    return message;
}

// The length a message announces, once its first four bytes are there.
std::optional<quint32> announcedSize(const QByteArray& buffer)
{
    if (buffer.size() < 4)
        return std::nullopt;
    QDataStream in(buffer.left(4));
    quint32 size = 0;
    in >> size;
    return size;
}

// The payload of one whole message once it has arrived; nothing while it is still incomplete.
std::optional<QByteArray> takeMessage(QByteArray& buffer)
{
    const std::optional<quint32> size = announcedSize(buffer);
    if (!size || qint64(buffer.size()) < 4 + qint64(*size))
        return std::nullopt;
    QByteArray payload = buffer.mid(4, qsizetype(*size));
    buffer.remove(0, 4 + qsizetype(*size));
    return payload;
}

constexpr quint32 kMaxMessage = 16 * 1024 * 1024;

// A request's arguments, as QDataStream writes a QStringList. The count is weighed against the bytes left
// before anything is made for it: QDataStream would reserve room for whatever count a peer sends, gigabytes
// for a stray one, and the program would die of someone else's mistake.
bool readArguments(QDataStream& in, QStringList& arguments)
{
    quint32 count = 0;
    in >> count;
    // Each string takes at least the four bytes of its length.
    if (in.status() != QDataStream::Ok || count > in.device()->bytesAvailable() / 4)
        return false;
    arguments.reserve(qsizetype(count));
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString argument;
        in >> argument;
        arguments.append(argument);
    }
    return in.status() == QDataStream::Ok;
}

} // namespace

InstanceLock::InstanceLock(const QString& stateDir)
    : m_lock(QDir(stateDir).filePath(QStringLiteral("kestrune.lock"))),
      m_channelAddress(Platform::channelAddress(stateDir, &m_channelError))
{}

InstanceLock::State InstanceLock::acquire()
{
    switch (m_lock.tryLock()) {
    case Platform::FileLock::State::Acquired:
        return State::Acquired;
    case Platform::FileLock::State::HeldByOther:
        return State::HeldByRunning;
    case Platform::FileLock::State::Unavailable:
        break;
    }
    return State::Unavailable;
}

Claim claimStateFolder(InstanceLock& lock, int waitMs, int noticeMs,
                       const std::function<void(const QString& obstacle)>& waiting)
{
    const QDeadlineTimer deadline(waitMs);
    QElapsedTimer waited;
    waited.start();
    bool told = false;
    Claim claim;
    for (;;) {
        switch (lock.acquire()) {
        case InstanceLock::State::Acquired:
            claim.outcome = Claim::Outcome::Locked;
            return claim;
        case InstanceLock::State::Unavailable:
            claim.outcome = Claim::Outcome::Unavailable;
            return claim;
        case InstanceLock::State::HeldByRunning:
            break;
        }
        // Whoever holds the lock: a window answers on the channel, a command never does and is waited out.
        if (lock.channelAddress().isEmpty()) {
            claim.obstacle = lock.channelError();
        } else {
            auto channel = std::make_unique<Platform::LocalClient>();
            switch (channel->connectTo(
                lock.channelAddress(),
                QDeadlineTimer(qMin<qint64>(1000, qMax<qint64>(deadline.remainingTime(), 1))))) {
            case Platform::LocalClient::Connection::Connected:
                claim.outcome = Claim::Outcome::WindowListens;
                claim.channel = std::move(channel);
                return claim;
            case Platform::LocalClient::Connection::OtherUser:
                claim.obstacle = Text::tr("本机通道属于另一个用户，Kestrune不会向它发送任何内容：%1")
                                     .arg(lock.channelAddress());
                break;
            case Platform::LocalClient::Connection::NotListening:
                break;
            }
        }
        if (deadline.hasExpired()) {
            claim.outcome = Claim::Outcome::StillHeld;
            return claim;
        }
        if (!told && waited.elapsed() >= noticeMs) {
            told = true;
            if (waiting)
                waiting(claim.obstacle);
        }
        QThread::msleep(ulong(qBound(qint64(1), deadline.remainingTime(), qint64(20))));
    }
}

std::optional<InstanceReply> exchangeWith(Platform::LocalClient& channel, const InstanceRequest& request,
                                          int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        // The token was added after the first version, at the end, where a program from before does not
        // look; the protocol number stays, so that both understand each other either way.
        out << kMagic << kProtocol << request.arguments << request.workingFolder << request.activationToken;
    }
    if (!channel.write(framed(payload), deadline))
        return std::nullopt;
    QByteArray buffer;
    for (;;) {
        // Empty when the running program closed without a whole answer, or did not finish it in time.
        const QByteArray bytes = channel.read(deadline);
        if (bytes.isEmpty())
            return std::nullopt;
        buffer += bytes;
        if (const auto message = takeMessage(buffer)) {
            QDataStream in(*message);
            quint32 magic = 0;
            InstanceReply reply;
            in >> magic >> reply.exitCode >> reply.text;
            if (magic != kMagic || in.status() != QDataStream::Ok)
                return std::nullopt;
            // Added after the first version: a program from before sends no error text.
            if (!in.atEnd())
                in >> reply.errorText;
            if (in.status() != QDataStream::Ok)
                return std::nullopt;
            return reply;
        }
    }
}

std::optional<InstanceReply> sendToRunningInstance(const QString& address, const InstanceRequest& request,
                                                   int timeoutMs)
{
    if (address.isEmpty())
        return std::nullopt;
    const QDeadlineTimer deadline(timeoutMs);
    Platform::LocalClient channel;
    // The running program may be starting and not listen yet: try again until the time is up.
    for (;;) {
        const Platform::LocalClient::Connection connection = channel.connectTo(address, deadline);
        if (connection == Platform::LocalClient::Connection::Connected)
            break;
        if (connection == Platform::LocalClient::Connection::OtherUser || deadline.hasExpired())
            return std::nullopt;
        QThread::msleep(ulong(qBound(qint64(1), deadline.remainingTime(), qint64(50))));
    }
    return exchangeWith(channel, request, int(qMax<qint64>(deadline.remainingTime(), 1)));
}

namespace {

// What one request may cost the running program: one message of the largest size, and the channel's own
// limits on time, connections and memory for the rest.
Platform::ChannelLimits requestLimits()
{
    Platform::ChannelLimits limits;
    limits.maxRequestBytes = 4 + qint64(kMaxMessage);
    return limits;
}

} // namespace

InstanceServer::InstanceServer(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)),
      m_server(new Platform::LocalServer(requestLimits(), this))
{
    connect(m_server, &Platform::LocalServer::newConnection, this, &InstanceServer::serve);
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::listen(const QString& address, QString* error)
{
    // Whoever holds the lock owns the name: a socket file found there was left by a program that died.
    return m_server->listen(address, error);
}

// Each connection carries one request and its answer. A peer that sends too little only holds its own
// connection: nothing here waits for it.
void InstanceServer::serve(Platform::LocalConnection* connection)
{
    auto buffer = std::make_shared<QByteArray>();
    connect(connection, &Platform::LocalConnection::received, this, [this, connection, buffer] {
        *buffer += connection->takeReceived();
        if (const std::optional<quint32> size = announcedSize(*buffer); size && *size > kMaxMessage) {
            connection->abort(); // not one of ours
            return;
        }
        const auto message = takeMessage(*buffer);
        if (!message)
            return;
        QDataStream in(*message);
        quint32 magic = 0;
        quint32 protocol = 0;
        InstanceRequest request;
        in >> magic >> protocol;
        const bool understood = in.status() == QDataStream::Ok && magic == kMagic && protocol == kProtocol &&
                                readArguments(in, request.arguments) &&
                                (in >> request.workingFolder).status() == QDataStream::Ok;
        // A start of an older version sends no token; one that cannot be read is no token either.
        if (understood && !in.atEnd()) {
            in >> request.activationToken;
            if (in.status() != QDataStream::Ok || request.activationToken.size() > kMaxActivationToken)
                request.activationToken.clear();
        }
        const InstanceReply reply =
            understood ? m_handler(request) : InstanceReply{2, QString(), Text::tr("无法识别的请求")};
        QByteArray payload;
        QDataStream out(&payload, QIODevice::WriteOnly);
        out << kMagic << reply.exitCode << reply.text << reply.errorText;
        connection->write(framed(payload));
        connection->closeAfterWriting();
    });
}
