#include "platform/Platform.h"
#include "platform/win/ShellLink.h"
#include "platform/win/WinSupport.h"

#include <QDir>
#include <QFileInfo>

#include <knownfolders.h>

// What Windows and the user cannot do without. A folder is needed when it is one of these or holds one:
// trashing C:\Users would take every profile with it. Program folders under Program Files are what the
// physical delete is for, so only Program Files itself is needed.

namespace Platform {

namespace {

// The path as the file system resolves it, in one spelling: forward slashes, lower case, as Windows
// compares names.
QString comparable(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    QString name = canonical.isEmpty() ? QDir::cleanPath(QDir::fromNativeSeparators(path)) : canonical;
    while (name.size() > 3 && name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return name.toLower();
}

bool isUnder(const QString& path, const QString& folder)
{
    const bool rooted = folder.endsWith(QLatin1Char('/'));
    return path.startsWith(folder) && path.size() > folder.size() &&
           (rooted || path.at(folder.size()) == QLatin1Char('/'));
}

bool isOrHolds(const QString& folder, const QString& location)
{
    return !location.isEmpty() && (location == folder || isUnder(location, folder));
}

bool isDriveRoot(const QString& path)
{
    // "c:/", or the share of a UNC path ("//server/share").
    if (path.size() <= 3 && path.size() >= 2 && path.at(1) == QLatin1Char(':'))
        return true;
    return path.startsWith(QLatin1String("//")) && path.count(QLatin1Char('/')) <= 3;
}

QString known(const GUID& id)
{
    const QString folder = Win::knownFolder(id);
    return folder.isEmpty() ? QString() : comparable(folder);
}

// A volume mounted on a folder of another drive.
bool isMountPoint(const QString& path)
{
    QString native = Win::nativePath(path);
    if (!native.endsWith(QLatin1Char('\\')))
        native += QLatin1Char('\\');
    wchar_t volume[MAX_PATH];
    const Win::QuietDriveErrors quiet;
    return ::GetVolumeNameForVolumeMountPointW(Win::wide(native), volume, MAX_PATH);
}

} // namespace

NeededFolder neededFolder(const QString& folder)
{
    const QString path = comparable(folder);
    if (path.isEmpty() || isDriveRoot(path))
        return NeededFolder::SystemRoot;
    const QString windows = known(FOLDERID_Windows);
    if (!windows.isEmpty() && (path == windows || isUnder(path, windows)))
        return NeededFolder::System;
    for (const GUID* id : {&FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86, &FOLDERID_ProgramData}) {
        if (const QString location = known(*id); isOrHolds(path, location))
            return NeededFolder::System;
    }
    for (const GUID* id :
         {&FOLDERID_UserProfiles, &FOLDERID_Profile, &FOLDERID_Public, &FOLDERID_Desktop, &FOLDERID_Documents,
          &FOLDERID_Downloads, &FOLDERID_Music, &FOLDERID_Pictures, &FOLDERID_Videos, &FOLDERID_Favorites,
          &FOLDERID_RoamingAppData, &FOLDERID_LocalAppData, &FOLDERID_StartMenu, &FOLDERID_Programs,
          &FOLDERID_Startup, &FOLDERID_CommonStartMenu, &FOLDERID_CommonPrograms, &FOLDERID_PublicDesktop}) {
        if (const QString location = known(*id); isOrHolds(path, location))
            return NeededFolder::UserFolder;
    }
    if (isMountPoint(folder))
        return NeededFolder::MountPoint;
    return NeededFolder::None;
}

QString launcherProgram(const QString& path)
{
    if (!path.endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive) || !isExistingFile(path))
        return {};
    const std::optional<Win::ShellLink> link = Win::readShellLink(path);
    if (!link || link->target.isEmpty() || !isExistingFile(link->target))
        return {};
    return Win::nativePath(QFileInfo(link->target).canonicalFilePath());
}

} // namespace Platform
