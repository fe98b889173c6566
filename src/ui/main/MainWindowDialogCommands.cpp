#include "settings/Settings.h"
#include "store/Catalogue.h"
#include "ui/common/MessageBox.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/AutorunDialog.h"
#include "ui/dialogs/BatchCreateDialog.h"
#include "ui/dialogs/FavouritesWindow.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/dialogs/ReplacePathsDialog.h"
#include "ui/main/MainWindow.h"

// The commands that open the search, replace, options, autorun, favourites and about dialogs.

void MainWindow::batchCreate()
{
    if (refuseIfReadOnly())
        return;
    BatchCreateDialog dialog(m_catalogue, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString groupName = dialog.groupName();
    if (groupName == currentGroupName()) {
        loadShortcutList(currentGroupName());
        return;
    }
    // The dialog stores a new group together with its first shortcuts; a search that found nothing leaves
    // that to this command, as a group the user named still gets its tab.
    if (!m_catalogue.groupExists(groupName))
        m_catalogue.addGroup(groupName);
    if (tabOfGroup(groupName) < 0) {
        addGroupTab(groupName);
        // The first tab of an empty catalogue becomes the current one whether asked or not; it must then
        // show what the search put into it.
        if (currentGroupName() == groupName)
            loadShortcutList(groupName);
    }
}

void MainWindow::replacePaths()
{
    if (refuseIfReadOnly())
        return;
    ReplacePathsDialog dialog(m_catalogue, this);
    if (dialog.exec() == QDialog::Accepted)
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
        MessageBox::information(this, QStringLiteral("没有随Kestrune开启的程序。"));
        return;
    }
    if (refuseIfReadOnly())
        return;
    AutorunDialog dialog(m_catalogue, this);
    if (dialog.exec() == QDialog::Accepted)
        loadShortcutList(currentGroupName());
}

void MainWindow::showFavourites()
{
    FavouritesWindow dialog(m_catalogue, this);
    dialog.exec();
}

void MainWindow::showAbout()
{
    AboutBox dialog(this);
    dialog.exec();
}
