/*
 * Lists the mounted volumes offered as drives. A lister passed to setDriveLister is kept in one
 * function-local static and answers every later call of driveList. Without one, QStorageInfo's
 * volumes become MountRecords, and drivesFromMounts filters, trims and sorts them.
 */
#include "platform/Platform.h"

#include <QSet>
#include <QStorageInfo>

#include <algorithm>

namespace Platform {

static DriveLister& currentLister()
{
    static DriveLister lister;
    return lister;
}

void setDriveLister(DriveLister lister)
{
    currentLister() = std::move(lister);
}

static bool isPseudoFileSystem(const QByteArray& type)
{
    static const QSet<QByteArray> pseudo = {
        "tmpfs",   "devtmpfs", "squashfs",   "overlay",   "proc",      "sysfs",           "cgroup",
        "cgroup2", "devpts",   "mqueue",     "debugfs",   "tracefs",   "securityfs",      "pstore",
        "bpf",     "configfs", "fusectl",    "hugetlbfs", "autofs",    "binfmt_misc",     "efivarfs",
        "nsfs",    "ramfs",    "rpc_pipefs", "nfsd",      "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal"};
    return pseudo.contains(type);
}

QStringList drivesFromMounts(const QList<MountRecord>& mounts)
{
    QStringList names;
    for (const MountRecord& volume : mounts) {
        // The root file system is never listed, nor is a record marked invalid or not ready.
        if (!volume.valid || !volume.ready || volume.rootPath == QLatin1String("/"))
            continue;
        if (isPseudoFileSystem(volume.fileSystemType))
            continue;
        QString name = volume.rootPath;
        // Trailing slashes go, but one character is kept: "/media/usb//" becomes "/media/usb", and
        // "//" shrinks to "/", which the next test drops like the root.
        while (name.size() > 1 && name.endsWith(QLatin1Char('/')))
            name.chop(1);
        if (name != QLatin1String("/") && !names.contains(name))
            names.append(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

QStringList driveList()
{
    if (currentLister())
        return currentLister()();
    QList<MountRecord> mounts;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        mounts.append({volume.rootPath(), volume.fileSystemType(), volume.isReady(), volume.isValid()});
    return drivesFromMounts(mounts);
}

} // namespace Platform
