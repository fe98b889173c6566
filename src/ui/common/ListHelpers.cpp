/*
 * Swaps what two list-widget items show, not the items themselves, so the selection and focus tied
 * to the rows stay put.
 */
#include "ui/common/ListHelpers.h"

#include "ui/common/ShortcutItem.h"

#include <QListWidget>

void swapListItems(QListWidget* list, int first, int second)
{
    QListWidgetItem* a = list->item(first);
    QListWidgetItem* b = list->item(second);
    // A missing row, or the same row given twice, leaves the list as it is.
    if (!a || !b || a == b)
        return;
    // Repaints are held off during the swap, and the earlier setting is given back afterwards
    // rather than simply turned on.
    const bool updates = list->updatesEnabled();
    list->setUpdatesEnabled(false);

    const QString text = a->text();
    const QIcon icon = a->icon();
    const QString toolTip = a->toolTip();
    const QVariant check = a->data(Qt::CheckStateRole);
    a->setText(b->text());
    a->setIcon(b->icon());
    a->setToolTip(b->toolTip());
    a->setData(Qt::CheckStateRole, b->data(Qt::CheckStateRole));
    b->setText(text);
    b->setIcon(icon);
    b->setToolTip(toolTip);
    b->setData(Qt::CheckStateRole, check);
    auto* itemA = dynamic_cast<ShortcutItem*>(a);
    auto* itemB = dynamic_cast<ShortcutItem*>(b);
    // Records and image indexes move only when both items are shortcut items; otherwise only the
    // text, icon, tooltip and tick change.
    if (itemA && itemB) {
        std::swap(itemA->record, itemB->record);
        std::swap(itemA->imageIndex, itemB->imageIndex);
    }
    list->setUpdatesEnabled(updates);
}
