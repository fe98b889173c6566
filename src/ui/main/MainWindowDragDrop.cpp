#include "base/Exception.h"
#include "common/PathNames.h"
#include "store/Catalogue.h"
#include "store/CatalogueChange.h"
#include "store/CatalogueFile.h"
#include "ui/common/MessageBox.h"
#include "ui/main/FindAsYouType.h"
#include "ui/main/GroupTabBar.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ShortcutListView.h"
#include "ui/main/ShortcutModel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>

#include <algorithm>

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
    // The list keeps its place: the rows that stay do not jump to the top.
    const int scrolled = m_shortcutList->verticalScrollBar()->value();
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        m_shortcutModel->removeShortcutAt(*row);
    m_shortcutList->verticalScrollBar()->setValue(scrolled);
    setStatusText(tr("已把 %n 个快捷方式移到类别“%1”", nullptr, int(moved.size())).arg(target));
}

void MainWindow::dropSelectionOnRow(int targetRow)
{
    if (m_shortcutList->selectedRows().size() > 1)
        placeSelectionBefore(targetRow);
    else
        exchangeWithRow(targetRow);
}

void MainWindow::placeSelectionBefore(int targetRow)
{
    const QList<int> selected = m_shortcutList->selectedRows();
    const int rows = m_shortcutList->rowCount();
    if (selected.isEmpty() || targetRow < 0 || targetRow >= rows || m_shortcutList->isRowSelected(targetRow))
        return;
    // The rows from the first one involved to the last, in their new order: the others of that stretch keep
    // their order, and the dropped ones go, in theirs, before the target.
    const int first = std::min(selected.first(), targetRow);
    const int last = std::max(selected.last(), targetRow);
    QList<int> order;
    for (int row = first; row <= last; ++row) {
        if (row == targetRow)
            order += selected;
        if (!m_shortcutList->isRowSelected(row))
            order << row;
    }
    reorderRows(order, tr("把 %n 个快捷方式移到“%1”之前", nullptr, int(selected.size()))
                           .arg(m_shortcutList->shortcutAt(targetRow)->name));
}

void MainWindow::moveSelectionUp()
{
    moveSelectionBy(-1);
}

void MainWindow::moveSelectionDown()
{
    moveSelectionBy(1);
}

void MainWindow::moveSelectionBy(int step)
{
    // Each selected shortcut changes places with the unselected one next to it in that direction; a block
    // at the end it moves towards stays.
    const QList<int> selected = m_shortcutList->selectedRows();
    if (selected.isEmpty() || m_find->isOpen())
        return;
    QList<int> order;
    for (int row = 0; row < m_shortcutList->rowCount(); ++row)
        order << row;
    bool moved = false;
    // Walked from the end it moves towards, so that a block moves as one.
    const int rows = int(order.size());
    for (int k = 1; k < rows; ++k) {
        const int i = step < 0 ? k : rows - 1 - k;
        if (m_shortcutList->isRowSelected(order[i]) && !m_shortcutList->isRowSelected(order[i + step])) {
            std::swap(order[i], order[i + step]);
            moved = true;
        }
    }
    if (moved)
        reorderRows(order, step < 0 ? tr("上移 %n 个快捷方式", nullptr, int(selected.size()))
                                    : tr("下移 %n 个快捷方式", nullptr, int(selected.size())));
}

void MainWindow::reorderRows(const QList<int>& rowsInNewOrder, const QString& undoText)
{
    // Only the rows that change places are written.
    QList<int> sorted = rowsInNewOrder;
    std::sort(sorted.begin(), sorted.end());
    QList<int> indexesInNewOrder;
    QList<int> watched;
    QList<int> selectedIndexes;
    for (int i = 0; i < rowsInNewOrder.size(); ++i) {
        const Shortcut* shortcut = m_shortcutList->shortcutAt(rowsInNewOrder[i]);
        indexesInNewOrder << shortcut->index;
        watched << m_shortcutList->shortcutAt(sorted[i])->index;
        if (m_shortcutList->isRowSelected(rowsInNewOrder[i]))
            selectedIndexes << shortcut->index;
    }
    CatalogueChange change(m_catalogue);
    change.watchShortcuts(watched);
    m_catalogue.placeShortcuts(indexesInNewOrder);
    keepForUndo(undoText, std::move(change));
    // The moved shortcuts took the places of those listed before them: they stay selected where they are now.
    QList<int> places = indexesInNewOrder;
    std::sort(places.begin(), places.end());
    QList<int> newIndexes;
    for (int i = 0; i < indexesInNewOrder.size(); ++i) {
        if (selectedIndexes.contains(indexesInNewOrder[i]))
            newIndexes << places[i];
    }
    refillList();
    QList<int> rows;
    for (int index : std::as_const(newIndexes))
        rows << m_shortcutModel->rowOfShortcut(index);
    m_shortcutList->selectRows(rows);
    if (!rows.isEmpty())
        m_shortcutList->scrollTo(m_shortcutModel->index(rows.first()));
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

void MainWindow::addDroppedFiles(const QStringList& paths, int tabIndex)
{
    if (paths.isEmpty())
        return;
    QString group = tabIndex >= 0 && tabIndex < m_groupTabs->count() ? m_groupTabs->groupName(tabIndex)
                                                                     : currentGroupName();
    CatalogueChange change(m_catalogue);
    // With no group yet, the files go where the command line puts them: a group made for them.
    bool groupMade = false;
    if (group.isEmpty()) {
        group = unfiledGroupName();
        change.watchGroups({group});
        groupMade = m_catalogue.ensureGroup(group);
    }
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
    if (groupMade) {
        loadGroupTabs();
        if (const int tab = tabOfGroup(group); tab >= 0)
            m_groupTabs->setCurrentIndex(tab);
        refillList();
        setStatusText(
            tr("还没有类别：新建了类别“%1”，拖入的 %n 个快捷方式在其中。", nullptr, int(added.size()))
                .arg(group));
        return;
    }
    if (group == currentGroupName())
        refillList();
    setStatusText(tr("已把 %n 个快捷方式添加到类别“%1”", nullptr, int(added.size())).arg(group));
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
        runCommand([&] { addDroppedFiles(paths, -1); });
}
