#include "common/Scan.h"

#include "platform/Platform.h"

#include <QByteArray>

#include <climits>
#include <vector>

namespace {

// A file-name mask with '*' (any run of characters) and '?' (one character), matched on the UTF-8 name as
// the file system hands it over, so that no name needs converting unless it matches. Where the file system
// ignores case, so does the mask (for the letters A to Z), and "*.*" is every name, as the system's own
// search has it.
class WildcardMask
{
public:
    explicit WildcardMask(const QString& mask)
        : m_ignoreCase(Platform::fileNamesIgnoreCase()),
          m_pattern(m_ignoreCase ? (mask == QLatin1String("*.*") ? QByteArray("*") : mask.toUtf8().toLower())
                                 : mask.toUtf8())
    {}

    bool matches(const char* name, std::size_t length) const
    {
        const char* p = m_pattern.constData();
        const char* const pEnd = p + m_pattern.size();
        const char* s = name;
        const char* const sEnd = name + length;
        const char* starP = nullptr;
        const char* starS = nullptr;
        while (s < sEnd) {
            if (p < pEnd && *p == '*') {
                starP = ++p;
                starS = s;
            } else if (p < pEnd && *p == '?') {
                ++p;
                s = nextCharacter(s, sEnd);
            } else if (p < pEnd && *p == (m_ignoreCase ? lower(*s) : *s)) {
                ++p;
                ++s;
            } else if (starP) {
                p = starP;
                s = starS = nextCharacter(starS, sEnd);
            } else {
                return false;
            }
        }
        while (p < pEnd && *p == '*')
            ++p;
        return p == pEnd && !m_pattern.isEmpty();
    }

private:
    static char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

    static const char* nextCharacter(const char* s, const char* end)
    {
        ++s;
        while (s < end && (static_cast<unsigned char>(*s) & 0xC0) == 0x80)
            ++s;
        return s;
    }

    bool m_ignoreCase;
    QByteArray m_pattern;
};

constexpr int kUnlimited = INT_MAX;

// Whether a name the file system hands over is UTF-8. A name that is not has no text that leads back to
// the file: it would be stored with replacement characters, as a path to nothing. Names are mostly ASCII,
// which is checked a byte at a time without decoding.
bool isUtf8(const char* name, std::size_t length)
{
    const auto* s = reinterpret_cast<const unsigned char*>(name);
    const auto* const end = s + length;
    while (s < end) {
        const unsigned char c = *s;
        if (c < 0x80) {
            ++s;
            continue;
        }
        int more = 0;
        char32_t code = 0;
        char32_t least = 0;
        if ((c & 0xE0) == 0xC0) {
            more = 1;
            code = c & 0x1F;
            least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            code = c & 0x0F;
            least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            code = c & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        if (end - s <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            if ((s[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (s[i] & 0x3F);
        }
        // Overlong forms, halves of surrogate pairs and what lies beyond Unicode are not UTF-8 either.
        if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        s += more + 1;
    }
    return true;
}

class Scanner
{
public:
    Scanner(const QString& mask, QStringList& list) : m_mask(mask), m_list(list) {}

    // depth: how many more levels below this folder may be entered, minus one (-1: none).
    void scan(const QString& folderText, const QByteArray& nativeFolder, int depth)
    {
        std::vector<QByteArray> subfolders;
        const bool enter = depth >= 0;
        Platform::listDirectory(
            nativeFolder, [&](const char* name, std::size_t length, Platform::EntryKind kind) {
                if (kind == Platform::EntryKind::File) {
                    if (m_mask.matches(name, length) && isUtf8(name, length))
                        m_list.append(folderText + QString::fromUtf8(name, qsizetype(length)));
                } else if (kind == Platform::EntryKind::Folder && enter && name[0] != '.' &&
                           isUtf8(name, length)) {
                    // A name that begins with '.' is a hidden folder here: its files are not searched.
                    subfolders.emplace_back(name, qsizetype(length));
                }
            });
        const int next = depth == kUnlimited ? kUnlimited : depth - 1;
        for (const QByteArray& sub : subfolders) {
            scan(folderText + QString::fromUtf8(sub) + Platform::pathDelimiter(), nativeFolder + sub + '/',
                 next);
        }
    }

private:
    WildcardMask m_mask;
    QStringList& m_list;
};

void scanFrom(const QString& folder, const QString& mask, int depth, QStringList& list)
{
    if (folder.isEmpty())
        return;
    QString text = folder;
    if (!Platform::isPathDelimiter(text.back()))
        text += Platform::pathDelimiter();
    Scanner(mask, list).scan(text, text.toUtf8(), depth);
}

} // namespace

void findFiles(const QString& folder, const QString& mask, bool recursive, QStringList& list)
{
    scanFrom(folder, mask, recursive ? kUnlimited : -1, list);
}

void findFilesToDepth(const QString& folder, const QString& mask, int depth, QStringList& list)
{
    // The start folder is level 0 and a depth of n reaches n + 1 levels below it.
    scanFrom(folder, mask, depth < 0 ? -1 : depth, list);
}

bool isDotDir(const QString& name)
{
    return name == QLatin1String(".") || name == QLatin1String("..");
}

bool isLaunchableFile(const QString& path)
{
    if (path.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive) ||
        path.endsWith(QLatin1String(".AppImage"), Qt::CaseInsensitive))
        return Platform::isExistingFile(path);
    return Platform::isProgramFile(path);
}

QStringList launchableFilesOnly(const QStringList& found)
{
    QStringList kept;
    for (const QString& path : found) {
        if (isLaunchableFile(path))
            kept.append(path);
    }
    return kept;
}
