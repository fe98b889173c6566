#include "platform/win/Pipes.h"

#include <QFileInfo>
#include <QPointer>
#include <QWinEventNotifier>

#include <sddl.h>
#include <vector>

namespace Platform::Win {

namespace {

constexpr DWORD kBufferSize = 64 * 1024;

// The user (the SID in the token) a process runs as; empty when it cannot be read.
std::vector<char> tokenUser(HANDLE process)
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &token))
        return {};
    const UniqueHandle owned = ownHandle(token);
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
    static const std::vector<char> user = tokenUser(::GetCurrentProcess());
    return user;
}

PSID sidOf(const std::vector<char>& user)
{
    return user.empty() ? nullptr : reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid;
}

// Full access for this program's user, nothing for anyone else.
class OwnerOnly
{
public:
    OwnerOnly()
    {
        wchar_t* sid = nullptr;
        if (!sidOf(ownUser()) || !::ConvertSidToStringSidW(sidOf(ownUser()), &sid))
            return;
        const QString text = QStringLiteral("D:P(A;;GA;;;%1)").arg(fromWide(sid));
        ::LocalFree(sid);
        if (::ConvertStringSecurityDescriptorToSecurityDescriptorW(wide(text), SDDL_REVISION_1, &m_descriptor,
                                                                   nullptr))
            m_attributes = {sizeof(SECURITY_ATTRIBUTES), m_descriptor, FALSE};
    }
    OwnerOnly(const OwnerOnly&) = delete;
    OwnerOnly& operator=(const OwnerOnly&) = delete;
    ~OwnerOnly() { ::LocalFree(m_descriptor); }
    SECURITY_ATTRIBUTES* attributes() { return m_descriptor ? &m_attributes : nullptr; }

private:
    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
    SECURITY_ATTRIBUTES m_attributes = {};
};

UniqueHandle manualResetEvent()
{
    return UniqueHandle(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

} // namespace

QString pipeNameFor(const QString& address)
{
    return QStringLiteral("\\\\.\\pipe\\") + QFileInfo(address).fileName();
}

bool isOwnUsersProcess(DWORD processId)
{
    const UniqueHandle process =
        ownHandle(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process)
        return false;
    const std::vector<char> theirs = tokenUser(process.get());
    return sidOf(theirs) && sidOf(ownUser()) && ::EqualSid(sidOf(theirs), sidOf(ownUser()));
}

uint ownUserRid()
{
    const PSID sid = sidOf(ownUser());
    if (!sid || !::IsValidSid(sid))
        return 0;
    const UCHAR count = *::GetSidSubAuthorityCount(sid);
    return count == 0 ? 0 : uint(*::GetSidSubAuthority(sid, count - 1));
}

PipeStream::PipeStream(HANDLE pipe, QObject* parent)
    : QObject(parent), m_pipe(pipe), m_readEvent(manualResetEvent()), m_writeEvent(manualResetEvent()),
      m_readBuffer(kBufferSize, Qt::Uninitialized)
{
    if (!m_readEvent || !m_writeEvent) {
        m_finished = true;
        QMetaObject::invokeMethod(this, &PipeStream::closed, Qt::QueuedConnection);
        return;
    }
    m_readNotifier = new QWinEventNotifier(m_readEvent.get(), this);
    m_writeNotifier = new QWinEventNotifier(m_writeEvent.get(), this);
    connect(m_readNotifier, &QWinEventNotifier::activated, this, &PipeStream::readDone);
    connect(m_writeNotifier, &QWinEventNotifier::activated, this, &PipeStream::writeDone);
    startRead();
}

PipeStream::~PipeStream()
{
    cancel();
}

QByteArray PipeStream::takeReceived()
{
    QByteArray bytes;
    bytes.swap(m_received);
    return bytes;
}

void PipeStream::write(const QByteArray& bytes)
{
    if (m_finished || bytes.isEmpty())
        return;
    m_queued += bytes;
    if (!m_writing)
        startWrite();
}

void PipeStream::closeAfterWriting()
{
    m_closing = true;
    if (!m_writing && m_queued.isEmpty())
        finish();
}

void PipeStream::abort()
{
    finish();
}

void PipeStream::startRead()
{
    if (m_finished || m_closing)
        return;
    ::ResetEvent(m_readEvent.get());
    m_readOverlapped = {};
    m_readOverlapped.hEvent = m_readEvent.get();
    if (!::ReadFile(m_pipe, m_readBuffer.data(), kBufferSize, nullptr, &m_readOverlapped) &&
        ::GetLastError() != ERROR_IO_PENDING) {
        finish(); // the peer has gone
        return;
    }
    // Done at once or later: either way the event says so and readDone() takes it.
    m_reading = true;
}

void PipeStream::readDone()
{
    if (!m_reading)
        return;
    DWORD transferred = 0;
    const bool ok = ::GetOverlappedResult(m_pipe, &m_readOverlapped, &transferred, FALSE);
    if (!ok && ::GetLastError() == ERROR_IO_INCOMPLETE)
        return;
    m_reading = false;
    if (!ok && ::GetLastError() != ERROR_MORE_DATA) {
        finish();
        return;
    }
    if (transferred > 0) {
        m_received.append(m_readBuffer.constData(), qsizetype(transferred));
        // The handler may end the stream; it is only read on while it lives and is open.
        QPointer<PipeStream> self(this);
        Q_EMIT received();
        if (!self)
            return;
    }
    startRead();
}

void PipeStream::startWrite()
{
    if (m_finished || m_queued.isEmpty())
        return;
    m_sending = m_queued.left(qsizetype(kBufferSize));
    m_queued.remove(0, m_sending.size());
    ::ResetEvent(m_writeEvent.get());
    m_writeOverlapped = {};
    m_writeOverlapped.hEvent = m_writeEvent.get();
    if (!::WriteFile(m_pipe, m_sending.constData(), DWORD(m_sending.size()), nullptr, &m_writeOverlapped) &&
        ::GetLastError() != ERROR_IO_PENDING) {
        finish();
        return;
    }
    m_writing = true;
}

void PipeStream::writeDone()
{
    if (!m_writing)
        return;
    DWORD transferred = 0;
    const bool ok = ::GetOverlappedResult(m_pipe, &m_writeOverlapped, &transferred, FALSE);
    if (!ok && ::GetLastError() == ERROR_IO_INCOMPLETE)
        return;
    m_writing = false;
    if (!ok) {
        finish();
        return;
    }
    if (transferred < DWORD(m_sending.size()))
        m_queued.prepend(m_sending.mid(qsizetype(transferred)));
    m_sending.clear();
    if (!m_queued.isEmpty())
        startWrite();
    else if (m_closing)
        finish();
}

void PipeStream::cancel()
{
    // The system writes into the buffers and the OVERLAPPED records until an operation is over, so each is
    // waited for before they can go.
    DWORD transferred = 0;
    if (m_reading) {
        ::CancelIoEx(m_pipe, &m_readOverlapped);
        ::GetOverlappedResult(m_pipe, &m_readOverlapped, &transferred, TRUE);
        m_reading = false;
    }
    if (m_writing) {
        ::CancelIoEx(m_pipe, &m_writeOverlapped);
        ::GetOverlappedResult(m_pipe, &m_writeOverlapped, &transferred, TRUE);
        m_writing = false;
    }
}

void PipeStream::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    cancel();
    if (m_readNotifier)
        m_readNotifier->setEnabled(false);
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(false);
    Q_EMIT closed();
}

PipeListener::PipeListener(QObject* parent) : QObject(parent), m_event(manualResetEvent())
{
    if (m_event) {
        m_notifier = new QWinEventNotifier(m_event.get(), this);
        m_notifier->setEnabled(false);
        connect(m_notifier, &QWinEventNotifier::activated, this, &PipeListener::peerArrived);
    }
}

PipeListener::~PipeListener()
{
    close();
}

bool PipeListener::listen(const QString& pipeName)
{
    close();
    if (!m_notifier)
        return false;
    m_name = pipeName;
    if (!waitForPeer()) {
        close();
        return false;
    }
    m_notifier->setEnabled(true);
    return true;
}

void PipeListener::close()
{
    stopWaiting();
    if (m_notifier)
        m_notifier->setEnabled(false);
    m_name.clear();
}

bool PipeListener::waitForPeer()
{
    if (m_pipe == INVALID_HANDLE_VALUE) {
        OwnerOnly security;
        if (!security.attributes())
            return false;
        m_pipe =
            ::CreateNamedPipeW(wide(m_name), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                               PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                               PIPE_UNLIMITED_INSTANCES, kBufferSize, kBufferSize, 0, security.attributes());
        if (m_pipe == INVALID_HANDLE_VALUE)
            return false;
    }
    ::ResetEvent(m_event.get());
    m_overlapped = {};
    m_overlapped.hEvent = m_event.get();
    if (::ConnectNamedPipe(m_pipe, &m_overlapped)) {
        ::SetEvent(m_event.get());
    } else {
        const DWORD error = ::GetLastError();
        if (error == ERROR_PIPE_CONNECTED) {
            ::SetEvent(m_event.get()); // a peer came between the making and the waiting
        } else if (error != ERROR_IO_PENDING) {
            ::CloseHandle(m_pipe);
            m_pipe = INVALID_HANDLE_VALUE;
            return false;
        }
    }
    m_pending = true;
    return true;
}

void PipeListener::peerArrived()
{
    if (!m_pending)
        return;
    DWORD transferred = 0;
    if (!::GetOverlappedResult(m_pipe, &m_overlapped, &transferred, FALSE)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_IO_INCOMPLETE)
            return;
        if (error != ERROR_PIPE_CONNECTED) {
            // This instance is broken; a new one takes its place.
            m_pending = false;
            ::CloseHandle(m_pipe);
            m_pipe = INVALID_HANDLE_VALUE;
            if (!waitForPeer())
                m_notifier->setEnabled(false);
            return;
        }
    }
    m_pending = false;
    ULONG peer = 0;
    if (!::GetNamedPipeClientProcessId(m_pipe, &peer) || !isOwnUsersProcess(peer)) {
        // Not one of this user's programs: cut off before anything of it is read.
        ::DisconnectNamedPipe(m_pipe);
    } else {
        const HANDLE peerPipe = m_pipe;
        m_pipe = INVALID_HANDLE_VALUE;
        Q_EMIT connected(peerPipe);
    }
    if (!m_name.isEmpty() && !waitForPeer())
        m_notifier->setEnabled(false);
}

void PipeListener::stopWaiting()
{
    if (m_pipe == INVALID_HANDLE_VALUE)
        return;
    if (m_pending) {
        DWORD transferred = 0;
        ::CancelIoEx(m_pipe, &m_overlapped);
        ::GetOverlappedResult(m_pipe, &m_overlapped, &transferred, TRUE);
        m_pending = false;
    }
    ::CloseHandle(m_pipe);
    m_pipe = INVALID_HANDLE_VALUE;
}

HANDLE connectPipe(const QString& pipeName, QDeadlineTimer deadline)
{
    const HANDLE pipe =
        ::CreateFileW(wide(pipeName), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                      FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) {
        // Every instance busy: wait a little for one, and let the caller try again.
        if (::GetLastError() == ERROR_PIPE_BUSY)
            ::WaitNamedPipeW(wide(pipeName), DWORD(qBound(qint64(1), deadline.remainingTime(), qint64(50))));
        return INVALID_HANDLE_VALUE;
    }
    ULONG server = 0;
    if (!::GetNamedPipeServerProcessId(pipe, &server) || !isOwnUsersProcess(server)) {
        ::CloseHandle(pipe);
        return INVALID_HANDLE_VALUE;
    }
    return pipe;
}

namespace {

// Runs one overlapped read or write to its end or until the deadline, when it is cancelled.
template <typename Start> bool transfer(HANDLE pipe, QDeadlineTimer deadline, DWORD* transferred, Start start)
{
    const UniqueHandle event = manualResetEvent();
    if (!event)
        return false;
    OVERLAPPED overlapped = {};
    overlapped.hEvent = event.get();
    if (!start(&overlapped) && ::GetLastError() != ERROR_IO_PENDING)
        return false;
    const qint64 remaining = deadline.remainingTime();
    const DWORD wait = remaining < 0 ? INFINITE : DWORD(qMin<qint64>(remaining, INFINITE - 1));
    if (::WaitForSingleObject(event.get(), wait) != WAIT_OBJECT_0)
        ::CancelIoEx(pipe, &overlapped);
    return ::GetOverlappedResult(pipe, &overlapped, transferred, TRUE) || ::GetLastError() == ERROR_MORE_DATA;
}

} // namespace

bool writePipe(HANDLE pipe, const QByteArray& bytes, QDeadlineTimer deadline)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const DWORD chunk = DWORD(qMin<qsizetype>(bytes.size() - written, kBufferSize));
        DWORD transferred = 0;
        const bool done = transfer(pipe, deadline, &transferred, [&](OVERLAPPED* overlapped) {
            return ::WriteFile(pipe, bytes.constData() + written, chunk, nullptr, overlapped);
        });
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
    bytes.truncate(qsizetype(transferred));
    return bytes;
}

} // namespace Platform::Win
