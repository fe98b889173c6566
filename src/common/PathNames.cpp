/*
 * Splits paths into file name, extension and folder parts by scanning back for the platform's
 * separator, counts code points, and checks or creates folders through Platform. All the splitters
 * rest on lastDelimiter, whose -1 for a path with no separator turns "+ 1" into the whole path as
 * the name and an empty folder part.
 */
#include "common/PathNames.h"

#include "base/Exception.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>

static qsizetype lastDelimiter(const QString& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (Platform::isPathDelimiter(path.at(i)))
            return i;
    }
    return -1;
}

QString fileNameNoExt(const QString& path)
{
    const QString name = path.mid(lastDelimiter(path) + 1);
    // Only the last dot counts, so "archive.tar.gz" gives "archive.tar", and ".bashrc" gives an
    // empty name.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? name.left(dot) : name;
}

QString lastDirName(const QString& path)
{
    QString text = path;
    // A separator is appended so that "/a/b" and "/a/b/" are read alike: "/a/b/" has final 4, the
    // separator at 2 is found, and mid(3, 1) gives "b"; an empty path gives "".
    if (text.isEmpty() || !Platform::isPathDelimiter(text.back()))
        text += Platform::pathDelimiter();
    const qsizetype final = text.size() - 1;
    for (qsizetype i = final - 1; i >= 0; --i) {
        if (Platform::isPathDelimiter(text.at(i)))
            return text.mid(i + 1, final - i - 1);
    }
    return text.left(final);
}

QString folderPart(const QString& path)
{
    return path.left(lastDelimiter(path) + 1);
}

QString containingFolder(const QString& path)
{
    const qsizetype last = lastDelimiter(path);
    if (last < 0)
        return {};
    // The separator of the root itself stays, so that the root remains a folder name.
    return last == 0 ? path.left(1) : path.left(last);
}

qsizetype characterCount(const QString& text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate followed by a low one is skipped and the low one counted, so a pair
        // counts once and a lone half counts as one.
        if (!(text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()))
            ++count;
    }
    return count;
}

QString replaceAll(const QString& text, const QString& search, const QString& replacement)
{
    if (search.isEmpty())
        return text;
    // Left to right, and the inserted text is never searched again, so a replacement that contains the
    // search text cannot make this run forever.
    QString result = text;
    result.replace(search, replacement, Qt::CaseSensitive);
    return result;
}

bool dirExists(const QString& path)
{
    return Platform::isExistingFolder(path);
}

bool fileExists(const QString& path)
{
    return Platform::isExistingFile(path);
}

void ensureDir(const QString& path)
{
    if (dirExists(path))
        return;
    // An empty path always fails, and only the last folder is made.
    if (path.isEmpty() || !QDir().mkdir(path))
        throw Exception(QStringLiteral("Cannot create ") + path);
}
