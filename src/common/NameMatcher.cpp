#include "common/NameMatcher.h"

#include <QList>
#include <QVarLengthArray>

#include <algorithm>

namespace {

constexpr qsizetype kStackQuery = 64;

// Folds a character into one of 64 bits, so that a key sees at once that a query holds a character none of
// its forms has: the letters and digits that queries are made of get a bit each, the rest share the others.
quint64 characterBit(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return quint64(1) << (c - u'a');
    if (c >= u'0' && c <= u'9')
        return quint64(1) << (26 + c - u'0');
    return quint64(1) << (36 + c % 28);
}

template <typename Text> quint64 characterBits(Text text)
{
    quint64 bits = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        bits |= characterBit(text[i].unicode());
    return bits;
}

bool isWordCharacter(char32_t c)
{
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

bool isHan(char32_t c)
{
    return QChar::script(c) == QChar::Script_Han;
}

// Whether a word begins at the word character c, which follows previous and comes before next (0 at the end).
bool startsWord(char32_t previous, char32_t c, char32_t next)
{
    if (!isWordCharacter(previous) || isHan(c) || isHan(previous))
        return true;
    if (QChar::isMark(c))
        return false;
    if (QChar::isNumber(c) != QChar::isNumber(previous))
        return true;
    if (QChar::isUpper(c) && QChar::isLower(previous))
        return true;
    return QChar::isUpper(c) && QChar::isUpper(previous) && next != 0 && QChar::isLower(next);
}

void appendLowerCase(QString& out, char32_t c)
{
    c = QChar::toLower(c);
    if (QChar::requiresSurrogates(c)) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(char16_t(c));
    }
}

// The normalised form of text, as queries are normalised, with the rank that a match starting at each of
// its positions earns. visit(c, start, length, isWord) sees every character kept: c as NFKC left it, its
// place in the result and whether it is a letter or digit.
template <typename Visit> QString normalize(const QString& text, QByteArray& ranks, Visit&& visit)
{
    const QList<uint> chars = text.normalized(QString::NormalizationForm_KC).toUcs4();
    QString folded;
    folded.reserve(chars.size());
    ranks.clear();
    ranks.reserve(chars.size());
    bool started = false; // whether a letter or digit came already: until then everything is the start
    char32_t previous = 0;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (QChar::isSpace(c)) {
            previous = c;
            continue;
        }
        const bool word = isWordCharacter(c);
        const char32_t next = i + 1 < chars.size() ? chars[i + 1] : 0;
        const MatchRank rank = !started                                ? MatchRank::Prefix
                               : word && startsWord(previous, c, next) ? MatchRank::Boundary
                                                                       : MatchRank::Substring;
        started = started || word;
        const qsizetype start = folded.size();
        appendLowerCase(folded, c);
        ranks.append(char(rank));
        if (folded.size() - start > 1)
            ranks.append(char(MatchRank::Substring)); // the second half of a surrogate pair starts nothing
        visit(c, start, folded.size() - start, word);
        previous = c;
    }
    return folded;
}

QString fileNameOf(QStringView target)
{
    while (target.endsWith(u'/'))
        target.chop(1);
    return target.mid(target.lastIndexOf(u'/') + 1).toString();
}

MatchRank matchText(QStringView text, const QByteArray& ranks, QStringView query)
{
    MatchRank best = MatchRank::None;
    for (qsizetype at = text.indexOf(query); at >= 0 && best != MatchRank::Prefix;
         at = text.indexOf(query, at + 1))
        best = std::max(best, MatchRank(ranks[at]));
    return best;
}

template <typename Spelling>
bool sameText(Spelling spelling, qsizetype from, QStringView query, qsizetype at, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (spelling[from + i].unicode() != query[at + i].unicode())
            return false;
    return true;
}

} // namespace

QString normalizedQuery(const QString& text)
{
    QByteArray ranks;
    return normalize(text, ranks, [](char32_t, qsizetype, qsizetype, bool) {});
}

NameKey::NameKey(const QString& name, const QString& target)
{
    qsizetype spelled = 0; // the length of the longest pinyin spelling
    m_name = normalize(name, m_nameRanks, [&](char32_t c, qsizetype start, qsizetype length, bool word) {
        const PinyinReadings readings = pinyinReadings(c);
        if (!readings.isEmpty()) {
            m_units.push_back({readings, start, length});
            m_readingsDiffer = true;
            qsizetype longest = 0;
            for (qsizetype i = 0; i < readings.size(); ++i) {
                longest = std::max(longest, readings.at(i).size());
                m_characters |= characterBits(readings.at(i));
            }
            spelled += longest;
        } else if (word) {
            // Blanks are gone from m_name, so the words of "Visual Studio" make one run; punctuation ends it.
            if (!m_units.empty() && m_units.back().readings.isEmpty() &&
                m_units.back().start + m_units.back().length == start)
                m_units.back().length += length;
            else
                m_units.push_back({{}, start, length});
            spelled += length;
        } else {
            m_readingsDiffer = true;
        }
    });
    m_target = normalize(fileNameOf(target), m_targetRanks, [](char32_t, qsizetype, qsizetype, bool) {});
    m_characters |= characterBits(QStringView(m_name)) | characterBits(QStringView(m_target));
    m_longestForm = std::max({m_name.size(), m_target.size(), spelled});
}

MatchRank NameKey::match(QStringView query) const
{
    if (query.isEmpty() || query.size() > m_longestForm || (characterBits(query) & ~m_characters) != 0)
        return MatchRank::None;
    MatchRank best = matchText(m_name, m_nameRanks, query);
    if (best != MatchRank::Prefix)
        best = std::max(best, matchText(m_target, m_targetRanks, query));
    if (best != MatchRank::Prefix && m_readingsDiffer)
        best = std::max(best, matchReadings(query));
    return best;
}

// The pinyin forms multiply with every character of several readings, so they are never spelled out. The
// query is walked through the units instead: state[at] is the best rank of a start from which the units so
// far spell exactly the query's first `at` characters, and every unit offers each of its spellings to every
// such place. A match may also begin inside a unit's spelling (a fresh start), and end inside one.
MatchRank NameKey::matchReadings(QStringView query) const
{
    const qsizetype m = query.size();
    QVarLengthArray<quint8, kStackQuery + 1> first(m + 1);
    QVarLengthArray<quint8, kStackQuery + 1> second(m + 1);
    quint8* state = first.data();
    quint8* next = second.data();
    std::fill(state, state + m + 1, quint8(0));
    MatchRank best = MatchRank::None;

    // The spelling from `from` on, read at the query's place `at` by a start of rank `rank`: either the query
    // ends within it (a match) or it goes on with the next unit.
    auto advance = [&](auto spelling, qsizetype from, qsizetype at, quint8 rank) {
        const qsizetype rest = spelling.size() - from;
        const qsizetype left = m - at;
        if (!sameText(spelling, from, query, at, std::min(rest, left)))
            return;
        if (left <= rest)
            best = std::max(best, MatchRank(rank));
        else
            next[at + rest] = std::max(next[at + rest], rank);
    };

    const char16_t opening = query[0].unicode();
    for (const Unit& unit : m_units) {
        std::fill(next, next + m + 1, quint8(0));
        state[0] = quint8(m_nameRanks[unit.start]);
        const QStringView run = QStringView(m_name).mid(unit.start, unit.length);
        for (qsizetype at = 0; at < m; ++at) {
            if (state[at] == 0)
                continue;
            if (unit.readings.isEmpty()) {
                advance(run, 0, at, state[at]);
                continue;
            }
            for (qsizetype r = 0; r < unit.readings.size(); ++r) {
                const QLatin1String reading = unit.readings.at(r);
                advance(reading, 0, at, state[at]);
                advance(reading.first(1), 0, at, state[at]);
            }
        }
        // Fresh starts inside the unit: inside a syllable that is a substring match, inside a run whatever
        // the run's word starts say.
        if (unit.readings.isEmpty()) {
            for (qsizetype k = 1; k < run.size(); ++k)
                if (run[k].unicode() == opening)
                    advance(run, k, 0, quint8(m_nameRanks[unit.start + k]));
        } else {
            for (qsizetype r = 0; r < unit.readings.size(); ++r) {
                const QLatin1String reading = unit.readings.at(r);
                for (qsizetype k = 1; k < reading.size(); ++k)
                    if (reading[k].unicode() == opening)
                        advance(reading, k, 0, quint8(MatchRank::Substring));
            }
        }
        if (best == MatchRank::Prefix)
            return best;
        std::swap(state, next);
    }
    return best;
}

bool findsBefore(const FindCandidate& a, const FindCandidate& b)
{
    if (a.rank != b.rank)
        return a.rank > b.rank;
    if (a.runCount != b.runCount)
        return a.runCount > b.runCount;
    return a.nameLength < b.nameLength;
}
