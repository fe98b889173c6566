#include "platform/Platform.h"
#include "platform/win/WinSupport.h"

#include <cstdio>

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
