#include "store/Catalogue.h"
#include "ui/main/FindAsYouType.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ShortcutListView.h"
#include "ui/main/ShortcutModel.h"

#include <QLineEdit>
#include <QScrollBar>

// How find as you type shows in the window: while the field is open the list shows the matching shortcuts
// of every group, Enter runs the selected one, Escape gives the tab back as it was.

void MainWindow::bindFind()
{
    m_find = new FindAsYouType(
        m_catalogue, m_findField, [this](const std::function<void()>& work) { runCommand(work); }, this);
    connect(m_find, &FindAsYouType::aboutToOpen, this, [this] {
        FindAsYouType::View view;
        for (int row : m_shortcutList->selectedRows())
            view.selected << m_shortcutList->shortcutAt(row)->index;
        view.scroll = m_shortcutList->verticalScrollBar()->value();
        m_find->setViewBefore(view);
        // Results come from several groups: dropping one onto another would mix their orders.
        m_shortcutList->setExchangeEnabled(false);
        m_shortcutModel->setGroupInToolTips(true);
    });
    connect(m_find, &FindAsYouType::closed, this, [this] {
        runCommand([this] {
            m_shortcutList->setExchangeEnabled(true);
            m_shortcutModel->setGroupInToolTips(false);
            loadShortcutList(currentGroupName());
            const FindAsYouType::View view = m_find->viewBefore();
            QList<int> rows;
            for (int index : view.selected)
                rows << m_shortcutModel->rowOfShortcut(index);
            m_shortcutList->selectRows(rows);
            m_shortcutList->verticalScrollBar()->setValue(view.scroll);
            m_shortcutList->setFocus();
            setStatusText(QString());
        });
    });
    // Nothing to find: the tab's own list, with the field still open for typing.
    connect(m_find, &FindAsYouType::queryChanged, this, [this] { runCommand([this] { refillList(); }); });
}

void MainWindow::openFindField()
{
    m_find->open();
}

void MainWindow::showFindResults()
{
    showShortcuts(m_find->results());
    if (m_shortcutList->rowCount() > 0)
        m_shortcutList->setCurrentRow(0);
    onFindResultSelected();
}

void MainWindow::onFindResultSelected()
{
    if (!m_find || !m_find->isOpen())
        return;
    const std::optional<Shortcut> shortcut = selectedShortcut();
    //: The group and the target of the shortcut found.
    setStatusText(shortcut ? tr("类别：%1    %2").arg(shortcut->groupName, shortcut->path) : QString());
}
