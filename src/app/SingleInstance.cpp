#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <unistd.h>

namespace {

constexpr quint32 kMagic = 0x4b535452; // "KSTR"
constexpr quint32 kProtocol = 1;
// sockaddr_un holds 108 bytes with its terminating zero.
constexpr int kMaxSocketPath = 100;

QString socketPathFor(const QString& stateDir)
{
    const QString canonical = QFileInfo(stateDir).canonicalFilePath();
    const QByteArray hash = QCryptographicHash::hash((canonical.isEmpty() ? stateDir : canonical).toUtf8(),
                                                     QCryptographicHash::Sha1)
                                .toHex()
                                .left(16);
    const QString name =
        QStringLiteral("kestrune-%1-%2.socket").arg(::getuid()).arg(QString::fromLatin1(hash));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    for (const QString& folder : {runtime, QDir::tempPath(), QStringLiteral("/tmp")}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir() &&
            folder.size() + name.size() + 1 <= kMaxSocketPath)
            return folder + QLatin1Char('/') + name;
    }
    return QStringLiteral("/tmp/") + name;
}

// One message on the wire: its length, then the payload.
void writeMessage(QLocalSocket& socket, const QByteArray& payload)
{
    QByteArray framed;
    QDataStream out(&framed, QIODevice::WriteOnly);
    out << quint32(payload.size());
    framed += payload;
    socket.write(framed);
}

// The payload of one whole message once it has arrived; nothing while it is still incomplete.
std::optional<QByteArray> takeMessage(QByteArray& buffer)
{
    if (buffer.size() < 4)
        return std::nullopt;
    QDataStream in(buffer.left(4));
    quint32 size = 0;
    in >> size;
    if (qint64(buffer.size()) < 4 + qint64(size))
        return std::nullopt;
    QByteArray payload = buffer.mid(4, qsizetype(size));
    buffer.remove(0, 4 + qsizetype(size));
    return payload;
}

constexpr quint32 kMaxMessage = 16 * 1024 * 1024;

} // namespace

InstanceLock::InstanceLock(const QString& stateDir)
    : m_lock(QDir(stateDir).filePath(QStringLiteral("kestrune.lock"))), m_socketPath(socketPathFor(stateDir))
{
    // Only a lock whose program has died is stale; a program that runs for days keeps its lock.
    m_lock.setStaleLockTime(0);
}

InstanceLock::State InstanceLock::acquire()
{
    if (m_lock.tryLock(0))
        return State::Acquired;
    switch (m_lock.error()) {
    case QLockFile::LockFailedError:
        return State::HeldByRunning;
    case QLockFile::PermissionError:
    case QLockFile::UnknownError:
    case QLockFile::NoError:
        break;
    }
    return State::Unavailable;
}

std::optional<InstanceReply> sendToRunningInstance(const QString& socketPath, const InstanceRequest& request,
                                                   int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The running program may be starting and not listen yet: try again until the time is up.
    for (;;) {
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        if (deadline.hasExpired())
            return std::nullopt;
        socket.abort();
        QThread::msleep(50);
    }
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out << kMagic << kProtocol << request.arguments << request.workingFolder;
    }
    writeMessage(socket, payload);
    if (!socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
        return std::nullopt;
    QByteArray buffer;
    while (!deadline.hasExpired()) {
        if (socket.bytesAvailable() == 0 &&
            !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        buffer += socket.readAll();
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
    return std::nullopt;
}

InstanceServer::InstanceServer(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            serve(socket);
    });
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::listen(const QString& socketPath)
{
    // Whoever holds the lock owns the name: a socket file found there was left by a program that died.
    QLocalServer::removeServer(socketPath);
    return m_server->listen(socketPath);
}

void InstanceServer::serve(QLocalSocket* socket)
{
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        if (buffer->size() >= 4) {
            QDataStream in(buffer->left(4));
            quint32 size = 0;
            in >> size;
            if (size > kMaxMessage) { // not one of ours
                socket->abort();
                return;
            }
        }
        const auto message = takeMessage(*buffer);
        if (!message)
            return;
        QDataStream in(*message);
        quint32 magic = 0;
        quint32 protocol = 0;
        InstanceRequest request;
        in >> magic >> protocol >> request.arguments >> request.workingFolder;
        InstanceReply reply;
        if (magic != kMagic || protocol != kProtocol || in.status() != QDataStream::Ok)
            reply = {2, QString(), QStringLiteral("无法识别的请求")};
        else
            reply = m_handler(request);
        QByteArray payload;
        QDataStream out(&payload, QIODevice::WriteOnly);
        out << kMagic << reply.exitCode << reply.text << reply.errorText;
        writeMessage(*socket, payload);
        socket->flush();
        socket->disconnectFromServer();
    });
}
