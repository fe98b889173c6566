#pragma once

// The catalogue: one SQLite database in data/ of the state folder, the tables t_sc (shortcuts) and t_scg
// (groups), and every statement that reads or changes them. It catches nothing and shows nothing: every
// engine error, on a read as on a write, leaves the operation as a CatalogueError that names the file.
//
// The file is self-contained (rollback journal, full sync), so a copy taken between two commands holds
// every change. It opens read-only when the file, its folder or its medium cannot be written, when the
// program was asked to, or when a newer Kestrune made it; once damage is found it is never written again
// in that run, and salvage() copies what can still be read into a fresh file.

#include "model/Limits.h"
#include "model/Shortcut.h"
#include "store/CatalogueError.h"
#include "store/StoredShortcut.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;
class Settings;

// One entry of a classified search result.
struct FoundProgram
{
    QString fileName;
    QString path; // the folder that holds it, with its trailing separator
    int similar = 0;
};

class Catalogue
{
public:
    // The catalogue in data/ of the settings' state folder; the settings outlive it.
    explicit Catalogue(Settings& settings);
    ~Catalogue();

    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    enum class Access
    {
        ReadWrite,
        ReadOnly
    };
    // The schema this program writes, kept in PRAGMA user_version.
    static constexpr int kSchemaVersion = 1;
    // The highest index the key column holds.
    static constexpr int kMaxIndex = Limits::kSmallIntMax;

    // Start-up: data folder, database, tables. An error stops it at that step and is raised; the
    // catalogue then stays usable as an object whose operations fail with that error. Asked for
    // ReadWrite, it still opens read-only where it cannot write.
    void open(Access access = Access::ReadWrite);
    void close();

    bool isReadOnly() const { return m_readOnly; }
    bool isDamaged() const { return m_damaged; }
    // Why nothing is written, as the editing commands say it; empty while the catalogue can be written.
    QString readOnlySentence() const;
    // What the user should hear about the file as it was opened (a newer version, an unfinished change).
    const QStringList& openingNotices() const { return m_notices; }

    // Runs body as one transaction: committed when it returns, rolled back when it raises. Nested calls
    // join the outer transaction.
    template <typename Body> void transaction(Body body)
    {
        beginTransaction();
        try {
            body();
        } catch (...) {
            rollbackTransaction();
            throw;
        }
        commitTransaction();
    }

    struct SalvageResult
    {
        int shortcuts = 0;
        int groups = 0;
        QString damagedFile; // where the damaged file was kept
    };
    // Copies every row that can still be read into a fresh catalogue file, keeps the damaged one beside it
    // as kestrune.db.damaged-YYYYMMDD-HHMMSS, and goes on with the fresh one.
    SalvageResult salvage();

    Settings& settings() const { return m_settings; }
    QString dataDir() const;
    QString databaseFileName() const;
    // Grows with every statement that may have changed something, so that a view can tell that what it
    // loaded is out of date.
    quint64 changeCount() const { return m_changeCount; }
    // The name of the Qt SQL connection the catalogue works through.
    QString connectionName() const { return m_connectionName; }

    // Shortcuts
    enum class Picture
    {
        Capture, // the target's icon as it looks now
        AsGiven  // the record's own picture (an imported one), the empty picture included
    };
    void addShortcut(Shortcut& shortcut, Picture picture = Picture::Capture);
    void deleteShortcut(int index);
    // Writes every field the user edits; the kind, the run count and the picture stay as stored.
    void updateShortcut(int index, const Shortcut& shortcut);
    // Whether the shortcut's target is a folder: set on its own, when an edit finds the stored kind wrong.
    void setShortcutKind(int index, bool isDir);
    void incRunCount(int index);
    void clearAutoRun(int index);
    void changeShortcutIndex(int currentIndex, int newIndex);
    // Exchanges the places of two shortcuts through the free index 0, all or nothing.
    void exchangeShortcutIndexes(int first, int second);
    // Puts these shortcuts in the order given, among the places they hold now: the lowest of their indexes
    // goes to the first, and so on, in one transaction; every other shortcut keeps its place.
    void placeShortcuts(const QList<int>& indexesInNewOrder);
    // Gives the shortcuts the indexes 1..n in their order, in one transaction (a new index is always the
    // highest plus one, so deleting shortcuts alone frees none).
    void renumberShortcuts();
    [[nodiscard]] ShortcutList loadShortcuts(const QString& groupName);
    // The same rows with empty pictures: a view of thousands reads only the pictures it paints.
    [[nodiscard]] ShortcutList loadShortcutsWithoutPictures(const QString& groupName);
    // A part of a group without pictures: the rows whose index is above afterIndex, in index order, at most
    // limit of them (a negative limit: all). A window paints its first page before it has read the rest.
    [[nodiscard]] ShortcutList loadShortcutsWithoutPictures(const QString& groupName, int afterIndex,
                                                            int limit);
    // One shortcut as stored now, picture included; nothing when no shortcut has that index.
    std::unique_ptr<Shortcut> loadShortcut(int index);
    // The same row exactly as stored, its picture as bytes.
    std::optional<StoredShortcut> storedShortcut(int index);
    // A page of a group with the pictures, for a file: the rows above afterIndex in index order, at most
    // limit of them. The name is matched as it is: an empty one is a group without a name, not every group.
    [[nodiscard]] ShortcutList loadShortcutPage(const QString& groupName, int afterIndex, int limit);
    // The same for the shortcuts whose group has no row in the group table (another program wrote them).
    [[nodiscard]] ShortcutList loadShortcutPageOutsideGroups(int afterIndex, int limit);
    bool hasShortcutsOutsideGroups();
    // The stored picture of one shortcut; the empty picture when there is none.
    QImage loadPicture(int index);
    // The picture at twice the size for screens of a high pixel ratio, taken together with the stored one;
    // the empty picture when there is none (never captured here, or the stored one changed since).
    QImage loadLargePicture(int index);
    [[nodiscard]] ShortcutList loadFavourites();
    [[nodiscard]] ShortcutList loadAutorunShortcuts();
    bool hasAutorunShortcuts();
    int maxShortcutIndex();
    void refreshIcons();
    // Every stored path, as stored.
    QStringList loadAllPaths();
    // Adds the shortcuts, each to its own group, and the groups not there yet behind the others, all in one
    // transaction: everything is stored or nothing. Returns how many groups were added.
    int importShortcuts(ShortcutList& shortcuts);
    void replaceInPaths(const QString& search, const QString& replacement);

    // Groups
    [[nodiscard]] QStringList loadGroupNames();
    // The order index a group is stored with; nothing when there is no such group.
    std::optional<int> storedGroupOrder(const QString& name);
    bool groupExists(const QString& name);
    void addGroup(const QString& name);
    // Adds the group unless it exists; true when it was added.
    bool ensureGroup(const QString& name);
    void setGroupIndex(const QString& name, int index);
    // Stores a whole order of the groups in one transaction: the groups named take 1, 2, 3 ... in the order
    // given; groups that exist but are not named (another program added them while the order was being
    // chosen) follow them in the order they had. Names that no group has any more are passed over.
    void setGroupOrder(const QStringList& names);
    void deleteGroup(const QString& name);
    void renameGroup(const QString& oldName, const QString& newName);

    // Search results and the removable drive
    [[nodiscard]] std::vector<FoundProgram> classifySearchResults(const QStringList& found);
    bool removeDriveValueValid();
    QString removeDriveSamplePath();

private:
    // Undo writes rows back as they were; tests and benchmarks write what another program would.
    friend class CatalogueChange;
    friend struct RawSql;

    // Runs one statement that returns no rows; values are bound in order.
    void executeStatement(const QString& statement, const QVariantList& values = {});
    QSqlDatabase database() const;
    QSqlQuery prepare(const QString& statement, const QVariantList& values = {});
    // The rows of a group (of every group for an empty name) in index order; of a group, only those above
    // afterIndex and at most limit of them (a negative limit: all).
    ShortcutList loadRows(const QString& groupName, const QString& columns,
                          int afterIndex = std::numeric_limits<int>::min(), int limit = -1);
    // Runs a prepared query of shortcut rows and reads them all, in its order.
    ShortcutList readShortcuts(QSqlQuery& query, bool withAutoRunAndIcon);
    // " FROM t_sc", through the index that holds everything but the pictures where the file has it: the
    // rows themselves are mostly picture, so walking them reads the whole file.
    QString shortcutsWithoutPictures() const;
    // " FROM t_sc" through one of the small indexes of the rows that open at start or lie on the removable
    // drive, where the file has it; else as above. Their conditions are the indexes' own, written below.
    QString autorunShortcuts() const;
    QString removeDriveShortcuts() const;
    // " FROM t_sc ... WHERE" the shortcuts whose group has no row, through the index without pictures.
    QString shortcutsOutsideGroups() const;
    void execQuery(QSqlQuery& query);
    // One stored picture column of one row, through a query kept for the next call; empty when none.
    QByteArray pictureBytes(std::unique_ptr<QSqlQuery>& query, const QString& column, int index);
    // The next row; false at the end. An engine error on the way raises instead of ending the loop.
    bool nextRow(QSqlQuery& query);
    // Raises the engine's error; damage found here makes the catalogue read-only for the rest of the run.
    [[noreturn]] void raise(const QSqlError& error);
    void requireWritable() const;
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    void openConnection(const QString& name, const QString& options);
    void openReadOnly(const QString& file);
    void prepareTables();
    void prepareTableRows();
    void addLargePictures();
    bool hasLargePictureColumn();
    int pragmaValue(const QString& pragma);

    Settings& m_settings;
    QString m_connectionName;
    QStringList m_notices;
    bool m_open = false;
    bool m_readOnly = false;
    bool m_damaged = false;
    bool m_newerVersion = false;
    bool m_hasIndexWithoutPictures = false;
    bool m_hasAutorunIndex = false;
    bool m_hasRemoveDriveIndex = false;
    bool m_hasLargePictures = false; // the file has the column of the large pictures
    int m_transactionDepth = 0;
    quint64 m_changeCount = 0;
    std::unique_ptr<QSqlQuery> m_pictureQuery; // prepared once: a page of pictures is many lookups
    std::unique_ptr<QSqlQuery> m_largePictureQuery;
};
