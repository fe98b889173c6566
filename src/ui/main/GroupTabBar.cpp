#include "ui/main/GroupTabBar.h"

#include "ui/main/ShortcutListView.h"

#include <QDragEnterEvent>
#include <QDropEvent>

static bool isFromShortcutList(const QDropEvent* event)
{
    return ShortcutListView::carriesShortcuts(event->mimeData());
}

GroupTabBar::GroupTabBar(QWidget* parent) : QTabBar(parent)
{
    setAcceptDrops(true);
    setExpanding(false);
    // The user puts the groups in order by dragging their tabs.
    setMovable(true);
    setUsesScrollButtons(true);
}

int GroupTabBar::addGroup(const QString& groupName)
{
    QString caption = groupName;
    const int index = addTab(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
    setTabData(index, groupName);
    updateToolTips();
    return index;
}

void GroupTabBar::setCountObserver(std::function<void(int)> observer)
{
    m_countObserver = std::move(observer);
}

QString GroupTabBar::groupName(int index) const
{
    return tabData(index).toString();
}

void GroupTabBar::setGroupName(int index, const QString& groupName)
{
    QString caption = groupName;
    setTabText(index, caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
    setTabData(index, groupName);
    updateToolTips();
}

void GroupTabBar::tabInserted(int index)
{
    QTabBar::tabInserted(index);
    updateToolTips();
    if (m_countObserver)
        m_countObserver(count());
}

void GroupTabBar::tabRemoved(int index)
{
    QTabBar::tabRemoved(index);
    updateToolTips();
    if (m_countObserver)
        m_countObserver(count());
}

void GroupTabBar::updateToolTips()
{
    for (int i = 0; i < count(); ++i)
        setTabToolTip(i, i < 9 ? tr("%1（Alt+%2）").arg(groupName(i), QString::number(i + 1)) : groupName(i));
}

void GroupTabBar::dragEnterEvent(QDragEnterEvent* event)
{
    if (isFromShortcutList(event) || !localFilesOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void GroupTabBar::dragMoveEvent(QDragMoveEvent* event)
{
    // Files from a file manager go into the tab they are over, so they need one under them.
    const bool shortcuts = isFromShortcutList(event);
    if (shortcuts || (!localFilesOf(event->mimeData()).isEmpty() && tabAt(event->position().toPoint()) >= 0))
        event->acceptProposedAction();
    else
        event->ignore();
}

void GroupTabBar::dropEvent(QDropEvent* event)
{
    const int tab = tabAt(event->position().toPoint());
    if (isFromShortcutList(event)) {
        // Taken as a copy: the list removes the moved items itself, the drag must not remove them again.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        Q_EMIT shortcutsDropped(tab);
        return;
    }
    const QStringList paths = tab >= 0 ? takeLocalFiles(event) : QStringList();
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    Q_EMIT filesDropped(tab, paths);
}
