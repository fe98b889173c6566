/*
 * Reloads the shown catalogue when it has changed from outside, and writes it to or merges it from
 * JSON files. reloadCatalogue first asks isBusy, which is true while a command runs, a modal
 * dialog or popup is open, or the list is being dragged. If busy, it sets m_reloadWaiting and
 * starts m_reloadTimer; if not, it runs showStoredCatalogue inside runCommand. showStoredCatalogue
 * rebuilds the tabs, selects the earlier group again, and then either repeats the open search or
 * refills the list. An import is kept as one undoable change, and then the first new group is
 * shown.
 */
#include "base/Exception.h"
#include "platform/Platform.h"
#include "store/Catalogue.h"
#include "store/CatalogueChange.h"
#include "store/CatalogueFile.h"
#include "ui/common/FileDialogs.h"
#include "ui/common/MessageBox.h"
#include "ui/common/WaitCursor.h"
#include "ui/main/FindAsYouType.h"
#include "ui/main/GroupTabBar.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ShortcutListView.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

// The catalogue in files, and changes made to it by another hand.

bool MainWindow::isBusy() const
{
    return m_commandDepth > 0 || QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
           m_shortcutList->isDragging();
}

void MainWindow::reloadCatalogue()
{
    if (isBusy()) {
        m_reloadWaiting = true;
        m_reloadTimer->start(); // and again at the end of the command that holds it
        return;
    }
    m_reloadWaiting = false;
    runCommand([this] { showStoredCatalogue(); });
}

void MainWindow::showStoredCatalogue()
{
    const QString current = currentGroupName();
    loadGroupTabs();
    // The tab is chosen again by name, not by index, because the reload may have added or removed
    // groups in front of it; if that group is gone, tabOfGroup gives -1 and the tab bar's own
    // choice stands.
    if (const int tab = tabOfGroup(current); tab >= 0) {
        // Blocking the tab bar's signals stops the tab change from filling the list. The list is
        // then filled once, below, in the way the find state calls for.
        const QSignalBlocker blocker(m_groupTabs);
        m_groupTabs->setCurrentIndex(tab);
    }
    if (m_find->hasQuery())
        showFindResults();
    else
        refillList();
}

void MainWindow::showFirstOf(const QStringList& newGroups)
{
    // What the user has just brought in is what they want to see, as with a group they made themselves.
    for (const QString& group : newGroups) {
        if (const int tab = tabOfGroup(group); tab >= 0) {
            m_groupTabs->setCurrentIndex(tab);
            return;
        }
    }
}

void MainWindow::exportToFile()
{
    const QString group = currentGroupName();
    bool onlyGroup = false;
    if (!group.isEmpty()) {
        // Escape is no answer to "only this group?": it stops the export rather than exporting everything.
        const int chosen = MessageBox::choose(this, MessageBox::Kind::Question,
                                              tr("只导出当前类别“%1”吗？\n\n选“否”导出全部类别。").arg(group),
                                              {tr("是"), tr("否"), tr("取消")}, 2);
        // Index 2 is the third button, which is also passed as the answer to Escape.
        if (chosen == 2)
            return;
        onlyGroup = chosen == 0;
    }
    // The suggested name follows the choice. A group named Tools gives Tools.json in the home
    // folder; everything gives kestrune.json.
    const QString preset =
        QDir::home().filePath(onlyGroup ? group + QStringLiteral(".json") : QStringLiteral("kestrune.json"));
    const QString file = FileDialogs::chooseSaveFile(this, preset);
    if (file.isEmpty())
        return;
    ExportSummary summary;
    {
        WaitCursor wait;
        // Passing an empty group name asks for every group.
        summary = exportCatalogueFile(m_catalogue, onlyGroup ? group : QString(), file);
    }
    setStatusText(tr("已把%n个快捷方式导出到 %1", nullptr, summary.shortcuts).arg(file));
}

void MainWindow::importFromFile()
{
    const QString file = FileDialogs::chooseFile(this, QDir::homePath() + QLatin1Char('/'));
    if (file.isEmpty())
        return;
    ImportReport report;
    {
        WaitCursor wait;
        // The file is read and parsed under the wait cursor. A failure throws out of this method
        // before the catalogue is touched or anything is kept for undo.
        const CatalogueDocument document = readCatalogueDocument(readCatalogueFile(file));
        report = importCatalogueDocument(m_catalogue, document);
    }
    CatalogueChange change(m_catalogue);
    change.watchAddedShortcuts(report.addedIndexes);
    change.watchAddedGroups(report.addedGroups);
    keepForUndo(tr("导入 %n 个快捷方式", nullptr, report.added), std::move(change));
    showStoredCatalogue();
    showFirstOf(report.addedGroups);
    MessageBox::information(this, report.summary());
}
