#include "store/Catalogue.h"
#include "store/StorableText.h"
#include "store/StoreQuery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <vector>

namespace {

// This file's sentences, translated in the context "Catalogue".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Catalogue)
};

} // namespace

// A damaged file is read one row at a time: a query that walks a table stops at the first page it cannot
// read, while a lookup of one key only touches the pages on that key's path. The picture is read on its
// own, since it lives on overflow pages that may be damaged while the rest of the row is whole.

namespace {

struct SavedShortcut
{
    QVariantList columns; // without the picture
    QVariant picture;
};

struct SavedGroup
{
    int index;
    QString name;
};

const QString kSalvageConnection = QStringLiteral("kestrune-salvage");

const QString kColumnsWithoutPicture =
    QStringLiteral("ShortCutIndex, GroupName, SCTEXT, Path, Parameters, IsDir, ShowCmd, AutoRun, RunCount");

void readDamaged(const QString& file, std::vector<SavedShortcut>& shortcuts, std::vector<SavedGroup>& groups)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kSalvageConnection);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery row(db);
            row.setForwardOnly(true);
            row.prepare(QStringLiteral("SELECT ") + kColumnsWithoutPicture +
                        QStringLiteral(" FROM t_sc WHERE ShortCutIndex=?"));
            QSqlQuery picture(db);
            picture.setForwardOnly(true);
            picture.prepare(QStringLiteral("SELECT FICON FROM t_sc WHERE ShortCutIndex=?"));
            for (int index = 0; index <= Catalogue::kMaxIndex; ++index) {
                row.bindValue(0, index);
                if (!row.exec() || !row.next())
                    continue;
                SavedShortcut saved;
                for (int c = 0; c < 9; ++c)
                    saved.columns << row.value(c);
                // Texts an older version let through are kept, without what the fresh file cannot hold.
                for (int c = 1; c <= 4; ++c) {
                    if (saved.columns[c].typeId() == QMetaType::QString)
                        saved.columns[c] = storableText(saved.columns[c].toString());
                }
                row.finish();
                picture.bindValue(0, index);
                if (picture.exec() && picture.next())
                    saved.picture = picture.value(0);
                picture.finish();
                shortcuts.push_back(std::move(saved));
            }
            // Groups have no key of their own; their row ids count up from 1 as they were added.
            QSqlQuery group(db);
            group.setForwardOnly(true);
            group.prepare(QStringLiteral("SELECT groupindex, groupname FROM t_scg WHERE rowid=?"));
            int misses = 0;
            for (qint64 rowid = 1; misses < 1000; ++rowid) {
                group.bindValue(0, rowid);
                if (group.exec() && group.next()) {
                    groups.push_back({group.value(0).toInt(), storableText(group.value(1).toString())});
                    misses = 0;
                } else {
                    ++misses;
                }
                group.finish();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(kSalvageConnection);
}

} // namespace

Catalogue::SalvageResult Catalogue::salvage()
{
    const QString file = databaseFileName();
    close();

    SalvageResult result;
    result.damagedFile = file + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (!QFile::rename(file, result.damagedFile)) {
        open(Access::ReadOnly);
        m_damaged = true;
        throw CatalogueError(CatalogueError::Kind::Io, file,
                             Text::tr("无法把损坏的文件改名为 %1").arg(result.damagedFile));
    }
    // A journal belongs to the file it was written for and goes with it, so that it cannot be played back
    // into the fresh one.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::rename(file + QLatin1String(suffix), result.damagedFile + QLatin1String(suffix));

    std::vector<SavedShortcut> shortcuts;
    std::vector<SavedGroup> groups;
    readDamaged(result.damagedFile, shortcuts, groups);

    open(Access::ReadWrite);
    transaction([&] {
        QSet<QString> named;
        for (const SavedGroup& group : groups) {
            if (named.contains(group.name))
                continue;
            named.insert(group.name);
            executeStatement(QStringLiteral("INSERT INTO t_scg (groupindex, groupname) VALUES (?,?)"),
                             {group.index, textValue(group.name)});
        }
        for (const SavedShortcut& saved : shortcuts) {
            QVariantList values = saved.columns;
            values.insert(6, saved.picture);
            executeStatement(
                QStringLiteral("INSERT INTO t_sc (ShortCutIndex, GroupName, SCTEXT, Path, Parameters, "
                               "IsDir, FICON, ShowCmd, AutoRun, RunCount) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                values);
            // A shortcut whose group row was lost gets its group back, or no tab would show it.
            const QString group = saved.columns.at(1).toString();
            if (!group.isEmpty() && !named.contains(group)) {
                named.insert(group);
                addGroup(group);
            }
        }
    });
    result.shortcuts = int(shortcuts.size());
    QSqlQuery count = prepare(QStringLiteral("SELECT count(*) FROM t_scg"));
    execQuery(count);
    result.groups = nextRow(count) ? count.value(0).toInt() : 0;
    return result;
}
