#include "ui/main/GroupTabBar.h"

#include "ui/main/ShortcutListView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>

namespace {

// The window moves once the current group comes this close to one of its ends, so that the keys and the
// wheel, which a tab bar stops at its last tab, never meet an end before the catalogue's.
constexpr int kWindowMargin = GroupTabBar::kWindowSize / 8;

bool isFromShortcutList(const QDropEvent* event)
{
    return ShortcutListView::carriesShortcuts(event->mimeData());
}

QString captionOf(QString groupName)
{
    return groupName.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The real tabs. A tab bar measures every tab again each time one is added or renamed; a caption's size is
// kept here instead, so that filling the window costs a measure per caption.
class WindowTabs : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override
    {
        const QString text = tabText(index);
        auto known = m_sizes.constFind(text);
        if (known == m_sizes.cend()) {
            if (m_sizes.size() >= 4 * GroupTabBar::kWindowSize)
                m_sizes.clear();
            known = m_sizes.insert(text, QTabBar::tabSizeHint(index));
        }
        return *known;
    }

    void changeEvent(QEvent* event) override
    {
        // Sizes follow the font and the style.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_sizes.clear();
        QTabBar::changeEvent(event);
    }

private:
    mutable QHash<QString, QSize> m_sizes;
};

} // namespace

GroupTabBar::GroupTabBar(QWidget* parent) : QWidget(parent), m_tabs(new WindowTabs(this))
{
    m_tabs->setObjectName(QStringLiteral("groupTabStrip"));
    m_tabs->setExpanding(false);
    // The user puts the groups in order by dragging their tabs.
    m_tabs->setMovable(true);
    m_tabs->setUsesScrollButtons(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    setSizePolicy(m_tabs->sizePolicy());
    setFocusProxy(m_tabs);
    setAcceptDrops(true);
    connect(m_tabs, &QTabBar::currentChanged, this, &GroupTabBar::tabSelected);
    connect(m_tabs, &QTabBar::tabMoved, this, &GroupTabBar::tabMoved);
    m_tabs->installEventFilter(this);
}

void GroupTabBar::setGroups(const QStringList& groupNames)
{
    const int before = m_current;
    m_groups = groupNames;
    m_current = m_groups.isEmpty() ? -1 : std::clamp(m_current, 0, count() - 1);
    placeWindow();
    countChanged();
    if (m_current != before)
        Q_EMIT currentChanged(m_current);
}

int GroupTabBar::addGroup(const QString& groupName)
{
    m_groups.append(groupName);
    const bool first = m_current < 0;
    if (first)
        m_current = 0;
    placeWindow();
    countChanged();
    if (first)
        Q_EMIT currentChanged(m_current);
    return count() - 1;
}

void GroupTabBar::removeTab(int index)
{
    if (index < 0 || index >= count())
        return;
    m_groups.removeAt(index);
    const int before = m_current;
    if (index == m_current)
        m_current = std::min(index, count() - 1);
    else if (index < m_current)
        --m_current;
    placeWindow();
    countChanged();
    if (index <= before)
        Q_EMIT currentChanged(m_current);
}

QString GroupTabBar::groupName(int index) const
{
    return index >= 0 && index < count() ? m_groups.at(index) : QString();
}

void GroupTabBar::setGroupName(int index, const QString& groupName)
{
    if (index < 0 || index >= count())
        return;
    m_groups[index] = groupName;
    const int tab = index - m_first;
    if (tab >= 0 && tab < m_tabs->count()) {
        showGroupOnTab(tab, groupName);
        m_tabs->setTabToolTip(tab, tabToolTip(index));
    }
}

void GroupTabBar::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    m_current = index;
    placeWindow();
    Q_EMIT currentChanged(m_current);
}

int GroupTabBar::tabAt(const QPoint& position) const
{
    const int tab = m_tabs->tabAt(m_tabs->mapFrom(this, position));
    return tab < 0 ? -1 : m_first + tab;
}

QRect GroupTabBar::tabRect(int index) const
{
    const int tab = index - m_first;
    if (tab < 0 || tab >= m_tabs->count())
        return QRect();
    const QRect rect = m_tabs->tabRect(tab);
    return rect.isValid() ? rect.translated(m_tabs->pos()) : rect;
}

QString GroupTabBar::tabToolTip(int index) const
{
    if (index < 0 || index >= count())
        return QString();
    const QString name = m_groups.at(index);
    return index < 9 ? tr("%1（Alt+%2）").arg(name, QString::number(index + 1)) : name;
}

void GroupTabBar::setCountObserver(std::function<void(int)> observer)
{
    m_countObserver = std::move(observer);
}

void GroupTabBar::placeWindow()
{
    const int last = std::max(0, count() - kWindowSize);
    int first = m_first;
    if (m_current >= 0) {
        const bool nearStart = m_current - first < kWindowMargin && first > 0;
        const bool nearEnd = first + kWindowSize - 1 - m_current < kWindowMargin && first < last;
        if (nearStart || nearEnd || m_current >= first + kWindowSize)
            first = m_current - kWindowSize / 2;
    }
    m_first = std::clamp(first, 0, last);
    fillWindow();
}

void GroupTabBar::fillWindow()
{
    // The tab bar's own signals are for what the user does; the strip says itself what changed.
    const QSignalBlocker blocker(m_tabs);
    const int wanted = std::min(kWindowSize, count() - m_first);
    const int kept = std::min(wanted, m_tabs->count());
    for (int tab = 0; tab < kept; ++tab) {
        const QString& name = m_groups.at(m_first + tab);
        if (m_tabs->tabData(tab).toString() != name)
            showGroupOnTab(tab, name);
    }
    while (m_tabs->count() > wanted)
        m_tabs->removeTab(m_tabs->count() - 1);
    while (m_tabs->count() < wanted) {
        const QString& name = m_groups.at(m_first + m_tabs->count());
        m_tabs->setTabData(m_tabs->addTab(captionOf(name)), name);
    }
    if (m_current >= 0)
        m_tabs->setCurrentIndex(m_current - m_first);
    updateToolTips();
}

void GroupTabBar::showGroupOnTab(int tab, const QString& groupName)
{
    m_tabs->setTabText(tab, captionOf(groupName));
    m_tabs->setTabData(tab, groupName);
}

void GroupTabBar::updateToolTips()
{
    for (int tab = 0; tab < m_tabs->count(); ++tab)
        m_tabs->setTabToolTip(tab, tabToolTip(m_first + tab));
}

void GroupTabBar::tabSelected(int tab)
{
    if (tab < 0)
        return;
    m_current = m_first + tab;
    // A tab that was pressed stays under the mouse while it may still be dragged.
    if (m_pressed)
        m_placeOnRelease = true;
    else
        placeWindow();
    Q_EMIT currentChanged(m_current);
}

void GroupTabBar::tabMoved(int from, int to)
{
    m_groups.move(m_first + from, m_first + to);
    m_current = m_first + m_tabs->currentIndex();
    m_dragged = true;
    // The keys follow the places.
    updateToolTips();
}

void GroupTabBar::mouseReleased()
{
    if (m_placeOnRelease) {
        m_placeOnRelease = false;
        placeWindow();
    }
    if (m_dragged) {
        m_dragged = false;
        Q_EMIT orderDragged();
    }
}

void GroupTabBar::countChanged()
{
    if (m_countObserver)
        m_countObserver(count());
}

bool GroupTabBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tabs &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        m_pressed = static_cast<QMouseEvent*>(event)->buttons().testFlag(Qt::LeftButton);
        // Once the tab bar is done with the release, which may still put the dragged tab in its place.
        if (event->type() == QEvent::MouseButtonRelease)
            QMetaObject::invokeMethod(this, &GroupTabBar::mouseReleased, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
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

QWidget* GroupTabBar::keyTarget() const
{
    return m_tabs;
}
