#include "platform/Platform.h"
#include "platform/win/WinSupport.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

#include <shellapi.h>

// Targets are handed to the shell as Explorer hands them: the verb "open", the parameters, the working
// folder and the show-window code the shortcut keeps (5 normal, 2 minimised, 3 maximised). The shell's
// own message boxes are kept out; its error comes back and is told in the program's words.

namespace {

// This file's sentences, translated in the context "Launch" as on Linux.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Launch)
};

} // namespace

namespace Platform {

namespace {

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// False with the system's error code in *code when the shell could not open it.
bool shellOpen(const QString& file, const QString& parameters, const QString& folder, int showCmd,
               DWORD* code)
{
    const Win::ComScope com;
    const QString nativeFile = Win::nativePath(file);
    const QString nativeFolder = folder.isEmpty() ? QString() : Win::nativePath(folder);
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = L"open";
    info.lpFile = Win::wide(nativeFile);
    info.lpParameters = parameters.isEmpty() ? nullptr : Win::wide(parameters);
    info.lpDirectory = nativeFolder.isEmpty() ? nullptr : Win::wide(nativeFolder);
    info.nShow = showCmd;
    if (::ShellExecuteExW(&info))
        return true;
    *code = ::GetLastError();
    return false;
}

} // namespace

bool openTarget(const QString& target, const QString& parameters, const QString& workingFolder, int showCmd,
                QString* error)
{
    if (!isExistingFile(target) && !isExistingFolder(target))
        return fail(error, Text::tr("无法打开 %1：目标不存在").arg(target));
    DWORD code = 0;
    if (!shellOpen(target, parameters, workingFolder, showCmd, &code))
        return fail(error, Text::tr("无法打开 %1：%2").arg(target, Win::errorText(code)));
    return true;
}

bool openFolder(const QString& folder, int showCmd, QString* error)
{
    if (!isExistingFolder(folder))
        return fail(error, Text::tr("无法打开 %1：文件夹不存在").arg(folder));
    DWORD code = 0;
    if (!shellOpen(folder, QString(), QString(), showCmd, &code))
        return fail(error, Text::tr("无法打开 %1：%2").arg(folder, Win::errorText(code)));
    return true;
}

bool openWebAddress(const QString& address)
{
    // Only a web address goes to the shell here: anything else would be opened as a file or a program.
    const QUrl url(address);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return false;
    // Qt hands it to the shell's default browser, as it does on every system.
    return QDesktopServices::openUrl(url);
}

} // namespace Platform
