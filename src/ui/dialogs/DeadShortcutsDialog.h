#pragma once

// The clean-up's review: every shortcut whose target is missing, with the reason. The ones whose target is
// gone are ticked for removal; the ones on a medium that is not plugged in are not, so that a clean-up with
// the medium out keeps them unless the user ticks them.

#include "store/DeadShortcuts.h"

#include <QDialog>
#include <QList>

class QTreeWidget;

class DeadShortcutsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DeadShortcutsDialog(const std::vector<DeadShortcut>& dead, QWidget* parent = nullptr);

    // The catalogue indexes of the ticked shortcuts, in list order.
    QList<int> tickedIndexes() const;

private:
    QTreeWidget* m_list;
};
