#include "common/PathNames.h"
#include "common/Shell.h"
#include "settings/Settings.h"
#include "store/Catalogue.h"
#include "store/DeadShortcuts.h"
#include "store/RunShortcut.h"
#include "ui/common/MessageBox.h"
#include "ui/common/WaitCursor.h"
#include "ui/dialogs/DeadShortcutsDialog.h"
#include "ui/dialogs/GroupNameDialog.h"
#include "ui/dialogs/GroupOrderDialog.h"
#include "ui/dialogs/ShortcutEditor.h"
#include "ui/main/GroupTabBar.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ShortcutListView.h"
#include "ui/main/ShortcutModel.h"

#include <QCloseEvent>

void MainWindow::createGroup(const QString& groupName)
{
    m_catalogue.addGroup(groupName);
    addGroupTab(groupName);
}

void MainWindow::changeGroupName(const QString& oldName, const QString& newName)
{
    m_catalogue.renameGroup(oldName, newName);
    for (int i = 0; i < m_groupTabs->count(); ++i) {
        if (m_groupTabs->groupName(i) == oldName)
            m_groupTabs->setGroupName(i, newName);
    }
}

void MainWindow::deleteCurrentGroup()
{
    m_catalogue.deleteGroup(currentGroupName());
    {
        const QSignalBlocker blocker(m_groupTabs);
        const int current = m_groupTabs->currentIndex();
        if (current >= 0)
            m_groupTabs->removeTab(current);
        if (m_groupTabs->count() > 0)
            m_groupTabs->setCurrentIndex(0);
    }
    loadShortcutList(currentGroupName());
}

void MainWindow::appendShortcut(std::unique_ptr<Shortcut> shortcut)
{
    m_catalogue.addShortcut(*shortcut);
    if (m_finding) {
        refillList(); // the find runs again and shows it where it ranks
        return;
    }
    // Shown in the list by the fill's rule, even when it went into another group, until the next fill.
    const bool exists = shortcut->targetExists(m_settings);
    if (exists || m_settings.displayMissingShortcuts())
        m_shortcutModel->appendShortcut(std::move(shortcut), exists);
}

void MainWindow::deleteShortcutItem(int shortcutIndex)
{
    const int row = m_shortcutModel->rowOfShortcut(shortcutIndex);
    if (row < 0)
        return;
    m_catalogue.deleteShortcut(shortcutIndex);
    m_shortcutModel->removeShortcutAt(row);
}

void MainWindow::runSelected()
{
    Shortcut* shortcut = selectedShortcut();
    if (!shortcut)
        return;
    if (shortcut->targetExists(m_settings))
        runShortcut(m_catalogue, *shortcut);
    else
        MessageBox::error(this, QStringLiteral("快捷方式存在问题！"));
}

void MainWindow::runAllSelected()
{
    const QList<int> selected = m_shortcutList->selectedRows();
    if (selected.size() <= 1) {
        runSelected();
        return;
    }
    QStringList problems;
    for (int row : selected) {
        const Shortcut* shortcut = m_shortcutList->shortcutAt(row);
        if (!shortcut->targetExists(m_settings)) {
            problems << QStringLiteral("快捷方式存在问题！") + QStringLiteral("（%1）").arg(shortcut->name);
            continue;
        }
        // One that cannot start does not keep the others back.
        try {
            runShortcut(m_catalogue, *shortcut);
        } catch (const Exception& e) {
            problems << e.message();
        }
    }
    if (!problems.isEmpty())
        MessageBox::error(this, problems.join(QLatin1Char('\n')));
}

void MainWindow::runOrCreateShortcut()
{
    if (selectedShortcut())
        runSelected();
    else
        newShortcut();
}

void MainWindow::newGroup()
{
    if (refuseIfReadOnly())
        return;
    GroupNameDialog dialog(m_catalogue, this);
    if (dialog.exec() == QDialog::Accepted)
        createGroup(dialog.groupName());
}

void MainWindow::renameCurrentGroup()
{
    if (refuseIfReadOnly())
        return;
    const QString current = currentGroupName();
    GroupNameDialog dialog(m_catalogue, this);
    dialog.setGroupName(current);
    if (dialog.exec() == QDialog::Accepted)
        changeGroupName(current, dialog.groupName());
}

void MainWindow::deleteGroupAsked()
{
    if (refuseIfReadOnly())
        return;
    if (MessageBox::ask(this, QStringLiteral("确定要删除分类[") + currentGroupName() + QStringLiteral("]")))
        deleteCurrentGroup();
}

void MainWindow::reorderGroups()
{
    if (refuseIfReadOnly())
        return;
    GroupOrderDialog dialog(m_catalogue, this);
    if (dialog.exec() == QDialog::Accepted && dialog.orderChanged()) {
        loadGroupTabs();
        refillList();
    }
}

void MainWindow::newShortcut()
{
    if (refuseIfReadOnly())
        return;
    const QString group = currentGroupName();
    if (group.isEmpty()) {
        MessageBox::warning(this, QStringLiteral("请先建立快速启动类别"));
        return;
    }
    ShortcutEditor dialog(m_catalogue, this);
    dialog.setMode(0);
    dialog.setKind(0);
    dialog.selectGroup(group);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.saveTo()->pathIsEmpty())
        return;
    appendShortcut(dialog.takeOwnShortcut());
}

void MainWindow::editSelected()
{
    Shortcut* shortcut = selectedShortcut();
    if (!shortcut || refuseIfReadOnly())
        return;
    ShortcutEditor dialog(m_catalogue, this);
    dialog.setMode(1);
    // A stored path that begins with a variable cannot be tested as it stands; the record knows its kind.
    const bool folder =
        dirExists(shortcut->path) || (shortcut->path.startsWith(QLatin1Char('%')) && shortcut->isDir);
    dialog.setKind(folder ? 1 : 0);
    dialog.loadFrom(shortcut);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_catalogue.updateShortcut(shortcut->index, *dialog.saveTo());
    refillList();
}

void MainWindow::deleteSelected()
{
    if (!selectedShortcut() || refuseIfReadOnly())
        return;
    if (!MessageBox::ask(this, QStringLiteral(" 确定删除选中的快速启动项目？")))
        return;
    // By their indexes, from the first in list order: rows move up as the ones before them go.
    QList<int> indexes;
    for (int row : m_shortcutList->selectedRows())
        indexes << m_shortcutList->shortcutAt(row)->index;
    for (int index : std::as_const(indexes))
        deleteShortcutItem(index);
}

void MainWindow::deleteSelectedWithFolders()
{
    if (!selectedShortcut() || refuseIfReadOnly())
        return;
    if (!MessageBox::ask(
            this,
            QStringLiteral(" 确定物理删除选中的快速启动项目？物理删除将删除应用程序所在目录所有文件！")))
        return;
    for (int row : m_shortcutList->selectedRows()) {
        const Shortcut* shortcut = m_shortcutList->shortcutAt(row);
        m_catalogue.deleteShortcut(shortcut->index);
        const QString folder = containingFolder(m_settings.expandPath(shortcut->path));
        if (!MessageBox::ask(this, QStringLiteral("确定删除目录") + folder + QStringLiteral("?"),
                             MessageBox::Kind::Warning))
            continue;
        // The trash refuses the root, the home folder and anything that is not an existing absolute path;
        // whatever stays is named, since the desktop says nothing of its own.
        QString error;
        if (!deleteToRecycleBin(folder, &error))
            MessageBox::warning(this, QStringLiteral("目录%1未删除：%2").arg(folder, error));
    }
    refillList();
}

void MainWindow::cleanUp()
{
    if (refuseIfReadOnly())
        return;
    if (!MessageBox::ask(this, QStringLiteral("确定要删除所有失效的快捷方式么？")))
        return;
    std::vector<DeadShortcut> dead;
    {
        WaitCursor wait;
        dead = findDeadShortcuts(m_catalogue, MediaLayout::current());
    }
    if (dead.empty()) {
        MessageBox::information(this, QStringLiteral("没有失效的快捷方式。"));
        return;
    }
    // What goes is the user's choice: a shortcut to a medium that is out comes back with the medium.
    DeadShortcutsDialog review(dead, this);
    if (review.exec() != QDialog::Accepted)
        return;
    const QList<int> ticked = review.tickedIndexes();
    m_catalogue.transaction([&] {
        for (int index : ticked)
            m_catalogue.deleteShortcut(index);
    });
    MessageBox::information(this, QStringLiteral("清理快捷方式结束。"));
    refillList();
}

void MainWindow::openSelectedFolder()
{
    if (Shortcut* shortcut = selectedShortcut())
        shortcut->openFolder(m_settings);
}

void MainWindow::refresh()
{
    refillList();
}

void MainWindow::refreshIconCache()
{
    if (refuseIfReadOnly())
        return;
    WaitCursor wait;
    m_catalogue.refreshIcons();
    refillList();
}

void MainWindow::exitProgram()
{
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing is leaving: the window never hides into the tray on close.
    event->accept();
    QApplication::quit();
}
