/*
 * Reports where removable media, declared file systems and mounted file systems live on Linux, as
 * folder paths. Each path passes through unescapeMountPath and withoutTrailingSlash, so paths from
 * different sources compare equal as plain strings. removableMediaRoots can be replaced wholesale
 * by a colon-separated environment list, and the fstab location by another variable. Otherwise it
 * falls back to per-user media folders plus /mnt. The mount lists read a table field by field,
 * drop the root and keep each point once, while isOnAbsentDrive answers false for any path.
 */
#include "platform/Platform.h"

#include <QFile>

#include <pwd.h>
#include <unistd.h>

namespace Platform {

namespace {

// Mount tables write a blank, a tab, a line break and a backslash in a path as \040, \011, \012, \134.
QString unescapeMountPath(const QByteArray& field)
{
    QByteArray path;
    path.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // An escape needs three digits after the backslash, so i + 3 must still be inside the
        // field: "a\040b" becomes "a b", while a backslash near the end or before non-octal text
        // is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                path += char(code);
                i += 3;
                continue;
            }
        }
        path += field[i];
    }
    return QFile::decodeName(path);
}

QString withoutTrailingSlash(QString path)
{
    // The size check keeps a lone "/" as the root: "/mnt//" becomes "/mnt".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString userName()
{
    // The account database is asked first, and USER is used only when it has no entry.
    if (const passwd* entry = ::getpwuid(::getuid()))
        return QFile::decodeName(entry->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace

QStringList removableMediaRoots()
{
    // Once the variable is set, the defaults are never added, so an empty value yields an empty
    // list.
    if (qEnvironmentVariableIsSet("KESTRUNE_MEDIA_ROOTS")) {
        QStringList roots;
        for (const QString& root : qEnvironmentVariable("KESTRUNE_MEDIA_ROOTS").split(QLatin1Char(':')))
            if (!root.isEmpty())
                roots << withoutTrailingSlash(root);
        return roots;
    }
    const QString user = userName();
    QStringList roots;
    if (!user.isEmpty())
        roots << QStringLiteral("/media/") + user << QStringLiteral("/run/media/") + user;
    roots << QStringLiteral("/mnt");
    return roots;
}

QStringList declaredMountPoints()
{
    const QString table = qEnvironmentVariableIsSet("KESTRUNE_FSTAB") ? qEnvironmentVariable("KESTRUNE_FSTAB")
                                                                      : QStringLiteral("/etc/fstab");
    QFile file(table);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList points;
    // A table of any size is read only this far: no machine declares more.
    for (int lines = 0; !file.atEnd() && lines < 10000; ++lines) {
        // A line longer than the limit is read in pieces, and each later piece is handled as a
        // line of its own.
        const QByteArray line = file.readLine(4096).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // simplified() turns tabs and runs of blanks into single blanks, so split(' ') yields one
        // entry per field.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2 || !fields[1].startsWith('/'))
            continue; // swap and the like ("none")
        const QString point = withoutTrailingSlash(unescapeMountPath(fields[1]));
        if (point != QLatin1String("/") && !points.contains(point))
            points << point;
    }
    return points;
}

bool isOnAbsentDrive(const QString&)
{
    return false;
}

QStringList mountedPoints()
{
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    // The root is always listed first, even when the table cannot be opened.
    QStringList points{QStringLiteral("/")};
    if (!file.open(QIODevice::ReadOnly))
        return points;
    // mountinfo: id, parent, major:minor, root, mount point, ...
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // The empty piece after the final line break has fewer than five fields and is skipped
        // here.
        if (fields.size() < 5)
            continue;
        const QString point = withoutTrailingSlash(unescapeMountPath(fields[4]));
        if (!points.contains(point))
            points << point;
    }
    return points;
}

} // namespace Platform
