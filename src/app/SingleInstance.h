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
    // What the desktop gave the later start to hand on so that the running window may take the focus
    // (XDG_ACTIVATION_TOKEN on Wayland, DESKTOP_STARTUP_ID on X11); empty when it gave none.
    QString activationToken{};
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

// What a start finds on its state folder once it has waited its turn. Only a window listens: a command
// that holds the lock never answers, so a later start waits for the lock itself rather than for an answer.
struct Claim
{
    enum class Outcome
    {
        Locked,        // the lock is ours: this program does the work
        Unavailable,   // no lock can be had (a read-only medium)
        WindowListens, // the program holding the lock took our connection: the request goes to it
        StillHeld      // another program held the lock all the time, and no window of ours could be reached
    };
    Outcome outcome = Outcome::StillHeld;
    std::unique_ptr<Platform::LocalClient> channel; // connected, for WindowListens
    QString obstacle; // why the channel could not be used (another user's, an unsafe folder); often empty
};

// Takes the lock, or reaches the window that holds it, trying again until one of them succeeds or waitMs
// have passed. Once noticeMs have passed, calls waiting (once) with the obstacle, when there is one, so that
// the caller can say that it waits.
Claim claimStateFolder(InstanceLock& lock, int waitMs, int noticeMs,
                       const std::function<void(const QString& obstacle)>& waiting);

// Hands a request to the window on a connected channel and waits for its answer; nothing when it does not
// answer within timeoutMs or ends without a whole answer.
std::optional<InstanceReply> exchangeWith(Platform::LocalClient& channel, const InstanceRequest& request,
                                          int timeoutMs);

// Connects to address (trying again while nobody listens there yet) and exchanges a request; nothing when
// nobody could be reached, what listens is another user's, or it does not answer: all within timeoutMs.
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
