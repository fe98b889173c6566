#pragma once

// Find as you type over every group: typing into the window opens the field above the list, and the list
// shows the matching shortcuts best first. The catalogue's shortcuts with their match keys are made while the
// window is idle (or at the first keystroke, if that comes first) and kept until the catalogue changes, so a
// keystroke only matches.

#include "common/NameMatcher.h"
#include "model/Shortcut.h"

#include <QObject>

#include <functional>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QTimer;
class Catalogue;

class FindAsYouType : public QObject
{
    Q_OBJECT

public:
    // Runs work the find does on its own (the idle preparation) where the window shows what goes wrong.
    using Runner = std::function<void(const std::function<void()>&)>;

    FindAsYouType(Catalogue& catalogue, QLineEdit* field, Runner runner, QObject* parent = nullptr);
    ~FindAsYouType() override;

    // Whether a key typed into the list or the tabs should start a find.
    static bool startsFind(const QKeyEvent* event);

    bool isOpen() const { return m_open; }
    // Opens the field (when closed, after saying aboutToOpen()) and adds text to what it holds.
    void open(const QString& text = QString());
    // Clears and hides the field; says closed() when it was open.
    void close();
    // Whether the field holds something to look for.
    bool hasQuery() const;
    // The shortcuts of every group that match the field's text, best first, as the catalogue holds them.
    ShortcutList results();
    // Makes the keys ahead of the first keystroke, a slice at a time, once the window has been idle a while.
    void prepareWhenIdle();

    // What the list showed before the find opened, to be given back when it closes.
    struct View
    {
        QList<int> selected; // shortcut indexes
        int scroll = 0;
    };
    View viewBefore() const { return m_viewBefore; }
    void setViewBefore(const View& view) { m_viewBefore = view; }

Q_SIGNALS:
    void aboutToOpen();
    void closed();
    // The text changed: the list shows the results, or the tab's own list when there is nothing to find.
    void queryChanged();

private:
    struct Entry
    {
        std::unique_ptr<Shortcut> shortcut;
        NameKey key;
    };

    bool isStale() const;
    // Every shortcut of the catalogue as stored now, their keys still to make.
    void loadRows();
    // Makes at most this many keys of the loaded rows; true when every row has its key.
    bool makeKeys(std::size_t most);
    void prepareSlice();

    Catalogue& m_catalogue;
    QLineEdit* m_field;
    Runner m_runner;
    QTimer* m_prepareTimer;
    std::vector<Entry> m_entries;
    ShortcutList m_unkeyed; // loaded, their keys still to make: those after m_entries.size()
    quint64 m_loadedAt = 0; // the catalogue's change count when the entries were loaded
    bool m_loaded = false;
    bool m_open = false;
    View m_viewBefore;
};
