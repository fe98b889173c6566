#include "store/Catalogue.h"

#include "base/Exception.h"
#include "common/PathNames.h"
#include "settings/Settings.h"
#include "store/MissingTargetIcon.h"
#include "store/StoreQuery.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

static QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    const int n = ++counter;
    return n == 1 ? QStringLiteral("dbLocal") : QStringLiteral("dbLocal-%1").arg(n);
}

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
    return dataDir() + QStringLiteral("/kestrune.db");
}

void Catalogue::open()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        m_iconList.setBackgroundColor(QGuiApplication::palette().color(QPalette::Base));
    m_iconList.truncate(0);
    m_iconList.add(missingTargetIcon());

    m_connectionName = nextConnectionName();
    ensureDir(dataDir());

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(databaseFileName());
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    if (!db.open())
        throw Exception(engineText(db.lastError()));
    m_open = true;

    // A file that is not a database fails here, before anything could be written over it.
    QSqlQuery pragma(db);
    // Write-ahead logging keeps every committed shortcut through a crash of the program without waiting
    // for the disk at each one. (A memory map would read a large list faster, but every page it touched
    // would stay counted in the program's memory.)
    for (const char* statement :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "ATTACH DATABASE ':memory:' AS Memory"}) {
        if (!pragma.exec(QString::fromLatin1(statement)))
            throw Exception(engineText(pragma.lastError()));
    }
    createTables();
}

void Catalogue::close()
{
    if (!m_connectionName.isEmpty() && QSqlDatabase::contains(m_connectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    m_open = false;
}

void Catalogue::createTables()
{
    executeStatement(
        QStringLiteral("CREATE TABLE IF NOT EXISTS t_sc ("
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
                       "PRIMARY KEY (ShortCutIndex))"));
    executeStatement(QStringLiteral("CREATE TABLE IF NOT EXISTS t_scg ("
                                    "groupindex INTEGER CHECK (groupindex BETWEEN -32768 AND 32767),"
                                    "groupname TEXT CHECK (length(groupname) <= 50))"));
}

QSqlDatabase Catalogue::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlQuery Catalogue::prepare(const QString& statement, const QVariantList& values)
{
    if (!m_open)
        throw Exception(QStringLiteral("The catalogue database is not open"));
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        throw Exception(engineText(query.lastError()));
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query;
}

void Catalogue::execQuery(QSqlQuery& query)
{
    if (!query.exec())
        throw Exception(engineText(query.lastError()));
}

void Catalogue::executeStatement(const QString& statement, const QVariantList& values)
{
    QSqlQuery query = prepare(statement, values);
    execQuery(query);
}
