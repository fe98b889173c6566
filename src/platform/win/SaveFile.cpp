#include "platform/Platform.h"
#include "platform/win/WinSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// This file's sentences, translated in the context "SaveFile".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(SaveFile)
};

} // namespace

// The new content goes to a file of its own beside the old one and takes its name only once every byte is
// on the disk. Every write and the flush are checked: a buffered writer can report success for bytes that a
// full disk never took, and then an empty file would replace a good one.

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
    return target.isEmpty() ? path : Win::nativePath(target);
}

} // namespace

bool saveFile(const QString& path, const QByteArray& bytes, QString* error)
{
    const QString target = Win::nativePath(resolvedTarget(path));
    auto failWith = [&](const QString& why) {
        if (error)
            *error = Text::tr("无法保存 %1：%2").arg(path, why);
        return false;
    };
    auto fail = [&](DWORD code) { return failWith(Win::fileErrorText(code)); };

    const DWORD old = ::GetFileAttributesW(Win::wide(target));
    if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_DIRECTORY))
        return failWith(Text::tr("同名的文件夹已经存在"));

    const QFileInfo targetInfo(target);
    const QString folder = Win::nativePath(targetInfo.absolutePath());
    const QString prefix = (folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('\\')) +
                           QLatin1Char('.') + targetInfo.fileName() + QStringLiteral(".kestrune-");
    QString temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = prefix + QString::number(QRandomGenerator::global()->generate(), 36);
        file = ::CreateFileW(Win::wide(temporary), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            return fail(::GetLastError());
    }
    if (file == INVALID_HANDLE_VALUE)
        return fail(ERROR_FILE_EXISTS);
    auto discard = [&](DWORD code) {
        ::CloseHandle(file);
        ::DeleteFileW(Win::wide(temporary));
        return fail(code);
    };
    if (!writeAll(file, bytes))
        return discard(::GetLastError());
    if (!::FlushFileBuffers(file))
        return discard(::GetLastError());
    if (!::CloseHandle(file)) {
        const DWORD code = ::GetLastError();
        ::DeleteFileW(Win::wide(temporary));
        return fail(code);
    }
    if (!::MoveFileExW(Win::wide(temporary), Win::wide(target),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = ::GetLastError();
        ::DeleteFileW(Win::wide(temporary));
        return fail(code);
    }
    return true;
}

} // namespace Platform
