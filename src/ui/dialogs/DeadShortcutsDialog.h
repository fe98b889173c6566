#pragma once

// The clean-up's review: every shortcut whose target is missing, with the reason. The ones whose target is
// gone are ticked for removal; the ones on a medium that is not plugged in are not, so that a clean-up with
// the medium out keeps them unless the user ticks them.

#include "store/DeadShortcuts.h"

#include <QDialog>
#include <QList>

class QTreeWidget;

class Settings;

class DeadShortcutsDialog : public QDialog
{
    Q_OBJECT

public:
    // settings keeps the dialog's size.
    DeadShortcutsDialog(const std::vector<DeadShortcut>& dead, Settings& settings, QWidget* parent = nullptr);

    // The catalogue indexes of the ticked shortcuts, in list order.
    QList<int> tickedIndexes() const;

private:
    QTreeWidget* m_list;
};
