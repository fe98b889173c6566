#include "platform/Platform.h"
#include "platform/xdg/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The new content goes to a file of its own beside the old one and takes its name only once every byte is
// on the disk. Every write, the flush and the close are checked: a buffered writer can report success for
// bytes that a full disk never took, and then an empty file would replace a good one.

namespace Platform {

namespace {

bool writeAll(int fd, const QByteArray& bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        written += n;
    }
    return true;
}

// A linked file is saved where the link points, so that the link stays.
QString resolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString target = info.symLinkTarget();
    return target.isEmpty() ? path : target;
}

} // namespace

bool saveFile(const QString& path, const QByteArray& bytes, QString* error)
{
    const QString target = resolvedTarget(path);
    const QByteArray nativeTarget = QFile::encodeName(target);
    const QFileInfo targetInfo(target);
    const QByteArray folder = QFile::encodeName(targetInfo.absolutePath());
    auto fail = [&](int errnum) {
        if (error)
            *error = QStringLiteral("无法保存 %1：%2").arg(path, Xdg::errorText(errnum));
        return false;
    };

    struct stat old;
    const bool replacing = ::stat(nativeTarget.constData(), &old) == 0;
    // A file is saved by putting a new one in its place: a folder, or a device, a pipe or a socket (which
    // would then be gone), is no file to replace.
    if (replacing && S_ISDIR(old.st_mode))
        return fail(EISDIR);
    if (replacing && !S_ISREG(old.st_mode)) {
        if (error)
            *error = QStringLiteral("无法保存 %1：它不是普通文件，而是设备、管道或套接字").arg(path);
        return false;
    }
    // The old file's permissions are kept; a new file gets the usual ones less the umask.
    const mode_t mode = replacing ? (old.st_mode & 07777) : 0666;

    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder + "/." + QFile::encodeName(targetInfo.fileName()) + ".kestrune-" +
                    QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            return fail(errno);
    }
    if (fd < 0)
        return fail(EEXIST);
    auto discard = [&](int errnum) {
        ::close(fd);
        ::unlink(temporary.constData());
        return fail(errnum);
    };
    if (replacing && ::fchmod(fd, mode) != 0)
        return discard(errno);
    if (!writeAll(fd, bytes))
        return discard(errno);
    if (::fsync(fd) != 0)
        return discard(errno);
    if (::close(fd) != 0) {
        const int errnum = errno;
        ::unlink(temporary.constData());
        return fail(errnum);
    }
    if (::rename(temporary.constData(), nativeTarget.constData()) != 0) {
        const int errnum = errno;
        ::unlink(temporary.constData());
        return fail(errnum);
    }
    // The new name itself must reach the disk too; a folder that cannot be synced is no reason to fail.
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

} // namespace Platform
