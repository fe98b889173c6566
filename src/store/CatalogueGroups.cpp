#include "store/Catalogue.h"
#include "store/StoreQuery.h"

#include <QSqlQuery>

void Catalogue::loadGroupNames(QStringList& list)
{
    QSqlQuery query = prepare(QStringLiteral("SELECT groupname FROM t_scg ORDER BY groupindex, rowid"));
    execQuery(query);
    list.clear();
    while (query.next())
        list.append(query.value(0).toString());
}

bool Catalogue::groupExists(const QString& name)
{
    QSqlQuery query =
        prepare(QStringLiteral("SELECT 1 FROM t_scg WHERE groupname=? LIMIT 1"), {textValue(name)});
    execQuery(query);
    return query.next();
}

void Catalogue::addGroup(const QString& name)
{
    QSqlQuery max = prepare(QStringLiteral("SELECT max(groupindex) mgi FROM t_scg"));
    execQuery(max);
    const int index = max.next() ? max.value(0).toInt() + 1 : 1;
    max.finish();
    executeStatement(QStringLiteral("INSERT INTO t_scg VALUES (?,?)"), {index, textValue(name)});
}

void Catalogue::setGroupIndex(const QString& name, int index)
{
    executeStatement(QStringLiteral("UPDATE t_scg SET groupindex=? WHERE groupname=?"),
                     {index, textValue(name)});
}

void Catalogue::deleteGroup(const QString& name)
{
    // Both tables change together or not at all, so no shortcut is left behind without its group.
    runInTransaction(database(), [&] {
        executeStatement(QStringLiteral("DELETE FROM t_scg WHERE groupname=?"), {textValue(name)});
        executeStatement(QStringLiteral("DELETE FROM t_sc WHERE GroupName=?"), {textValue(name)});
    });
}

void Catalogue::renameGroup(const QString& oldName, const QString& newName)
{
    runInTransaction(database(), [&] {
        executeStatement(QStringLiteral("UPDATE t_scg SET groupname=? WHERE groupname=?"),
                         {textValue(newName), textValue(oldName)});
        executeStatement(QStringLiteral("UPDATE t_sc SET GroupName=? WHERE GroupName=?"),
                         {textValue(newName), textValue(oldName)});
    });
}
