#include "settings/IniFile.h"

#include "base/Exception.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <utility>

namespace {

// This file's sentences, translated in the context "IniFile".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(IniFile)
};

const QByteArray kUtf8Mark("\xEF\xBB\xBF");
const QByteArray kUtf16LittleMark("\xFF\xFE");
const QByteArray kUtf16BigMark("\xFE\xFF");

// The file's lines as UTF-8, whatever it was saved in, and how to save them the same way again. Editors on
// other systems save INI files with a byte-order mark or in UTF-16; such a file is read past its mark and
// written back in its own encoding, never with UTF-8 lines added to UTF-16 ones.
struct Content
{
    QList<QByteArray> lines;
    QByteArray mark;                                 // the byte-order mark the file began with, if any
    std::optional<QStringConverter::Encoding> utf16; // the UTF-16 byte order, when the file is UTF-16
    bool decodedWhole = true;                        // false when UTF-16 held something that is no text
};

// UTF-16 without a mark shows in its first two characters, which are ASCII in any INI file: a zero byte
// after (little-endian) or before (big-endian) each.
std::optional<QStringConverter::Encoding> unmarkedUtf16(const QByteArray& bytes)
{
    if (bytes.size() < 4 || bytes.size() % 2 != 0)
        return std::nullopt;
    if (bytes[0] != 0 && bytes[1] == 0 && bytes[2] != 0 && bytes[3] == 0)
        return QStringConverter::Utf16LE;
    if (bytes[0] == 0 && bytes[1] != 0 && bytes[2] == 0 && bytes[3] != 0)
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

Content readContent(const QString& path)
{
    Content content;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return content;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith(kUtf8Mark)) {
        content.mark = kUtf8Mark;
    } else if (bytes.startsWith(kUtf16LittleMark)) {
        content.mark = kUtf16LittleMark;
        content.utf16 = QStringConverter::Utf16LE;
    } else if (bytes.startsWith(kUtf16BigMark)) {
        content.mark = kUtf16BigMark;
        content.utf16 = QStringConverter::Utf16BE;
    } else {
        content.utf16 = unmarkedUtf16(bytes);
    }
    bytes.remove(0, content.mark.size());
    if (content.utf16) {
        QStringDecoder decoder(*content.utf16, QStringConverter::Flag::Stateless);
        const QString text = decoder.decode(bytes);
        content.decodedWhole = !decoder.hasError();
        bytes = text.toUtf8();
    }
    content.lines = bytes.split('\n');
    if (!content.lines.isEmpty() && content.lines.last().isEmpty())
        content.lines.removeLast();
    return content;
}

QByteArray encoded(const Content& content)
{
    QByteArray text;
    for (const QByteArray& line : content.lines) {
        text += line;
        text += '\n';
    }
    if (content.utf16) {
        QStringEncoder encoder(*content.utf16, QStringConverter::Flag::Stateless);
        text = encoder.encode(QString::fromUtf8(text));
    }
    return content.mark + text;
}

QByteArray withoutCarriageReturn(const QByteArray& line)
{
    return line.endsWith('\r') ? line.chopped(1) : line;
}

// The name of the section a line opens, or nothing when it opens none.
std::optional<QString> sectionName(const QByteArray& line)
{
    const QByteArray trimmed = withoutCarriageReturn(line).trimmed();
    if (trimmed.size() < 2 || trimmed.front() != '[' || !trimmed.contains(']'))
        return std::nullopt;
    return QString::fromUtf8(trimmed.mid(1, trimmed.indexOf(']') - 1)).trimmed();
}

struct Assignment
{
    QString key;
    QString value;
};

std::optional<Assignment> parseAssignment(const QByteArray& line)
{
    const QByteArray text = withoutCarriageReturn(line);
    const qsizetype eq = text.indexOf('=');
    if (eq <= 0 || text.trimmed().startsWith(';') || text.trimmed().startsWith('#'))
        return std::nullopt;
    return Assignment{QString::fromUtf8(text.left(eq)).trimmed(),
                      QString::fromUtf8(text.mid(eq + 1)).trimmed()};
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

std::optional<QString> IniFile::readString(const QString& section, const QString& key) const
{
    bool inSection = false;
    for (const QByteArray& line : readContent(m_path).lines) {
        if (const auto name = sectionName(line)) {
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        if (const auto assignment = parseAssignment(line); assignment && sameName(assignment->key, key))
            return assignment->value;
    }
    return std::nullopt;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        throw Exception(Text::tr("无法写入 %1：值中不能有换行符").arg(m_path));
    Content content = readContent(m_path);
    if (!content.decodedWhole)
        throw Exception(
            Text::tr("无法写入 %1：这个 UTF-16 文件中有无法识别的内容，改写会丢失它").arg(m_path));
    QList<QByteArray>& lines = content.lines;
    // Blanks around a value cannot be told from those around '=' when it is read, so none are written.
    const QByteArray newLine = key.toUtf8() + '=' + value.trimmed().toUtf8();
    const bool crlf = !lines.isEmpty() && lines.first().endsWith('\r');

    qsizetype sectionEnd = -1; // where a missing key goes: after the last line of the first such section
    bool inSection = false;
    bool written = false;
    for (qsizetype i = 0; i < lines.size() && !written; ++i) {
        if (const auto name = sectionName(lines.at(i))) {
            if (inSection)
                break;
            inSection = sameName(*name, section);
            if (inSection)
                sectionEnd = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        if (const auto assignment = parseAssignment(lines.at(i));
            assignment && sameName(assignment->key, key)) {
            lines[i] = crlf ? newLine + '\r' : newLine;
            written = true;
        } else if (!withoutCarriageReturn(lines.at(i)).trimmed().isEmpty()) {
            sectionEnd = i + 1;
        }
    }
    if (!written) {
        if (sectionEnd < 0) {
            const QByteArray header = '[' + section.toUtf8() + ']';
            lines.append(crlf ? header + '\r' : header);
            sectionEnd = lines.size();
        }
        lines.insert(sectionEnd, crlf ? newLine + '\r' : newLine);
    }

    QString error;
    if (!Platform::saveFile(m_path, encoded(content), &error))
        throw Exception(error);
}
