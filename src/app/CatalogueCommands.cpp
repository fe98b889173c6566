#include "app/CatalogueCommands.h"

#include "app/CommandLine.h"
#include "base/Exception.h"
#include "common/NameMatcher.h"
#include "common/PathNames.h"
#include "common/Similarity.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "store/BatchCreation.h"
#include "store/Catalogue.h"
#include "store/CatalogueFile.h"
#include "store/DeadShortcuts.h"
#include "store/RunShortcut.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace {

constexpr qsizetype kMaxGroupName = 50;

QString resolved(const QString& path, const CommandContext& context)
{
    const QString folder = context.workingFolder.isEmpty() ? QDir::currentPath() : context.workingFolder;
    return QDir::cleanPath(QDir(folder).absoluteFilePath(path));
}

CommandOutput failure(const QString& text)
{
    return {1, QString(), text};
}

// Every shortcut, in the order of its group's tab and then its own; shortcuts without a group row last.
ShortcutList shortcutsInViewOrder(Catalogue& catalogue, const QString& onlyGroup)
{
    QStringList groups;
    catalogue.loadGroupNames(groups);
    ShortcutList all;
    catalogue.loadShortcutsWithoutPictures(onlyGroup, all);
    const QSet<QString> known(groups.cbegin(), groups.cend());
    ShortcutList ordered;
    ordered.reserve(all.size());
    for (const QString& group : std::as_const(groups)) {
        for (auto& shortcut : all) {
            if (shortcut && shortcut->groupName == group)
                ordered.push_back(std::move(shortcut));
        }
    }
    for (auto& shortcut : all) {
        if (shortcut && !known.contains(shortcut->groupName))
            ordered.push_back(std::move(shortcut));
    }
    return ordered;
}

CommandOutput add(Catalogue& catalogue, const CommandLine& line, const CommandContext& context)
{
    if (catalogue.isReadOnly())
        return failure(catalogue.readOnlySentence());
    QString group = line.group;
    if (!line.groupGiven) {
        group = context.currentGroup;
        if (group.isEmpty()) {
            QStringList groups;
            catalogue.loadGroupNames(groups);
            group = groups.isEmpty() ? unfiledGroupName() : groups.first();
        }
    }
    if (characterCount(group) > kMaxGroupName)
        return failure(QStringLiteral("类别名称“%1”超过%2个字符").arg(group).arg(kMaxGroupName));

    QStringList problems;
    std::vector<Shortcut> shortcuts;
    for (const QString& given : line.paths) {
        const QString path = resolved(given, context);
        if (!fileExists(path) && !dirExists(path)) {
            problems << QStringLiteral("不存在：%1").arg(path);
            continue;
        }
        if (!fitsCatalogue(path)) {
            problems << QStringLiteral("路径太长，快捷方式库放不下：%1").arg(path);
            continue;
        }
        shortcuts.push_back(shortcutToPath(group, path));
    }
    CommandOutput output;
    if (!shortcuts.empty()) {
        catalogue.transaction([&] {
            catalogue.ensureGroup(group);
            for (Shortcut& shortcut : shortcuts)
                catalogue.addShortcut(shortcut);
        });
        QStringList lines;
        for (const Shortcut& shortcut : shortcuts)
            lines << QStringLiteral("已添加到类别“%1”：%2（%3）").arg(group, shortcut.name, shortcut.path);
        output.out = lines.join(QLatin1Char('\n'));
    } else {
        output.exitCode = 1;
        problems << QStringLiteral("没有添加任何快捷方式。");
    }
    output.err = problems.join(QLatin1Char('\n'));
    return output;
}

CommandOutput list(Catalogue& catalogue, const CommandLine& line)
{
    if (line.groupGiven && !catalogue.groupExists(line.group)) {
        ShortcutList inGroup;
        catalogue.loadShortcutsWithoutPictures(line.group, inGroup);
        if (inGroup.empty())
            return failure(QStringLiteral("没有名为“%1”的类别").arg(line.group));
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
        return {0, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented)).trimmed(), {}};
    }
    QStringList lines{QStringLiteral("类别\t序号\t名称\t目标\t参数\t存在")};
    for (const auto& shortcut : shortcuts) {
        lines << QStringList{escapeField(shortcut->groupName),
                             QString::number(shortcut->index),
                             escapeField(shortcut->name),
                             escapeField(shortcut->path),
                             escapeField(shortcut->parameters),
                             shortcut->targetExists(settings) ? QStringLiteral("是") : QStringLiteral("否")}
                     .join(QLatin1Char('\t'));
    }
    return {0, lines.join(QLatin1Char('\n')), {}};
}

QString describe(const Shortcut& shortcut)
{
    return QStringLiteral("  %1（%2）  %3").arg(shortcut.name, shortcut.groupName, shortcut.path);
}

CommandOutput run(Catalogue& catalogue, const CommandLine& line)
{
    ShortcutList all;
    catalogue.loadShortcutsWithoutPictures(QString(), all);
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
            const int likeness = similarity(query, normalizedQuery(shortcut->name));
            if (likeness >= 40)
                near.push_back({likeness, shortcut.get()});
        }
        // The likest first, then the more often run, as the find ranks its ties.
        std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second->runCount > b.second->runCount;
        });
        QString text = QStringLiteral("没有与“%1”匹配的快捷方式。").arg(line.query);
        if (!near.empty()) {
            text += QStringLiteral("相近的有：");
            for (std::size_t i = 0; i < std::min<std::size_t>(near.size(), 10); ++i)
                text += QLatin1Char('\n') + describe(*near[i].second);
        }
        return failure(text);
    }
    if (found.size() > 1 && !findsBefore(found[0], found[1])) {
        QString text = QStringLiteral("有多个快捷方式同样匹配“%1”，请写得更具体些：").arg(line.query);
        for (std::size_t i = 0; i < std::min<std::size_t>(found.size(), 10); ++i)
            text += QLatin1Char('\n') + describe(*all[std::size_t(found[i].index)]);
        return failure(text);
    }
    const Shortcut& best = *all[std::size_t(found.front().index)];
    runShortcut(catalogue, best);
    return {0, QStringLiteral("已运行：%1（%2）").arg(best.name, best.path), {}};
}

CommandOutput check(Catalogue& catalogue)
{
    const std::vector<DeadShortcut> dead = findDeadShortcuts(catalogue, MediaLayout::current());
    if (dead.empty())
        return {0, QStringLiteral("没有失效的快捷方式。"), {}};
    QStringList lines{QStringLiteral("原因\t类别\t序号\t名称\t目标")};
    int unreachable = 0;
    for (const DeadShortcut& entry : dead) {
        unreachable += entry.reason == DeadReason::Unreachable ? 1 : 0;
        lines << QStringList{deadReasonText(entry.reason), escapeField(entry.shortcut.groupName),
                             QString::number(entry.shortcut.index), escapeField(entry.shortcut.name),
                             escapeField(entry.shortcut.path)}
                     .join(QLatin1Char('\t'));
    }
    return {1, lines.join(QLatin1Char('\n')),
            QStringLiteral("%1个快捷方式失效：%2个目标已不存在，%3个所在介质未连接。")
                .arg(dead.size())
                .arg(int(dead.size()) - unreachable)
                .arg(unreachable)};
}

CommandOutput exportTo(Catalogue& catalogue, const CommandLine& line, const CommandContext& context)
{
    const QString group = line.groupGiven ? line.group : QString();
    if (line.file == QLatin1String("-"))
        return {0, QString::fromUtf8(exportedCatalogue(catalogue, group)).chopped(1), {}};
    const QString file = resolved(line.file, context);
    const ExportSummary summary = exportCatalogueFile(catalogue, group, file);
    return {0,
            QStringLiteral("已把%1个类别、%2个快捷方式导出到 %3")
                .arg(summary.groups)
                .arg(summary.shortcuts)
                .arg(file),
            {}};
}

CommandOutput importFrom(Catalogue& catalogue, const CommandLine& line, const CommandContext& context)
{
    if (catalogue.isReadOnly())
        return failure(catalogue.readOnlySentence());
    const QString file = resolved(line.file, context);
    const CatalogueDocument document = readCatalogueDocument(readCatalogueFile(file));
    return {0, importCatalogueDocument(catalogue, document).summary(), {}};
}

} // namespace

QString escapeField(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            escaped += QLatin1String("\\\\");
            break;
        case '\t':
            escaped += QLatin1String("\\t");
            break;
        case '\n':
            escaped += QLatin1String("\\n");
            break;
        case '\r':
            escaped += QLatin1String("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

CommandOutput runCatalogueCommand(Catalogue& catalogue, const CommandLine& line,
                                  const CommandContext& context)
{
    try {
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
        return {2, QString(), QStringLiteral("不是快捷方式库的命令")};
    } catch (const Exception& e) {
        return failure(e.message());
    } catch (const std::exception& e) {
        return failure(QString::fromLocal8Bit(e.what()));
    }
}
