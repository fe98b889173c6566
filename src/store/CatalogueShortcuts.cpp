#include "store/Catalogue.h"
#include "store/Picture.h"
#include "store/StorableText.h"
#include "store/StoreQuery.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

// This file's sentences, translated in the context "Catalogue".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Catalogue)
};

const QString kColumns = QStringLiteral(
    "ShortCutIndex, GroupName, SCTEXT, Path, Parameters, IsDir, FICON, ShowCmd, AutoRun, RunCount");
// The same columns with the picture left out, for the views that read pictures only for what they paint.
const QString kColumnsWithoutPicture = QStringLiteral(
    "ShortCutIndex, GroupName, SCTEXT, Path, Parameters, IsDir, NULL, ShowCmd, AutoRun, RunCount");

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

// Appends the row's record; rows of one group share one copy of its name, as thirty thousand copies of the
// same text would cost megabytes.
void appendFromRow(ShortcutList& list, const QSqlQuery& query, bool withAutoRunAndIcon)
{
    list.push_back(shortcutFromRow(query, withAutoRunAndIcon));
    if (list.size() >= 2) {
        const QString& previous = list[list.size() - 2]->groupName;
        QString& latest = list.back()->groupName;
        if (latest == previous)
            latest = previous;
    }
}

// Every text a shortcut stores, checked before anything is written.
void requireStorableTexts(const Shortcut& shortcut)
{
    requireStorableText(shortcut.groupName, Text::tr("类别名称"));
    requireStorableText(shortcut.name, Text::tr("名称"));
    requireStorableText(shortcut.path, Text::tr("路径"));
    requireStorableText(shortcut.parameters, Text::tr("参数"));
}

} // namespace

void Catalogue::addShortcut(Shortcut& shortcut, Picture picture)
{
    requireWritable();
    requireStorableTexts(shortcut);
    QSqlQuery max = prepare(QStringLiteral("SELECT max(ShortCutIndex) msi FROM t_sc"));
    execQuery(max);
    const int index = nextRow(max) ? max.value(0).toInt() + 1 : 1;
    max.finish();
    // Said in those words here, rather than as the key column's refusal.
    if (index > kMaxIndex)
        throw CatalogueError(CatalogueError::Kind::Full, databaseFileName());

    if (picture == Picture::Capture)
        shortcut.captureIcon(m_settings);
    // Whatever size the record brings, the catalogue keeps what its list shows.
    const QImage stored = fittedPicture(shortcut.icon);
    // The large picture goes only beside the picture it was taken with; a picture fitted here, or one
    // brought without it, gets its large one at its next capture.
    const QSize large(Shortcut::kLargeIconSize, Shortcut::kLargeIconSize);
    const QImage storedLarge =
        stored == shortcut.icon && shortcut.largeIcon.size() == large ? shortcut.largeIcon : QImage();
    const QString columns = m_hasLargePictures ? kColumns + QStringLiteral(", FICON64") : kColumns;
    QVariantList values{index,
                        textValue(shortcut.groupName),
                        textValue(shortcut.name),
                        textValue(shortcut.path),
                        textValue(shortcut.parameters),
                        shortcut.isDir,
                        pictureToBmp(stored),
                        shortcut.showCmd,
                        shortcut.autoRun,
                        shortcut.runCount};
    if (m_hasLargePictures)
        values << largePictureToPng(storedLarge); // NULL for none
    QString places = QStringLiteral("?");
    for (qsizetype i = 1; i < values.size(); ++i)
        places += QStringLiteral(",?");
    executeStatement(QStringLiteral("INSERT INTO t_sc (") + columns + QStringLiteral(") VALUES (") + places +
                         QLatin1Char(')'),
                     values);
    // Only a stored row gives its index away; a refused one leaves the record as it was.
    shortcut.index = index;
    shortcut.icon = stored;
    shortcut.largeIcon = storedLarge;
}

void Catalogue::deleteShortcut(int index)
{
    requireWritable();
    executeStatement(QStringLiteral("DELETE FROM t_sc WHERE ShortCutIndex=?"), {index});
}

void Catalogue::updateShortcut(int index, const Shortcut& shortcut)
{
    requireWritable();
    requireStorableTexts(shortcut);
    executeStatement(
        QStringLiteral("UPDATE t_sc SET GroupName=?,SCTEXT=?,Parameters=?,Path=?,ShowCmd=?,AutoRun=? "
                       "WHERE ShortCutIndex=?"),
        {textValue(shortcut.groupName), textValue(shortcut.name), textValue(shortcut.parameters),
         textValue(shortcut.path), shortcut.showCmd, shortcut.autoRun, index});
}

void Catalogue::setShortcutKind(int index, bool isDir)
{
    requireWritable();
    executeStatement(QStringLiteral("UPDATE t_sc SET IsDir=? WHERE ShortCutIndex=?"), {isDir, index});
}

void Catalogue::incRunCount(int index)
{
    requireWritable();
    // The counter stops at the column's limit instead of failing the launch that counts.
    executeStatement(QStringLiteral("UPDATE t_sc SET RunCount=coalesce(RunCount,0)+1 "
                                    "WHERE ShortCutIndex=? AND coalesce(RunCount,0)<?"),
                     {index, Limits::kSmallIntMax});
}

void Catalogue::clearAutoRun(int index)
{
    requireWritable();
    executeStatement(QStringLiteral("UPDATE t_sc SET AutoRun=FALSE WHERE ShortCutIndex=?"), {index});
}

void Catalogue::changeShortcutIndex(int currentIndex, int newIndex)
{
    requireWritable();
    executeStatement(QStringLiteral("UPDATE t_sc SET ShortCutIndex=? WHERE ShortCutIndex=?"),
                     {newIndex, currentIndex});
}

void Catalogue::exchangeShortcutIndexes(int first, int second)
{
    transaction([&] {
        changeShortcutIndex(first, 0);
        changeShortcutIndex(second, first);
        changeShortcutIndex(0, second);
    });
}

ShortcutList Catalogue::loadShortcuts(const QString& groupName)
{
    return loadRows(groupName, kColumns);
}

ShortcutList Catalogue::loadShortcutsWithoutPictures(const QString& groupName)
{
    return loadRows(groupName, kColumnsWithoutPicture);
}

ShortcutList Catalogue::loadShortcutsWithoutPictures(const QString& groupName, int afterIndex, int limit)
{
    return loadRows(groupName, kColumnsWithoutPicture, afterIndex, limit);
}

ShortcutList Catalogue::loadRows(const QString& groupName, const QString& columns, int afterIndex, int limit)
{
    QSqlQuery query = groupName.isEmpty()
                          ? prepare(QStringLiteral("SELECT ") + columns + shortcutsWithoutPictures() +
                                    QStringLiteral(" ORDER BY ShortCutIndex"))
                          : prepare(QStringLiteral("SELECT ") + columns +
                                        QStringLiteral(" FROM t_sc WHERE GroupName=? AND ShortCutIndex>? "
                                                       "ORDER BY ShortCutIndex LIMIT ?"),
                                    {textValue(groupName), afterIndex, limit});
    return readShortcuts(query, true);
}

ShortcutList Catalogue::readShortcuts(QSqlQuery& query, bool withAutoRunAndIcon)
{
    execQuery(query);
    ShortcutList list;
    while (nextRow(query))
        appendFromRow(list, query, withAutoRunAndIcon);
    return list;
}

ShortcutList Catalogue::loadShortcutPage(const QString& groupName, int afterIndex, int limit)
{
    QSqlQuery query = prepare(QStringLiteral("SELECT ") + kColumns +
                                  QStringLiteral(" FROM t_sc WHERE GroupName=? AND ShortCutIndex>? "
                                                 "ORDER BY ShortCutIndex LIMIT ?"),
                              {textValue(groupName), afterIndex, limit});
    return readShortcuts(query, true);
}

QString Catalogue::shortcutsOutsideGroups() const
{
    // NULL is no name any group row holds; NOT IN would let it through as unknown.
    return shortcutsWithoutPictures() +
           QStringLiteral(" WHERE (GroupName IS NULL OR GroupName NOT IN "
                          "(SELECT groupname FROM t_scg WHERE groupname IS NOT NULL))");
}

ShortcutList Catalogue::loadShortcutPageOutsideGroups(int afterIndex, int limit)
{
    // The page's indexes are found in the index alone; only then are the rows read, pictures and all, so
    // that sorting them never reads the pictures of every such shortcut.
    QSqlQuery query = prepare(QStringLiteral("SELECT ") + kColumns +
                                  QStringLiteral(" FROM t_sc WHERE ShortCutIndex IN (SELECT ShortCutIndex") +
                                  shortcutsOutsideGroups() +
                                  QStringLiteral(" AND ShortCutIndex>? ORDER BY ShortCutIndex LIMIT ?) "
                                                 "ORDER BY ShortCutIndex"),
                              {afterIndex, limit});
    return readShortcuts(query, true);
}

bool Catalogue::hasShortcutsOutsideGroups()
{
    QSqlQuery query =
        prepare(QStringLiteral("SELECT 1") + shortcutsOutsideGroups() + QStringLiteral(" LIMIT 1"));
    execQuery(query);
    return nextRow(query);
}

QByteArray Catalogue::pictureBytes(std::unique_ptr<QSqlQuery>& query, const QString& column, int index)
{
    // Prepared once: a list reads the pictures of the rows it paints one by one.
    if (!query) {
        query = std::make_unique<QSqlQuery>(
            prepare(QStringLiteral("SELECT %1 FROM t_sc WHERE ShortCutIndex=?").arg(column), {0}));
    }
    query->bindValue(0, index);
    execQuery(*query);
    const QByteArray bytes = nextRow(*query) ? query->value(0).toByteArray() : QByteArray();
    query->finish();
    return bytes;
}

QImage Catalogue::loadPicture(int index)
{
    return bmpToPicture(pictureBytes(m_pictureQuery, QStringLiteral("FICON"), index));
}

QImage Catalogue::loadLargePicture(int index)
{
    if (!m_hasLargePictures)
        return {};
    QImage picture = storedLargePicture(pictureBytes(m_largePictureQuery, QStringLiteral("FICON64"), index));
    // Only a picture of the large size is one; anything else written there is left unused.
    if (picture.size() != QSize(Shortcut::kLargeIconSize, Shortcut::kLargeIconSize))
        return {};
    return picture;
}

ShortcutList Catalogue::loadFavourites()
{
    QSqlQuery query = prepare(
        QStringLiteral("SELECT ") + kColumns +
        QStringLiteral(" FROM t_sc WHERE IsDir=FALSE ORDER BY RunCount DESC, ShortCutIndex LIMIT 10"));
    return readShortcuts(query, true);
}

ShortcutList Catalogue::loadAutorunShortcuts()
{
    QSqlQuery query = prepare(QStringLiteral("SELECT ") + kColumnsWithoutPicture + autorunShortcuts() +
                              QStringLiteral(" ORDER BY ShortCutIndex"));
    return readShortcuts(query, false);
}

bool Catalogue::hasAutorunShortcuts()
{
    QSqlQuery query = prepare(QStringLiteral("SELECT 1") + autorunShortcuts() + QStringLiteral(" LIMIT 1"));
    execQuery(query);
    return nextRow(query);
}

int Catalogue::maxShortcutIndex()
{
    QSqlQuery query = prepare(QStringLiteral("SELECT max(ShortCutIndex) sci FROM t_sc"));
    execQuery(query);
    return nextRow(query) ? query.value(0).toInt() : 0;
}

void Catalogue::refreshIcons()
{
    requireWritable();
    struct Row
    {
        int index;
        QString path;
        bool isDir;
    };
    std::vector<Row> rows;
    {
        QSqlQuery query = prepare(QStringLiteral("SELECT ShortCutIndex, Path, IsDir") +
                                  shortcutsWithoutPictures() + QStringLiteral(" ORDER BY ShortCutIndex"));
        execQuery(query);
        while (nextRow(query))
            rows.push_back({query.value(0).toInt(), query.value(1).toString(), query.value(2).toBool()});
    }
    // In chunks, each one transaction: fast with a full sync at every commit, and a failure keeps the
    // pictures refreshed before its chunk.
    constexpr std::size_t kChunk = 200;
    for (std::size_t first = 0; first < rows.size(); first += kChunk) {
        transaction([&] {
            for (std::size_t i = first; i < std::min(rows.size(), first + kChunk); ++i) {
                Shortcut shortcut;
                shortcut.path = rows[i].path;
                shortcut.isDir = rows[i].isDir;
                shortcut.captureIcon(m_settings);
                // The small picture first: a changed one drops the large one beside it (the file's
                // trigger), which the new large one then replaces.
                executeStatement(QStringLiteral("UPDATE t_sc SET FICON=? WHERE ShortCutIndex=?"),
                                 {pictureToBmp(shortcut.icon), rows[i].index});
                if (m_hasLargePictures)
                    executeStatement(QStringLiteral("UPDATE t_sc SET FICON64=? WHERE ShortCutIndex=?"),
                                     {largePictureToPng(shortcut.largeIcon), rows[i].index});
            }
        });
    }
}

void Catalogue::renumberShortcuts()
{
    transaction([&] {
        // Through negative numbers, so that no new index meets an old one still in use on the way.
        executeStatement(QStringLiteral("DROP TABLE IF EXISTS Memory.t_renumber"));
        executeStatement(
            QStringLiteral("CREATE TABLE Memory.t_renumber (old INTEGER PRIMARY KEY, new INTEGER)"));
        executeStatement(
            QStringLiteral("INSERT INTO Memory.t_renumber (old, new) "
                           "SELECT ShortCutIndex, row_number() OVER (ORDER BY ShortCutIndex) FROM t_sc"));
        executeStatement(QStringLiteral("UPDATE t_sc SET ShortCutIndex = -(SELECT new FROM Memory.t_renumber "
                                        "WHERE old = t_sc.ShortCutIndex)"));
        executeStatement(QStringLiteral("UPDATE t_sc SET ShortCutIndex = -ShortCutIndex"));
        executeStatement(QStringLiteral("DROP TABLE Memory.t_renumber"));
    });
}

void Catalogue::replaceInPaths(const QString& search, const QString& replacement)
{
    requireWritable();
    requireStorableText(search, Text::tr("要查找的文字"));
    requireStorableText(replacement, Text::tr("替换为的文字"));
    executeStatement(QStringLiteral("UPDATE t_sc SET Path=replace(Path, ?, ?) WHERE instr(Path, ?) > 0"),
                     {textValue(search), textValue(replacement), textValue(search)});
}

std::unique_ptr<Shortcut> Catalogue::loadShortcut(int index)
{
    QSqlQuery query = prepare(
        QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM t_sc WHERE ShortCutIndex=?"), {index});
    execQuery(query);
    return nextRow(query) ? shortcutFromRow(query, true) : nullptr;
}

void Catalogue::placeShortcuts(const QList<int>& indexesInNewOrder)
{
    QList<int> places = indexesInNewOrder;
    std::sort(places.begin(), places.end());
    transaction([&] {
        // Through negative numbers, so that no new index meets an old one still in use on the way.
        for (int i = 0; i < indexesInNewOrder.size(); ++i)
            changeShortcutIndex(indexesInNewOrder[i], -places[i]);
        executeStatement(
            QStringLiteral("UPDATE t_sc SET ShortCutIndex = -ShortCutIndex WHERE ShortCutIndex < 0"));
    });
}
