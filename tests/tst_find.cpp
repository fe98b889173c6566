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
    return qstrdup("?");
}

namespace {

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
        QTest::newRow("all blanks") << u" \t\u3000 "_s << "";
    }
    void queryForm()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(normalizedQuery(typed), expected);
    }

    void matches_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("query");
        QTest::addColumn<MatchRank>("expected");
        const QString netease = u"网易云音乐"_s;
        const QString neteaseTarget = QStringLiteral("/opt/netease/CloudMusic.exe");
        auto row = [](const char* what, const QString& name, const QString& target, const QString& query,
                      MatchRank expected) { QTest::newRow(what) << name << target << query << expected; };

        // The Chinese name itself, its full pinyin, its initials and a mix of the two.
        row("han prefix", netease, neteaseTarget, u"网易"_s, MatchRank::Prefix);
        row("han inner character", netease, neteaseTarget, u"易云"_s, MatchRank::Boundary);
        row("initials", netease, neteaseTarget, "wyy", MatchRank::Prefix);
        row("initials, upper case", netease, neteaseTarget, "WYYYY", MatchRank::Prefix);
        row("full pinyin prefix", netease, neteaseTarget, "wangyi", MatchRank::Prefix);
        row("full pinyin with blanks", netease, neteaseTarget, "wang yi yun", MatchRank::Prefix);
        row("full syllable then initials", netease, neteaseTarget, "wangyyy", MatchRank::Prefix);
        row("initial then full syllables", netease, neteaseTarget, "wyiyunyl", MatchRank::Prefix);
        row("ends inside a syllable", netease, neteaseTarget, "wangyiyu", MatchRank::Prefix);
        row("inner initials", netease, neteaseTarget, "yyyy", MatchRank::Boundary);
        row("inner full pinyin", netease, neteaseTarget, "yunyinle", MatchRank::Boundary);
        row("starts inside a syllable", netease, neteaseTarget, "angyi", MatchRank::Substring);
        row("inside a syllable, then initials", netease, neteaseTarget, "angyyy", MatchRank::Substring);
        row("initials out of order", netease, neteaseTarget, "yyw", MatchRank::None);
        row("partial syllable before another", netease, neteaseTarget, "wanyi", MatchRank::None);
        row("longer than any form", netease, neteaseTarget, "wangyiyunyinleyinle", MatchRank::None);
        row("longer han text", netease, neteaseTarget, u"网易云音乐播放器"_s, MatchRank::None);

        // The target's file name, never its folders.
        row("target file name", netease, neteaseTarget, "cloud", MatchRank::Prefix);
        row("target camel-case word", netease, neteaseTarget, "music", MatchRank::Boundary);
        row("target extension", netease, neteaseTarget, "exe", MatchRank::Boundary);
        row("target inside a word", netease, neteaseTarget, "oudm", MatchRank::Substring);
        row("target folders do not count", netease, neteaseTarget, "netease", MatchRank::None);
        row("target given as a bare file name", u"记事本"_s, "gedit", "gedit", MatchRank::Prefix);
        row("target folder with its separator", u"项目"_s, "/home/me/Projects/", "projects",
            MatchRank::Prefix);
        row("no target", u"记事本"_s, QString(), "jsb", MatchRank::Prefix);

        // Characters with several readings match by any of them.
        row("bank as hang", u"招商银行"_s, QString(), "zsyh", MatchRank::Prefix);
        row("bank as xing", u"招商银行"_s, QString(), "zsyx", MatchRank::Prefix);
        row("bank inner initials", u"招商银行"_s, QString(), "yh", MatchRank::Boundary);
        row("bank full pinyin", u"招商银行"_s, QString(), "zhaoshangyinhang", MatchRank::Prefix);
        row("bank mixed", u"招商银行"_s, QString(), "zsyinxing", MatchRank::Prefix);
        row("great wall as chang", u"长城"_s, QString(), "cc", MatchRank::Prefix);
        row("great wall as zhang", u"长城"_s, QString(), "zc", MatchRank::Prefix);
        row("great wall full", u"长城"_s, QString(), "zhangcheng", MatchRank::Prefix);
        row("initials are single letters", u"长城"_s, QString(), "zhc", MatchRank::None);
        row("no reading of cheng starts with z", u"长城"_s, QString(), "cz", MatchRank::None);
        row("music as yy", u"音乐"_s, QString(), "yy", MatchRank::Prefix);
        row("music as yl", u"音乐"_s, QString(), "yl", MatchRank::Prefix);
        row("music as yinyue", u"音乐"_s, QString(), "yinyue", MatchRank::Prefix);
        row("u with diaeresis typed as v", u"绿色浏览器"_s, QString(), "lv", MatchRank::Prefix);
        row("green initials", u"绿色浏览器"_s, QString(), "lsllq", MatchRank::Prefix);
        row("green full", u"绿色浏览器"_s, QString(), "lvseliulanqi", MatchRank::Prefix);
        row("reading beyond the basic plane", u"\U00020000"_s, QString(), "he", MatchRank::Prefix);

        // A run of Latin letters or digits stays whole in every form.
        row("latin run whole in initials", u"QQ音乐"_s, QString(), "qqyy", MatchRank::Prefix);
        row("latin run whole in full pinyin", u"QQ音乐"_s, QString(), "qqyinle", MatchRank::Prefix);
        row("latin run and mixed", u"QQ音乐"_s, QString(), "qqyinl", MatchRank::Prefix);
        row("latin run, then inner han", u"QQ音乐"_s, QString(), "yinle", MatchRank::Boundary);
        row("latin run is not shortened", u"QQ音乐"_s, QString(), "qyy", MatchRank::Substring);
        row("latin run and han text", u"QQ音乐"_s, QString(), u"qq音乐"_s, MatchRank::Prefix);
        row("latin words without blanks", "Visual Studio Code", QString(), "visualstudio", MatchRank::Prefix);
        row("latin word start", "Visual Studio Code", QString(), "studio", MatchRank::Boundary);
        row("latin inside a word", "Visual Studio Code", QString(), "ode", MatchRank::Substring);
        row("latin words have no initials", "Visual Studio Code", QString(), "vsc", MatchRank::None);
        row("latin upper case", "Visual Studio Code", QString(), "CODE", MatchRank::Boundary);
        row("camel case word", "WeChat", QString(), "chat", MatchRank::Boundary);
        row("acronym then word", "QQMusic", QString(), "music", MatchRank::Boundary);
        row("no word start inside lower case", "WeChat", QString(), "echat", MatchRank::Substring);

        // Digits.
        row("digits after a blank", "Office 2019", QString(), "2019", MatchRank::Boundary);
        row("digits across a blank", "Office 2019", QString(), "office2019", MatchRank::Prefix);
        row("digits inside", "Office 2019", QString(), "019", MatchRank::Substring);
        row("digits after letters", u"Win10 设置"_s, QString(), "10", MatchRank::Boundary);
        row("digits then pinyin", u"Win10 设置"_s, QString(), "10sz", MatchRank::Boundary);
        row("latin, digits and pinyin", u"Win10 设置"_s, QString(), "win10shezhi", MatchRank::Prefix);
        row("punctuation kept in the name", "7-Zip", QString(), "7-zip", MatchRank::Prefix);
        row("punctuation dropped in pinyin", "7-Zip", QString(), "7zip", MatchRank::Prefix);
        row("word after punctuation", "7-Zip", QString(), "zip", MatchRank::Boundary);
        row("leading brackets are skipped", u"【微信】"_s, QString(), u"微信"_s, MatchRank::Prefix);
        row("leading brackets, pinyin", u"【微信】"_s, QString(), "wx", MatchRank::Prefix);

        // Full-width input on either side.
        row("full-width name", u"ＱＱ浏览器"_s, QString(), "qqllq", MatchRank::Prefix);
        row("full-width query", u"QQ浏览器"_s, QString(), u"ｑｑｌｌｑ"_s, MatchRank::Prefix);
        row("full-width digits", u"Ｗｉｎ１０"_s, QString(), "win10", MatchRank::Prefix);

        // Other scripts pass through lower-cased.
        row("cyrillic", u"Телеграм"_s, QString(), u"тел"_s, MatchRank::Prefix);
        row("cyrillic upper case", u"Телеграм"_s, QString(), u"ГРАМ"_s, MatchRank::Substring);
        row("kana", u"ポケモン"_s, QString(), u"モン"_s, MatchRank::Substring);

        // An empty or all-blank query finds nothing: the window shows its normal view instead.
        row("empty query", netease, neteaseTarget, "", MatchRank::None);
        row("blank query", netease, neteaseTarget, u" \u3000"_s, MatchRank::None);
        row("empty name", QString(), QString(), "a", MatchRank::None);
    }
    void matches()
    {
        QFETCH(QString, name);
        QFETCH(QString, target);
        QFETCH(QString, query);
        QFETCH(MatchRank, expected);
        const NameKey key(name, target);
        QCOMPARE(key.match(normalizedQuery(query)), expected);
    }

    void ranking_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("runCounts");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("prefix, then boundary, then substring")
            << "an" << QStringList{u"看图王"_s, u"平安好医生"_s, u"安全卫士"_s, u"微信"_s}
            << QList<int>{90, 50, 0, 99} << QStringList{u"安全卫士"_s, u"平安好医生"_s, u"看图王"_s};
        QTest::newRow("the rank outweighs the runs")
            << "wx" << QStringList{u"企业微信"_s, u"微信"_s} << QList<int>{100, 0}
            << QStringList{u"微信"_s, u"企业微信"_s};
        QTest::newRow("more runs first") << "wx" << QStringList{u"微信"_s, u"微信读书"_s} << QList<int>{5, 50}
                                         << QStringList{u"微信读书"_s, u"微信"_s};
        QTest::newRow("then the shorter name") << "wx" << QStringList{u"微信读书"_s, u"微信"_s}
                                               << QList<int>{3, 3} << QStringList{u"微信"_s, u"微信读书"_s};
        QTest::newRow("equal candidates keep their order")
            << "qq" << QStringList{u"QQ音乐"_s, u"QQ邮箱"_s, u"QQ"_s} << QList<int>{0, 0, 0}
            << QStringList{u"QQ"_s, u"QQ音乐"_s, u"QQ邮箱"_s};
        QTest::newRow("the best occurrence counts")
            << "yy" << QStringList{u"网易云音乐"_s, u"音乐"_s, "Happy yyy"} << QList<int>{9, 1, 20}
            << QStringList{u"音乐"_s, "Happy yyy", u"网易云音乐"_s};
    }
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
        std::stable_sort(found.begin(), found.end(), findsBefore);
        QStringList order;
        for (const FindCandidate& candidate : found)
            order << names.at(candidate.index);
        QCOMPARE(order, expected);
    }

    void readings_data()
    {
        QTest::addColumn<uint>("codePoint");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one reading") << uint(U'网') << QStringList{"wang"};
        QTest::newRow("usual reading first") << uint(U'长') << QStringList{"zhang", "chang"};
        QTest::newRow("tones merge") << uint(U'行') << QStringList{"xing", "hang"};
        QTest::newRow("music or joy") << uint(U'乐') << QStringList{"le", "yue"};
        QTest::newRow("u with diaeresis") << uint(U'绿') << QStringList{"lv", "lu"};
        QTest::newRow("syllabic nasal") << uint(U'嗯') << QStringList{"n", "ng"};
        QTest::newRow("e with circumflex") << uint(U'欸') << QStringList{"ai", "ei"};
        QTest::newRow("beyond the basic plane") << uint(0x20000) << QStringList{"he"};
        QTest::newRow("latin letter") << uint(U'A') << QStringList{};
        QTest::newRow("digit") << uint(U'7') << QStringList{};
        QTest::newRow("kana") << uint(U'の') << QStringList{};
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
        const QString all = gb2312Han();
        QCOMPARE(all.size(), 6763);
        const QRegularExpression plain(QStringLiteral("^[a-z]+$"));
        QStringList missing;
        QStringList malformed;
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

QTEST_GUILESS_MAIN(TestFind)
#include "tst_find.moc"
