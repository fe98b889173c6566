// Find-as-you-type: which names a query finds and in which order, and the reading table behind the pinyin
// forms.
#include "common/NameMatcher.h"
#include "common/Pinyin.h"
#include "helpers/Gb2312.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <vector>

using namespace Qt::StringLiterals;

// QTest prints a value in a failing QCOMPARE through a free toString overload, which must return a
// string from new[] that QTest frees with delete[]; hence qstrdup on each branch.
char* toString(MatchRank rank)
{
    switch (rank) {
    case MatchRank::None:
        return qstrdup("None");
    case MatchRank::Substring:
        return qstrdup("Substring");
    case MatchRank::Boundary:
        return qstrdup("Boundary");
    case MatchRank::Prefix:
        return qstrdup("Prefix");
    }
    // Reached only by a value outside the four enumerators, for example an integer cast to
    // MatchRank, so a failure message still prints something.
    return qstrdup("?");
}

namespace {

// Copies the readings into a QStringList, in the order pinyinReadings gives them, so QCOMPARE can
// compare them whole and print both lists on a mismatch; readings_data relies on that order being
// kept.
QStringList readingList(char32_t codePoint)
{
    const PinyinReadings readings = pinyinReadings(codePoint);
    QStringList list;
    for (qsizetype i = 0; i < readings.size(); ++i)
        list << readings.at(i);
    return list;
}

} // namespace

class TestFind : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // normalizedQuery lower-cases, drops every blank (ASCII space, tab and the ideographic space
    // U+3000), folds full-width letters and digits to ASCII and keeps punctuation.
    void queryForm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lower case, blanks dropped") << " Wang Yi "
                                                    << "wangyi";
        QTest::newRow("full-width letters and digits") << u"ＱＱ２０２４"_s << "qq2024";
        QTest::newRow("ideographic space and tab") << u"网易\u3000云\t音乐"_s << u"网易云音乐"_s;
        QTest::newRow("punctuation kept") << "7-Zip"
                                          << "7-zip";
        QTest::newRow("greek lower-cased") << u"ΑΘΗΝΑ"_s << u"αθηνα"_s;
        // A query of blanks alone becomes the empty string, which matches below treats as finding
        // nothing.
        QTest::newRow("all blanks") << u" \t\u3000 "_s << "";
    }
    void queryForm()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(normalizedQuery(typed), expected);
    }

    // Each row gives a shortcut's name, its target, the typed query and the best rank the query
    // reaches; in ranking below Prefix beats Boundary, which beats Substring.
    void matches_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("query");
        QTest::addColumn<MatchRank>("expected");
        const QString netease = u"网易云音乐"_s;
        const QString neteaseTarget = u"/opt/netease/CloudMusic.exe"_s;
        // The row's description becomes its data tag.
        auto row = [](const char* what, const QString& name, const QString& target, const QString& query,
                      MatchRank expected) { QTest::newRow(what) << name << target << query << expected; };

        // The Chinese name itself, its full pinyin, its initials and a mix of the two.
        row("han prefix", netease, neteaseTarget, u"网易"_s, MatchRank::Prefix);
        // The text starts at the second Han character; each Han character starts a word, so this
        // is Boundary and not Prefix.
        row("han inner character", netease, neteaseTarget, u"易云"_s, MatchRank::Boundary);
        row("initials", netease, neteaseTarget, u"wyy"_s, MatchRank::Prefix);
        // matches() normalizes the query first, so upper case matches too: one initial for each of
        // the five characters, w y y y y.
        row("initials, upper case", netease, neteaseTarget, u"WYYYY"_s, MatchRank::Prefix);
        row("full pinyin prefix", netease, neteaseTarget, u"wangyi"_s, MatchRank::Prefix);
        row("full pinyin with blanks", netease, neteaseTarget, u"wang yi yun"_s, MatchRank::Prefix);
        // Each character may be typed as its full syllable or its initial, chosen per character:
        // wang, then y, y, y.
        row("full syllable then initials", netease, neteaseTarget, u"wangyyy"_s, MatchRank::Prefix);
        // w for 网, yi and yun in full, then y for 音 and l for 乐.
        row("initial then full syllables", netease, neteaseTarget, u"wyiyunyl"_s, MatchRank::Prefix);
        // Only the last syllable typed may stop part way: yu is the start of yun.
        row("ends inside a syllable", netease, neteaseTarget, u"wangyiyu"_s, MatchRank::Prefix);
        row("inner initials", netease, neteaseTarget, u"yyyy"_s, MatchRank::Boundary);
        row("inner full pinyin", netease, neteaseTarget, u"yunyinle"_s, MatchRank::Boundary);
        // The text begins at the second letter of wang, not at a character's start, so it only
        // counts as Substring.
        row("starts inside a syllable", netease, neteaseTarget, u"angyi"_s, MatchRank::Substring);
        row("inside a syllable, then initials", netease, neteaseTarget, u"angyyy"_s, MatchRank::Substring);
        row("initials out of order", netease, neteaseTarget, u"yyw"_s, MatchRank::None);
        // wan is an unfinished wang followed by another syllable, which no form allows, so nothing
        // matches.
        row("partial syllable before another", netease, neteaseTarget, u"wanyi"_s, MatchRank::None);
        // Longer than the full pinyin wangyiyunyinle, so no form can contain it.
        row("longer than any form", netease, neteaseTarget, u"wangyiyunyinleyinle"_s, MatchRank::None);
        row("longer han text", netease, neteaseTarget, u"网易云音乐播放器"_s, MatchRank::None);

        // The target's file name, never its folders.
        row("target file name", netease, neteaseTarget, u"cloud"_s, MatchRank::Prefix);
        // Music starts a word because of the lower-to-upper change in CloudMusic.
        row("target camel-case word", netease, neteaseTarget, u"music"_s, MatchRank::Boundary);
        // The dot before the extension starts a new word.
        row("target extension", netease, neteaseTarget, u"exe"_s, MatchRank::Boundary);
        row("target inside a word", netease, neteaseTarget, u"oudm"_s, MatchRank::Substring);
        // netease appears only in the folder /opt/netease/, and only the file name is searched.
        row("target folders do not count", netease, neteaseTarget, u"netease"_s, MatchRank::None);
        row("target given as a bare file name", u"记事本"_s, u"gedit"_s, u"gedit"_s, MatchRank::Prefix);
        // The trailing slash is ignored, so the last folder's name serves as the file name.
        row("target folder with its separator", u"项目"_s, u"/home/me/Projects/"_s, u"projects"_s,
            MatchRank::Prefix);
        // With no target only the name's forms are searched.
        row("no target", u"记事本"_s, QString(), u"jsb"_s, MatchRank::Prefix);

        // Characters with several readings match by any of them.
        row("bank as hang", u"招商银行"_s, QString(), u"zsyh"_s, MatchRank::Prefix);
        // 行 reads xing or hang, and either reading's initial matches.
        row("bank as xing", u"招商银行"_s, QString(), u"zsyx"_s, MatchRank::Prefix);
        row("bank inner initials", u"招商银行"_s, QString(), u"yh"_s, MatchRank::Boundary);
        row("bank full pinyin", u"招商银行"_s, QString(), u"zhaoshangyinhang"_s, MatchRank::Prefix);
        // Initials for 招商, then full syllables yin and xing, using the other reading of 行.
        row("bank mixed", u"招商银行"_s, QString(), u"zsyinxing"_s, MatchRank::Prefix);
        row("great wall as chang", u"长城"_s, QString(), u"cc"_s, MatchRank::Prefix);
        row("great wall as zhang", u"长城"_s, QString(), u"zc"_s, MatchRank::Prefix);
        row("great wall full", u"长城"_s, QString(), u"zhangcheng"_s, MatchRank::Prefix);
        // An initial is one letter, so zh is not taken as the initial of zhang.
        row("initials are single letters", u"长城"_s, QString(), u"zhc"_s, MatchRank::None);
        // 城 has no reading starting with z, so cz fails even though 长 can start with c.
        row("no reading of cheng starts with z", u"长城"_s, QString(), u"cz"_s, MatchRank::None);
        row("music as yy", u"音乐"_s, QString(), u"yy"_s, MatchRank::Prefix);
        row("music as yl", u"音乐"_s, QString(), u"yl"_s, MatchRank::Prefix);
        row("music as yinyue", u"音乐"_s, QString(), u"yinyue"_s, MatchRank::Prefix);
        // ü is written v, matching the reading lv that readings_data lists for 绿.
        row("u with diaeresis typed as v", u"绿色浏览器"_s, QString(), u"lv"_s, MatchRank::Prefix);
        row("green initials", u"绿色浏览器"_s, QString(), u"lsllq"_s, MatchRank::Prefix);
        row("green full", u"绿色浏览器"_s, QString(), u"lvseliulanqi"_s, MatchRank::Prefix);
        // U+20000 is stored as a surrogate pair in QString, yet it is still read as one character,
        // with the reading he.
        row("reading beyond the basic plane", u"\U00020000"_s, QString(), u"he"_s, MatchRank::Prefix);

        // A run of Latin letters or digits stays whole in every form.
        row("latin run whole in initials", u"QQ音乐"_s, QString(), u"qqyy"_s, MatchRank::Prefix);
        row("latin run whole in full pinyin", u"QQ音乐"_s, QString(), u"qqyinle"_s, MatchRank::Prefix);
        row("latin run and mixed", u"QQ音乐"_s, QString(), u"qqyinl"_s, MatchRank::Prefix);
        row("latin run, then inner han", u"QQ音乐"_s, QString(), u"yinle"_s, MatchRank::Boundary);
        // The run QQ cannot shrink to one q; the query is found only from the run's second q,
        // inside a word, hence Substring.
        row("latin run is not shortened", u"QQ音乐"_s, QString(), u"qyy"_s, MatchRank::Substring);
        // Latin run and Han characters mix in one query.
        row("latin run and han text", u"QQ音乐"_s, QString(), u"qq音乐"_s, MatchRank::Prefix);
        row("latin words without blanks", u"Visual Studio Code"_s, QString(), u"visualstudio"_s,
            MatchRank::Prefix);
        row("latin word start", u"Visual Studio Code"_s, QString(), u"studio"_s, MatchRank::Boundary);
        row("latin inside a word", u"Visual Studio Code"_s, QString(), u"ode"_s, MatchRank::Substring);
        // Latin words keep their letters only; their first letters do not form initials the way
        // Han characters do.
        row("latin words have no initials", u"Visual Studio Code"_s, QString(), u"vsc"_s, MatchRank::None);
        row("latin upper case", u"Visual Studio Code"_s, QString(), u"CODE"_s, MatchRank::Boundary);
        row("camel case word", u"WeChat"_s, QString(), u"chat"_s, MatchRank::Boundary);
        row("acronym then word", u"QQMusic"_s, QString(), u"music"_s, MatchRank::Boundary);
        // echat starts inside We, not at a word start.
        row("no word start inside lower case", u"WeChat"_s, QString(), u"echat"_s, MatchRank::Substring);

        // Digits.
        row("digits after a blank", u"Office 2019"_s, QString(), u"2019"_s, MatchRank::Boundary);
        // Blanks are dropped from the name's forms just as from the query, so words join across
        // them.
        row("digits across a blank", u"Office 2019"_s, QString(), u"office2019"_s, MatchRank::Prefix);
        row("digits inside", u"Office 2019"_s, QString(), u"019"_s, MatchRank::Substring);
        row("digits after letters", u"Win10 设置"_s, QString(), u"10"_s, MatchRank::Boundary);
        // 10 starts a word after letters, and sz then continues as the initials of 设置; starting
        // inside the name makes it Boundary.
        row("digits then pinyin", u"Win10 设置"_s, QString(), u"10sz"_s, MatchRank::Boundary);
        row("latin, digits and pinyin", u"Win10 设置"_s, QString(), u"win10shezhi"_s, MatchRank::Prefix);
        row("punctuation kept in the name", u"7-Zip"_s, QString(), u"7-zip"_s, MatchRank::Prefix);
        // Pinyin forms drop the hyphen, while the name form in the row above keeps it.
        row("punctuation dropped in pinyin", u"7-Zip"_s, QString(), u"7zip"_s, MatchRank::Prefix);
        row("word after punctuation", u"7-Zip"_s, QString(), u"zip"_s, MatchRank::Boundary);
        // Leading 【 is skipped, so 微 counts as the name's first character.
        row("leading brackets are skipped", u"【微信】"_s, QString(), u"微信"_s, MatchRank::Prefix);
        row("leading brackets, pinyin", u"【微信】"_s, QString(), u"wx"_s, MatchRank::Prefix);

        // Full-width input on either side.
        row("full-width name", u"ＱＱ浏览器"_s, QString(), u"qqllq"_s, MatchRank::Prefix);
        row("full-width query", u"QQ浏览器"_s, QString(), u"ｑｑｌｌｑ"_s, MatchRank::Prefix);
        row("full-width digits", u"Ｗｉｎ１０"_s, QString(), u"win10"_s, MatchRank::Prefix);

        // Other scripts pass through lower-cased.
        row("cyrillic", u"Телеграм"_s, QString(), u"тел"_s, MatchRank::Prefix);
        // ГРАМ lower-cases to грам, which starts inside the single word Телеграм.
        row("cyrillic upper case", u"Телеграм"_s, QString(), u"ГРАМ"_s, MatchRank::Substring);
        row("kana", u"ポケモン"_s, QString(), u"モン"_s, MatchRank::Substring);

        // An empty or all-blank query finds nothing: the window shows its normal view instead.
        row("empty query", netease, neteaseTarget, u""_s, MatchRank::None);
        row("blank query", netease, neteaseTarget, u" \u3000"_s, MatchRank::None);
        row("empty name", QString(), QString(), u"a"_s, MatchRank::None);
    }
    // NameKey is built once from name and target, and match expects a query already passed through
    // normalizedQuery.
    void matches()
    {
        QFETCH(QString, name);
        QFETCH(QString, target);
        QFETCH(QString, query);
        QFETCH(MatchRank, expected);
        const NameKey key(name, target);
        QCOMPARE(key.match(normalizedQuery(query)), expected);
    }

    // Each name has a run count at the same index; names the query does not match are left out of
    // the expected order.
    void ranking_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("runCounts");
        QTest::addColumn<QStringList>("expected");
        // an: 安全卫士 is Prefix, 平安好医生 Boundary at 安, 看图王 Substring inside kan, and 微信 no match in
        // spite of its 99 runs.
        QTest::newRow("prefix, then boundary, then substring")
            << "an" << QStringList{u"看图王"_s, u"平安好医生"_s, u"安全卫士"_s, u"微信"_s}
            << QList<int>{90, 50, 0, 99} << QStringList{u"安全卫士"_s, u"平安好医生"_s, u"看图王"_s};
        // 微信 is Prefix with 0 runs, 企业微信 only Boundary with 100, and the rank decides first.
        QTest::newRow("the rank outweighs the runs")
            << "wx" << QStringList{u"企业微信"_s, u"微信"_s} << QList<int>{100, 0}
            << QStringList{u"微信"_s, u"企业微信"_s};
        QTest::newRow("more runs first") << "wx" << QStringList{u"微信"_s, u"微信读书"_s} << QList<int>{5, 50}
                                         << QStringList{u"微信读书"_s, u"微信"_s};
        // Same rank and runs, so the name with fewer characters goes first.
        QTest::newRow("then the shorter name") << "wx" << QStringList{u"微信读书"_s, u"微信"_s}
                                               << QList<int>{3, 3} << QStringList{u"微信"_s, u"微信读书"_s};
        // QQ is shortest; QQ音乐 and QQ邮箱 tie on everything, so stable_sort keeps their input order.
        QTest::newRow("equal candidates keep their order")
            << "qq" << QStringList{u"QQ音乐"_s, u"QQ邮箱"_s, u"QQ"_s} << QList<int>{0, 0, 0}
            << QStringList{u"QQ"_s, u"QQ音乐"_s, u"QQ邮箱"_s};
        // The rank comes from a name's best occurrence: Happy yyy also contains yy across py y,
        // but its word yyy gives Boundary, and its 20 runs put it before 网易云音乐, also Boundary,
        // with 9.
        QTest::newRow("the best occurrence counts")
            << "yy" << QStringList{u"网易云音乐"_s, u"音乐"_s, u"Happy yyy"_s} << QList<int>{9, 1, 20}
            << QStringList{u"音乐"_s, u"Happy yyy"_s, u"网易云音乐"_s};
    }
    // Builds one FindCandidate per matching name, with rank, runs, length and index, and orders
    // them as the window would.
    void ranking()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, runCounts);
        QFETCH(QStringList, expected);
        std::vector<NameKey> keys;
        for (const QString& name : std::as_const(names))
            keys.emplace_back(name, QString());
        const QString typed = normalizedQuery(query);
        std::vector<FindCandidate> found;
        for (int i = 0; i < int(keys.size()); ++i) {
            const MatchRank rank = keys[std::size_t(i)].match(typed);
            if (rank != MatchRank::None)
                found.push_back({rank, runCounts.at(i), int(names.at(i).size()), i});
        }
        // A stable sort keeps input order among candidates findsBefore finds equal.
        std::stable_sort(found.begin(), found.end(), findsBefore);
        QStringList order;
        for (const FindCandidate& candidate : found)
            order << names.at(candidate.index);
        QCOMPARE(order, expected);
    }

    // The order of readings matters, usual reading first, and readings that differ only in tone
    // appear once.
    void readings_data()
    {
        QTest::addColumn<uint>("codePoint");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one reading") << uint(U'网') << QStringList{u"wang"_s};
        QTest::newRow("usual reading first") << uint(U'长') << QStringList{u"zhang"_s, u"chang"_s};
        QTest::newRow("tones merge") << uint(U'行') << QStringList{u"xing"_s, u"hang"_s};
        QTest::newRow("music or joy") << uint(U'乐') << QStringList{u"le"_s, u"yue"_s};
        QTest::newRow("u with diaeresis") << uint(U'绿') << QStringList{u"lv"_s, u"lu"_s};
        // 嗯 has readings with no vowel.
        QTest::newRow("syllabic nasal") << uint(U'嗯') << QStringList{u"n"_s, u"ng"_s};
        QTest::newRow("e with circumflex") << uint(U'欸') << QStringList{u"ai"_s, u"ei"_s};
        QTest::newRow("beyond the basic plane") << uint(0x20000) << QStringList{u"he"_s};
        QTest::newRow("latin letter") << uint(U'A') << QStringList{};
        QTest::newRow("digit") << uint(U'7') << QStringList{};
        QTest::newRow("kana") << uint(U'の') << QStringList{};
        // 0x10FFFF is the highest code point; the lookup must give an empty list at that edge.
        QTest::newRow("past every plane") << uint(0x10FFFF) << QStringList{};
    }
    void readings()
    {
        QFETCH(uint, codePoint);
        QFETCH(QStringList, expected);
        QCOMPARE(readingList(char32_t(codePoint)), expected);
    }

    // Every character of the national standard set has a reading, and every reading is plain lower-case
    // letters, each once: nothing of the tone marks or the diaeresis survives.
    void everyGb2312CharacterHasAReading()
    {
        // GB 2312 holds 3755 level-one and 3008 level-two Han characters, 6763 in all; the size
        // check catches a short helper list.
        const QString all = gb2312Han();
        QCOMPARE(all.size(), 6763);
        const QRegularExpression plain(u"^[a-z]+$"_s);
        QStringList missing;
        QStringList malformed;
        // Every GB 2312 Han character lies in the basic plane, so each QChar here is one whole
        // character.
        for (const QChar c : all) {
            const QStringList list = readingList(c.unicode());
            if (list.isEmpty())
                missing << c;
            for (const QString& reading : list)
                if (!plain.match(reading).hasMatch() || list.count(reading) > 1)
                    malformed << QString(c) + QLatin1Char(':') + reading;
        }
        QCOMPARE(missing, QStringList());
        QCOMPARE(malformed, QStringList());
    }
};

// No window is needed, so the test runs with a QCoreApplication only.
QTEST_GUILESS_MAIN(TestFind)
#include "tst_find.moc"
