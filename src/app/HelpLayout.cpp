#include "app/HelpLayout.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

int columnsOf(char32_t c)
{
    if (c == 0 || c == 0x200b || c == 0x200c || c == 0x200d || c == 0xfeff)
        return 0;
    const QChar::Category category = QChar::category(c);
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing)
        return 0;
    // The wide ranges of Unicode's East Asian Width (W and F), as terminals draw them.
    const bool wide =
        (c >= 0x1100 && c <= 0x115f) || (c >= 0x2e80 && c <= 0x303e) || (c >= 0x3041 && c <= 0x33ff) ||
        (c >= 0x3400 && c <= 0x4dbf) || (c >= 0x4e00 && c <= 0x9fff) || (c >= 0xa000 && c <= 0xa4cf) ||
        (c >= 0xac00 && c <= 0xd7a3) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xfe30 && c <= 0xfe4f) ||
        (c >= 0xff00 && c <= 0xff60) || (c >= 0xffe0 && c <= 0xffe6) || (c >= 0x1f300 && c <= 0x1f64f) ||
        (c >= 0x1f900 && c <= 0x1f9ff) || (c >= 0x20000 && c <= 0x3fffd);
    return wide ? 2 : 1;
}

// Marks a line may not begin with, and marks it may not end with.
bool isClosingMark(char32_t c)
{
    // untranslated: a set of marks the layout looks for, not a text anyone reads
    return std::u32string_view(U"，。、；：？！）」』】〕〉》”’…—～％,.;:?!)]}").find(c) !=
           std::u32string_view::npos;
}

bool isOpeningMark(char32_t c)
{
    // untranslated: as above
    return std::u32string_view(U"（「『【〔〈《“‘([{").find(c) != std::u32string_view::npos;
}

// A character beside which a line may break: a wide one, or a mark that Chinese text sets like one.
bool breaksBeside(char32_t c)
{
    return columnsOf(c) == 2 || c == U'“' || c == U'”' || c == U'‘' || c == U'’' || c == U'…' || c == U'—';
}

// A piece of text no line breaks inside, and whether blanks stood before it.
struct Piece
{
    QString text;
    int columns = 0;
    bool blankBefore = false;
};

std::vector<char32_t> codePoints(const QString& text)
{
    std::vector<char32_t> points;
    const QList<uint> ucs4 = text.toUcs4();
    points.assign(ucs4.cbegin(), ucs4.cend());
    return points;
}

QString fromCodePoint(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

std::vector<Piece> piecesOf(const QString& paragraph)
{
    const std::vector<char32_t> points = codePoints(paragraph);
    std::vector<Piece> pieces;
    bool blank = false;
    char32_t previous = 0; // the character before this one, when no blank came between
    for (const char32_t c : points) {
        if (QChar::isSpace(c)) {
            blank = true;
            previous = 0;
            continue;
        }
        bool mayBreak = blank || pieces.empty();
        if (!mayBreak && previous != 0) {
            // Between two characters: beside a wide one, unless the mark binds the two together.
            mayBreak =
                (breaksBeside(previous) || breaksBeside(c)) && !isClosingMark(c) && !isOpeningMark(previous);
        }
        if (mayBreak) {
            pieces.push_back({QString(), 0, blank && !pieces.empty()});
        }
        pieces.back().text += fromCodePoint(c);
        pieces.back().columns += columnsOf(c);
        blank = false;
        previous = c;
    }
    return pieces;
}

// A piece wider than a whole line, cut where the line ends: the one place a word has to give.
QStringList cutToWidth(const QString& text, int width)
{
    QStringList lines{QString()};
    int used = 0;
    for (const char32_t c : codePoints(text)) {
        const int columns = columnsOf(c);
        if (used + columns > width && used > 0) {
            lines << QString();
            used = 0;
        }
        lines.last() += fromCodePoint(c);
        used += columns;
    }
    return lines;
}

} // namespace

int displayWidth(const QString& text)
{
    int columns = 0;
    for (const char32_t c : codePoints(text))
        columns += columnsOf(c);
    return columns;
}

QStringList wrapToWidth(const QString& paragraph, int width)
{
    width = std::max(width, 2);
    QStringList lines;
    QString line;
    int used = 0;
    for (const Piece& piece : piecesOf(paragraph)) {
        const int gap = used > 0 && piece.blankBefore ? 1 : 0;
        if (used > 0 && used + gap + piece.columns > width) {
            lines << line;
            line.clear();
            used = 0;
        }
        if (used == 0 && piece.columns > width) {
            QStringList cut = cutToWidth(piece.text, width);
            line = cut.takeLast();
            lines << cut;
            used = displayWidth(line);
            continue;
        }
        if (used > 0 && piece.blankBefore) {
            line += QLatin1Char(' ');
            ++used;
        }
        line += piece.text;
        used += piece.columns;
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

QString layOutHelp(const QString& usage, const QString& description, const QList<HelpSection>& sections,
                   int width)
{
    constexpr int kIndent = 2;
    constexpr int kGap = 2;
    // One column for every description of every section, right of the widest names, as long as that
    // leaves the descriptions room; longer names stand on a line of their own.
    const int widest = width / 3;
    int namesColumns = 0;
    for (const HelpSection& section : sections) {
        for (const HelpEntry& entry : section.entries) {
            const int columns = displayWidth(entry.names);
            if (columns <= widest)
                namesColumns = std::max(namesColumns, columns);
        }
    }
    const int descriptionColumn = kIndent + namesColumns + kGap;
    const QString hanging(descriptionColumn, QLatin1Char(' '));

    QStringList lines = wrapToWidth(usage, width);
    for (const QString& paragraph : description.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty())
            lines << QString();
        else
            lines << wrapToWidth(paragraph, width);
    }
    for (const HelpSection& section : sections) {
        lines << QString() << section.heading;
        for (const HelpEntry& entry : section.entries) {
            QString first = QString(kIndent, QLatin1Char(' ')) + entry.names;
            const QStringList described = wrapToWidth(entry.description, width - descriptionColumn);
            qsizetype next = 0;
            const int used = kIndent + displayWidth(entry.names);
            if (used + kGap <= descriptionColumn) {
                first += QString(descriptionColumn - used, QLatin1Char(' ')) + described.first();
                next = 1;
            }
            lines << first;
            for (qsizetype i = next; i < described.size(); ++i)
                lines << hanging + described[i];
        }
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
