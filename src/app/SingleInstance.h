#pragma once

// One program per state folder. The first start holds a lock file in the state folder and listens on a
// channel of the user's own, whose address comes from the folder; a later start finds the lock taken and
// hands its request (a command and its arguments) to the running program over that channel, which answers
// with an exit code and a text. Two programs on one catalogue would hand out the same indexes and act on each
// other's stale views.

#include "platform/LocalChannel.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

struct InstanceRequest
{
    QStringList arguments; // the command first
    QString workingFolder;
};

struct InstanceReply
{
    int exitCode = 0;
    QString text;      // for standard output
    QString errorText; // for standard error
};

class InstanceLock
{
public:
    enum class State
    {
        Acquired, // this is the first program on the folder
        HeldByRunning,
        Unavailable // the folder cannot be written (a read-only medium): no lock can be had
    };

    explicit InstanceLock(const QString& stateDir);

    // Takes the lock unless a live program holds it; the lock of a program that died is taken over. Once
    // taken it is held for the life of the object: the program keeps it until it ends, however it ends.
    State acquire();
    // Where the running program listens; empty when no place that is the user's alone can be had, and
    // channelError() says why.
    const QString& channelAddress() const { return m_channelAddress; }
    const QString& channelError() const { return m_channelError; }

private:
    Platform::FileLock m_lock;
    QString m_channelError;
    QString m_channelAddress;
};

// Sends a request to the program that listens at address and waits for its answer; nothing when it cannot
// be reached, is another user's, or does not answer within timeoutMs.
std::optional<InstanceReply> sendToRunningInstance(const QString& address, const InstanceRequest& request,
                                                   int timeoutMs);

// The running program's end of the channel.
class InstanceServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<InstanceReply(const InstanceRequest&)>;

    explicit InstanceServer(Handler handler, QObject* parent = nullptr);
    ~InstanceServer() override;

    // Listens at address, removing a socket left there by a program that died; false, with the reason in
    // error, when it cannot.
    bool listen(const QString& address, QString* error = nullptr);

private:
    void serve(Platform::LocalConnection* connection);

    Handler m_handler;
    Platform::LocalServer* m_server;
};
