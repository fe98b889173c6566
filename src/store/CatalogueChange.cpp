/*
 * Records one edit to the shortcut catalogue so that it can be undone and redone. The watch calls
 * snapshot shortcut rows (keyed by index) and group orders (keyed by name) before the edit, or
 * mark the keys the edit creates as absent. finish then rereads the same keys afterwards. Counts
 * and changedAnything compare the before maps with the after maps; canUndo and canRedo check the
 * live catalogue against one side; putBack writes the other side inside a transaction. Every watch
 * call must come before finish, because the later queries look each watched key up in the after
 * maps with at().
 */
#include "store/CatalogueChange.h"

#include "base/Exception.h"
#include "store/Catalogue.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

// This file's sentences, translated in the context "Catalogue".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Catalogue)
};

// The order here matches the indexes 0 to 9 read in storedShortcut and the ten placeholders of the
// INSERT in putBack: index, eight values, then the run count.
const QString kColumns = QStringLiteral(
    "ShortCutIndex, GroupName, SCTEXT, Path, Parameters, IsDir, FICON, ShowCmd, AutoRun, RunCount");

} // namespace

// Every field but runCount is compared, so a shortcut that was only started since counts as
// unchanged.
bool StoredShortcut::sameAs(const StoredShortcut& other) const
{
    return index == other.index && groupName == other.groupName && name == other.name && path == other.path &&
           parameters == other.parameters && isDir == other.isDir && picture == other.picture &&
           showCmd == other.showCmd && autoRun == other.autoRun;
}

CatalogueChange::CatalogueChange(Catalogue& catalogue) : m_catalogue(catalogue) {}

std::optional<StoredShortcut> Catalogue::storedShortcut(int index)
{
    // A missing index yields std::nullopt, which the snapshots use to mean the row does not exist.
    QSqlQuery query = prepare(
        QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM t_sc WHERE ShortCutIndex=?"), {index});
    execQuery(query);
    if (!nextRow(query))
        return std::nullopt;
    // Texts keep their null-ness, so that a NULL goes back as NULL and an empty text as empty.
    StoredShortcut row;
    row.index = query.value(0).toInt();
    row.groupName = query.value(1).toString();
    row.name = query.value(2).toString();
    row.path = query.value(3).toString();
    row.parameters = query.value(4).toString();
    row.isDir = query.value(5).toBool();
    row.picture = query.value(6).toByteArray();
    row.showCmd = query.value(7).toInt();
    row.autoRun = query.value(8).toBool();
    row.runCount = query.value(9).toInt();
    return row;
}

std::optional<int> Catalogue::storedGroupOrder(const QString& name)
{
    // With LIMIT 1, a name stored on several rows gives the order of the first row returned.
    QSqlQuery query =
        prepare(QStringLiteral("SELECT groupindex FROM t_scg WHERE groupname=? LIMIT 1"), {name});
    execQuery(query);
    if (!nextRow(query))
        return std::nullopt;
    return query.value(0).toInt();
}

void CatalogueChange::watchShortcuts(const QList<int>& indexes)
{
    for (int index : indexes) {
        // Only the first snapshot of an index is kept, so watching it again partway through an
        // edit cannot overwrite its before state.
        if (!m_before.count(index))
            m_before[index] = m_catalogue.storedShortcut(index);
    }
}

void CatalogueChange::watchShortcutsOfGroup(const QString& groupName)
{
    // An empty name asks the catalogue for every group's shortcuts; those stored without one are meant.
    const ShortcutList shortcuts = m_catalogue.loadShortcutsWithoutPictures(groupName);
    QList<int> indexes;
    for (const auto& shortcut : shortcuts) {
        // The exact-match filter keeps the watched set to this one name, whatever the loader
        // returned.
        if (shortcut->groupName == groupName)
            indexes << shortcut->index;
    }
    watchShortcuts(indexes);
}

void CatalogueChange::watchShortcutsWithPathContaining(const QString& text)
{
    const ShortcutList shortcuts = m_catalogue.loadShortcutsWithoutPictures(QString());
    QList<int> indexes;
    for (const auto& shortcut : shortcuts) {
        // An empty text is contained in every path, so it watches every shortcut.
        if (shortcut->path.contains(text, Qt::CaseSensitive))
            indexes << shortcut->index;
    }
    watchShortcuts(indexes);
}

void CatalogueChange::watchAddedShortcuts(const QList<int>& indexes)
{
    // emplace leaves an index that was already watched alone, so a row that existed before keeps
    // its real snapshot rather than becoming absent.
    for (int index : indexes)
        m_before.emplace(index, std::nullopt);
}

void CatalogueChange::watchAddedGroups(const QStringList& names)
{
    // As with shortcuts, a group already watched keeps the order it had before.
    for (const QString& name : names)
        m_groupsBefore.emplace(name, std::nullopt);
}

void CatalogueChange::watchGroups(const QStringList& names)
{
    for (const QString& name : names) {
        // A name that is not stored is recorded as std::nullopt, so redo can delete it again.
        if (!m_groupsBefore.count(name))
            m_groupsBefore[name] = m_catalogue.storedGroupOrder(name);
    }
}

void CatalogueChange::watchAllGroups()
{
    const QStringList names = m_catalogue.loadGroupNames();
    watchGroups(names);
}

void CatalogueChange::finish()
{
    // The after maps are cleared and refilled with exactly the watched keys, so both sides always
    // hold the same keys once this has run.
    m_after.clear();
    for (const auto& [index, row] : m_before)
        m_after[index] = m_catalogue.storedShortcut(index);
    m_groupsAfter.clear();
    for (const auto& [name, order] : m_groupsBefore)
        m_groupsAfter[name] = m_catalogue.storedGroupOrder(name);
}

bool CatalogueChange::changedAnything() const
{
    for (const auto& [index, row] : m_before) {
        const std::optional<StoredShortcut>& after = m_after.at(index);
        // A row that appeared or vanished differs by presence; a row present on both sides differs
        // only if sameAs fails.
        if (row.has_value() != after.has_value() || (row && !row->sameAs(*after)))
            return true;
    }
    // Both group maps have the same keys, so whole-map equality compares each order, absence
    // included.
    return m_groupsBefore != m_groupsAfter;
}

int CatalogueChange::shortcutsAdded() const
{
    int added = 0;
    for (const auto& [index, row] : m_before)
        added += !row && m_after.at(index) ? 1 : 0;
    return added;
}

int CatalogueChange::shortcutsRemoved() const
{
    int removed = 0;
    for (const auto& [index, row] : m_before)
        removed += row && !m_after.at(index) ? 1 : 0;
    return removed;
}

bool CatalogueChange::holds(const Rows& rows, const Groups& groups) const
{
    for (const auto& [index, expected] : rows) {
        // The live catalogue is read again for each key, so the check reflects writes made by
        // anyone since finish.
        const std::optional<StoredShortcut> now = m_catalogue.storedShortcut(index);
        if (now.has_value() != expected.has_value() || (now && !now->sameAs(*expected)))
            return false;
    }
    for (const auto& [name, expected] : groups) {
        if (m_catalogue.storedGroupOrder(name) != expected)
            return false;
    }
    return true;
}

bool CatalogueChange::canUndo() const
{
    // Undo is allowed only while the catalogue still matches what the change left.
    return holds(m_after, m_groupsAfter);
}

bool CatalogueChange::canRedo() const
{
    return holds(m_before, m_groupsBefore);
}

void CatalogueChange::undo()
{
    // Undo checks against the after state and writes the before state; redo does the reverse.
    putBack(m_after, m_before, m_groupsAfter, m_groupsBefore);
}

void CatalogueChange::redo()
{
    putBack(m_before, m_after, m_groupsBefore, m_groupsAfter);
}

void CatalogueChange::putBack(const Rows& from, const Rows& to, const Groups& groupsFrom,
                              const Groups& groupsTo)
{
    m_catalogue.transaction([&] {
        // The check comes first inside the transaction, so the exception is thrown before any
        // statement in it runs.
        if (!holds(from, groupsFrom))
            throw Exception(Text::tr("快捷方式库中的这些快捷方式或类别已被别处修改。"));
        for (const auto& [index, row] : to) {
            const std::optional<StoredShortcut> now = m_catalogue.storedShortcut(index);
            // An absent target row is deleted, or left alone if it is already gone.
            if (!row) {
                if (now)
                    m_catalogue.executeStatement(QStringLiteral("DELETE FROM t_sc WHERE ShortCutIndex=?"),
                                                 {index});
                continue;
            }
            // These eight values fill the same columns, in the same order, for both the UPDATE and
            // the INSERT.
            const QVariantList values{row->groupName, row->name,    row->path,    row->parameters,
                                      row->isDir,     row->picture, row->showCmd, row->autoRun};
            if (now) {
                // Runs counted since the change stay counted: they go with the shortcut put back here.
                const std::optional<StoredShortcut>& left = from.at(index);
                // Example for undo: before 4 runs, after 7, now 10, so runsSince is 3 and 4 + 3 =
                // 7 is written. The result is bounded to 0..kSmallIntMax.
                const int runsSince = left ? now->runCount - left->runCount : 0;
                m_catalogue.executeStatement(
                    QStringLiteral(
                        "UPDATE t_sc SET GroupName=?, SCTEXT=?, Path=?, Parameters=?, IsDir=?, FICON=?, "
                        "ShowCmd=?, AutoRun=?, RunCount=? WHERE ShortCutIndex=?"),
                    values + QVariantList{qBound(0, row->runCount + runsSince, Limits::kSmallIntMax), index});
            } else {
                // The row is re-created under its old index with the run count it had in the
                // target snapshot.
                m_catalogue.executeStatement(QStringLiteral("INSERT INTO t_sc (") + kColumns +
                                                 QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?)"),
                                             QVariantList{index} + values + QVariantList{row->runCount});
            }
        }
        for (const auto& [name, order] : groupsTo) {
            const std::optional<int> now = m_catalogue.storedGroupOrder(name);
            // Equal orders write nothing; otherwise the group is deleted, reordered or re-inserted
            // to match the target.
            if (!order && now)
                m_catalogue.executeStatement(QStringLiteral("DELETE FROM t_scg WHERE groupname=?"), {name});
            else if (order && now && *now != *order)
                m_catalogue.executeStatement(
                    QStringLiteral("UPDATE t_scg SET groupindex=? WHERE groupname=?"), {*order, name});
            else if (order && !now)
                m_catalogue.executeStatement(
                    QStringLiteral("INSERT INTO t_scg (groupindex, groupname) VALUES (?,?)"), {*order, name});
        }
    });
}
