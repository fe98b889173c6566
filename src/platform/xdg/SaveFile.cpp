#include "platform/Platform.h"
#include "platform/xdg/Files.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// This file's sentences, translated in the context "SaveFile".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(SaveFile)
};

} // namespace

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

struct FileSave::State
{
    QString path; // as the caller named it, for the message
    QByteArray target;
    QByteArray folder;
    QByteArray temporary;
    int fd = -1;
    int errnum = 0;  // the first failure
    QString refusal; // why there is no file to replace, when that is the failure
    bool committed = false;

    bool fail(int number)
    {
        if (errnum == 0)
            errnum = number;
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
            ::unlink(temporary.constData());
        }
        return false;
    }
};

FileSave::FileSave(const QString& path) : m_state(std::make_unique<State>())
{
    State& s = *m_state;
    s.path = path;
    const QString target = resolvedTarget(path);
    s.target = QFile::encodeName(target);
    const QFileInfo targetInfo(target);
    s.folder = QFile::encodeName(targetInfo.absolutePath());

    struct stat old;
    const bool replacing = ::stat(s.target.constData(), &old) == 0;
    // A file is saved by putting a new one in its place: a folder, or a device, a pipe or a socket (which
    // would then be gone), is no file to replace.
    if (replacing && S_ISDIR(old.st_mode)) {
        s.fail(EISDIR);
        return;
    }
    if (replacing && !S_ISREG(old.st_mode)) {
        s.refusal = Text::tr("无法保存 %1：它不是普通文件，而是设备、管道或套接字").arg(path);
        s.fail(EINVAL);
        return;
    }
    // The old file's permissions are kept; a new file gets the usual ones less the umask.
    const mode_t mode = replacing ? (old.st_mode & 07777) : 0666;
    for (int attempt = 0; attempt < 100 && s.fd < 0; ++attempt) {
        s.temporary = s.folder + "/." + QFile::encodeName(targetInfo.fileName()) + ".kestrune-" +
                      QByteArray::number(QRandomGenerator::global()->generate(), 36);
        s.fd = ::open(s.temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (s.fd < 0 && errno != EEXIST) {
            s.fail(errno);
            return;
        }
    }
    if (s.fd < 0) {
        s.fail(EEXIST);
        return;
    }
    if (replacing && ::fchmod(s.fd, mode) != 0)
        s.fail(errno);
}

FileSave::~FileSave()
{
    if (!m_state->committed)
        m_state->fail(ECANCELED);
}

bool FileSave::write(const QByteArray& bytes)
{
    State& s = *m_state;
    if (s.fd < 0)
        return false;
    return writeAll(s.fd, bytes) || s.fail(errno);
}

bool FileSave::commit(QString* error)
{
    State& s = *m_state;
    auto failed = [&] {
        if (error)
            *error = s.refusal.isEmpty() ? Text::tr("无法保存 %1：%2").arg(s.path, Xdg::errorText(s.errnum))
                                         : s.refusal;
        return false;
    };
    if (s.fd < 0 || s.committed)
        return failed();
    if (::fsync(s.fd) != 0) {
        s.fail(errno);
        return failed();
    }
    const int fd = std::exchange(s.fd, -1);
    if (::close(fd) != 0) {
        s.errnum = errno;
        ::unlink(s.temporary.constData());
        return failed();
    }
    if (::rename(s.temporary.constData(), s.target.constData()) != 0) {
        s.errnum = errno;
        ::unlink(s.temporary.constData());
        return failed();
    }
    s.committed = true;
    // The new name itself must reach the disk too; a folder that cannot be synced is no reason to fail.
    const int folderFd = ::open(s.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

bool saveFile(const QString& path, const QByteArray& bytes, QString* error)
{
    FileSave file(path);
    file.write(bytes);
    return file.commit(error);
}

} // namespace Platform
