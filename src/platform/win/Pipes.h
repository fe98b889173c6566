#pragma once

// Named pipes for the hand-over between two programs of one user on one state folder. Every pipe is open
// to the current user only (its security descriptor says so), and both ends look at the user of the
// process on the other side before anything is read or sent: a pipe name is no secret, and another user's
// program could have made one by that name first.

#include "platform/win/WinSupport.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>

class QWinEventNotifier;

namespace Platform::Win {

// The pipe that stands for a channel address: the address's file name under \\.\pipe\.
QString pipeNameFor(const QString& address);
// Whether the process runs as the user this program runs as.
bool isOwnUsersProcess(DWORD processId);
// The relative id of the user this program runs as (1000 for the first user Wine makes).
uint ownUserRid();

// One connected end of a pipe on the event loop: reads as bytes arrive and writes as the peer takes them,
// never waiting for it. The handle is the caller's and must outlive the object.
class PipeStream : public QObject
{
    Q_OBJECT

public:
    PipeStream(HANDLE pipe, QObject* parent);
    ~PipeStream() override;

    QByteArray takeReceived();
    void write(const QByteArray& bytes);
    // Reads nothing more and ends once everything written has left.
    void closeAfterWriting();
    // Ends now; what was not sent is dropped.
    void abort();

Q_SIGNALS:
    void received();
    // Once, when the peer went, on an error, or when closeAfterWriting() is done.
    void closed();

private:
    void startRead();
    void readDone();
    void startWrite();
    void writeDone();
    void finish();
    void cancel();

    HANDLE m_pipe;
    OVERLAPPED m_readOverlapped = {};
    OVERLAPPED m_writeOverlapped = {};
    UniqueHandle m_readEvent;
    UniqueHandle m_writeEvent;
    QWinEventNotifier* m_readNotifier = nullptr;
    QWinEventNotifier* m_writeNotifier = nullptr;
    QByteArray m_readBuffer;
    QByteArray m_received;
    QByteArray m_sending; // handed to the system, not yet confirmed
    QByteArray m_queued;  // waiting for the write before it
    bool m_reading = false;
    bool m_writing = false;
    bool m_closing = false;
    bool m_finished = false;
};

// The listening end: one pipe instance waits for a peer at a time; a peer of this user is handed over and a
// new instance takes its place, a peer of another user is cut off.
class PipeListener : public QObject
{
    Q_OBJECT

public:
    explicit PipeListener(QObject* parent);
    ~PipeListener() override;

    // False, with nothing left behind, when no instance of that name can be made.
    bool listen(const QString& pipeName);
    void close();

Q_SIGNALS:
    // A connected pipe of a peer of this user; the receiver owns the handle.
    void connected(HANDLE pipe);

private:
    bool waitForPeer();
    void peerArrived();
    void stopWaiting();

    QString m_name;
    HANDLE m_pipe = INVALID_HANDLE_VALUE;
    OVERLAPPED m_overlapped = {};
    UniqueHandle m_event;
    QWinEventNotifier* m_notifier = nullptr;
    bool m_pending = false;
};

// The calling end, which waits for every step up to a deadline.
// A connected pipe; INVALID_HANDLE_VALUE at once when nobody listens there, all its instances are busy, or
// the listener is another user's.
HANDLE connectPipe(const QString& pipeName, QDeadlineTimer deadline);
// Sends all of bytes; false when the peer went away or the deadline passed first.
bool writePipe(HANDLE pipe, const QByteArray& bytes, QDeadlineTimer deadline);
// The bytes that came; empty when the peer has ended, on an error, or when the deadline passed first.
QByteArray readPipe(HANDLE pipe, QDeadlineTimer deadline);

} // namespace Platform::Win
