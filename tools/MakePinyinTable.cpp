// Turns the Mandarin readings of the Unicode Han database (Unihan_Readings.txt) into the compact table that
// common/Pinyin.cpp looks characters up in. Run by the build; usage:
//     kestrune_make_pinyin_table Unihan_Readings.txt PinyinTable.inc
//
// Which readings a character gets: kMandarin (the usual reading, mainland first) and kXHC1983 (every reading
// of the modern standard dictionary), in that order. kHanyuPinyin comes from the great historical dictionary
// and adds classical readings to everyday characters (白 bo, 奥 yu, 包 fu) that would make ordinary names
// turn up for unrelated queries, so it counts only for characters the modern dictionary does not list.
// Readings lose their tones, ü is written v, and each one is kept once.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kPageSize = 256;
// Fewer characters than this means the input is not the readings file, or a broken one.
constexpr int kMinimumCharacters = 20000;

struct Sources
{
    QStringList mandarin;
    QStringList modern;
    QStringList historical;
};

// "zhǒng" -> "zhong", "lǜ" -> "lv", "ê̄" -> "e", "ḿ" -> "m".
QString toneless(const QString& reading, const QByteArray& codePoint)
{
    const QString decomposed = reading.normalized(QString::NormalizationForm_D);
    QString plain;
    for (const QChar c : decomposed) {
        if (c == QChar(0x0308) && plain.endsWith(QLatin1Char('u')))
            plain.back() = QLatin1Char('v');
        else if (c.isMark())
            continue;
        else if (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('z'))
            plain += c.toLower();
        else
            throw std::runtime_error("unexpected character in the reading \"" + reading.toStdString() +
                                     "\" of " + codePoint.toStdString());
    }
    if (plain.isEmpty())
        throw std::runtime_error("empty reading of " + codePoint.toStdString());
    return plain;
}

// kMandarin is a list of readings; the dictionary fields are "location[,location]:reading[,reading]" items.
QStringList readingsOf(const QByteArray& field, const QByteArray& value, const QByteArray& codePoint)
{
    QStringList readings;
    for (const QByteArray& item : value.split(' ')) {
        if (item.isEmpty())
            continue;
        QByteArray text = item;
        if (field != "kMandarin") {
            const qsizetype colon = item.indexOf(':');
            if (colon < 0)
                throw std::runtime_error("no reading in " + item.toStdString() + " of " +
                                         codePoint.toStdString());
            text = item.mid(colon + 1);
        }
        for (const QByteArray& reading : text.split(','))
            readings << toneless(QString::fromUtf8(reading), codePoint);
    }
    return readings;
}

void appendOnce(QStringList& list, const QStringList& more)
{
    for (const QString& reading : more)
        if (!list.contains(reading))
            list << reading;
}

std::map<char32_t, QStringList> readTable(const QString& path, QString& version)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    std::map<char32_t, Sources> sources;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith("# Unicode version:"))
            version = QString::fromUtf8(line.mid(2));
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != 3 || !parts[0].startsWith("U+"))
            throw std::runtime_error("malformed line: " + line.toStdString());
        const QByteArray& field = parts[1];
        if (field != "kMandarin" && field != "kXHC1983" && field != "kHanyuPinyin")
            continue;
        bool ok = false;
        const char32_t codePoint = parts[0].mid(2).toUInt(&ok, 16);
        if (!ok || codePoint > 0x10FFFF)
            throw std::runtime_error("bad code point: " + parts[0].toStdString());
        const QStringList readings = readingsOf(field, parts[2], parts[0]);
        Sources& entry = sources[codePoint];
        (field == "kMandarin"  ? entry.mandarin
         : field == "kXHC1983" ? entry.modern
                               : entry.historical) = readings;
    }
    std::map<char32_t, QStringList> table;
    for (const auto& [codePoint, entry] : sources) {
        QStringList readings;
        appendOnce(readings, entry.mandarin);
        appendOnce(readings, entry.modern);
        if (entry.modern.isEmpty())
            appendOnce(readings, entry.historical);
        table[codePoint] = readings;
    }
    if (int(table.size()) < kMinimumCharacters)
        throw std::runtime_error("only " + std::to_string(table.size()) + " characters with readings in " +
                                 path.toStdString());
    return table;
}

// Numbers as C++ initialisers, twenty to a line.
QByteArray numberList(const std::vector<unsigned>& numbers, const char* indent)
{
    QByteArray out;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        out += i % 20 == 0 ? QByteArray("\n") + indent : QByteArray(" ");
        out += QByteArray::number(numbers[i]) + ',';
    }
    return out;
}

QByteArray writeTable(const std::map<char32_t, QStringList>& table, const QString& version)
{
    // Syllables in alphabetical order; a reading is a syllable's number.
    QMap<QString, unsigned> syllables;
    for (const auto& entry : table)
        for (const QString& reading : entry.second)
            syllables.insert(reading, 0);
    QByteArray syllableText;
    std::vector<unsigned> syllableStart;
    unsigned number = 0;
    for (auto it = syllables.begin(); it != syllables.end(); ++it) {
        it.value() = number++;
        syllableStart.push_back(unsigned(syllableText.size()));
        syllableText += it.key().toLatin1();
    }
    syllableStart.push_back(unsigned(syllableText.size()));

    // Reading sets, each stored once: its size, then its syllables, usual first. A set is named by its
    // offset; offset 0 is the empty set of every character without a reading.
    std::vector<unsigned> sets{0};
    std::map<std::vector<unsigned>, unsigned> setOffsets;
    std::map<char32_t, unsigned> setOf;
    for (const auto& [codePoint, readings] : table) {
        std::vector<unsigned> set;
        for (const QString& reading : readings)
            set.push_back(syllables.value(reading));
        auto found = setOffsets.find(set);
        if (found == setOffsets.end()) {
            found = setOffsets.emplace(set, unsigned(sets.size())).first;
            sets.push_back(unsigned(set.size()));
            sets.insert(sets.end(), set.begin(), set.end());
        }
        setOf[codePoint] = found->second;
    }
    if (sets.size() > 0xFFFF || syllableText.size() > 0xFFFF)
        throw std::runtime_error("the table outgrew its 16-bit offsets");

    // Pages of 256 code points; page 0 of the blocks is all empty and shared by every page without Han.
    const unsigned pageCount = unsigned(table.rbegin()->first / kPageSize + 1);
    std::vector<unsigned> pages(pageCount, 0);
    std::vector<std::vector<unsigned>> blocks{std::vector<unsigned>(kPageSize, 0)};
    for (const auto& [codePoint, offset] : setOf) {
        const unsigned page = unsigned(codePoint / kPageSize);
        if (pages[page] == 0) {
            pages[page] = unsigned(blocks.size());
            blocks.emplace_back(kPageSize, 0);
        }
        blocks[pages[page]][codePoint % kPageSize] = offset;
    }

    QByteArray out;
    out += "// Made by kestrune_make_pinyin_table from Unihan_Readings.txt (" + version.toUtf8() +
           "). Do not edit.\n";
    out += "// " + QByteArray::number(qulonglong(table.size())) + " characters, " +
           QByteArray::number(syllables.size()) + " syllables, " +
           QByteArray::number(qulonglong(setOffsets.size())) + " reading sets.\n\n";
    out += "constexpr char kSyllableText[] =";
    for (qsizetype i = 0; i < syllableText.size(); i += 100)
        out += "\n    \"" + syllableText.mid(i, 100) + '"';
    out += ";\n\nconstexpr std::uint16_t kSyllableStart[] = {" + numberList(syllableStart, "    ") + "\n};\n";
    out += "\nconstexpr std::uint16_t kReadingSets[] = {" + numberList(sets, "    ") + "\n};\n";
    out += "\nconstexpr char32_t kPageSize = " + QByteArray::number(kPageSize) + ";\n";
    out += "constexpr std::uint16_t kPages[] = {" + numberList(pages, "    ") + "\n};\n";
    out += "\nconstexpr std::uint16_t kBlocks[][kPageSize] = {";
    for (const std::vector<unsigned>& block : blocks)
        out += "\n    {" + numberList(block, "        ") + "\n    },";
    out += "\n};\n";
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s Unihan_Readings.txt PinyinTable.inc\n", argv[0]);
        return 2;
    }
    try {
        QString version;
        const auto table = readTable(QString::fromLocal8Bit(argv[1]), version);
        QSaveFile out(QString::fromLocal8Bit(argv[2]));
        if (!out.open(QIODevice::WriteOnly) || out.write(writeTable(table, version)) < 0 || !out.commit())
            throw std::runtime_error("cannot write " + std::string(argv[2]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestrune_make_pinyin_table: %s\n", e.what());
        return 1;
    }
    return 0;
}
