#pragma once

// The tab strip of the groups. It takes shortcuts dragged from the list and files from a file manager, and
// says over which tab they were dropped; its tabs can be dragged into a new order.

#include <QTabBar>

#include <functional>

class GroupTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit GroupTabBar(QWidget* parent = nullptr);

    // Tabs carry the group name itself; the caption shows it with '&' kept literal.
    int addGroup(const QString& groupName);
    QString groupName(int index) const;
    void setGroupName(int index, const QString& groupName);
    // Told the number of tabs whenever one comes or goes, also while the bar's signals are blocked for a
    // refill, so that nothing that depends on there being tabs can miss a change.
    void setCountObserver(std::function<void(int count)> observer);

Q_SIGNALS:
    // A drag from the shortcut list ended over the tab at index (-1: over no tab).
    void shortcutsDropped(int index);
    // Files from a file manager were dropped on the tab at index.
    void filesDropped(int index, const QStringList& paths);

protected:
    // Each of the first nine tabs names the key that jumps to it.
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void updateToolTips();

    std::function<void(int)> m_countObserver;
};
