#include "settings/Settings.h"
#include "store/Catalogue.h"
#include "store/CatalogueChange.h"
#include "ui/common/MessageBox.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/AutorunDialog.h"
#include "ui/dialogs/BatchCreateDialog.h"
#include "ui/dialogs/FavouritesWindow.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/dialogs/ReplacePathsDialog.h"
#include "ui/main/GroupTabBar.h"
#include "ui/main/MainWindow.h"

// The commands that open the search, replace, options, autorun, favourites and about dialogs.

void MainWindow::batchCreate()
{
    BatchCreateDialog dialog(m_catalogue, this);
    dialog.selectGroup(currentGroupName());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (!dialog.createdIndexes().isEmpty())
        setStatusText(tr("已建立 %n 个快捷方式", nullptr, int(dialog.createdIndexes().size())));
    const QString groupName = dialog.groupName();
    // What a run stored stays stored whatever the dialog's result, and can be taken back as one change.
    CatalogueChange change(m_catalogue);
    change.watchAddedShortcuts(dialog.createdIndexes());
    if (dialog.addedGroup())
        change.watchAddedGroups({groupName});
    const auto keep = [&] {
        keepForUndo(tr("批量建立 %n 个快捷方式", nullptr, int(dialog.createdIndexes().size())),
                    std::move(change));
    };
    if (!accepted) {
        keep();
        return;
    }
    if (groupName == currentGroupName()) {
        keep();
        loadShortcutList(currentGroupName());
        return;
    }
    // The dialog stores a new group together with its first shortcuts; a search that found nothing leaves
    // that to this command, as a group the user named still gets its tab.
    if (!m_catalogue.groupExists(groupName)) {
        m_catalogue.addGroup(groupName);
        change.watchAddedGroups({groupName});
    }
    keep();
    if (tabOfGroup(groupName) < 0)
        addGroupTab(groupName);
    // The group the shortcuts went into is the one the user wants to see now.
    if (currentGroupName() == groupName)
        loadShortcutList(groupName);
    else
        m_groupTabs->setCurrentIndex(tabOfGroup(groupName));
}

void MainWindow::replacePaths()
{
    ReplacePathsDialog dialog(m_catalogue, this);
    CatalogueChange change(m_catalogue);
    dialog.recordChangesIn(&change);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int replaced = change.shortcutsWatched();
    keepForUndo(tr("替换路径中的文字"), std::move(change));
    setStatusText(tr("已替换 %n 个快捷方式的路径", nullptr, replaced));
    loadShortcutList(currentGroupName());
}

void MainWindow::showOptions()
{
    const QString before = m_settings.removeDrive();
    OptionsDialog dialog(m_settings, this);
    // Target tests and pictures depend on the drive the variable names.
    if (dialog.exec() == QDialog::Accepted && m_settings.removeDrive() != before)
        loadShortcutList(currentGroupName());
}

void MainWindow::showAutorunList()
{
    if (!m_catalogue.hasAutorunShortcuts()) {
        MessageBox::information(this, tr("没有随Kestrune开启的程序。"));
        return;
    }
    AutorunDialog dialog(m_catalogue, this);
    CatalogueChange change(m_catalogue);
    dialog.recordChangesIn(&change);
    if (dialog.exec() != QDialog::Accepted)
        return;
    keepForUndo(tr("取消快捷方式的启动时打开"), std::move(change));
    loadShortcutList(currentGroupName());
}

void MainWindow::showFavourites()
{
    FavouritesWindow dialog(m_catalogue, this, m_launcher);
    dialog.exec();
}

void MainWindow::showAbout()
{
    AboutBox dialog(this);
    dialog.exec();
}
