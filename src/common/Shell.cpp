/*
 * Guards the trash and reports why a folder may not be deleted, as translated phrases.
 * deleteToRecycleBin refuses relative or missing paths, then asks whyFolderMustStay about real
 * folders before handing the path to Platform. whyFolderMustStay first asks Platform which system
 * or user folder it is, then compares canonical paths to keep the catalogue's state folder and its
 * data folder out of the trash.
 */
#include "common/Shell.h"

#include "common/PathNames.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// This file's sentences, translated in the context "Shell".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Shell)
};

QString resolvedFolder(const QString& path)
{
    // canonicalFilePath resolves links but is empty for a missing path, which then falls back to
    // the cleaned path.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

bool isOrHolds(const QString& folder, const QString& location)
{
    // True when location is folder or lies below it: "/home/u" holds "/home/u/x" but not
    // "/home/ux", and "/", ending in a separator, holds "/etc".
    return location == folder || (location.startsWith(folder) && location.size() > folder.size() &&
                                  (folder.endsWith(Platform::pathDelimiter()) ||
                                   Platform::isPathDelimiter(location.at(folder.size()))));
}

} // namespace

bool deleteToRecycleBin(const QString& path, QString* error)
{
    auto refuse = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isAbsolute())
        return refuse(Text::tr("%1 不是绝对路径，未删除").arg(path));
    // exists() follows links, so a link whose target is gone is still let through.
    if (!info.exists() && !info.isSymLink())
        return refuse(Text::tr("%1 不存在").arg(path));
    // A link to a folder skips the folder checks.
    if (info.isDir() && !info.isSymLink()) {
        if (const QString why = whyFolderMustStay(path); !why.isEmpty())
            return refuse(Text::tr("%1 %2，不能删除").arg(path, why));
    }
    return Platform::moveToTrash(path, error);
}

bool openInBrowser(const QString& address)
{
    return Platform::openWebAddress(address);
}

QString applicationFolder(const QString& target)
{
    // An empty program means the target is not a launcher, so its own folder is offered.
    const QString program = Platform::launcherProgram(target);
    return containingFolder(program.isEmpty() ? target : program);
}

QString whyFolderMustStay(const QString& folder, const QString& stateFolder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isAbsolute())
        return Text::tr("不是绝对路径，不知道指的是哪里");
    switch (Platform::neededFolder(folder)) {
    case Platform::NeededFolder::SystemRoot:
        return Text::tr("是根目录或根目录下的一级目录");
    case Platform::NeededFolder::System:
        return Text::tr("是系统目录");
    case Platform::NeededFolder::UserFolder:
        return Text::tr("是用户主目录或桌面需要的用户文件夹，或者包含这样的文件夹");
    case Platform::NeededFolder::MountPoint:
        return Text::tr("是挂载点，或者包含挂载点");
    case Platform::NeededFolder::None:
        break;
    }
    // The state folder holds the catalogue in data/ and the options beside it.
    if (!stateFolder.isEmpty()) {
        const QString resolved = resolvedFolder(folder);
        const QString state = resolvedFolder(stateFolder);
        // The folder is refused when it is, or lies above, either the state folder or its data
        // folder.
        if (isOrHolds(resolved, state) || isOrHolds(resolved, state + QStringLiteral("/data")))
            return Text::tr("包含Kestrune的快捷方式库");
    }
    return {};
}
