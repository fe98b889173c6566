/*
 * Sorts the found files of a program search and checks how well shortcuts placed on a removable
 * drive still resolve. Search results are scored in a scratch in-memory table that lives only
 * during one call; the other methods read Path through query tails shared with the rest of the
 * catalogue.
 */
#include "common/PathNames.h"
#include "common/Similarity.h"
#include "settings/Settings.h"
#include "store/Catalogue.h"
#include "store/StoreQuery.h"

#include <QSqlError>
#include <QSqlQuery>

std::vector<FoundProgram> Catalogue::classifySearchResults(const QStringList& found)
{
    // Recreated at every run, so that rows of a run that failed half way can never join this result.
    executeStatement(QStringLiteral("DROP TABLE IF EXISTS Memory.t_p"));
    // FileName is the key, so a file listed twice is refused by its insert.
    executeStatement(QStringLiteral("CREATE TABLE Memory.t_p ("
                                    "FileName TEXT NOT NULL CHECK (length(FileName) <= 512),"
                                    "Path TEXT CHECK (length(Path) <= 512),"
                                    "similar INTEGER CHECK (similar BETWEEN -32768 AND 32767),"
                                    "PRIMARY KEY (FileName))"));
    // The rows go to the in-memory table only, so this runs on a catalogue that cannot be written too; one
    // transaction keeps ten thousand inserts fast.
    QSqlDatabase db = database();
    if (!db.transaction())
        raise(db.lastError());
    try {
        QSqlQuery insert =
            prepare(QStringLiteral("INSERT INTO Memory.t_p (FileName, Path, similar) VALUES (?,?,?)"));
        for (const QString& fileName : found) {
            const QString path = folderPart(fileName);
            const QString name = fileNameNoExt(fileName.mid(path.size()));
            insert.bindValue(0, textValue(fileName));
            insert.bindValue(1, textValue(path));
            insert.bindValue(2, similarity(pathTail(path), name));
            execQuery(insert);
        }
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit()) {
        // The error is read before rollback, which could replace it.
        const QSqlError error = db.lastError();
        db.rollback();
        raise(error);
    }
    std::vector<FoundProgram> results;
    {
        // One row per folder and score, best score first within each folder.
        QSqlQuery select = prepare(QStringLiteral("SELECT FileName, Path, similar FROM Memory.t_p GROUP BY "
                                                  "Path, similar ORDER BY Path, similar DESC"));
        execQuery(select);
        while (nextRow(select))
            results.push_back(
                {select.value(0).toString(), select.value(1).toString(), select.value(2).toInt()});
    }
    // Dropped again so the scratch table does not outlast a successful call.
    executeStatement(QStringLiteral("DROP TABLE IF EXISTS Memory.t_p"));
    return results;
}

bool Catalogue::removeDriveValueValid()
{
    QSqlQuery query = prepare(QStringLiteral("SELECT Path") + removeDriveShortcuts());
    execQuery(query);
    int total = 0;
    int existing = 0;
    while (nextRow(query)) {
        ++total;
        if (fileExists(m_settings.expandPath(query.value(0).toString())))
            ++existing;
    }
    // Integer percent: 4 of 7 existing gives 57 and passes, 3 of 7 gives 42 and fails; no such
    // shortcuts at all counts as valid.
    return total == 0 || existing * 100 / total >= 50;
}

QString Catalogue::removeDriveSamplePath()
{
    QSqlQuery query = prepare(QStringLiteral("SELECT Path") + removeDriveShortcuts() +
                              QStringLiteral(" ORDER BY ShortCutIndex LIMIT 1"));
    execQuery(query);
    // The lowest-indexed such shortcut, or empty text when there is none.
    return nextRow(query) ? query.value(0).toString() : QString();
}

QStringList Catalogue::loadAllPaths()
{
    QSqlQuery query = prepare(QStringLiteral("SELECT Path") + shortcutsWithoutPictures());
    execQuery(query);
    QStringList paths;
    while (nextRow(query))
        paths.append(query.value(0).toString());
    return paths;
}
