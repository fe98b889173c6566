// Find-as-you-type: one keystroke against 5,000 shortcut names, and the one-time cost of their keys; then
// the same in the window, from the key event to the painted results.
#include "BenchSupport.h"
#include "common/NameMatcher.h"
#include "model/Shortcut.h"
#include "settings/Settings.h"
#include "store/Catalogue.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ShortcutListView.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

using namespace Qt::StringLiterals;

// Programs people keep shortcuts to, Chinese and not, with the file names they start.
const std::pair<const char16_t*, const char16_t*> kPrograms[] = {
    {u"微信", u"WeChat.exe"},
    {u"企业微信", u"WXWork.exe"},
    {u"QQ", u"QQ.exe"},
    {u"QQ音乐", u"QQMusic.exe"},
    {u"网易云音乐", u"cloudmusic.exe"},
    {u"腾讯会议", u"wemeetapp.exe"},
    {u"钉钉", u"DingTalk.exe"},
    {u"飞书", u"Feishu.exe"},
    {u"百度网盘", u"BaiduNetdisk.exe"},
    {u"阿里云盘", u"aDrive.exe"},
    {u"迅雷", u"Thunder.exe"},
    {u"爱奇艺", u"QyClient.exe"},
    {u"腾讯视频", u"QQLive.exe"},
    {u"哔哩哔哩", u"bilibili"},
    {u"酷狗音乐", u"KuGou.exe"},
    {u"搜狗输入法", u"sogoupinyin"},
    {u"WPS Office", u"wps"},
    {u"WPS 表格", u"et"},
    {u"有道词典", u"YoudaoDict.exe"},
    {u"有道云笔记", u"YoudaoNote.exe"},
    {u"印象笔记", u"Evernote.exe"},
    {u"360安全卫士", u"360Safe.exe"},
    {u"火绒安全", u"HipsMain.exe"},
    {u"招商银行", u"cmbchina"},
    {u"中国银行", u"boc"},
    {u"支付宝", u"alipay"},
    {u"高德地图", u"amap"},
    {u"向日葵远程控制", u"SunloginClient.exe"},
    {u"微信读书", u"weread"},
    {u"喜马拉雅", u"ximalaya.exe"},
    {u"福昕阅读器", u"FoxitReader.exe"},
    {u"格式工厂", u"FormatFactory.exe"},
    {u"美图秀秀", u"XiuXiu.exe"},
    {u"剪映专业版", u"JianyingPro.exe"},
    {u"坚果云", u"NutstoreClient.exe"},
    {u"腾讯文档", u"TencentDocs.exe"},
    {u"长城宽带助手", u"gwbn.exe"},
    {u"绿色浏览器", u"greenbrowser"},
    {u"Visual Studio Code", u"code"},
    {u"Firefox", u"firefox"},
    {u"Google Chrome", u"google-chrome"},
    {u"Thunderbird", u"thunderbird"},
    {u"GIMP", u"gimp"},
    {u"LibreOffice Writer", u"lowriter"},
    {u"Blender", u"blender"},
    {u"Steam", u"steam"},
    {u"VLC media player", u"vlc"},
    {u"7-Zip", u"7zFM.exe"},
    {u"Notepad++", u"notepad++.exe"},
    {u"IntelliJ IDEA", u"idea.sh"},
    {u"OBS Studio", u"obs"},
    {u"Telegram", u"Telegram"},
    {u"KeePassXC", u"keepassxc"},
};

// Words that the names of tools, documents and folders are made of.
const char16_t* const kWords[] = {
    u"工具", u"管理",   u"助手",   u"编辑器", u"播放器", u"浏览器", u"设置", u"文档", u"表格", u"图片",
    u"视频", u"音乐",   u"游戏",   u"下载",   u"系统",   u"网络",   u"安全", u"备份", u"同步", u"翻译",
    u"词典", u"计算器", u"记事本", u"日历",   u"相机",   u"地图",   u"邮件", u"会议", u"银行", u"项目",
    u"报表", u"合同",   u"财务",   u"客户",   u"订单",   u"仓库",   u"设计", u"模板", u"素材", u"资料",
    u"学习", u"课程",   u"考试",   u"笔记",   u"照片",   u"录音",   u"直播", u"长城", u"重庆", u"行政",
};
// Three of the ten suffixes are empty, so three picks in ten leave the name bare.
const char* const kVariants[] = {"",     "",        "",        " 2023", "（便携版）",
                                 " x64", " 测试版", " 绿色版", " Pro",  " 2"};
const char* const kLatin[] = {"Studio", "Manager", "Player", "Editor", "Viewer", "Sync", "Cloud",
                              "Tools",  "Desktop", "Lite",   "Server", "Client", "Note", "Box"};

struct NamedTarget
{
    QString name;
    QString target;
    int runCount;
};

// About a third known programs in their variants, a half names made of Chinese words, the rest Latin.
std::vector<NamedTarget> realisticShortcuts(int count)
{
    // A fixed seed, so both benchmarks below see the same 5,000 names.
    QRandomGenerator random(2024);
    std::vector<NamedTarget> shortcuts;
    shortcuts.reserve(std::size_t(count));
    auto pick = [&](const auto& list) { return list[random.bounded(int(std::size(list)))]; };
    for (int i = 0; i < count; ++i) {
        // kind 0 or 1 gives a known program (a third), 2 to 4 a name of Chinese words (a half), 5
        // a pair of Latin words (a sixth).
        const int kind = int(random.bounded(6));
        NamedTarget s;
        // One shortcut in eight has a run count from 0 to 199; the rest have 0.
        s.runCount = random.bounded(8) == 0 ? int(random.bounded(200)) : 0;
        if (kind < 2) {
            const auto& program = pick(kPrograms);
            s.name = QString::fromUtf16(program.first) + QString::fromUtf8(pick(kVariants));
            s.target = u"/opt/apps/"_s + QString::number(i) + u'/' + QString::fromUtf16(program.second);
        } else if (kind < 5) {
            s.name = QString::fromUtf16(pick(kWords)) + QString::fromUtf16(pick(kWords));
            if (random.bounded(3) == 0)
                s.name += QString::fromUtf16(pick(kWords));
            s.name += QString::fromUtf8(pick(kVariants));
            s.target = u"/home/me/文档/"_s + s.name + u".docx"_s;
        } else {
            s.name = QString::fromUtf8(pick(kLatin)) + u' ' + QString::fromUtf8(pick(kLatin)) +
                     QString::fromUtf8(pick(kVariants));
            // The first Latin word in lower case with i % 97 appended, so targets repeat across
            // the list.
            s.target = u"/usr/bin/"_s + s.name.section(u' ', 0, 0).toLower() + QString::number(i % 97);
        }
        shortcuts.push_back(s);
    }
    return shortcuts;
}

// One round of keystroke queries, typed as Latin letters.
const QStringList kQueries = {u"w"_s, u"wy"_s, u"wyy"_s, u"wangyi"_s, u"qq"_s, u"yinle"_s};

} // namespace

// Times NameKey matching and ranking against a plain case-blind contains, and building the keys
// against normalisation alone; prints per-query medians and adds two rows.
void benchFindAsYouType(std::vector<Row>& rows)
{
    const std::vector<NamedTarget> shortcuts = realisticShortcuts(5000);

    // Building the keys: once, on the first keystroke. The baseline is the normalisation alone (NFKC and
    // lower case), which any width- and case-blind search of the names needs anyway.
    std::vector<NameKey> keys;
    const Pair build = measureSideBySide(
        9,
        [&] {
            // The keys are rebuilt each round and left filled after the last, and findOne reads
            // them, so this measurement has to run before the keystroke one.
            keys.clear();
            keys.reserve(shortcuts.size());
            const auto start = Clock::now();
            for (const NamedTarget& s : shortcuts)
                keys.emplace_back(s.name, s.target);
            return elapsedMs(start);
        },
        [&] {
            QStringList folded;
            folded.reserve(qsizetype(shortcuts.size()));
            const auto start = Clock::now();
            for (const NamedTarget& s : shortcuts)
                folded << s.name.normalized(QString::NormalizationForm_KC).toLower();
            return elapsedMs(start);
        });

    std::vector<FindCandidate> found;
    found.reserve(shortcuts.size());
    // Both sides sort their finds with the same stable comparison, so only the matching differs
    // between them.
    auto sorted = [&] { std::stable_sort(found.begin(), found.end(), findsBefore); };
    auto findOne = [&](const QString& typed) {
        const auto start = Clock::now();
        const QString query = normalizedQuery(typed);
        found.clear();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const MatchRank rank = keys[i].match(query);
            // A candidate holds the rank, the run count, the name's length and the index into
            // shortcuts.
            if (rank != MatchRank::None)
                found.push_back({rank, shortcuts[i].runCount, int(shortcuts[i].name.size()), int(i)});
        }
        sorted();
        return elapsedMs(start);
    };
    auto containsOne = [&](const QString& typed) {
        const auto start = Clock::now();
        found.clear();
        // The baseline compares the raw typed text with the raw names, unnormalised, and ranks
        // every find as a substring match.
        for (std::size_t i = 0; i < shortcuts.size(); ++i)
            if (shortcuts[i].name.contains(typed, Qt::CaseInsensitive))
                found.push_back(
                    {MatchRank::Substring, shortcuts[i].runCount, int(shortcuts[i].name.size()), int(i)});
        sorted();
        return elapsedMs(start);
    };

    // One keystroke: the mean over the queries of one round, the median over the rounds.
    std::vector<std::vector<double>> perQuery(std::size_t(kQueries.size()));
    // The number found for each query, overwritten each round with the latest.
    std::vector<std::size_t> foundCounts(std::size_t(kQueries.size()));
    const Pair keystroke = measureSideBySide(
        41,
        [&] {
            double total = 0;
            for (qsizetype q = 0; q < kQueries.size(); ++q) {
                const double ms = findOne(kQueries.at(q));
                perQuery[std::size_t(q)].push_back(ms);
                foundCounts[std::size_t(q)] = found.size();
                total += ms;
            }
            // A round's value is the mean over the six queries: times of 1, 2, 3, 1, 2 and 3 ms
            // give 2 ms.
            return total / double(kQueries.size());
        },
        [&] {
            double total = 0;
            for (const QString& typed : kQueries)
                total += containsOne(typed);
            return total / double(kQueries.size());
        });

    std::printf("   per query (median ms, found):");
    for (qsizetype q = 0; q < kQueries.size(); ++q)
        std::printf(" %s %.3f (%zu)", qPrintable(kQueries.at(q)), median(perQuery[std::size_t(q)]),
                    foundCounts[std::size_t(q)]);
    std::printf("\n");

    // Both floors are absolute, under 5 ms per keystroke and under 16 ms for the keys; the
    // baselines are shown beside them.
    rows.push_back({u"find as you type, 5,000 names, one keystroke"_s, u"ms"_s, keystroke.kestrune,
                    keystroke.baseline, u"< 5 ms (16 ms painted)"_s, keystroke.kestrune < 5});
    rows.push_back({u"find as you type, building 5,000 name keys, once"_s, u"ms"_s, build.kestrune,
                    build.baseline, u"< 16 ms"_s, build.kestrune < 16});
}

namespace {

// A key as the keyboard gives it, to the widget that has the focus.
void type(QWidget* receiver, int key, const QString& text)
{
    // sendEvent delivers press and release straight to receiver and returns once they are handled,
    // so the receiver's work is done when type returns.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(receiver, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(receiver, &release);
}

} // namespace

// Times keys in the main window, from the event to a forced repaint of the list and the find
// field, against a bare QListWidget that hides names without the text and repaints.
void benchFindInTheWindow(std::vector<Row>& rows)
{
    const std::vector<NamedTarget> names = realisticShortcuts(5000);
    QTemporaryDir stateDir;
    Settings settings(stateDir.path());
    Catalogue store(settings);
    store.open();
    const QStringList groups{u"常用"_s, u"工具"_s, u"文档"_s, u"影音"_s, u"其他"_s};
    // One transaction for all 5,000 shortcuts, dealt to the five groups in turn.
    store.transaction([&] {
        for (const QString& group : groups)
            store.addGroup(group);
        for (std::size_t i = 0; i < names.size(); ++i) {
            ::Shortcut shortcut;
            shortcut.groupName = groups.at(qsizetype(i % std::size_t(groups.size())));
            shortcut.name = names[i].name;
            shortcut.path = names[i].target;
            store.addShortcut(shortcut);
        }
    });

    // Bare as Qt comes: the same names in an icon list, and a keystroke hides those without the text.
    QListWidget bare;
    bare.setViewMode(QListView::IconMode);
    for (const NamedTarget& n : names)
        bare.addItem(n.name);
    bare.resize(640, 400);
    bare.show();
    // Shown and its pending events handled before any timing, so no measurement includes its first
    // layout.
    QApplication::processEvents();
    auto bareShows = [&](const QString& query) {
        const auto start = Clock::now();
        // Every item is visited on each call; an empty query is contained in every name, so it
        // shows them all.
        for (int i = 0; i < bare.count(); ++i)
            bare.item(i)->setHidden(!bare.item(i)->text().contains(query, Qt::CaseInsensitive));
        // repaint paints at once rather than scheduling, so the paint falls inside the timed span.
        bare.viewport()->repaint();
        return elapsedMs(start);
    };

    // Each round a fresh window, typed into a second after it showed (the time it has to make the keys
    // while idle): w, y, y, then two backspaces.
    struct Key
    {
        int key;
        QString text;
        QString query; // what the field holds after it
    };
    const Key further[] = {{Qt::Key_Y, u"y"_s, u"wy"_s},
                           {Qt::Key_Y, u"y"_s, u"wyy"_s},
                           {Qt::Key_Backspace, QString(), u"wy"_s},
                           {Qt::Key_Backspace, QString(), u"w"_s}};
    std::vector<double> firstMs, furtherMs, bareFirstMs, bareFurtherMs;
    // Seven rounds, each with a fresh window, so every round's first key meets a window that has
    // not searched before.
    for (int round = 0; round < 7; ++round) {
        MainWindow window(store, settings);
        window.start();
        window.resize(640, 480);
        window.show();
        QEventLoop idle;
        // A one-second event loop lets the window do its idle work before the first key.
        QTimer::singleShot(1000, &idle, &QEventLoop::quit);
        idle.exec();
        auto* list = window.findChild<ShortcutListView*>(u"shortcutList"_s);
        auto* field = window.findChild<QLineEdit*>(u"findField"_s);
        auto keystroke = [&](QWidget* to, int key, const QString& text) {
            const auto start = Clock::now();
            type(to, key, text);
            list->viewport()->repaint();
            field->repaint();
            return elapsedMs(start);
        };
        // Resets the bare list to show every name; this time is not kept.
        bareShows(QString());
        // The first key goes to the list, the next ones to the find field; each is timed together
        // with repainting both widgets.
        firstMs.push_back(keystroke(list, Qt::Key_W, u"w"_s));
        bareFirstMs.push_back(bareShows(u"w"_s));
        for (const Key& k : further) {
            furtherMs.push_back(keystroke(field, k.key, k.text));
            bareFurtherMs.push_back(bareShows(k.query));
        }
    }
    // Seven first-key samples and 28 further-key samples, four per round, each reduced to their
    // median.
    const double first = median(firstMs);
    const double next = median(furtherMs);
    // Both rows pass under 16 ms; the bare list's medians stand as the baseline.
    rows.push_back({u"find in the window, 5,000, first key a second after start"_s, u"ms"_s, first,
                    median(bareFirstMs), u"< 16 ms"_s, first < 16});
    rows.push_back({u"find in the window, 5,000, each next key until painted"_s, u"ms"_s, next,
                    median(bareFurtherMs), u"< 16 ms"_s, next < 16});
}
