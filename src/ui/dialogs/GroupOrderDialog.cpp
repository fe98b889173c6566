/*
 * Lists the catalogue's groups, lets Up and Down swap the current group with a neighbour, and on
 * OK writes the list's order back if anything moved. moveUp and moveDown check bounds and
 * selection, then call moveItem, which sets m_orderChanged. saveOrder reads that flag, tells the
 * optional change record first, and then hands the names, top to bottom, to the catalogue.
 */
#include "ui/dialogs/GroupOrderDialog.h"

#include "store/Catalogue.h"
#include "store/CatalogueChange.h"
#include "ui/common/Guard.h"
#include "ui/dialogs/DialogButtons.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

GroupOrderDialog::GroupOrderDialog(Catalogue& catalogue, QWidget* parent)
    : QDialog(parent), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("groupOrderDialog"));
    setWindowTitle(tr("重排序"));
    m_groupList = new QListWidget(this);
    m_groupList->setObjectName(QStringLiteral("groupList"));
    m_groupList->setAccessibleName(tr("类别"));
    m_upButton = new QPushButton(tr("向上"), this);
    m_upButton->setObjectName(QStringLiteral("upButton"));
    m_downButton = new QPushButton(tr("向下"), this);
    m_downButton->setObjectName(QStringLiteral("downButton"));
    auto* buttons = makeDialogButtons(this);

    auto* side = new QVBoxLayout;
    side->addWidget(m_upButton);
    side->addWidget(m_downButton);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(m_groupList, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    setFixedSize(QSize(242, 268).expandedTo(sizeHint()));

    connect(m_upButton, &QPushButton::clicked, this, [this] { moveUp(); });
    connect(m_downButton, &QPushButton::clicked, this, [this] { moveDown(); });
    connect(buttons, &QDialogButtonBox::accepted, this,
            [this] { runGuarded(this, [this] { saveOrder(); }); });

    m_orderChanged = false;
    const QStringList groups = m_catalogue.loadGroupNames();
    m_groupList->addItems(groups);
}

void GroupOrderDialog::moveItem(int from, int to)
{
    // The item is taken out and reinserted at its neighbour's row. Making it current again means
    // repeated clicks keep moving the same group; for example, from row 2 to row 1 and then to row
    // 0.
    QListWidgetItem* item = m_groupList->takeItem(from);
    m_groupList->insertItem(to, item);
    m_groupList->setCurrentRow(to);
    m_orderChanged = true;
}

void GroupOrderDialog::moveUp()
{
    const int i = m_groupList->currentRow();
    // A current row that is no longer selected does not move, so with nothing selected the buttons
    // do nothing.
    if (m_groupList->count() >= 2 && i > 0 && m_groupList->currentItem()->isSelected())
        moveItem(i, i - 1);
}

void GroupOrderDialog::moveDown()
{
    const int i = m_groupList->currentRow();
    // Requiring i < count - 1 stops the last row from moving past the end.
    if (m_groupList->count() >= 2 && i >= 0 && i < m_groupList->count() - 1 &&
        m_groupList->currentItem()->isSelected())
        moveItem(i, i + 1);
}

void GroupOrderDialog::saveOrder()
{
    if (m_orderChanged) {
        // The change record is told before setGroupOrder writes, so it can still see the old
        // order.
        if (m_change)
            m_change->watchAllGroups();
        QStringList order;
        for (int p = 0; p < m_groupList->count(); ++p)
            order << m_groupList->item(p)->text();
        m_catalogue.setGroupOrder(order);
    }
    // The dialog closes with OK even when nothing moved; nothing is written in that case.
    accept();
}
