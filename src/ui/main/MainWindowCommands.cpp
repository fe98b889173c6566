// The commands on shortcuts and groups. Each reads what it works on when it starts (by value, by index), and
// each change to the catalogue is kept on the undo stack.
#include "common/PathNames.h"
#include "common/Shell.h"
#include "settings/Settings.h"
#include "store/Catalogue.h"
#include "store/CatalogueChange.h"
#include "store/DeadShortcuts.h"
#include "ui/common/MessageBox.h"
#include "ui/common/ShortcutLauncher.h"
#include "ui/common/WaitCursor.h"
#include "ui/dialogs/DeadShortcutsDialog.h"
#include "ui/dialogs/GroupNameDialog.h"
#include "ui/dialogs/GroupOrderDialog.h"
#include "ui/dialogs/ShortcutEditor.h"
#include "ui/main/FindAsYouType.h"
#include "ui/main/GroupTabBar.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ShortcutListView.h"
#include "ui/main/ShortcutModel.h"

#include <QCloseEvent>

namespace {

QList<int> indexesOf(const std::vector<Shortcut>& shortcuts)
{
    QList<int> indexes;
    for (const Shortcut& shortcut : shortcuts)
        indexes << shortcut.index;
    return indexes;
}

} // namespace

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
    updateActionStates();
}

int MainWindow::appendShortcut(std::unique_ptr<Shortcut> shortcut)
{
    m_catalogue.addShortcut(*shortcut);
    const int index = shortcut->index;
    if (m_find->hasQuery()) {
        refillList(); // the find runs again and shows it where it ranks
        return index;
    }
    // Shown in the list by the fill's rule, even when it went into another group, until the next fill.
    const bool exists = shortcut->targetExists(m_settings);
    if (exists || m_settings.displayMissingShortcuts())
        m_shortcutModel->appendShortcut(std::move(shortcut), exists);
    return index;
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
    const std::optional<Shortcut> shortcut = selectedShortcut();
    if (!shortcut)
        return;
    if (shortcut->targetExists(m_settings))
        m_launcher->run(*shortcut);
    else
        MessageBox::error(this, tr("快捷方式存在问题！"));
}

void MainWindow::runAllSelected()
{
    const std::vector<Shortcut> selected = selectedShortcuts();
    if (selected.size() <= 1) {
        runSelected();
        return;
    }
    QStringList problems;
    for (const Shortcut& shortcut : selected) {
        if (!shortcut.targetExists(m_settings)) {
            //: %1 is the name of the shortcut.
            problems << tr("快捷方式存在问题！（%1）").arg(shortcut.name);
            continue;
        }
        // One that cannot start does not keep the others back.
        try {
            m_launcher->run(shortcut);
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
    else if (!m_catalogue.isReadOnly())
        newShortcut();
}

void MainWindow::newGroup()
{
    GroupNameDialog dialog(m_catalogue, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.groupName();
    CatalogueChange change(m_catalogue);
    change.watchGroups({name});
    createGroup(name);
    keepForUndo(tr("新建类别“%1”").arg(name), std::move(change));
}

void MainWindow::renameCurrentGroup()
{
    const QString current = currentGroupName();
    GroupNameDialog dialog(m_catalogue, this);
    dialog.setGroupName(current);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString renamed = dialog.groupName();
    CatalogueChange change(m_catalogue);
    change.watchGroups({current, renamed});
    change.watchShortcutsOfGroup(current);
    changeGroupName(current, renamed);
    keepForUndo(tr("把类别“%1”改名为“%2”").arg(current, renamed), std::move(change));
}

void MainWindow::deleteGroupAsked()
{
    const QString group = currentGroupName();
    if (!MessageBox::ask(this, tr("确定要删除分类[%1]").arg(group)))
        return;
    CatalogueChange change(m_catalogue);
    change.watchGroups({group});
    change.watchShortcutsOfGroup(group);
    deleteCurrentGroup();
    keepForUndo(tr("删除类别“%1”").arg(group), std::move(change));
}

void MainWindow::reorderGroups()
{
    GroupOrderDialog dialog(m_catalogue, this);
    CatalogueChange change(m_catalogue);
    dialog.recordChangesIn(&change);
    if (dialog.exec() == QDialog::Accepted && dialog.orderChanged()) {
        keepForUndo(tr("重排类别"), std::move(change));
        loadGroupTabs();
        refillList();
    }
}

void MainWindow::newShortcut()
{
    const QString group = currentGroupName();
    if (group.isEmpty()) {
        MessageBox::warning(this, tr("请先建立快速启动类别"));
        return;
    }
    ShortcutEditor dialog(m_catalogue, this);
    dialog.setMode(0);
    dialog.setKind(0);
    dialog.selectGroup(group);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Shortcut& entered = dialog.saveTo();
    if (entered.pathIsEmpty())
        return;
    const QString name = entered.name;
    CatalogueChange change(m_catalogue);
    change.watchAddedShortcuts({appendShortcut(std::make_unique<Shortcut>(entered))});
    keepForUndo(tr("新建快捷方式“%1”").arg(name), std::move(change));
}

void MainWindow::editSelected()
{
    const std::optional<Shortcut> shortcut = selectedShortcut();
    if (!shortcut)
        return;
    ShortcutEditor dialog(m_catalogue, this);
    dialog.setMode(1);
    // A stored path that begins with a variable cannot be tested as it stands; the record knows its kind.
    const bool folder =
        dirExists(shortcut->path) || (shortcut->path.startsWith(QLatin1Char('%')) && shortcut->isDir);
    dialog.setKind(folder ? 1 : 0);
    dialog.loadFrom(*shortcut);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The shortcut is held by its index; while the dialog was open it may have left the catalogue.
    if (!m_catalogue.loadShortcut(shortcut->index)) {
        MessageBox::warning(this, tr("快捷方式“%1”已经不在快捷方式库中，修改没有保存。").arg(shortcut->name));
        refillList();
        return;
    }
    CatalogueChange change(m_catalogue);
    change.watchShortcuts({shortcut->index});
    const Shortcut& saved = dialog.saveTo();
    m_catalogue.transaction([&] {
        m_catalogue.updateShortcut(shortcut->index, saved);
        // A file shortcut stored with a folder as its target (or the reverse) takes the kind the editor
        // found for it, which the edit alone leaves as stored.
        if (saved.isDir != shortcut->isDir)
            m_catalogue.setShortcutKind(shortcut->index, saved.isDir);
    });
    keepForUndo(tr("修改快捷方式“%1”").arg(shortcut->name), std::move(change));
    refillList();
}

void MainWindow::deleteSelected()
{
    // What goes is what was selected when the user chose the command, not whatever the list shows once the
    // question is answered.
    const std::vector<Shortcut> chosen = selectedShortcuts();
    if (chosen.empty())
        return;
    if (!MessageBox::ask(this, tr(" 确定删除选中的快速启动项目？")))
        return;
    CatalogueChange change(m_catalogue);
    change.watchShortcuts(indexesOf(chosen));
    m_catalogue.transaction([&] {
        for (const Shortcut& shortcut : chosen)
            deleteShortcutItem(shortcut.index);
    });
    keepForUndo(tr("删除 %n 个快捷方式", nullptr, int(chosen.size())), std::move(change));
}

void MainWindow::deleteSelectedWithFolders()
{
    const std::vector<Shortcut> chosen = selectedShortcuts();
    if (chosen.empty())
        return;
    if (!MessageBox::ask(this,
                         tr(" 确定物理删除选中的快速启动项目？物理删除将删除应用程序所在目录所有文件！")))
        return;
    CatalogueChange change(m_catalogue);
    change.watchShortcuts(indexesOf(chosen));
    QStringList kept;
    int trashed = 0;
    // Each shortcut leaves the catalogue before its folder is asked about; what has gone can be brought back
    // however the questions end, the folders from the desktop's trash.
    const auto keep = [&] {
        const int count = int(chosen.size());
        keepForUndo(trashed > 0 ? tr("物理删除 %n 个快捷方式（删除的目录在回收站中）", nullptr, count)
                                : tr("物理删除 %n 个快捷方式", nullptr, count),
                    std::move(change));
    };
    try {
        askAndTrashFolders(chosen, kept, trashed);
    } catch (...) {
        keep();
        throw;
    }
    keep();
    refillList();
    if (!kept.isEmpty())
        MessageBox::information(this, tr("快捷方式已删除。下面的目录是系统或用户需要的，没有删除：\n%1")
                                          .arg(kept.join(QLatin1Char('\n'))));
}

void MainWindow::askAndTrashFolders(const std::vector<Shortcut>& chosen, QStringList& kept, int& trashed)
{
    for (const Shortcut& shortcut : chosen) {
        m_catalogue.deleteShortcut(shortcut.index);
        const QString folder = applicationFolder(m_settings.expandPath(shortcut.path));
        // A folder the system or the desktop needs is never offered, whatever the shortcut points at.
        if (const QString why = whyFolderMustStay(folder, m_settings.stateDir()); !why.isEmpty()) {
            //: A folder that was not deleted, and why.
            kept << tr("%1：%2").arg(folder, why);
            continue;
        }
        if (!MessageBox::ask(this, tr("确定删除目录%1?").arg(folder), MessageBox::Kind::Warning))
            continue;
        // Whatever stays is named, since the desktop says nothing of its own.
        QString error;
        if (deleteToRecycleBin(folder, &error))
            ++trashed;
        else
            MessageBox::warning(this, tr("目录%1没有移到回收站，仍在原处。\n%2").arg(folder, error));
    }
}

void MainWindow::cleanUp()
{
    if (!MessageBox::ask(this, tr("确定要删除所有失效的快捷方式么？")))
        return;
    std::vector<DeadShortcut> dead;
    {
        WaitCursor wait;
        dead = findDeadShortcuts(m_catalogue, MediaLayout::current());
    }
    if (dead.empty()) {
        MessageBox::information(this, tr("没有失效的快捷方式。"));
        return;
    }
    // What goes is the user's choice: a shortcut to a medium that is out comes back with the medium.
    DeadShortcutsDialog review(dead, m_settings, this);
    if (review.exec() != QDialog::Accepted)
        return;
    const QList<int> ticked = review.tickedIndexes();
    CatalogueChange change(m_catalogue);
    change.watchShortcuts(ticked);
    m_catalogue.transaction([&] {
        for (int index : ticked)
            m_catalogue.deleteShortcut(index);
    });
    keepForUndo(tr("清理 %n 个失效的快捷方式", nullptr, int(ticked.size())), std::move(change));
    MessageBox::information(this, tr("清理快捷方式结束。"));
    refillList();
}

void MainWindow::openSelectedFolder()
{
    if (const std::optional<Shortcut> shortcut = selectedShortcut())
        shortcut->openFolder(m_settings);
}

void MainWindow::refresh()
{
    refillList();
}

void MainWindow::refreshIconCache()
{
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
