#include "platform/Platform.h"
#include "platform/win/WinSupport.h"

#include <QCoreApplication>

// The command line writes to its standard handles whole and by length. A console gets the text in UTF-16,
// which it shows whatever its code page; a file or a pipe gets the UTF-8 bytes as they are, the same bytes as
// on Linux, so that what a script reads does not depend on the system it ran on.

namespace {

// This file's sentences, translated in the context "Output" as on Linux.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Output)
};

} // namespace

namespace Platform {

namespace {

OutputResult writeAll(DWORD which, const QByteArray& bytes, DWORD& code)
{
    const HANDLE handle = ::GetStdHandle(which);
    if (!handle || handle == INVALID_HANDLE_VALUE)
        return OutputResult::ReaderGone; // no stream at all: nobody reads
    DWORD mode = 0;
    if (::GetConsoleMode(handle, &mode)) {
        const QString text = QString::fromUtf8(bytes).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        qsizetype done = 0;
        while (done < text.size()) {
            DWORD written = 0;
            const DWORD chunk = DWORD(qMin<qsizetype>(text.size() - done, 8192));
            if (!::WriteConsoleW(handle, Win::wide(text) + done, chunk, &written, nullptr) || written == 0) {
                code = ::GetLastError();
                return OutputResult::Failed;
            }
            done += written;
        }
        return OutputResult::Written;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        const DWORD chunk = DWORD(qMin<qsizetype>(bytes.size() - done, 1 << 20));
        if (!::WriteFile(handle, bytes.constData() + done, chunk, &written, nullptr)) {
            code = ::GetLastError();
            // The reading end of a pipe has closed.
            return code == ERROR_BROKEN_PIPE || code == ERROR_NO_DATA ? OutputResult::ReaderGone
                                                                      : OutputResult::Failed;
        }
        if (written == 0) {
            code = ERROR_WRITE_FAULT;
            return OutputResult::Failed;
        }
        done += written;
    }
    return OutputResult::Written;
}

} // namespace

PathKind pathKind(const QString& path)
{
    const QString native = Win::nativePath(path);
    const Win::QuietDriveErrors quiet;
    const DWORD attributes = ::GetFileAttributesW(Win::wide(native));
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DEVICE)
            return PathKind::Special;
        return attributes & FILE_ATTRIBUTE_DIRECTORY ? PathKind::Folder : PathKind::File;
    }
    switch (::GetLastError()) {
    case ERROR_ACCESS_DENIED:
        return PathKind::NoAccess;
    case ERROR_FILENAME_EXCED_RANGE:
        return PathKind::TooLong;
    case ERROR_CANT_RESOLVE_FILENAME:
        return PathKind::LinkLoop;
    default:
        return PathKind::Missing;
    }
}

OutputResult writeStandardOutput(const QByteArray& bytes, QString* error)
{
    DWORD code = 0;
    const OutputResult result = writeAll(STD_OUTPUT_HANDLE, bytes, code);
    if (result == OutputResult::Failed && error)
        *error = Text::tr("无法写出结果：%1").arg(Win::fileErrorText(code));
    return result;
}

OutputResult writeStandardError(const QByteArray& bytes)
{
    DWORD code = 0;
    return writeAll(STD_ERROR_HANDLE, bytes, code);
}

} // namespace Platform
