#include "settings/Settings.h"
#include "store/Catalogue.h"
#include "ui/common/MessageBox.h"
#include "ui/common/WaitCursor.h"
#include "ui/main/MainWindow.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTimer>
#include <QUndoStack>

// What the window does when the catalogue cannot do what was asked: it is read-only, full or damaged.

void MainWindow::runCommand(const std::function<void()>& command)
{
    ++m_commandDepth;
    const auto done = qScopeGuard([this] {
        // What another hand changed meanwhile is shown once the window is free again.
        if (--m_commandDepth == 0 && m_reloadWaiting)
            m_reloadTimer->start(0);
    });
    try {
        readRestOfFill();
        command();
    } catch (const CatalogueError& e) {
        if (e.kind() == CatalogueError::Kind::Full)
            offerRenumbering(e.message());
        else
            MessageBox::error(this, e.message());
    } catch (const Exception& e) {
        MessageBox::error(this, e.message());
    } catch (const std::exception& e) {
        MessageBox::error(this, QString::fromLocal8Bit(e.what()));
    }
    offerSalvageIfDamaged();
}

void MainWindow::offerRenumbering(const QString& message)
{
    if (m_catalogue.isReadOnly()) {
        MessageBox::error(this, message);
        return;
    }
    //: %1 says why no shortcut can be added.
    if (!MessageBox::ask(
            this,
            tr("%1\n\n是否现在把所有快捷方式按原来的顺序重新编号为1、2、3……，以便再次添加？").arg(message),
            MessageBox::Kind::Warning))
        return;
    {
        WaitCursor wait;
        m_catalogue.renumberShortcuts();
    }
    refillList();
}

void MainWindow::offerSalvageIfDamaged()
{
    if (!m_catalogue.isDamaged() || m_salvageOffered)
        return;
    m_salvageOffered = true;
    showCatalogueState();
    const QString file = m_catalogue.databaseFileName();
    if (!MessageBox::ask(this,
                         tr("快捷方式库文件已损坏：%1\n这次运行中Kestrune不会再写入这个文件。\n\n"
                            "是否抢救？还能读出的快捷方式和类别会复制到一个新的快捷方式库中，"
                            "损坏的文件改名后保留在原处。")
                             .arg(file),
                         MessageBox::Kind::Warning))
        return;
    Catalogue::SalvageResult result;
    try {
        WaitCursor wait;
        result = m_catalogue.salvage();
    } catch (const Exception& e) {
        MessageBox::error(this, e.message());
        return;
    }
    m_salvageOffered = false;
    //: %1 is the count of groups saved, such as "2 groups"; %2 is a file.
    MessageBox::information(
        this, tr("抢救完成：保存了%n个快捷方式和%1。\n损坏的文件保留为：%2", nullptr, result.shortcuts)
                  .arg(tr("%n个类别", "groups saved", result.groups), result.damagedFile));
    showCatalogueState();
    loadGroupTabs();
    refillList();
}

void MainWindow::showCatalogueState()
{
    // The commands that would write are disabled in a read-only catalogue, and their tooltips say why.
    if (m_catalogue.isReadOnly()) {
        m_sparePane->setText(tr("快捷方式库只读"));
        m_sparePane->setToolTip(m_catalogue.readOnlySentence());
    } else {
        m_sparePane->clear();
        m_sparePane->setToolTip(QString());
    }
    // An empty pane would be read out as a nameless text by a screen reader; it shows only when it says
    // something.
    m_sparePane->setVisible(m_catalogue.isReadOnly());
    updateActionStates();
    updateToolTips();
}
