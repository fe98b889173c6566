#include "platform/Platform.h"
#include "platform/win/WinSupport.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace Platform {

namespace {

// A stream the program was given (a file, a pipe, a console) is kept: a script that redirects --list must
// get the list. Only a stream with nothing behind it goes to the caller's console.
bool hasStream(DWORD which)
{
    const HANDLE handle = ::GetStdHandle(which);
    return handle && handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

void attachCallersConsole()
{
    const bool out = hasStream(STD_OUTPUT_HANDLE);
    const bool err = hasStream(STD_ERROR_HANDLE);
    const bool in = hasStream(STD_INPUT_HANDLE);
    if ((out && err && in) || !::AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // The C library's streams were set up before there was a console; they are opened on it anew.
    if (!out && std::freopen("CONOUT$", "w", stdout))
        std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!err && std::freopen("CONOUT$", "w", stderr))
        std::setvbuf(stderr, nullptr, _IONBF, 0);
    if (!in)
        std::freopen("CONIN$", "r", stdin);
}

void writeText(FILE* stream, const QString& text)
{
    std::fflush(stream);
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode)) {
        // A console shows UTF-16 as it is, whatever its code page; line ends as a console wants them.
        const QString lines = QString(text).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        DWORD written = 0;
        ::WriteConsoleW(handle, Win::wide(lines), DWORD(lines.size()), &written, nullptr);
        return;
    }
    // The same bytes as on Linux, so that what a script reads does not depend on the system it ran on.
    ::_setmode(::_fileno(stream), _O_BINARY);
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

bool displayAvailable()
{
    // Every Windows session has its desktop.
    return true;
}

QString qtTranslationsFolder()
{
    // No Windows folder holds Qt's translations; the program carries them.
    return QStringLiteral(":/qt/translations");
}

} // namespace Platform
