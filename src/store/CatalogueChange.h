#pragma once

// What one change did to the catalogue, kept by value so that it can be taken back and done again: the rows
// and groups it touched, as they were before it and as it left them, pictures as their stored bytes.
//
// Taking a change back (or doing it again) is allowed only while every row and group it touched is still as
// it left them (as it found them): another program may have changed one meanwhile, and putting back a copy
// over that would lose its work. Run counts are not compared, since starting a shortcut is no edit of it; the
// runs counted since the change go with the shortcut that is put back.

#include "store/StoredShortcut.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

class Catalogue;

class CatalogueChange
{
public:
    explicit CatalogueChange(Catalogue& catalogue);

    // Before the change: the rows and groups it may touch, read as they are now (a missing one as missing).
    void watchShortcuts(const QList<int>& indexes);
    void watchShortcutsOfGroup(const QString& groupName);
    // Those whose stored path holds this text, letter case counting.
    void watchShortcutsWithPathContaining(const QString& text);
    void watchGroups(const QStringList& names);
    void watchAllGroups();
    // After the change: the rows and groups it added, which were not there before it.
    void watchAddedShortcuts(const QList<int>& indexes);
    void watchAddedGroups(const QStringList& names);
    // After the change: reads every watched row and group as the change left it.
    void finish();
    int shortcutsWatched() const { return int(m_before.size()); }
    // Whether the change altered anything it watched.
    bool changedAnything() const;
    int shortcutsAdded() const;
    int shortcutsRemoved() const;

    // Whether the catalogue still holds exactly what the change left (for undo) or found (for redo).
    bool canUndo() const;
    bool canRedo() const;
    // Puts back what was there before, or what the change left, in one transaction; raises Exception, with
    // nothing changed, when the catalogue no longer holds what it should.
    void undo();
    void redo();

private:
    using Rows = std::map<int, std::optional<StoredShortcut>>;
    using Groups = std::map<QString, std::optional<int>>;

    bool holds(const Rows& rows, const Groups& groups) const;
    void putBack(const Rows& from, const Rows& to, const Groups& groupsFrom, const Groups& groupsTo);

    Catalogue& m_catalogue;
    Rows m_before;
    Rows m_after;
    Groups m_groupsBefore;
    Groups m_groupsAfter;
};
