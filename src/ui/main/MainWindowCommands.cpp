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
#include "ui/dialogs/FolderReviewDialog.h"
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
        offerToMendDeadShortcut(*shortcut);
}

void MainWindow::offerToMendDeadShortcut(const Shortcut& shortcut)
{
    // What is missing, and the two ways out of it, rather than a riddle.
    //: %1 is the shortcut's name, %2 the target that is not there.
    const QString text =
        tr("快捷方式存在问题！\n“%1”的目标不存在：\n%2").arg(shortcut.name, shortcut.target(m_settings));
    if (m_catalogue.isReadOnly()) {
        MessageBox::error(this, text);
        return;
    }
    const int chosen = MessageBox::choose(this, MessageBox::Kind::Error, text,
                                          {tr("修改..."), tr("删除这个快捷方式"), tr("关闭")}, 2);
    if (chosen == 0) {
        editShortcut(shortcut);
    } else if (chosen == 1) {
        CatalogueChange change(m_catalogue);
        change.watchShortcuts({shortcut.index});
        deleteShortcutItem(shortcut.index);
        keepForUndo(tr("删除 %n 个快捷方式", nullptr, 1), std::move(change));
    }
}

void MainWindow::runAllSelected()
{
    const std::vector<Shortcut> selected = selectedShortcuts();
    if (selected.size() <= 1) {
        runSelected();
        return;
    }
    // A stray Enter on a long selection would start a crowd of programs.
    constexpr std::size_t kRunsWithoutAsking = 5;
    if (selected.size() > kRunsWithoutAsking &&
        !MessageBox::ask(this, tr("确定要同时运行选中的 %n 个快捷方式吗？", nullptr, int(selected.size()))))
        return;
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
    // The user made it to put something in: it becomes the current group.
    m_groupTabs->setCurrentIndex(tabOfGroup(name));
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
    if (renamed == current)
        return;
    CatalogueChange change(m_catalogue);
    change.watchGroups({current, renamed});
    change.watchShortcutsOfGroup(current);
    changeGroupName(current, renamed);
    keepForUndo(tr("把类别“%1”改名为“%2”").arg(current, renamed), std::move(change));
}

void MainWindow::deleteGroupAsked()
{
    const QString group = currentGroupName();
    const ShortcutList inGroup = m_catalogue.loadShortcutsWithoutPictures(group);
    const int count = int(std::count_if(inGroup.cbegin(), inGroup.cend(),
                                        [&](const auto& shortcut) { return shortcut->groupName == group; }));
    //: The first line is the question as it always was; the second says what goes with the group.
    const QString question =
        count > 0 ? tr("确定要删除分类[%1]\n类别中的 %n 个快捷方式也会一起删除。", nullptr, count).arg(group)
                  : tr("确定要删除分类[%1]").arg(group);
    if (!MessageBox::ask(this, question))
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

void MainWindow::storeTabOrder()
{
    QStringList order;
    for (int i = 0; i < m_groupTabs->count(); ++i)
        order << m_groupTabs->groupName(i);
    CatalogueChange change(m_catalogue);
    change.watchAllGroups();
    m_catalogue.setGroupOrder(order);
    keepForUndo(tr("重排类别"), std::move(change));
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
    if (const std::optional<Shortcut> shortcut = selectedShortcut())
        editShortcut(*shortcut);
}

void MainWindow::editShortcut(const Shortcut& selected)
{
    const std::optional<Shortcut> shortcut = selected;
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
    if (!MessageBox::ask(
            this, tr(" 确定删除选中的快速启动项目？\n将删除 %n 个快捷方式。", nullptr, int(chosen.size()))))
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
    if (!MessageBox::ask(this, tr(" 确定物理删除选中的快速启动项目？物理删除将删除应用程序所在目录所有文件！"
                                  "\n将删除 %n 个快捷方式。",
                                  nullptr, int(chosen.size()))))
        return;
    // One review of every folder, nothing ticked; 取消 there leaves the catalogue and the disk as they were.
    FolderReviewDialog review(chosen, m_settings, this);
    if (review.exec() != QDialog::Accepted)
        return;
    const QStringList folders = review.tickedFolders();
    CatalogueChange change(m_catalogue);
    change.watchShortcuts(indexesOf(chosen));
    m_catalogue.transaction([&] {
        for (const Shortcut& shortcut : chosen)
            m_catalogue.deleteShortcut(shortcut.index);
    });
    // The shortcuts have gone before any folder: what goes to the trash can be brought back from there, and
    // undo gives the shortcuts back however the folders fare.
    int trashed = 0;
    QStringList failed;
    for (const QString& folder : folders) {
        QString error;
        if (deleteToRecycleBin(folder, &error))
            ++trashed;
        else
            //: A folder that stayed where it was, and the desktop's reason.
            failed << tr("%1：%2").arg(folder, error);
    }
    const int count = int(chosen.size());
    keepForUndo(trashed > 0 ? tr("物理删除 %n 个快捷方式（删除的目录在回收站中）", nullptr, count)
                            : tr("物理删除 %n 个快捷方式", nullptr, count),
                std::move(change));
    refillList();
    // Whatever stays is named, since the desktop says nothing of its own.
    if (!failed.isEmpty())
        MessageBox::warning(this, tr("快捷方式已删除。下面的目录没有移到回收站，仍在原处：\n%1")
                                      .arg(failed.join(QLatin1Char('\n'))));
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
    MessageBox::information(this, tr("清理快捷方式结束。\n已删除 %n 个。", nullptr, int(ticked.size())));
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
    setStatusText(tr("已刷新所有快捷方式的图标"));
}

void MainWindow::exitProgram()
{
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing is leaving: the window never hides into the tray on close.
    keepPlace();
    event->accept();
    QApplication::quit();
}
