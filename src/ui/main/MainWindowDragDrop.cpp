#include "base/Exception.h"
#include "common/PathNames.h"
#include "store/Catalogue.h"
#include "ui/common/Guard.h"
#include "ui/common/ListHelpers.h"
#include "ui/common/MessageBox.h"
#include "ui/common/ShortcutItem.h"
#include "ui/main/GroupTabBar.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ShortcutListView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

void MainWindow::moveSelectionToGroup(int tabIndex)
{
    // A drop on the strip where there is no tab names no group: nothing moves.
    if (tabIndex < 0 || tabIndex >= m_groupTabs->count())
        return;
    const QString target = m_groupTabs->groupName(tabIndex);
    if (target == currentGroupName() || refuseIfReadOnly())
        return;
    QList<QListWidgetItem*> moved;
    for (int row = 0; row < m_shortcutList->count(); ++row) {
        if (m_shortcutList->item(row)->isSelected())
            moved << m_shortcutList->item(row);
    }
    // All of them move or none: the list shows what the catalogue holds either way.
    m_catalogue.transaction([&] {
        for (QListWidgetItem* item : std::as_const(moved)) {
            Shortcut changed = *shortcutOf(item);
            changed.groupName = target;
            m_catalogue.updateShortcut(changed.index, changed);
        }
    });
    for (QListWidgetItem* item : std::as_const(moved))
        shortcutOf(item)->groupName = target;
    qDeleteAll(moved);
}

void MainWindow::exchangeWithItem(QListWidgetItem* target)
{
    const QList<QListWidgetItem*> selected = m_shortcutList->selectedItems();
    if (selected.size() != 1 || !target)
        return;
    QListWidgetItem* dragged = selected.first();
    if (dragged == target || refuseIfReadOnly())
        return;
    Shortcut* a = shortcutOf(dragged);
    Shortcut* b = shortcutOf(target);
    const int indexA = a->index;
    const int indexB = b->index;
    try {
        m_catalogue.exchangeShortcutIndexes(indexA, indexB);
    } catch (const CatalogueError& e) {
        if (e.kind() != CatalogueError::Kind::Refused)
            throw;
        // A row left at the free index by an older run blocks the exchange; it goes behind the last one.
        m_catalogue.changeShortcutIndex(0, m_catalogue.maxShortcutIndex() + 1);
        MessageBox::information(this, QStringLiteral("可能上次操作存在错误，已自动纠正，请重试"));
        return;
    }
    a->index = indexB;
    b->index = indexA;
    const int from = m_shortcutList->row(dragged);
    const int to = m_shortcutList->row(target);
    swapListItems(m_shortcutList, from, to);
    m_shortcutList->item(from)->setSelected(false);
    m_shortcutList->setCurrentItem(m_shortcutList->item(to), QItemSelectionModel::ClearAndSelect);
}

void MainWindow::addDroppedFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    const QString group = currentGroupName();
    if (group.isEmpty()) {
        MessageBox::warning(this, QStringLiteral("请先建立快速启动类别"));
        return;
    }
    if (refuseIfReadOnly())
        return;
    m_catalogue.transaction([&] {
        for (const QString& path : paths) {
            Shortcut shortcut;
            shortcut.groupName = group;
            shortcut.path = path;
            shortcut.isDir = dirExists(path);
            shortcut.name = shortcut.isDir ? lastDirName(path) : fileNameNoExt(path);
            m_catalogue.addShortcut(shortcut);
        }
    });
    refillList();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!localFilesOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (!localFilesOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QStringList paths = takeLocalFiles(event);
    if (!paths.isEmpty())
        guarded([&] { addDroppedFiles(paths); });
}
