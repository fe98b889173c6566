/*
 * Carries out the catalogue commands on an open Catalogue and returns what to print rather than
 * printing it. runCatalogueCommand sends each action to its own function in the anonymous
 * namespace. Each function gives back an exit code, text for standard output and text for standard
 * error. Every name, path or message that came from outside goes through printable, escapeField or
 * jsonForTerminal before it reaches that text. Exceptions thrown by an action are caught once, at
 * the dispatch, and become exit code 1.
 */
#include "app/CatalogueCommands.h"

#include "app/CommandLine.h"
#include "base/Exception.h"
#include "common/NameMatcher.h"
#include "common/PathNames.h"
#include "common/Similarity.h"
#include "model/Limits.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "store/BatchCreation.h"
#include "store/Catalogue.h"
#include "store/CatalogueFile.h"
#include "store/DeadShortcuts.h"
#include "store/RunShortcut.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <iterator>

namespace {

// This file's sentences, translated in the context "CatalogueCommands".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(CatalogueCommands)
};

// Group names with more characters than this, as characterCount counts them, are refused by add
// before anything is written.
constexpr qsizetype kMaxGroupName = Limits::kGroupName;

// A relative path is joined to the caller's folder, or to the process's current folder when the
// caller gave none. cleanPath then folds "." and "..", so folder /home/u with "../x" gives
// /home/x. An absolute path ignores the folder.
QString resolved(const QString& path, const CommandContext& context)
{
    const QString folder = context.workingFolder.isEmpty() ? QDir::currentPath() : context.workingFolder;
    // Stored in the system's own separators, as the window stores what it is given.
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(folder).absoluteFilePath(path)));
}

// Exit code 1, nothing on standard output and the sentence on standard error: the shape of every
// refusal in this file.
CommandOutput failure(const QString& text)
{
    return {1, QString(), text};
}

// What stops a path from becoming a shortcut, said in a sentence that names it; empty when nothing does.
QString problemWithPath(const QString& path)
{
    // Bytes that were not UTF-8 have no place in the catalogue, and the name they make up cannot be found
    // again from what would be stored.
    if (hasLoneSurrogate(path))
        return Text::tr("名称无法用 UTF-8 表示：%1").arg(printable(path));
    switch (Platform::pathKind(path)) {
    case Platform::PathKind::File:
    case Platform::PathKind::Folder:
        return QString();
    case Platform::PathKind::Special:
        return Text::tr("不是普通文件（是管道、套接字或设备）：%1").arg(printable(path));
    case Platform::PathKind::LinkLoop:
        return Text::tr("符号链接形成了循环，找不到目标：%1").arg(printable(path));
    case Platform::PathKind::NoAccess:
        return Text::tr("没有权限访问：%1").arg(printable(path));
    case Platform::PathKind::TooLong:
        return Text::tr("名称太长：%1").arg(printable(path));
    // Missing leaves the switch and reaches the closing return, the same sentence any kind not
    // named above would get.
    case Platform::PathKind::Missing:
        break;
    }
    return Text::tr("不存在：%1").arg(printable(path));
}

// Every shortcut, in the order of its group's tab and then its own; shortcuts without a group row last.
// Dealt into one bucket per group in a single pass, so that ten thousand groups cost no more than one.
ShortcutList shortcutsInViewOrder(Catalogue& catalogue, const QString& onlyGroup)
{
    const QStringList groups = catalogue.loadGroupNames();
    ShortcutList all = catalogue.loadShortcutsWithoutPictures(onlyGroup);
    // A name that a hostile catalogue holds twice takes its first tab's place.
    QHash<QString, qsizetype> place;
    place.reserve(groups.size());
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (!place.contains(groups.at(i)))
            place.insert(groups.at(i), i);
    }
    // One past the last group's index is the bucket for shortcuts whose group has no row. With
    // groups A and B, a shortcut in C lands in bucket 2, after every A and every B.
    const qsizetype unknown = groups.size();
    std::vector<ShortcutList> buckets(std::size_t(unknown + 1));
    for (auto& shortcut : all)
        buckets[std::size_t(place.value(shortcut->groupName, unknown))].push_back(std::move(shortcut));
    ShortcutList ordered;
    ordered.reserve(all.size());
    for (ShortcutList& bucket : buckets)
        std::move(bucket.begin(), bucket.end(), std::back_inserter(ordered));
    return ordered;
}

CommandOutput add(Catalogue& catalogue, const CommandLine& line, const CommandContext& context)
{
    // Refused before the group is chosen or any path is checked, so a read-only catalogue gets one
    // sentence and nothing else.
    if (catalogue.isReadOnly())
        return failure(catalogue.readOnlySentence());
    QString group = line.group;
    // Without --group, the running window's current group is used. Failing that, the first group
    // name, and unfiledGroupName() when the catalogue has no group at all.
    if (!line.groupGiven) {
        group = context.currentGroup;
        if (group.isEmpty()) {
            const QStringList groups = catalogue.loadGroupNames();
            group = groups.isEmpty() ? unfiledGroupName() : groups.first();
        }
    }
    if (characterCount(group) > kMaxGroupName)
        return failure(Text::tr("类别名称“%1”超过%2个字符").arg(printable(group)).arg(kMaxGroupName));
    if (hasLoneSurrogate(group))
        return failure(Text::tr("类别名称无法用 UTF-8 表示：%1").arg(printable(group)));

    // Each path is judged on its own: a bad one adds a sentence to problems and is skipped, while
    // the rest are still added.
    QStringList problems;
    std::vector<Shortcut> shortcuts;
    for (const QString& given : line.paths) {
        const QString path = resolved(given, context);
        if (const QString problem = problemWithPath(path); !problem.isEmpty()) {
            problems << problem;
            continue;
        }
        if (!fitsCatalogue(path)) {
            problems << Text::tr("路径太长，快捷方式库放不下：%1").arg(printable(path));
            continue;
        }
        shortcuts.push_back(shortcutToPath(group, path));
    }
    CommandOutput output;
    // One transaction writes the group and every shortcut together. ensureGroup runs first, so a
    // group named by --add exists once its shortcuts are in.
    if (!shortcuts.empty()) {
        catalogue.transaction([&] {
            catalogue.ensureGroup(group);
            for (Shortcut& shortcut : shortcuts)
                catalogue.addShortcut(shortcut);
        });
        QStringList lines;
        for (const Shortcut& shortcut : shortcuts)
            lines << Text::tr("已添加到类别“%1”：%2（%3）")
                         .arg(printable(group), printable(shortcut.name), printable(shortcut.path));
        output.out = lines.join(QLatin1Char('\n'));
    } else {
        // Exit code 1 only when nothing was added. With at least one added it stays 0, and the
        // skipped paths still go to standard error.
        output.exitCode = 1;
        problems << Text::tr("没有添加任何快捷方式。");
    }
    output.err = problems.join(QLatin1Char('\n'));
    return output;
}

CommandOutput list(Catalogue& catalogue, const CommandLine& line)
{
    // A group without a row is still listed when shortcuts carry its name. Only a name that
    // neither a row nor any shortcut holds is refused.
    if (line.groupGiven && !catalogue.groupExists(line.group)) {
        const ShortcutList inGroup = catalogue.loadShortcutsWithoutPictures(line.group);
        if (inGroup.empty())
            return failure(Text::tr("没有名为“%1”的类别").arg(printable(line.group)));
    }
    const ShortcutList shortcuts = shortcutsInViewOrder(catalogue, line.groupGiven ? line.group : QString());
    const Settings& settings = catalogue.settings();
    if (line.json) {
        QJsonArray array;
        for (const auto& shortcut : shortcuts) {
            array.append(QJsonObject{{QStringLiteral("group"), shortcut->groupName},
                                     {QStringLiteral("index"), shortcut->index},
                                     {QStringLiteral("name"), shortcut->name},
                                     {QStringLiteral("path"), shortcut->path},
                                     {QStringLiteral("target"), shortcut->target(settings)},
                                     {QStringLiteral("parameters"), shortcut->parameters},
                                     {QStringLiteral("isFolder"), shortcut->isDir},
                                     {QStringLiteral("exists"), shortcut->targetExists(settings)}});
        }
        // trimmed drops the line break that toJson's indented form ends with, since out carries
        // none.
        return {0,
                QString::fromUtf8(jsonForTerminal(QJsonDocument(array).toJson(QJsonDocument::Indented)))
                    .trimmed(),
                {}};
    }
    // untranslated: the table is for scripts, which read its columns and its 是/否 in any language
    QStringList lines{QStringLiteral("类别\t序号\t名称\t目标\t参数\t存在")};
    // One tab-separated line per shortcut; escapeField keeps tabs and line breaks inside a field
    // from splitting columns or rows.
    for (const auto& shortcut : shortcuts) {
        lines << QStringList{escapeField(shortcut->groupName), QString::number(shortcut->index),
                             escapeField(shortcut->name), escapeField(shortcut->path),
                             escapeField(shortcut->parameters),
                             // untranslated: read by scripts, as the header above
                             shortcut->targetExists(settings) ? QStringLiteral("是") : QStringLiteral("否")}
                     .join(QLatin1Char('\t'));
    }
    return {0, lines.join(QLatin1Char('\n')), {}};
}

QString describe(const Shortcut& shortcut)
{
    return Text::tr("  %1（%2）  %3")
        .arg(printable(shortcut.name), printable(shortcut.groupName), printable(shortcut.path));
}

CommandOutput run(Catalogue& catalogue, const CommandLine& line)
{
    // Every shortcut is searched, whatever group the window shows, and each candidate's index
    // keeps its place in all.
    const ShortcutList all = catalogue.loadShortcutsWithoutPictures(QString());
    const QString query = normalizedQuery(line.query);
    std::vector<FindCandidate> found;
    for (int i = 0; i < int(all.size()); ++i) {
        const Shortcut& shortcut = *all[std::size_t(i)];
        const MatchRank rank = NameKey(shortcut.name, shortcut.path).match(query);
        if (rank != MatchRank::None)
            found.push_back({rank, shortcut.runCount, int(shortcut.name.size()), i});
    }
    std::stable_sort(found.begin(), found.end(), findsBefore);

    if (found.empty()) {
        // Close: names that share much of what was typed, for a typing error.
        std::vector<std::pair<int, const Shortcut*>> near;
        for (const auto& shortcut : all) {
            // Reached only when nothing matched: every name is scored against the normalized query
            // and kept at a likeness of 40 or more.
            const int likeness = similarity(query, normalizedQuery(shortcut->name));
            if (likeness >= 40)
                near.push_back({likeness, shortcut.get()});
        }
        // The likest first, then the more often run, as the find ranks its ties.
        std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second->runCount > b.second->runCount;
        });
        if (near.empty())
            return failure(Text::tr("没有与“%1”匹配的快捷方式。").arg(printable(line.query)));
        QString text = Text::tr("没有与“%1”匹配的快捷方式。相近的有：").arg(printable(line.query));
        // At most ten suggestions are listed, each written by describe.
        for (std::size_t i = 0; i < std::min<std::size_t>(near.size(), 10); ++i)
            text += QLatin1Char('\n') + describe(*near[i].second);
        return failure(text);
    }
    // Two that rank alike, or several that hold the query only somewhere inside their names ("e" in twenty
    // of them): which one was meant would be a guess.
    const bool tie = found.size() > 1 && !findsBefore(found[0], found[1]);
    // tie holds when findsBefore does not put the best strictly ahead of the second. weak holds
    // when the best is only a Substring match and others matched too. A lone Substring match is
    // still run.
    const bool weak = found.size() > 1 && found[0].rank == MatchRank::Substring;
    if (tie || weak) {
        QString text = Text::tr("有多个快捷方式同样匹配“%1”，请写得更具体些：").arg(printable(line.query));
        for (std::size_t i = 0; i < std::min<std::size_t>(found.size(), 10); ++i)
            text += QLatin1Char('\n') + describe(*all[std::size_t(found[i].index)]);
        return failure(text);
    }
    // Only a single clear best gets here; runShortcut runs it and the reply names it.
    const Shortcut& best = *all[std::size_t(found.front().index)];
    runShortcut(catalogue, best);
    return {0, Text::tr("已运行：%1（%2）").arg(printable(best.name), printable(best.path)), {}};
}

// The reason column of --check's table, in the words scripts read whatever the language; the window says
// the same reasons translated (deadReasonText).
QString reasonColumn(DeadReason reason)
{
    // untranslated: a column scripts read
    return reason == DeadReason::Gone ? QStringLiteral("目标已不存在") : QStringLiteral("所在介质未连接");
}

CommandOutput check(Catalogue& catalogue)
{
    const std::vector<DeadShortcut> dead = findDeadShortcuts(catalogue, MediaLayout::current());
    if (dead.empty())
        return {0, Text::tr("没有失效的快捷方式。"), {}};
    // untranslated: the table is for scripts, like --list's: its header and its reasons
    QStringList lines{QStringLiteral("原因\t类别\t序号\t名称\t目标")};
    // Counted so the summary can split the dead. With 3 dead of which 1 is unreachable, the
    // sentence says 2 gone and 1 unreachable, and %n takes 3 for the plural.
    int unreachable = 0;
    for (const DeadShortcut& entry : dead) {
        unreachable += entry.reason == DeadReason::Unreachable ? 1 : 0;
        lines << QStringList{reasonColumn(entry.reason), escapeField(entry.shortcut.groupName),
                             QString::number(entry.shortcut.index), escapeField(entry.shortcut.name),
                             escapeField(entry.shortcut.path)}
                     .join(QLatin1Char('\t'));
    }
    // Exit code 1 whenever anything is dead: the table goes to standard output for scripts, and
    // the translated summary to standard error.
    return {1, lines.join(QLatin1Char('\n')),
            Text::tr("%n个快捷方式失效：%1个目标已不存在，%2个所在介质未连接。", nullptr, int(dead.size()))
                .arg(int(dead.size()) - unreachable)
                .arg(unreachable)};
}

CommandOutput exportTo(Catalogue& catalogue, const CommandLine& line, const CommandContext& context)
{
    // A file name that cannot be written as UTF-8 is refused before it is resolved or opened.
    if (hasLoneSurrogate(line.file))
        return failure(Text::tr("名称无法用 UTF-8 表示：%1").arg(printable(line.file)));
    const QString group = line.groupGiven ? line.group : QString();
    // "-" writes the JSON to standard output; chopped(1) drops its last character, in keeping with
    // out carrying no final line break.
    if (line.file == QLatin1String("-"))
        return {0, QString::fromUtf8(jsonForTerminal(exportedCatalogue(catalogue, group))).chopped(1), {}};
    const QString file = resolved(line.file, context);
    ExportSummary summary;
    // The Exception caught here comes from writing the file; its message becomes the failure, with
    // each line made printable.
    try {
        summary = exportCatalogueFile(catalogue, group, file);
    } catch (const Exception& e) {
        return failure(printableLines(e.message()));
    }
    return {0,
            Text::tr("已把%1个类别、%n个快捷方式导出到 %2", nullptr, summary.shortcuts)
                .arg(QString::number(summary.groups), printable(file)),
            {}};
}

CommandOutput importFrom(Catalogue& catalogue, const CommandLine& line, const CommandContext& context)
{
    if (catalogue.isReadOnly())
        return failure(catalogue.readOnlySentence());
    if (hasLoneSurrogate(line.file))
        return failure(Text::tr("名称无法用 UTF-8 表示：%1").arg(printable(line.file)));
    // Nothing here catches, so an Exception thrown while reading or merging becomes a failure in
    // runCatalogueCommand's catch.
    const QString file = resolved(line.file, context);
    const CatalogueDocument document = readCatalogueDocument(readCatalogueFile(file));
    return {0, importCatalogueDocument(catalogue, document).summary(), {}};
}

} // namespace

QString printable(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    // Pads code with zeros to the given number of hex digits after the prefix.
    const auto escaped = [&shown](const char* prefix, uint code, int digits) {
        shown += QLatin1String(prefix) + QStringLiteral("%1").arg(code, digits, 16, QLatin1Char('0'));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            shown += c;
            shown += text[++i];
        } else if (code >= 0xdc80 && code <= 0xdcff) {
            escaped("\\x", code - 0xdc00u, 2); // a byte of a name that was not UTF-8
        } else if (c.isSurrogate()) {
            escaped("\\u", code, 4);
        } else if (code == '\t') {
            shown += QLatin1String("\\t");
        } else if (code == '\n') {
            shown += QLatin1String("\\n");
        } else if (code == '\r') {
            shown += QLatin1String("\\r");
        } else if (code < 0x20 || code == 0x7f) {
            escaped("\\x", code, 2);
        } else if (code >= 0x80 && code < 0xa0) {
            escaped("\\u", code, 4);
        } else {
            shown += c;
        }
    }
    return shown;
}

QString printableLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = printable(line);
    return lines.join(QLatin1Char('\n'));
}

QString escapeField(const QString& text)
{
    // Backslashes are doubled before printable adds its own escapes. So a name holding a backslash
    // followed by n reads back as \\n, while a real line break reads as \n.
    return printable(QString(text).replace(QLatin1Char('\\'), QLatin1String("\\\\")));
}

QByteArray jsonForTerminal(const QByteArray& json)
{
    QByteArray safe;
    safe.reserve(json.size());
    for (qsizetype i = 0; i < json.size(); ++i) {
        const uchar byte = uchar(json[i]);
        // Outside strings JSON is ASCII without DEL: these bytes stand inside a string, where \u is right.
        if (byte == 0x7f) {
            safe += "\\u007f";
        } else if (byte == 0xc2 && i + 1 < json.size() && uchar(json[i + 1]) >= 0x80 &&
                   uchar(json[i + 1]) < 0xa0) {
            safe += "\\u00" + QByteArray::number(uchar(json[++i]), 16);
        } else {
            safe += char(byte);
        }
    }
    return safe;
}

CommandOutput runCatalogueCommand(Catalogue& catalogue, const CommandLine& line,
                                  const CommandContext& context)
{
    try {
        // Each catalogue action goes to its own function; the other actions fall out of the switch
        // to exit code 2.
        switch (line.action) {
        case CommandLine::Action::Add:
            return add(catalogue, line, context);
        case CommandLine::Action::List:
            return list(catalogue, line);
        case CommandLine::Action::Run:
            return run(catalogue, line);
        case CommandLine::Action::Check:
            return check(catalogue);
        case CommandLine::Action::Export:
            return exportTo(catalogue, line, context);
        case CommandLine::Action::Import:
            return importFrom(catalogue, line, context);
        case CommandLine::Action::Window:
        case CommandLine::Action::Show:
        case CommandLine::Action::Toggle:
        case CommandLine::Action::Help:
        case CommandLine::Action::Version:
        case CommandLine::Action::Invalid:
            break;
        }
        return {2, QString(), Text::tr("不是快捷方式库的命令")};
    } catch (const Exception& e) {
        // Messages name files and values that came from outside.
        return failure(printableLines(e.message()));
    } catch (const std::exception& e) {
        // Exceptions of either kind end as exit code 1 with their lines made printable; what() is
        // read in the local 8-bit encoding.
        return failure(printableLines(QString::fromLocal8Bit(e.what())));
    }
}
