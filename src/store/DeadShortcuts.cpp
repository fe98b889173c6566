#include "store/DeadShortcuts.h"

#include "common/PathNames.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "store/Catalogue.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// This file's sentences, translated in the context "DeadShortcuts".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(DeadShortcuts)
};

bool isUnder(const QString& path, const QString& folder)
{
    if (folder == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == folder || (path.startsWith(folder) && path.at(folder.size()) == QLatin1Char('/'));
}

bool isEmptyFolder(const QString& path)
{
    return QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

MediaLayout MediaLayout::current()
{
    return {Platform::removableMediaRoots(), Platform::declaredMountPoints(), Platform::mountedPoints()};
}

DeadReason deadReason(const QString& storedPath, const QString& target, const QString& removeDrive,
                      const MediaLayout& media)
{
    if (storedPath.startsWith(QLatin1String("%removedrive%"), Qt::CaseInsensitive) &&
        (removeDrive.isEmpty() || !dirExists(removeDrive)))
        return DeadReason::Unreachable;
    if (!target.startsWith(QLatin1Char('/')))
        return Platform::isOnAbsentDrive(target) ? DeadReason::Unreachable : DeadReason::Gone;
    const QString path = QDir::cleanPath(target);

    // The mount point the target would lie on: the deepest that fstab declares, or the folder right under
    // a removable media root.
    QString point;
    bool declared = false;
    for (const QString& candidate : media.declaredMountPoints) {
        if (candidate != QLatin1String("/") && isUnder(path, candidate) && candidate.size() > point.size()) {
            point = candidate;
            declared = true;
        }
    }
    for (const QString& root : media.removableRoots) {
        if (root.isEmpty() || path.size() <= root.size() || !isUnder(path, root))
            continue;
        const qsizetype end = path.indexOf(QLatin1Char('/'), root.size() + 1);
        const QString candidate = end < 0 ? path : path.left(end);
        if (candidate.size() > point.size()) {
            point = candidate;
            declared = false;
        }
    }
    if (point.isEmpty())
        return DeadReason::Gone;
    for (const QString& mounted : media.mountedPoints) {
        // Something is mounted there or further in: the medium is there, the file is not.
        if (isUnder(mounted, point) && isUnder(path, mounted))
            return DeadReason::Gone;
    }
    // A folder under a media root that is not a mount point and holds something is an ordinary folder;
    // an empty one is what a medium leaves behind when it goes.
    if (!declared && dirExists(point) && !isEmptyFolder(point))
        return DeadReason::Gone;
    return DeadReason::Unreachable;
}

QString deadReasonText(DeadReason reason)
{
    switch (reason) {
    case DeadReason::Gone:
        return Text::tr("目标已不存在");
    case DeadReason::Unreachable:
        return Text::tr("所在介质未连接");
    }
    return {};
}

std::vector<DeadShortcut> findDeadShortcuts(Catalogue& catalogue, const MediaLayout& media)
{
    const Settings& settings = catalogue.settings();
    QString removeDrive = settings.removeDrive();
    if (removeDrive.contains(QLatin1Char('%')))
        removeDrive.clear(); // not set: the reference stays as written
    const ShortcutList all = catalogue.loadShortcutsWithoutPictures(QString());
    std::vector<DeadShortcut> dead;
    for (const auto& shortcut : all) {
        if (shortcut->targetExists(settings))
            continue;
        dead.push_back(
            {*shortcut, deadReason(shortcut->path, shortcut->target(settings), removeDrive, media)});
    }
    return dead;
}
