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
    setMovable(false);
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
    if (isFromShortcutList(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void GroupTabBar::dragMoveEvent(QDragMoveEvent* event)
{
    if (isFromShortcutList(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void GroupTabBar::dropEvent(QDropEvent* event)
{
    if (!isFromShortcutList(event)) {
        event->ignore();
        return;
    }
    // Taken as a copy: the list removes the moved items itself, the drag must not remove them again.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    Q_EMIT shortcutsDropped(tabAt(event->position().toPoint()));
}
