#pragma once

// Shows the groups in their order and lets the user move one at a time up or down; OK stores the new
// order when anything moved.

#include <QDialog>

class QListWidget;
class QPushButton;

class Catalogue;
class CatalogueChange;

class GroupOrderDialog : public QDialog
{
    Q_OBJECT

public:
    explicit GroupOrderDialog(Catalogue& catalogue, QWidget* parent = nullptr);

    // Whether any move exchanged two names since the dialog opened.
    bool orderChanged() const { return m_orderChanged; }

    void moveUp();
    void moveDown();
    // Writes the order 1, 2, 3 ... from the top when anything moved, then closes.
    void saveOrder();
    // The groups OK changes are watched in change before it writes, so it can be taken back.
    void recordChangesIn(CatalogueChange* change) { m_change = change; }

private:
    Catalogue& m_catalogue;
    CatalogueChange* m_change = nullptr;
    bool m_orderChanged = false;

    void moveItem(int from, int to);

    QListWidget* m_groupList;
    QPushButton* m_upButton;
    QPushButton* m_downButton;
};
