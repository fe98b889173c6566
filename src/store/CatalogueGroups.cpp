/*
 * Keeps the group rows of t_scg and the GroupName they share with the shortcuts of t_sc: listing
 * groups in display order, adding one at the next position, reordering, renaming and deleting
 * them, and importing shortcuts whose groups are created on the way. Display order is groupindex
 * with rowid breaking ties, so equal or gapped indexes still list in a fixed order. Changes that
 * must touch both tables, or many rows, run inside transaction so they land together or not at
 * all.
 */
#include "store/Catalogue.h"
#include "store/StorableText.h"
#include "store/StoreQuery.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// This file's sentences, translated in the context "Catalogue".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Catalogue)
};

} // namespace

QStringList Catalogue::loadGroupNames()
{
    QSqlQuery query = prepare(QStringLiteral("SELECT groupname FROM t_scg ORDER BY groupindex, rowid"));
    execQuery(query);
    QStringList names;
    while (nextRow(query))
        names.append(query.value(0).toString());
    return names;
}

bool Catalogue::groupExists(const QString& name)
{
    QSqlQuery query =
        prepare(QStringLiteral("SELECT 1 FROM t_scg WHERE groupname=? LIMIT 1"), {textValue(name)});
    execQuery(query);
    return nextRow(query);
}

void Catalogue::addGroup(const QString& name)
{
    requireWritable();
    requireStorableText(name, Text::tr("类别名称"));
    QSqlQuery max = prepare(QStringLiteral("SELECT max(groupindex) mgi FROM t_scg"));
    execQuery(max);
    // max() on an empty table still yields one row holding NULL, which reads as 0, so the first
    // group gets 1; with indexes 1, 2 and 5 the new group gets 6.
    const int index = nextRow(max) ? max.value(0).toInt() + 1 : 1;
    max.finish();
    // Columns named, so that a newer catalogue with more of them still takes a new group.
    executeStatement(QStringLiteral("INSERT INTO t_scg (groupindex, groupname) VALUES (?,?)"),
                     {index, textValue(name)});
}

// Returns true only when it created the group, which is what importShortcuts counts.
bool Catalogue::ensureGroup(const QString& name)
{
    if (groupExists(name))
        return false;
    addGroup(name);
    return true;
}

void Catalogue::setGroupIndex(const QString& name, int index)
{
    requireWritable();
    executeStatement(QStringLiteral("UPDATE t_scg SET groupindex=? WHERE groupname=?"),
                     {index, textValue(name)});
}

// Groups take the order of names; a name listed twice keeps its first place, and a group not
// listed keeps its current relative order after the listed ones.
void Catalogue::setGroupOrder(const QStringList& names)
{
    QHash<QString, int> position;
    for (const QString& name : names) {
        if (!position.contains(name))
            position.insert(name, int(position.size()));
    }
    transaction([&] {
        // The rows as they are now, read inside the transaction so that nothing changes them meanwhile.
        struct Row
        {
            qint64 rowid;
            int position;
        };
        std::vector<Row> rows;
        QSqlQuery query =
            prepare(QStringLiteral("SELECT rowid, groupname FROM t_scg ORDER BY groupindex, rowid"));
        execQuery(query);
        while (nextRow(query))
            rows.push_back({query.value(0).toLongLong(),
                            position.value(query.value(1).toString(), std::numeric_limits<int>::max())});
        query.finish();
        // stable_sort keeps unlisted groups, which all share INT_MAX, in the order just read.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return a.position < b.position; });
        ++m_changeCount;
        // Prepared once with dummy values and rebound for each row.
        QSqlQuery update = prepare(QStringLiteral("UPDATE t_scg SET groupindex=? WHERE rowid=?"), {0, 0});
        for (std::size_t i = 0; i < rows.size(); ++i) {
            update.bindValue(0, int(i) + 1);
            update.bindValue(1, rows[i].rowid);
            execQuery(update);
        }
    });
}

void Catalogue::deleteGroup(const QString& name)
{
    // Both tables change together or not at all, so no shortcut is left behind without its group.
    transaction([&] {
        executeStatement(QStringLiteral("DELETE FROM t_scg WHERE groupname=?"), {textValue(name)});
        executeStatement(QStringLiteral("DELETE FROM t_sc WHERE GroupName=?"), {textValue(name)});
    });
}

void Catalogue::renameGroup(const QString& oldName, const QString& newName)
{
    requireWritable();
    requireStorableText(newName, Text::tr("新的类别名称"));
    transaction([&] {
        executeStatement(QStringLiteral("UPDATE t_scg SET groupname=? WHERE groupname=?"),
                         {textValue(newName), textValue(oldName)});
        executeStatement(QStringLiteral("UPDATE t_sc SET GroupName=? WHERE GroupName=?"),
                         {textValue(newName), textValue(oldName)});
    });
}

// Each shortcut's group is ensured before the shortcut is added, and addShortcut gives the record
// its index; returns how many groups were created.
int Catalogue::importShortcuts(ShortcutList& shortcuts)
{
    requireWritable();
    int groupsAdded = 0;
    try {
        transaction([&] {
            for (const auto& shortcut : shortcuts) {
                if (ensureGroup(shortcut->groupName))
                    ++groupsAdded;
                addShortcut(*shortcut);
            }
        });
    } catch (...) {
        // Rolled back: no record keeps an index the catalogue does not hold.
        for (const auto& shortcut : shortcuts)
            shortcut->index = 0;
        throw;
    }
    return groupsAdded;
}
