#include "settings/IniFile.h"

#include "base/Exception.h"

#include <QFile>
#include <QList>
#include <QSaveFile>

#include <utility>

namespace {

QList<QByteArray> readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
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
    for (const QByteArray& line : readLines(m_path)) {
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
        throw Exception(QStringLiteral("Cannot write %1: a value cannot hold a line break").arg(m_path));
    QList<QByteArray> lines = readLines(m_path);
    const QByteArray newLine = key.toUtf8() + '=' + value.toUtf8();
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
            lines.append(crlf ? '[' + section.toUtf8() + "]\r" : '[' + section.toUtf8() + ']');
            sectionEnd = lines.size();
        }
        lines.insert(sectionEnd, crlf ? newLine + '\r' : newLine);
    }

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Cannot write %1: %2").arg(m_path, file.errorString()));
    for (const QByteArray& line : std::as_const(lines)) {
        file.write(line);
        file.write("\n");
    }
    if (!file.commit())
        throw Exception(QStringLiteral("Cannot write %1: %2").arg(m_path, file.errorString()));
}
