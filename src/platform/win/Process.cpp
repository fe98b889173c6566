#include "platform/Platform.h"
#include "platform/win/WinSupport.h"

#include <cstdio>
#include <shellapi.h>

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
    // The standard handles were set before there was a console: the missing ones are opened on it, and the
    // C library's streams with them.
    auto console = [](const wchar_t* name, DWORD access) {
        return ::CreateFileW(name, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                             nullptr);
    };
    if (!out) {
        ::SetStdHandle(STD_OUTPUT_HANDLE, console(L"CONOUT$", GENERIC_READ | GENERIC_WRITE));
        if (std::freopen("CONOUT$", "w", stdout))
            std::setvbuf(stdout, nullptr, _IONBF, 0);
    }
    if (!err) {
        ::SetStdHandle(STD_ERROR_HANDLE, console(L"CONOUT$", GENERIC_READ | GENERIC_WRITE));
        if (std::freopen("CONOUT$", "w", stderr))
            std::setvbuf(stderr, nullptr, _IONBF, 0);
    }
    if (!in) {
        ::SetStdHandle(STD_INPUT_HANDLE, console(L"CONIN$", GENERIC_READ | GENERIC_WRITE));
        std::freopen("CONIN$", "r", stdin);
    }
}

bool displayAvailable()
{
    // Every Windows session has its desktop.
    return true;
}

std::optional<QStringList> systemArguments()
{
    // The C library's argv is in the code page, which cannot hold every name.
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!arguments)
        return std::nullopt;
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << Win::fromWide(arguments[i]);
    ::LocalFree(arguments);
    return list;
}

QByteArray windowlessQtPlatform()
{
    return QByteArrayLiteral("windows");
}

QString qtTranslationsFolder()
{
    // No Windows folder holds Qt's translations; the program carries them.
    return QStringLiteral(":/qt/translations");
}

} // namespace Platform
