#include "store/Catalogue.h"

#include "common/PathNames.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "store/StoreQuery.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <atomic>

namespace {

// This file's sentences, translated in the context "Catalogue".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Catalogue)
};

QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    const int n = ++counter;
    return n == 1 ? QStringLiteral("dbLocal") : QStringLiteral("dbLocal-%1").arg(n);
}

// A file in write-ahead mode says so in byte 18 of its header (2; 1 is the rollback journal).
bool isInWalMode(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = f.read(20);
    return header.size() == 20 && header.startsWith("SQLite format 3") && header.at(18) == 2;
}

bool hasLeftoverJournal(const QString& file)
{
    const QFileInfo journal(file + QStringLiteral("-journal"));
    const QFileInfo wal(file + QStringLiteral("-wal"));
    return (journal.isFile() && journal.size() > 0) || (wal.isFile() && wal.size() > 0);
}

const char* const kCreateShortcuts =
    "CREATE TABLE IF NOT EXISTS %1t_sc ("
    "ShortCutIndex INTEGER NOT NULL CHECK (ShortCutIndex BETWEEN -32768 AND 32767),"
    "GroupName TEXT CHECK (length(GroupName) <= 512),"
    "SCTEXT TEXT CHECK (length(SCTEXT) <= 512),"
    "Path TEXT CHECK (length(Path) <= 512),"
    "Parameters TEXT CHECK (length(Parameters) <= 512),"
    "IsDir INTEGER,"
    "FICON BLOB,"
    "ShowCmd INTEGER CHECK (ShowCmd BETWEEN -32768 AND 32767),"
    "AutoRun INTEGER,"
    "RunCount INTEGER CHECK (RunCount BETWEEN -32768 AND 32767),"
    "PRIMARY KEY (ShortCutIndex))";
const char* const kCreateGroups = "CREATE TABLE IF NOT EXISTS %1t_scg ("
                                  "groupindex INTEGER CHECK (groupindex BETWEEN -32768 AND 32767),"
                                  "groupname TEXT CHECK (length(groupname) <= 50))";

} // namespace

Catalogue::Catalogue(Settings& settings) : m_settings(settings) {}

Catalogue::~Catalogue()
{
    close();
}

QString Catalogue::dataDir() const
{
    return m_settings.stateDir() + QStringLiteral("data");
}

QString Catalogue::databaseFileName() const
{
    return dataDir() + Platform::pathDelimiter() + QStringLiteral("kestrune.db");
}

QString Catalogue::readOnlySentence() const
{
    if (!m_readOnly)
        return {};
    if (m_damaged)
        return Text::tr("快捷方式库文件已损坏，为免再受破坏，这次运行不再写入它：%1").arg(databaseFileName());
    if (m_newerVersion)
        return CatalogueError::sentence(CatalogueError::Kind::NewerVersion, databaseFileName());
    return CatalogueError::sentence(CatalogueError::Kind::NotWritten, databaseFileName());
}

void Catalogue::open(Access access)
{
    close();
    m_notices.clear();
    m_damaged = false;
    m_newerVersion = false;
    m_readOnly = access == Access::ReadOnly;

    const QString file = databaseFileName();
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        throw CatalogueError(CatalogueError::Kind::DriverMissing, file);
    if (!m_readOnly && !dirExists(dataDir())) {
        try {
            ensureDir(dataDir());
        } catch (const Exception& e) {
            // A state folder on a medium that cannot be written: there is nothing to read either.
            if (Platform::isFolderWritable(m_settings.stateDir()))
                throw CatalogueError(CatalogueError::Kind::CannotCreateFolder, dataDir(), e.message());
            m_readOnly = true;
        }
    }
    const bool exists = QFileInfo::exists(file);
    if (!m_readOnly && (!Platform::isFolderWritable(dataDir()) || (exists && !QFileInfo(file).isWritable())))
        m_readOnly = true;

    m_connectionName = nextConnectionName();
    if (m_readOnly) {
        openReadOnly(exists ? file : QString());
    } else {
        openConnection(file, QString());
        // A file that is not a database fails at this first read, before anything could be written over it.
        if (pragmaValue(QStringLiteral("user_version")) > kSchemaVersion) {
            m_newerVersion = true;
            m_notices << CatalogueError::sentence(CatalogueError::Kind::NewerVersion, file);
            close();
            m_connectionName = nextConnectionName();
            m_readOnly = true;
            openReadOnly(file);
        }
    }
    if (!m_readOnly) {
        // The rollback journal keeps the file whole by itself: a copy taken between two commands holds
        // everything, and a read-only medium can still read it. A first-release file in write-ahead mode
        // is converted here, while this program is its only user.
        QSqlQuery pragma(database());
        for (const char* statement : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL"}) {
            if (!pragma.exec(QString::fromLatin1(statement)))
                raise(pragma.lastError());
        }
    }
    prepareTables();
}

void Catalogue::openConnection(const QString& name, const QString& options)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(name);
    db.setConnectOptions(options.isEmpty() ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000")
                                           : options + QStringLiteral(";QSQLITE_BUSY_TIMEOUT=3000"));
    if (!db.open())
        raise(db.lastError());
    m_open = true;
}

void Catalogue::openReadOnly(const QString& file)
{
    if (file.isEmpty()) {
        // Nothing stored and nowhere to store: an empty catalogue that shows no groups.
        openConnection(QStringLiteral(":memory:"), QString());
        return;
    }
    const bool leftover = hasLeftoverJournal(file);
    if (leftover)
        m_notices << Text::tr("快捷方式库文件旁边留有未完成的修改记录，但介质不能写入，无法完成或撤销它；"
                              "现在显示的是文件中已有的内容，最后一次修改可能不完整：%1")
                         .arg(file);
    // A file in write-ahead mode, or with a journal beside it, needs to write to be read; on a medium that
    // cannot be written it is read as it stands.
    if (leftover || isInWalMode(file)) {
        QUrl url = QUrl::fromLocalFile(file);
        url.setQuery(QStringLiteral("immutable=1"));
        openConnection(url.toString(QUrl::FullyEncoded),
                       QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
    } else {
        openConnection(file, QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
}

QString Catalogue::shortcutsWithoutPictures() const
{
    return m_hasIndexWithoutPictures ? QStringLiteral(" FROM t_sc INDEXED BY t_sc_without_pictures")
                                     : QStringLiteral(" FROM t_sc");
}

QString Catalogue::autorunShortcuts() const
{
    return m_hasAutorunIndex ? QStringLiteral(" FROM t_sc INDEXED BY t_sc_autorun WHERE AutoRun")
                             : shortcutsWithoutPictures() + QStringLiteral(" WHERE AutoRun");
}

QString Catalogue::removeDriveShortcuts() const
{
    // Letter case counts: instr, not LIKE. The reference is written into the statement rather than bound,
    // since the engine uses a partial index only for a condition it can see is the index's own.
    const QString condition = QStringLiteral(" WHERE instr(Path, '%removedrive%') > 0");
    return m_hasRemoveDriveIndex ? QStringLiteral(" FROM t_sc INDEXED BY t_sc_on_removedrive") + condition
                                 : shortcutsWithoutPictures() + condition;
}

void Catalogue::prepareTables()
{
    prepareTableRows();
    QSqlQuery indexes = prepare(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type='index'"));
    execQuery(indexes);
    QStringList names;
    while (nextRow(indexes))
        names << indexes.value(0).toString();
    m_hasIndexWithoutPictures = names.contains(QStringLiteral("t_sc_without_pictures"));
    m_hasAutorunIndex = names.contains(QStringLiteral("t_sc_autorun"));
    m_hasRemoveDriveIndex = names.contains(QStringLiteral("t_sc_on_removedrive"));
    m_hasLargePictures = hasLargePictureColumn();
}

bool Catalogue::hasLargePictureColumn()
{
    QSqlQuery columns =
        prepare(QStringLiteral("SELECT 1 FROM pragma_table_info('t_sc') WHERE name='FICON64'"));
    execQuery(columns);
    return nextRow(columns);
}

void Catalogue::prepareTableRows()
{
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("ATTACH DATABASE ':memory:' AS Memory")))
        raise(query.lastError());
    if (m_readOnly) {
        // Tables a read-only file lacks are stood in for by empty temporary ones, so reading finds none.
        for (const char* table : {"t_sc", "t_scg"}) {
            QSqlQuery exists =
                prepare(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type='table' AND name=?"),
                        {QString::fromLatin1(table)});
            execQuery(exists);
            if (!nextRow(exists))
                executeStatement(
                    QString::fromLatin1(qstrcmp(table, "t_sc") == 0 ? kCreateShortcuts : kCreateGroups)
                        .arg(QStringLiteral("temp.")));
        }
        return;
    }
    executeStatement(QString::fromLatin1(kCreateShortcuts).arg(QString()));
    executeStatement(QString::fromLatin1(kCreateGroups).arg(QString()));
    addLargePictures();
    // Every row holds its picture, so a walk over the table reads the whole file. The lists, the
    // autorun set and the removable-drive check read everything else from this index alone; the
    // pictures are read one by one for the shortcuts a list paints. Older versions ignore it.
    executeStatement(
        QStringLiteral("CREATE INDEX IF NOT EXISTS t_sc_without_pictures ON t_sc "
                       "(GroupName, ShortCutIndex, SCTEXT, Path, Parameters, IsDir, ShowCmd, AutoRun, "
                       "RunCount)"));
    // Start-up reads the few shortcuts that open at start and those on the removable drive; of thirty
    // thousand, walking even the index above costs more than the whole window.
    executeStatement(QStringLiteral("CREATE INDEX IF NOT EXISTS t_sc_autorun ON t_sc (ShortCutIndex) "
                                    "WHERE AutoRun"));
    executeStatement(QStringLiteral("CREATE INDEX IF NOT EXISTS t_sc_on_removedrive ON t_sc "
                                    "(ShortCutIndex, Path) WHERE instr(Path, '%removedrive%') > 0"));
    if (pragmaValue(QStringLiteral("user_version")) < kSchemaVersion)
        executeStatement(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion));
}

// The picture at 64 pixels lives in a column of its own that may be NULL, added to a file that lacks it: the
// file's format and version stay as they were, and older versions of Kestrune read and write it as before.
// They write only the 32-pixel picture, so a trigger in the file itself drops the large one whenever the
// stored picture changes without it: a large picture is never older than the small one beside it.
void Catalogue::addLargePictures()
{
    if (!hasLargePictureColumn())
        executeStatement(QStringLiteral("ALTER TABLE t_sc ADD COLUMN FICON64 BLOB"));
    executeStatement(QStringLiteral("CREATE TRIGGER IF NOT EXISTS t_sc_large_picture_follows "
                                    "AFTER UPDATE OF FICON ON t_sc "
                                    "WHEN NEW.FICON IS NOT OLD.FICON "
                                    "BEGIN UPDATE t_sc SET FICON64=NULL WHERE rowid=NEW.rowid; END"));
}

int Catalogue::pragmaValue(const QString& pragma)
{
    QSqlQuery query = prepare(QStringLiteral("PRAGMA ") + pragma);
    execQuery(query);
    return nextRow(query) ? query.value(0).toInt() : 0;
}

void Catalogue::close()
{
    m_pictureQuery.reset();
    m_largePictureQuery.reset();
    if (!m_connectionName.isEmpty() && QSqlDatabase::contains(m_connectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    m_open = false;
    m_hasIndexWithoutPictures = false;
    m_hasAutorunIndex = false;
    m_hasRemoveDriveIndex = false;
    m_hasLargePictures = false;
    m_transactionDepth = 0;
    ++m_changeCount;
}

QSqlDatabase Catalogue::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

void Catalogue::raise(const QSqlError& error)
{
    const CatalogueError::Kind kind = CatalogueError::kindOf(error);
    if (kind == CatalogueError::Kind::Damaged) {
        m_damaged = true;
        m_readOnly = true;
    }
    throw CatalogueError(kind, databaseFileName(), engineText(error));
}

void Catalogue::requireWritable() const
{
    if (!m_open)
        throw CatalogueError(CatalogueError::Kind::CannotOpen, databaseFileName());
    if (m_readOnly)
        throw CatalogueError(m_damaged ? CatalogueError::Kind::Damaged : CatalogueError::Kind::NotWritten,
                             databaseFileName(),
                             m_damaged ? Text::tr("这次运行不再写入这个文件") : QString());
}

QSqlQuery Catalogue::prepare(const QString& statement, const QVariantList& values)
{
    if (!m_open)
        throw CatalogueError(CatalogueError::Kind::CannotOpen, databaseFileName());
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        raise(query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query;
}

void Catalogue::execQuery(QSqlQuery& query)
{
    if (!query.exec())
        raise(query.lastError());
}

bool Catalogue::nextRow(QSqlQuery& query)
{
    if (query.next())
        return true;
    if (query.lastError().isValid())
        raise(query.lastError());
    return false;
}

void Catalogue::executeStatement(const QString& statement, const QVariantList& values)
{
    ++m_changeCount;
    QSqlQuery query = prepare(statement, values);
    execQuery(query);
}

void Catalogue::beginTransaction()
{
    requireWritable();
    if (m_transactionDepth++ > 0)
        return;
    QSqlDatabase db = database();
    if (!db.transaction()) {
        m_transactionDepth = 0;
        raise(db.lastError());
    }
}

void Catalogue::commitTransaction()
{
    if (--m_transactionDepth > 0)
        return;
    QSqlDatabase db = database();
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        db.rollback();
        raise(error);
    }
}

void Catalogue::rollbackTransaction()
{
    if (--m_transactionDepth > 0)
        return;
    m_transactionDepth = 0;
    database().rollback();
}
