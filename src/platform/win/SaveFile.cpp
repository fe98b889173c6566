#include "platform/Platform.h"
#include "platform/win/WinSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>

// The new content goes to a file of its own beside the old one and takes its name only once every byte is
// on the disk. Every write, the flush and the close are checked: a buffered writer can report success for
// bytes that a full disk never took, and then an empty file would replace a good one.

namespace {

// This file's sentences, translated in the context "SaveFile" as on Linux.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(SaveFile)
};

} // namespace

namespace Platform {

namespace {

bool writeAll(HANDLE file, const QByteArray& bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const DWORD chunk = DWORD(qMin<qint64>(bytes.size() - written, 1 << 24));
        DWORD done = 0;
        if (!::WriteFile(file, bytes.constData() + written, chunk, &done, nullptr))
            return false;
        if (done == 0) {
            ::SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        written += done;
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
    QString target;
    QString temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD code = 0;  // the first failure
    QString refusal; // why there is no file to replace, when that is the failure
    bool committed = false;

    bool fail(DWORD number)
    {
        if (code == 0)
            code = number == 0 ? ERROR_GEN_FAILURE : number;
        if (file != INVALID_HANDLE_VALUE) {
            ::CloseHandle(file);
            file = INVALID_HANDLE_VALUE;
            ::DeleteFileW(Win::wide(temporary));
        }
        return false;
    }
};

FileSave::FileSave(const QString& path) : m_state(std::make_unique<State>())
{
    State& s = *m_state;
    s.path = path;
    s.target = Win::nativePath(resolvedTarget(path));
    const Win::QuietDriveErrors quiet;
    const DWORD old = ::GetFileAttributesW(Win::wide(s.target));
    // A file is saved by putting a new one in its place: a folder or a device is no file to replace.
    if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_DIRECTORY)) {
        s.refusal = Text::tr("无法保存 %1：同名的文件夹已经存在").arg(path);
        s.fail(ERROR_DIRECTORY);
        return;
    }
    if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_DEVICE)) {
        s.refusal = Text::tr("无法保存 %1：它不是普通文件，而是设备").arg(path);
        s.fail(ERROR_INVALID_FUNCTION);
        return;
    }
    // Marked read-only, a file is not to be changed. Windows would refuse to replace it at the end, Wine
    // would not; refused here, it costs no write.
    if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_READONLY)) {
        s.fail(ERROR_ACCESS_DENIED);
        return;
    }
    const QFileInfo targetInfo(s.target);
    QString folder = Win::nativePath(targetInfo.absolutePath());
    if (!folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('\\');
    for (int attempt = 0; attempt < 100 && s.file == INVALID_HANDLE_VALUE; ++attempt) {
        s.temporary = folder + QLatin1Char('.') + targetInfo.fileName() + QStringLiteral(".kestrune-") +
                      QString::number(QRandomGenerator::global()->generate(), 36);
        s.file = ::CreateFileW(Win::wide(s.temporary), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (s.file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) {
            s.fail(::GetLastError());
            return;
        }
    }
    if (s.file == INVALID_HANDLE_VALUE)
        s.fail(ERROR_FILE_EXISTS);
}

FileSave::~FileSave()
{
    if (!m_state->committed)
        m_state->fail(ERROR_CANCELLED);
}

bool FileSave::write(const QByteArray& bytes)
{
    State& s = *m_state;
    if (s.file == INVALID_HANDLE_VALUE)
        return false;
    return writeAll(s.file, bytes) || s.fail(::GetLastError());
}

bool FileSave::commit(QString* error)
{
    State& s = *m_state;
    auto failed = [&] {
        if (error)
            *error = s.refusal.isEmpty() ? Text::tr("无法保存 %1：%2").arg(s.path, Win::fileErrorText(s.code))
                                         : s.refusal;
        return false;
    };
    if (s.file == INVALID_HANDLE_VALUE || s.committed)
        return failed();
    if (!::FlushFileBuffers(s.file)) {
        s.fail(::GetLastError());
        return failed();
    }
    const HANDLE file = std::exchange(s.file, INVALID_HANDLE_VALUE);
    if (!::CloseHandle(file)) {
        s.code = ::GetLastError();
        ::DeleteFileW(Win::wide(s.temporary));
        return failed();
    }
    // Written through: the new name is on the disk when the call returns, as the bytes already are.
    if (!::MoveFileExW(Win::wide(s.temporary), Win::wide(s.target),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        s.code = ::GetLastError();
        ::DeleteFileW(Win::wide(s.temporary));
        return failed();
    }
    s.committed = true;
    return true;
}

bool saveFile(const QString& path, const QByteArray& bytes, QString* error)
{
    FileSave file(path);
    file.write(bytes);
    return file.commit(error);
}

} // namespace Platform
