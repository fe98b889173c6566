#include "base/Exception.h"
#include "platform/Platform.h"
#include "store/Catalogue.h"
#include "store/CatalogueFile.h"
#include "ui/common/FileDialogs.h"
#include "ui/common/MessageBox.h"
#include "ui/common/WaitCursor.h"
#include "ui/main/GroupTabBar.h"
#include "ui/main/MainWindow.h"

#include <QAction>
#include <QDir>

// The catalogue in files, and changes made to it by another hand.

void MainWindow::createCatalogueFileActions()
{
    m_exportAction = new QAction(QStringLiteral("导出..."), this);
    m_exportAction->setObjectName(QStringLiteral("exportAction"));
    m_exportAction->setToolTip(QStringLiteral("把当前类别或全部类别导出为JSON文件"));
    connect(m_exportAction, &QAction::triggered, this, [this] { guarded([this] { exportToFile(); }); });
    m_importAction = new QAction(QStringLiteral("导入..."), this);
    m_importAction->setObjectName(QStringLiteral("importAction"));
    m_importAction->setToolTip(QStringLiteral("合并导出的JSON文件中的类别和快捷方式"));
    connect(m_importAction, &QAction::triggered, this, [this] { guarded([this] { importFromFile(); }); });
}

void MainWindow::reloadCatalogue()
{
    guarded([this] {
        const QString current = currentGroupName();
        loadGroupTabs();
        if (const int tab = tabOfGroup(current); tab >= 0) {
            const QSignalBlocker blocker(m_groupTabs);
            m_groupTabs->setCurrentIndex(tab);
        }
        if (m_finding)
            showFindResults();
        else
            refillList();
    });
}

void MainWindow::exportToFile()
{
    const QString group = currentGroupName();
    const bool onlyGroup =
        !group.isEmpty() &&
        MessageBox::ask(this, QStringLiteral("只导出当前类别“%1”吗？\n\n选“否”导出全部类别。").arg(group));
    const QString preset =
        QDir::home().filePath(onlyGroup ? group + QStringLiteral(".json") : QStringLiteral("kestrune.json"));
    const QString file = FileDialogs::chooseSaveFile(this, preset);
    if (file.isEmpty())
        return;
    ExportSummary summary;
    {
        WaitCursor wait;
        summary = exportCatalogueFile(m_catalogue, onlyGroup ? group : QString(), file);
    }
    setStatusText(QStringLiteral("已把%1个快捷方式导出到 %2").arg(summary.shortcuts).arg(file));
}

void MainWindow::importFromFile()
{
    if (refuseIfReadOnly())
        return;
    const QString file = FileDialogs::chooseFile(this, QDir::homePath() + QLatin1Char('/'));
    if (file.isEmpty())
        return;
    ImportReport report;
    {
        WaitCursor wait;
        const CatalogueDocument document = readCatalogueDocument(readCatalogueFile(file));
        report = importCatalogueDocument(m_catalogue, document);
    }
    reloadCatalogue();
    MessageBox::information(this, report.summary());
}
