/*
 * Answers the platform questions for POSIX systems: the path delimiter, case-sensitive names,
 * install prefix, program path, home and data folders, and whether a path is a file, a folder or
 * writable. listDirectory walks a folder with readdir and hands each entry's name, byte length and
 * kind to a visitor. It calls stat or lstat only where readdir cannot tell the kind.
 */
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

QChar pathDelimiter()
{
    return QLatin1Char('/');
}

bool isPathDelimiter(QChar c)
{
    return c == QLatin1Char('/');
}

bool fileNamesIgnoreCase()
{
    return false;
}

QString installPrefix()
{
    return QStringLiteral(KESTRUNE_INSTALL_PREFIX);
}

QString programFilePath()
{
    const QString path = QCoreApplication::applicationFilePath();
    if (!path.isEmpty())
        return path;
    // Before the application object exists Qt cannot tell; the kernel can.
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

QString homeFolder()
{
    return QDir::homePath();
}

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool isFolderWritable(const QString& folder)
{
    // Adding or removing entries in a folder needs both write and search permission, so both are
    // asked for.
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

bool isExistingFile(const QString& path)
{
    struct stat st;
    // stat follows links, so a link to a regular file counts as a file, and an empty path is
    // refused without a system call.
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isExistingFolder(const QString& path)
{
    struct stat st;
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

static EntryKind kindOfPath(const char* path, bool followLink)
{
    struct stat st;
    const int rc = followLink ? ::stat(path, &st) : ::lstat(path, &st);
    if (rc != 0)
        return EntryKind::Other;
    if (S_ISREG(st.st_mode))
        return EntryKind::File;
    if (S_ISDIR(st.st_mode))
        return EntryKind::Folder;
    return EntryKind::Other;
}

bool listDirectory(const QByteArray& nativeFolder, const EntryVisitor& visit)
{
    // An empty name lists the current folder, and false comes only from a folder that cannot be
    // opened.
    DIR* dir = ::opendir(nativeFolder.isEmpty() ? "." : nativeFolder.constData());
    if (!dir)
        return false;
    QByteArray entryPath; // only built for the few entries whose kind readdir does not tell
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        // The "." and ".." entries are skipped.
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        const std::size_t length = std::strlen(name);
        EntryKind kind = EntryKind::Other;
        switch (entry->d_type) {
        case DT_REG:
            kind = EntryKind::File;
            break;
        case DT_DIR:
            kind = EntryKind::Folder;
            break;
        case DT_LNK:
        case DT_UNKNOWN: {
            entryPath = nativeFolder;
            // The entry path is the folder name joined to the entry name with exactly one added
            // slash.
            if (!entryPath.endsWith('/'))
                entryPath += '/';
            entryPath.append(name, qsizetype(length));
            // An unknown entry is first looked at without following links. Only a link, or
            // something neither file nor folder, is then followed. For example, a link to a folder
            // ends as Other, and a link to a file ends as File.
            if (entry->d_type == DT_UNKNOWN)
                kind = kindOfPath(entryPath.constData(), false);
            // A link counts as the file it points to; a link to a folder is never entered.
            if (entry->d_type == DT_LNK || kind == EntryKind::Other)
                kind = kindOfPath(entryPath.constData(), true) == EntryKind::File ? EntryKind::File
                                                                                  : EntryKind::Other;
            break;
        }
        default:
            break;
        }
        // The name points into readdir's buffer, so a visitor must copy it to keep it past this
        // call.
        visit(name, length, kind);
    }
    ::closedir(dir);
    return true;
}

} // namespace Platform
