/*
 * Named pipes that only this program's user can reach, for traffic between two of its processes.
 * The serving side makes instances with newPipeInstance under a descriptor that names the user's
 * SID alone. The other side opens one with connectPipe, then checks that the serving process runs
 * as the same user. Both sides then move bytes with writePipe and readPipe, each an overlapped
 * transfer that the deadline cuts short by cancelling it.
 */
#include "platform/win/Pipes.h"

#include <sddl.h>
#include <vector>

namespace Platform::Win {

namespace {

// Both buffer sizes of each instance, and the largest piece that one read or write moves.
constexpr DWORD kBufferSize = 64 * 1024;

// The user (the SID in the token) a process runs as; empty when it cannot be read.
std::vector<char> tokenUser(HANDLE process)
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &token))
        return {};
    const UniqueHandle owned = ownHandle(token);
    // The first query only asks for the size and fails by design, so only the size it reports is
    // checked; a size above 4096 bytes is refused.
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size == 0 || size > 4096)
        return {};
    std::vector<char> user(size);
    if (!::GetTokenInformation(token, TokenUser, user.data(), size, &size))
        return {};
    return user;
}

const std::vector<char>& ownUser()
{
    // Read once on first use. If it comes back empty it stays empty, and every later check against
    // the user fails.
    static const std::vector<char> user = tokenUser(::GetCurrentProcess());
    return user;
}

PSID sidOf(const std::vector<char>& user)
{
    // The SID points into the vector's own bytes, so it is valid only while that vector lives.
    return user.empty() ? nullptr : reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid;
}

QString ownSidText()
{
    wchar_t* sid = nullptr;
    if (!sidOf(ownUser()) || !::ConvertSidToStringSidW(sidOf(ownUser()), &sid))
        return {};
    const QString text = fromWide(sid);
    ::LocalFree(sid);
    return text;
}

// Full access for this program's user, nothing for anyone else.
class OwnerOnly
{
public:
    OwnerOnly()
    {
        const QString sid = ownSidText();
        if (sid.isEmpty())
            return;
        // D:P shuts out inherited entries, and the one entry grants GA, all access, to this SID
        // alone.
        const QString text = QStringLiteral("D:P(A;;GA;;;%1)").arg(sid);
        if (::ConvertStringSecurityDescriptorToSecurityDescriptorW(wide(text), SDDL_REVISION_1, &m_descriptor,
                                                                   nullptr))
            m_attributes = {sizeof(SECURITY_ATTRIBUTES), m_descriptor, FALSE};
    }
    OwnerOnly(const OwnerOnly&) = delete;
    OwnerOnly& operator=(const OwnerOnly&) = delete;
    ~OwnerOnly() { ::LocalFree(m_descriptor); }
    // Null when the descriptor could not be built, which newPipeInstance takes as failure.
    SECURITY_ATTRIBUTES* attributes() { return m_descriptor ? &m_attributes : nullptr; }

private:
    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
    SECURITY_ATTRIBUTES m_attributes = {};
};

// Runs one overlapped read or write to its end or until the deadline, when it is cancelled.
template <typename Start> bool transfer(HANDLE pipe, QDeadlineTimer deadline, DWORD* transferred, Start start)
{
    const UniqueHandle event = newEvent();
    if (!event)
        return false;
    OVERLAPPED overlapped = {};
    overlapped.hEvent = event.get();
    if (!start(&overlapped) && ::GetLastError() != ERROR_IO_PENDING)
        return false;
    const qint64 remaining = deadline.remainingTime();
    // An endless deadline reports a negative time and waits forever; a finite one waits its
    // remaining milliseconds, kept below INFINITE.
    const DWORD wait = remaining < 0 ? INFINITE : DWORD(qMin<qint64>(remaining, INFINITE - 1));
    if (::WaitForSingleObject(event.get(), wait) != WAIT_OBJECT_0)
        ::CancelIoEx(pipe, &overlapped);
    return ::GetOverlappedResult(pipe, &overlapped, transferred, TRUE) || ::GetLastError() == ERROR_MORE_DATA;
}

} // namespace

bool isOwnUsersProcess(DWORD processId)
{
    const UniqueHandle process =
        ownHandle(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process)
        return false;
    const std::vector<char> theirs = tokenUser(process.get());
    // False when either token could not be read, so an unknown user never counts as ours.
    return sidOf(theirs) && sidOf(ownUser()) && ::EqualSid(sidOf(theirs), sidOf(ownUser()));
}

QString ownUserSid()
{
    static const QString sid = ownSidText();
    return sid;
}

UniqueHandle newEvent()
{
    return UniqueHandle(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

HANDLE newPipeInstance(const QString& name, bool first, DWORD* code)
{
    OwnerOnly security;
    if (!security.attributes()) {
        *code = ::GetLastError();
        return INVALID_HANDLE_VALUE;
    }
    // FILE_FLAG_FIRST_PIPE_INSTANCE makes the first creation fail when the name is already served.
    const DWORD openMode =
        PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
    const HANDLE pipe = ::CreateNamedPipeW(
        wide(name), openMode, PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
        PIPE_UNLIMITED_INSTANCES, kBufferSize, kBufferSize, 0, security.attributes());
    if (pipe == INVALID_HANDLE_VALUE) {
        *code = ::GetLastError();
        return pipe;
    }
    // Windows refuses a first instance of a name that exists, Wine does not: a first instance that finds
    // others beside it was not first.
    DWORD instances = 0;
    if (first && (!::GetNamedPipeHandleStateW(pipe, nullptr, &instances, nullptr, nullptr, nullptr, 0) ||
                  instances != 1)) {
        ::CloseHandle(pipe);
        *code = ERROR_ACCESS_DENIED;
        return INVALID_HANDLE_VALUE;
    }
    return pipe;
}

// Opens with identification-level security, so the server can learn who the caller is but cannot
// act as it. Any refusal leaves *pipe as INVALID_HANDLE_VALUE.
PipeConnection connectPipe(const QString& name, QDeadlineTimer deadline, HANDLE* pipe)
{
    *pipe = ::CreateFileW(wide(name), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                          FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
    if (*pipe == INVALID_HANDLE_VALUE) {
        switch (::GetLastError()) {
        case ERROR_ACCESS_DENIED:
            // A pipe by our name that we may not open: only another user's program makes such a one.
            return PipeConnection::OtherUser;
        case ERROR_PIPE_BUSY:
            // Every instance taken: wait a little for one, and let the caller try again.
            ::WaitNamedPipeW(wide(name), DWORD(qBound(qint64(1), deadline.remainingTime(), qint64(50))));
            // The wait above is clamped to between 1 and 50 ms. With 2 s left it is 50, and an
            // expired or endless deadline gives 1.
            return PipeConnection::NotListening;
        default:
            return PipeConnection::NotListening;
        }
    }
    ULONG server = 0;
    // Closes the connection when the serving process belongs to another user, even though the pipe
    // opened.
    if (!::GetNamedPipeServerProcessId(*pipe, &server) || !isOwnUsersProcess(server)) {
        ::CloseHandle(*pipe);
        *pipe = INVALID_HANDLE_VALUE;
        return PipeConnection::OtherUser;
    }
    return PipeConnection::Connected;
}

bool writePipe(HANDLE pipe, const QByteArray& bytes, QDeadlineTimer deadline)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        // Each step moves at most 64 KiB, e.g. 150 KiB goes as 64, 64 and 22.
        const DWORD chunk = DWORD(qMin<qsizetype>(bytes.size() - written, kBufferSize));
        DWORD transferred = 0;
        const bool done = transfer(pipe, deadline, &transferred, [&](OVERLAPPED* overlapped) {
            return ::WriteFile(pipe, bytes.constData() + written, chunk, nullptr, overlapped);
        });
        // A failed or zero-byte step ends the write; bytes already sent stay sent.
        if (!done || transferred == 0)
            return false;
        written += qsizetype(transferred);
    }
    return true;
}

QByteArray readPipe(HANDLE pipe, QDeadlineTimer deadline)
{
    QByteArray bytes(kBufferSize, Qt::Uninitialized);
    DWORD transferred = 0;
    const bool done = transfer(pipe, deadline, &transferred, [&](OVERLAPPED* overlapped) {
        return ::ReadFile(pipe, bytes.data(), kBufferSize, nullptr, overlapped);
    });
    if (!done)
        return {};
    // An empty result stands for a failure, a timeout or no bytes read alike.
    bytes.truncate(qsizetype(transferred));
    return bytes;
}

} // namespace Platform::Win
