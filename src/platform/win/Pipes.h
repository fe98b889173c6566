#pragma once

// Named pipes for the hand-over between two programs of one user on one state folder. Every pipe is open to
// the current user only (its security descriptor says so), and both ends look at the user of the process on
// the other side before anything is read or sent: a pipe name is no secret, and another user's program
// could have made one by that name first.

#include "platform/win/WinSupport.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

namespace Platform::Win {

// Whether the process runs as the user this program runs as.
bool isOwnUsersProcess(DWORD processId);
// The SID of this program's user, as text ("S-1-5-21-..."); empty when it cannot be read.
QString ownUserSid();

// A manual-reset event for an overlapped operation.
UniqueHandle newEvent();

// A new instance of the pipe, overlapped, open to this user only; the first instance of a name fails when
// another program has made one already. INVALID_HANDLE_VALUE, with the system's error code in *code, when
// it cannot be made.
HANDLE newPipeInstance(const QString& name, bool first, DWORD* code);

enum class PipeConnection
{
    Connected,
    NotListening,
    OtherUser
};
// The calling end of a pipe, overlapped; *pipe is set when connected. Nobody listening, or every instance
// busy, is NotListening at once (after a short wait for an instance); a pipe this user may not open, or one
// made by another user's program, is OtherUser.
PipeConnection connectPipe(const QString& name, QDeadlineTimer deadline, HANDLE* pipe);
// Sends all of bytes; false when the peer went away or the deadline passed first.
bool writePipe(HANDLE pipe, const QByteArray& bytes, QDeadlineTimer deadline);
// The bytes that came; empty when the peer has ended, on an error, or when the deadline passed first.
QByteArray readPipe(HANDLE pipe, QDeadlineTimer deadline);

} // namespace Platform::Win
