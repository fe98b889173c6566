#pragma once

// The strip of the groups' tabs. It takes shortcuts dragged from the list and files from a file manager, and
// says over which tab they were dropped; its tabs can be dragged into a new order.
//
// A tab bar lays all its tabs out again for every tab added, so a catalogue of ten thousand groups would
// take minutes to show as one tab bar. The strip therefore holds a window of consecutive groups as real
// tabs, always with the current group among them, and moves the window as the current group nears one of
// its ends; a catalogue of up to kWindowSize groups has all of them as tabs. Every index the strip takes
// and gives is a group's place among all groups, never a place among the real tabs.

#include <QStringList>
#include <QWidget>

#include <functional>

class QTabBar;

class GroupTabBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWindowSize = 128;

    explicit GroupTabBar(QWidget* parent = nullptr);

    // All groups at once, in this order; the current index stays where it was while there are groups.
    void setGroups(const QStringList& groupNames);
    // Tabs carry the group name itself; the caption shows it with '&' kept literal.
    int addGroup(const QString& groupName);
    // As a tab bar does it: the current group's removal makes the next one current, or the last.
    void removeTab(int index);
    QString groupName(int index) const;
    void setGroupName(int index, const QString& groupName);
    int count() const { return int(m_groups.size()); }
    // The tab bar inside, which holds the focus and takes what is typed on the strip.
    QWidget* keyTarget() const;

    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);

    // The group whose tab is under a point of this widget, or -1.
    int tabAt(const QPoint& position) const;
    // Where a group's tab is in this widget; empty while the group is outside the window.
    QRect tabRect(int index) const;
    // Each of the first nine names the key that jumps to it.
    QString tabToolTip(int index) const;

    // Told the number of groups whenever one comes or goes, also while the strip's signals are blocked
    // for a refill, so that nothing that depends on there being groups can miss a change.
    void setCountObserver(std::function<void(int count)> observer);

Q_SIGNALS:
    void currentChanged(int index);
    // Tabs were dragged to new places and let go: groupName() gives the new order.
    void orderDragged();
    // A drag from the shortcut list ended over the tab at index (-1: over no tab).
    void shortcutsDropped(int index);
    // Files from a file manager were dropped on the tab at index.
    void filesDropped(int index, const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Moves the window where the current group is well inside it, unless it is already.
    void placeWindow();
    // Makes the real tabs show the window's groups, changing only the tabs whose group differs.
    void fillWindow();
    void showGroupOnTab(int tab, const QString& groupName);
    void updateToolTips();
    void tabSelected(int tab);
    void tabMoved(int from, int to);
    void mouseReleased();
    void countChanged();

    QTabBar* m_tabs = nullptr;
    QStringList m_groups;
    int m_current = -1;
    int m_first = 0;               // the group of the first real tab
    bool m_pressed = false;        // the left button is down on a tab
    bool m_dragged = false;        // tabs were moved by the mouse, which has not been let go yet
    bool m_placeOnRelease = false; // the window waits for the mouse to let go before it moves
    std::function<void(int)> m_countObserver;
};
