#include "base/Exception.h"
#include "common/PathNames.h"
#include "store/Catalogue.h"
#include "store/CatalogueChange.h"
#include "ui/common/MessageBox.h"
#include "ui/main/GroupTabBar.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ShortcutListView.h"
#include "ui/main/ShortcutModel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

void MainWindow::moveSelectionToGroup(int tabIndex)
{
    // A drop on the strip where there is no tab names no group: nothing moves.
    if (tabIndex < 0 || tabIndex >= m_groupTabs->count())
        return;
    const QString target = m_groupTabs->groupName(tabIndex);
    if (target == currentGroupName())
        return;
    const QList<int> rows = m_shortcutList->selectedRows();
    std::vector<Shortcut> moved;
    for (int row : rows)
        moved.push_back(*m_shortcutList->shortcutAt(row));
    if (moved.empty())
        return;
    CatalogueChange change(m_catalogue);
    QList<int> indexes;
    for (const Shortcut& shortcut : moved)
        indexes << shortcut.index;
    change.watchShortcuts(indexes);
    // All of them move or none: the list shows what the catalogue holds either way.
    m_catalogue.transaction([&] {
        for (Shortcut changed : moved) {
            changed.groupName = target;
            m_catalogue.updateShortcut(changed.index, changed);
        }
    });
    keepForUndo(tr("把 %n 个快捷方式移到类别“%1”", nullptr, int(moved.size())).arg(target),
                std::move(change));
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        m_shortcutModel->removeShortcutAt(*row);
}

void MainWindow::exchangeWithRow(int targetRow)
{
    const QList<int> selected = m_shortcutList->selectedRows();
    if (selected.size() != 1 || targetRow < 0)
        return;
    const int draggedRow = selected.first();
    if (draggedRow == targetRow)
        return;
    Shortcut* a = m_shortcutList->shortcutAt(draggedRow);
    Shortcut* b = m_shortcutList->shortcutAt(targetRow);
    const int indexA = a->index;
    const int indexB = b->index;
    const QString names = tr("交换“%1”和“%2”").arg(a->name, b->name);
    CatalogueChange change(m_catalogue);
    change.watchShortcuts({indexA, indexB});
    try {
        m_catalogue.exchangeShortcutIndexes(indexA, indexB);
    } catch (const CatalogueError& e) {
        if (e.kind() != CatalogueError::Kind::Refused)
            throw;
        // A row left at the free index by an older run blocks the exchange; it goes behind the last one.
        m_catalogue.changeShortcutIndex(0, m_catalogue.maxShortcutIndex() + 1);
        MessageBox::information(this, tr("可能上次操作存在错误，已自动纠正，请重试"));
        return;
    }
    keepForUndo(names, std::move(change));
    a->index = indexB;
    b->index = indexA;
    // What the two rows show changes places; the selection follows the dragged shortcut.
    m_shortcutModel->swapRows(draggedRow, targetRow);
    m_shortcutList->setCurrentRow(targetRow);
}

void MainWindow::addDroppedFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    const QString group = currentGroupName();
    if (group.isEmpty()) {
        MessageBox::warning(this, tr("请先建立快速启动类别"));
        return;
    }
    CatalogueChange change(m_catalogue);
    QList<int> added;
    m_catalogue.transaction([&] {
        for (const QString& path : paths) {
            Shortcut shortcut = shortcutToPath(group, path);
            m_catalogue.addShortcut(shortcut);
            added << shortcut.index;
        }
    });
    change.watchAddedShortcuts(added);
    keepForUndo(tr("拖入 %n 个快捷方式", nullptr, int(added.size())), std::move(change));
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
        runCommand([&] { addDroppedFiles(paths); });
}
