#pragma once

// The catalogue: one SQLite database in data/ of the state folder, the tables t_sc (shortcuts) and t_scg
// (groups), and every statement that reads or changes them. It catches nothing and shows nothing: an
// engine error leaves every operation as an Exception carrying the engine's text.

#include "model/Shortcut.h"
#include "store/IconList.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class QSqlDatabase;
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

    // Start-up: data folder, database, tables. An error stops it at that step and is raised; the
    // catalogue then stays usable as an object whose operations fail with the engine's error.
    void open();
    void close();

    Settings& settings() const { return m_settings; }
    IconList& iconList() { return m_iconList; }
    QString dataDir() const;
    QString databaseFileName() const;
    // The name of the Qt SQL connection the catalogue works through.
    QString connectionName() const { return m_connectionName; }

    // Shortcuts
    void addShortcut(Shortcut& shortcut);
    void deleteShortcut(int index);
    void updateShortcut(int index, const Shortcut& shortcut);
    void incRunCount(int index);
    void clearAutoRun(int index);
    void changeShortcutIndex(int currentIndex, int newIndex);
    // Exchanges the places of two shortcuts through the free index 0, all or nothing.
    void exchangeShortcutIndexes(int first, int second);
    void loadShortcuts(const QString& groupName, ShortcutList& list);
    void loadFavourites(ShortcutList& list);
    void loadAutorunShortcuts(ShortcutList& list);
    bool hasAutorunShortcuts();
    int maxShortcutIndex();
    void refreshIcons();
    void replaceInPaths(const QString& search, const QString& replacement);

    // Groups
    void loadGroupNames(QStringList& list);
    bool groupExists(const QString& name);
    void addGroup(const QString& name);
    void setGroupIndex(const QString& name, int index);
    void deleteGroup(const QString& name);
    void renameGroup(const QString& oldName, const QString& newName);

    // Search results and the removable drive
    void classifySearchResults(const QStringList& found, std::vector<FoundProgram>& results);
    bool removeDriveValueValid();
    QString removeDriveSamplePath();

    // Runs one statement that returns no rows; values are bound in order.
    void executeStatement(const QString& statement, const QVariantList& values = {});

private:
    QSqlDatabase database() const;
    QSqlQuery prepare(const QString& statement, const QVariantList& values = {});
    void execQuery(QSqlQuery& query);
    void createTables();

    Settings& m_settings;
    IconList m_iconList;
    QString m_connectionName;
    bool m_open = false;
};
