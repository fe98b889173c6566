#include "platform/xdg/Files.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// This file's sentences, translated in the context "Files".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Files)
};

} // namespace

namespace Platform::Xdg {

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool RegularFile::open(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    // Asked before opening: opening a pipe for reading waits for a writer, and opening a device can act.
    if (native.isEmpty() || ::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    m_fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    // Asked again of what was opened, in case the name was given to something else in between.
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    m_size = st.st_size;
    return true;
}

QByteArray RegularFile::read(qint64 offset, qint64 length) const
{
    QByteArray bytes;
    if (m_fd < 0 || offset < 0 || length <= 0 || offset >= m_size)
        return bytes;
    bytes.resize(qMin(length, m_size - offset));
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pread(m_fd, bytes.data() + done, size_t(bytes.size() - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes)
{
    RegularFile file;
    if (!file.open(path) || file.size() > maxBytes)
        return std::nullopt;
    const QByteArray bytes = file.read(0, file.size());
    if (bytes.size() != file.size())
        return std::nullopt;
    return bytes;
}

QString errorText(int errnum)
{
    switch (errnum) {
    case ENOSPC:
        return Text::tr("磁盘空间不足");
    case EDQUOT:
        return Text::tr("超出了磁盘配额");
    case EFBIG:
        return Text::tr("文件超出了允许的大小");
    case EROFS:
        return Text::tr("所在的文件系统是只读的");
    case EACCES:
    case EPERM:
        return Text::tr("没有写入权限");
    case ENOENT:
        return Text::tr("所在的文件夹不存在");
    case ENOTDIR:
        return Text::tr("路径中有一段不是文件夹");
    case EIO:
        return Text::tr("读写设备时出错");
    case EISDIR:
        return Text::tr("这是一个文件夹");
    case ELOOP:
        return Text::tr("符号链接形成了循环");
    case ENAMETOOLONG:
        return Text::tr("名称太长");
    case EMFILE:
    case ENFILE:
        return Text::tr("打开的文件太多");
    case EBUSY:
    case ETXTBSY:
        return Text::tr("文件正在使用中");
    default:
        // The system's own words, in the language it was given, as a detail after ours.
        return Text::tr("系统错误（%1）").arg(QString::fromLocal8Bit(std::strerror(errnum)));
    }
}

} // namespace Platform::Xdg
