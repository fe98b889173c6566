#pragma once

// The tab strip of the groups. It takes shortcuts dragged from the list and says over which tab they were
// dropped.

#include <QTabBar>

class GroupTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit GroupTabBar(QWidget* parent = nullptr);

    // Tabs carry the group name itself; the caption shows it with '&' kept literal.
    int addGroup(const QString& groupName);
    QString groupName(int index) const;
    void setGroupName(int index, const QString& groupName);

Q_SIGNALS:
    // A drag from the shortcut list ended over the tab at index (-1: over no tab).
    void shortcutsDropped(int index);

protected:
    // Each of the first nine tabs names the key that jumps to it.
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void updateToolTips();
};
