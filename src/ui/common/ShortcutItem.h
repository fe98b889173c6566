#pragma once

// A list item that owns the shortcut record it shows, with the index of its picture in the image list.

#include "model/Shortcut.h"

#include <QListWidgetItem>

#include <memory>

class ShortcutItem : public QListWidgetItem
{
public:
    ShortcutItem(std::unique_ptr<Shortcut> record, int imageIndex, const QIcon& icon)
        : QListWidgetItem(icon, record->name), record(std::move(record)), imageIndex(imageIndex)
    {}

    std::unique_ptr<Shortcut> record;
    int imageIndex;
};

// The record an item of a shortcut list shows; null for any other item.
inline Shortcut* shortcutOf(QListWidgetItem* item)
{
    auto* shortcutItem = dynamic_cast<ShortcutItem*>(item);
    return shortcutItem ? shortcutItem->record.get() : nullptr;
}
