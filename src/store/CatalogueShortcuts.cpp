#include "store/Catalogue.h"
#include "store/Picture.h"
#include "store/StoreQuery.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString Columns = QStringLiteral(
    "ShortCutIndex, GroupName, SCTEXT, Path, Parameters, IsDir, FICON, ShowCmd, AutoRun, RunCount");

// Fills a record from a row of the columns above, fetched by position for speed.
std::unique_ptr<Shortcut> shortcutFromRow(const QSqlQuery& query, bool withAutoRunAndIcon)
{
    auto shortcut = std::make_unique<Shortcut>();
    shortcut->index = query.value(0).toInt();
    shortcut->groupName = query.value(1).toString();
    shortcut->name = query.value(2).toString();
    shortcut->path = query.value(3).toString();
    shortcut->parameters = query.value(4).toString(); // a NULL reads as empty text
    shortcut->isDir = query.value(5).toBool();
    if (withAutoRunAndIcon)
        shortcut->icon = bmpToPicture(query.value(6).toByteArray());
    shortcut->showCmd = query.value(7).toInt();
    if (withAutoRunAndIcon)
        shortcut->autoRun = query.value(8).toBool();
    shortcut->runCount = query.value(9).toInt();
    return shortcut;
}

} // namespace

void Catalogue::addShortcut(Shortcut& shortcut)
{
    QSqlQuery max = prepare(QStringLiteral("SELECT max(ShortCutIndex) msi FROM t_sc"));
    execQuery(max);
    const int index = max.next() ? max.value(0).toInt() + 1 : 1;
    max.finish();

    shortcut.captureIcon(m_settings);
    executeStatement(QStringLiteral("INSERT INTO t_sc (") + Columns +
                         QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?)"),
                     {index, textValue(shortcut.groupName), textValue(shortcut.name),
                      textValue(shortcut.path), textValue(shortcut.parameters), shortcut.isDir,
                      pictureToBmp(shortcut.icon), shortcut.showCmd, shortcut.autoRun, shortcut.runCount});
    // Only a stored row gives its index away; a refused one leaves the record as it was.
    shortcut.index = index;
}

void Catalogue::deleteShortcut(int index)
{
    executeStatement(QStringLiteral("DELETE FROM t_sc WHERE ShortCutIndex=?"), {index});
}

void Catalogue::updateShortcut(int index, const Shortcut& shortcut)
{
    executeStatement(
        QStringLiteral("UPDATE t_sc SET GroupName=?,SCTEXT=?,Parameters=?,Path=?,ShowCmd=?,AutoRun=? "
                       "WHERE ShortCutIndex=?"),
        {textValue(shortcut.groupName), textValue(shortcut.name), textValue(shortcut.parameters),
         textValue(shortcut.path), shortcut.showCmd, shortcut.autoRun, index});
}

void Catalogue::incRunCount(int index)
{
    // The counter stops at the column's limit instead of failing the launch that counts.
    executeStatement(QStringLiteral("UPDATE t_sc SET RunCount=coalesce(RunCount,0)+1 "
                                    "WHERE ShortCutIndex=? AND coalesce(RunCount,0)<32767"),
                     {index});
}

void Catalogue::clearAutoRun(int index)
{
    executeStatement(QStringLiteral("UPDATE t_sc SET AutoRun=FALSE WHERE ShortCutIndex=?"), {index});
}

void Catalogue::changeShortcutIndex(int currentIndex, int newIndex)
{
    executeStatement(QStringLiteral("UPDATE t_sc SET ShortCutIndex=? WHERE ShortCutIndex=?"),
                     {newIndex, currentIndex});
}

void Catalogue::exchangeShortcutIndexes(int first, int second)
{
    runInTransaction(database(), [&] {
        changeShortcutIndex(first, 0);
        changeShortcutIndex(second, first);
        changeShortcutIndex(0, second);
    });
}

void Catalogue::loadShortcuts(const QString& groupName, ShortcutList& list)
{
    QSqlQuery query = groupName.isEmpty()
                          ? prepare(QStringLiteral("SELECT ") + Columns +
                                    QStringLiteral(" FROM t_sc ORDER BY ShortCutIndex"))
                          : prepare(QStringLiteral("SELECT ") + Columns +
                                        QStringLiteral(" FROM t_sc WHERE GroupName=? ORDER BY ShortCutIndex"),
                                    {textValue(groupName)});
    execQuery(query);
    while (query.next())
        list.push_back(shortcutFromRow(query, true));
}

void Catalogue::loadFavourites(ShortcutList& list)
{
    QSqlQuery query = prepare(
        QStringLiteral("SELECT ") + Columns +
        QStringLiteral(" FROM t_sc WHERE IsDir=FALSE ORDER BY RunCount DESC, ShortCutIndex LIMIT 10"));
    execQuery(query);
    while (query.next())
        list.push_back(shortcutFromRow(query, true));
}

void Catalogue::loadAutorunShortcuts(ShortcutList& list)
{
    QSqlQuery query = prepare(QStringLiteral("SELECT ") + Columns +
                              QStringLiteral(" FROM t_sc WHERE AutoRun ORDER BY ShortCutIndex"));
    execQuery(query);
    while (query.next())
        list.push_back(shortcutFromRow(query, false));
}

bool Catalogue::hasAutorunShortcuts()
{
    QSqlQuery query = prepare(QStringLiteral("SELECT 1 FROM t_sc WHERE AutoRun LIMIT 1"));
    execQuery(query);
    return query.next();
}

int Catalogue::maxShortcutIndex()
{
    QSqlQuery query = prepare(QStringLiteral("SELECT max(ShortCutIndex) sci FROM t_sc"));
    execQuery(query);
    return query.next() ? query.value(0).toInt() : 0;
}

void Catalogue::refreshIcons()
{
    struct Row
    {
        int index;
        QString path;
        bool isDir;
    };
    std::vector<Row> rows;
    {
        QSqlQuery query =
            prepare(QStringLiteral("SELECT ShortCutIndex, Path, IsDir FROM t_sc ORDER BY ShortCutIndex"));
        execQuery(query);
        while (query.next())
            rows.push_back({query.value(0).toInt(), query.value(1).toString(), query.value(2).toBool()});
    }
    // Each row is posted on its own: a failure keeps the pictures refreshed before it.
    for (const Row& row : rows) {
        Shortcut shortcut;
        shortcut.path = row.path;
        shortcut.isDir = row.isDir;
        shortcut.captureIcon(m_settings);
        executeStatement(QStringLiteral("UPDATE t_sc SET FICON=? WHERE ShortCutIndex=?"),
                         {pictureToBmp(shortcut.icon), row.index});
    }
}

void Catalogue::replaceInPaths(const QString& search, const QString& replacement)
{
    executeStatement(QStringLiteral("UPDATE t_sc SET Path=replace(Path, ?, ?) WHERE instr(Path, ?) > 0"),
                     {textValue(search), textValue(replacement), textValue(search)});
}
