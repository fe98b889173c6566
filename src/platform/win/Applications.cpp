#include "platform/Platform.h"
#include "platform/win/ShellLink.h"
#include "platform/win/WinSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <knownfolders.h>
#include <shellapi.h>

// The Start menu's programs: the shell links under the user's and the common Programs folders, the user's
// first where both have the same one. A link's folder in the Start menu says what kind of program it is,
// as far as its name tells (Games, Accessories, System Tools and their Chinese names).

namespace Platform {

namespace {

// A menu of any size is read only this far: no Start menu holds more.
constexpr int kMaxLinks = 5000;

// Start menu folder names, in English and Chinese, and the main category each stands for.
const QHash<QString, QString>& categoryOfFolder()
{
    static const QHash<QString, QString> categories = {
        {QStringLiteral("office"), QStringLiteral("Office")},
        {QStringLiteral("microsoft office"), QStringLiteral("Office")},
        {QStringLiteral("办公"), QStringLiteral("Office")}, // untranslated: matched
        {QStringLiteral("internet"), QStringLiteral("Network")},
        {QStringLiteral("network"), QStringLiteral("Network")},
        {QStringLiteral("网络"), QStringLiteral("Network")}, // untranslated: matched
        {QStringLiteral("graphics"), QStringLiteral("Graphics")},
        {QStringLiteral("图形"), QStringLiteral("Graphics")}, // untranslated: matched
        {QStringLiteral("图像"), QStringLiteral("Graphics")}, // untranslated: matched
        {QStringLiteral("multimedia"), QStringLiteral("AudioVideo")},
        {QStringLiteral("media"), QStringLiteral("AudioVideo")},
        {QStringLiteral("多媒体"), QStringLiteral("AudioVideo")}, // untranslated: matched
        {QStringLiteral("影音"), QStringLiteral("AudioVideo")},   // untranslated: matched
        {QStringLiteral("development"), QStringLiteral("Development")},
        {QStringLiteral("programming"), QStringLiteral("Development")},
        {QStringLiteral("开发"), QStringLiteral("Development")}, // untranslated: matched
        {QStringLiteral("编程"), QStringLiteral("Development")}, // untranslated: matched
        {QStringLiteral("education"), QStringLiteral("Education")},
        {QStringLiteral("教育"), QStringLiteral("Education")}, // untranslated: matched
        {QStringLiteral("games"), QStringLiteral("Game")},
        {QStringLiteral("游戏"), QStringLiteral("Game")}, // untranslated: matched
        {QStringLiteral("system tools"), QStringLiteral("System")},
        {QStringLiteral("administrative tools"), QStringLiteral("System")},
        {QStringLiteral("windows administrative tools"), QStringLiteral("System")},
        {QStringLiteral("windows system"), QStringLiteral("System")},
        {QStringLiteral("maintenance"), QStringLiteral("System")},
        {QStringLiteral("系统工具"), QStringLiteral("System")},         // untranslated: matched
        {QStringLiteral("管理工具"), QStringLiteral("System")},         // untranslated: matched
        {QStringLiteral("windows 管理工具"), QStringLiteral("System")}, // untranslated: matched
        {QStringLiteral("windows 系统"), QStringLiteral("System")},     // untranslated: matched
        {QStringLiteral("维护"), QStringLiteral("System")},             // untranslated: matched
        {QStringLiteral("accessories"), QStringLiteral("Utility")},
        {QStringLiteral("windows accessories"), QStringLiteral("Utility")},
        {QStringLiteral("utilities"), QStringLiteral("Utility")},
        {QStringLiteral("附件"), QStringLiteral("Utility")},         // untranslated: matched
        {QStringLiteral("windows 附件"), QStringLiteral("Utility")}, // untranslated: matched
        {QStringLiteral("工具"), QStringLiteral("Utility")},         // untranslated: matched
    };
    return categories;
}

// The category of the innermost folder whose name tells one; empty when none does.
QString categoryOf(const QString& relativeFolder)
{
    const QStringList folders = relativeFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (auto folder = folders.crbegin(); folder != folders.crend(); ++folder) {
        const auto found = categoryOfFolder().constFind(folder->toLower());
        if (found != categoryOfFolder().constEnd())
            return *found;
    }
    return {};
}

// The name Explorer shows, translated where the folder says so (desktop.ini); else the file's own name.
QString displayName(const QString& nativePath)
{
    SHFILEINFOW info = {};
    QString name;
    if (::SHGetFileInfoW(Win::wide(nativePath), 0, &info, sizeof(info), SHGFI_DISPLAYNAME))
        name = Win::fromWide(info.szDisplayName);
    if (name.endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive))
        name.chop(4);
    return name.isEmpty() ? QFileInfo(nativePath).completeBaseName() : name;
}

// Uninstallers and read-me links sit beside programs in many Start menu folders; nobody starts them from a
// catalogue of programs.
bool isUninstaller(const QString& name, const QString& target)
{
    const QString file = QFileInfo(target).fileName();
    return name.contains(QLatin1String("uninstall"), Qt::CaseInsensitive) ||
           // untranslated: a word uninstallers' names hold, matched as it is
           name.contains(QStringLiteral("卸载")) ||
           file.startsWith(QLatin1String("unins"), Qt::CaseInsensitive) ||
           file.startsWith(QLatin1String("uninst"), Qt::CaseInsensitive);
}

} // namespace

QString launcherName(const QString& path)
{
    // A file is a launcher when the shell reads it as a link, not for its name alone.
    if (!path.endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive) || !isExistingFile(path) ||
        !Win::readShellLink(path))
        return {};
    return displayName(Win::nativePath(path));
}

QList<MenuApplication> menuApplications()
{
    const Win::ComScope com;
    QList<MenuApplication> applications;
    QSet<QString> seen; // relative paths, lower-cased: the user's link hides the common one of that name
    int links = 0;
    for (const GUID* id : {&FOLDERID_Programs, &FOLDERID_CommonPrograms}) {
        const QString root = Win::knownFolder(*id);
        if (root.isEmpty() || !isExistingFolder(root))
            continue;
        const QDir rootDir(root);
        QDirIterator it(root, {QStringLiteral("*.lnk")}, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext() && links < kMaxLinks) {
            const QString file = it.next();
            ++links;
            const QString relative = rootDir.relativeFilePath(file);
            if (seen.contains(relative.toLower()))
                continue;
            seen.insert(relative.toLower());
            const QString native = QDir::toNativeSeparators(file);
            const std::optional<Win::ShellLink> link = Win::readShellLink(native);
            if (!link)
                continue;
            MenuApplication application;
            application.entryFile = native;
            application.name = displayName(native);
            if (isUninstaller(application.name, link->target))
                continue;
            application.mainCategory = categoryOf(QFileInfo(relative).path());
            if (!link->target.isEmpty() && isExistingFile(link->target))
                application.program = Win::nativePath(QFileInfo(link->target).canonicalFilePath());
            applications.append(application);
        }
    }
    return applications;
}

} // namespace Platform
