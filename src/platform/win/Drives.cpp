#include "platform/Platform.h"
#include "platform/win/WinSupport.h"

#include <algorithm>
#include <vector>

// Drives are the system's drive letters, of every kind (fixed, removable, optical, network), in the
// alphabetical order the system reports them. A drive without its medium must never make the system ask
// for one: probing is what a start does on every machine the stick comes to.

namespace Platform {

namespace {

DriveLister& currentLister()
{
    static DriveLister lister;
    return lister;
}

// "F:" of "F:\..." (or "F:/..."); empty for a path on no drive letter (a UNC path, a relative one).
QString driveOf(const QString& path)
{
    if (path.size() < 2 || path.at(1) != QLatin1Char(':') || !path.at(0).isLetter() ||
        path.at(0).unicode() > 127)
        return {};
    if (path.size() > 2 && path.at(2) != QLatin1Char('\\') && path.at(2) != QLatin1Char('/'))
        return {};
    return path.left(2).toUpper();
}

} // namespace

void setDriveLister(DriveLister lister)
{
    currentLister() = std::move(lister);
}

QStringList drivesFromMounts(const QList<MountRecord>& mounts)
{
    QStringList names;
    for (const MountRecord& volume : mounts) {
        const QString name = volume.rootPath.trimmed().left(2);
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

QStringList driveList()
{
    if (currentLister())
        return currentLister()();
    std::vector<wchar_t> buffer(MAX_PATH);
    DWORD length = ::GetLogicalDriveStringsW(DWORD(buffer.size()), buffer.data());
    if (length > buffer.size()) {
        buffer.resize(length + 1);
        length = ::GetLogicalDriveStringsW(DWORD(buffer.size()), buffer.data());
    }
    if (length == 0 || length > buffer.size())
        return {};
    QList<MountRecord> mounts;
    for (const wchar_t* entry = buffer.data(); *entry; entry += wcslen(entry) + 1)
        mounts.append({Win::fromWide(entry), QByteArray(), true, true});
    return drivesFromMounts(mounts);
}

QStringList removableMediaRoots()
{
    // Windows gives every medium a drive letter; there are no folders media are mounted under.
    return {};
}

QStringList declaredMountPoints()
{
    return {};
}

QStringList mountedPoints()
{
    QStringList points;
    const DWORD letters = ::GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (letters & (1u << i))
            points << QString(QChar(u'A' + i)) + QLatin1Char(':');
    }
    return points;
}

bool isOnAbsentDrive(const QString& path)
{
    const QString drive = driveOf(path);
    if (drive.isEmpty())
        return false;
    const int index = drive.at(0).unicode() - u'A';
    if (!(::GetLogicalDrives() & (1u << index)))
        return true;
    const QString root = drive + QLatin1Char('\\');
    const UINT type = ::GetDriveTypeW(Win::wide(root));
    if (type != DRIVE_REMOVABLE && type != DRIVE_CDROM)
        return false;
    // A card reader or an optical drive is there; whether it holds a medium, only the volume can say.
    const Win::QuietDriveErrors quiet;
    return !::GetVolumeInformationW(Win::wide(root), nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0);
}

} // namespace Platform
