#include "platform/Platform.h"
#include "platform/xdg/Files.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// This file's sentences, translated in the context "Output".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Output)
};

} // namespace

// The command line writes with write(2) on its standard descriptors: the C library's streams stop at a NUL
// when given a string, and a closed pipe would end the program with SIGPIPE. SIGPIPE is held back only
// while writing, rather than ignored for good, since the programs --run starts would inherit that.

namespace Platform {

namespace {

OutputResult writeAll(int fd, const QByteArray& bytes, int& errnum)
{
    sigset_t pipe;
    sigset_t before;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &before);
    sigset_t pendingBefore;
    sigpending(&pendingBefore);
    const bool alreadyPending = sigismember(&pendingBefore, SIGPIPE) == 1;

    OutputResult result = OutputResult::Written;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n > 0) {
            written += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        errnum = n < 0 ? errno : EIO;
        result = errnum == EPIPE ? OutputResult::ReaderGone : OutputResult::Failed;
        break;
    }
    // The SIGPIPE our own write raised is taken back before the signal may be delivered again.
    if (result == OutputResult::ReaderGone && !alreadyPending) {
        const timespec none{0, 0};
        while (sigtimedwait(&pipe, nullptr, &none) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return result;
}

} // namespace

PathKind pathKind(const QString& path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        if (S_ISREG(info.st_mode))
            return PathKind::File;
        if (S_ISDIR(info.st_mode))
            return PathKind::Folder;
        return PathKind::Special;
    }
    switch (errno) {
    case ELOOP:
        return PathKind::LinkLoop;
    case EACCES:
        return PathKind::NoAccess;
    case ENAMETOOLONG:
        return PathKind::TooLong;
    default:
        return PathKind::Missing;
    }
}

OutputResult writeStandardOutput(const QByteArray& bytes, QString* error)
{
    int errnum = 0;
    const OutputResult result = writeAll(STDOUT_FILENO, bytes, errnum);
    if (result == OutputResult::Failed && error)
        *error = Text::tr("无法写出结果：%1").arg(Xdg::errorText(errnum));
    return result;
}

OutputResult writeStandardError(const QByteArray& bytes)
{
    int errnum = 0;
    return writeAll(STDERR_FILENO, bytes, errnum);
}

} // namespace Platform
