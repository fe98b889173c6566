#include "base/Exception.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "store/BatchCreation.h"
#include "store/Catalogue.h"
#include "store/CatalogueChange.h"
#include "ui/common/MessageBox.h"
#include "ui/common/WaitCursor.h"
#include "ui/dialogs/AppMenuImportDialog.h"
#include "ui/main/GroupTabBar.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ShortcutListView.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The import from the desktop's applications menu, and the hint an empty catalogue shows: a first start
// should not begin with typing in every program by hand.

void MainWindow::importFromAppMenu()
{
    // Reading the menu and drawing a picture for each of its entries takes a moment on a full desktop.
    std::unique_ptr<AppMenuImportDialog> dialog;
    {
        WaitCursor wait;
        QList<Platform::MenuApplication> applications;
        for (const Platform::MenuApplication& application : Platform::menuApplications()) {
            if (fitsCatalogue(application.entryFile))
                applications.append(application);
        }
        if (!applications.isEmpty()) {
            // What the shortcuts point at today, with the removable drive's variable expanded.
            QSet<QString> present;
            for (const QString& path : m_catalogue.loadAllPaths()) {
                Shortcut stored;
                stored.path = path;
                const QString target = QFileInfo(stored.target(m_settings)).canonicalFilePath();
                if (!target.isEmpty())
                    present.insert(target);
            }
            dialog = std::make_unique<AppMenuImportDialog>(applications, present, m_settings, this);
        }
    }
    if (!dialog) {
        MessageBox::information(this, tr("桌面的应用程序菜单中没有找到程序。"));
        return;
    }
    if (dialog->exec() != QDialog::Accepted)
        return;
    ShortcutList shortcuts;
    for (const AppMenuImportDialog::Choice& choice : dialog->chosen()) {
        auto shortcut = std::make_unique<Shortcut>();
        shortcut->groupName = choice.group;
        shortcut->name = choice.application.name;
        // The entry itself, so that it starts the way the menu starts it and shows the menu's picture.
        shortcut->path = choice.application.entryFile;
        shortcuts.push_back(std::move(shortcut));
    }
    if (shortcuts.empty())
        return;
    const QStringList groupsBefore = m_catalogue.loadGroupNames();
    int groupsAdded = 0;
    {
        WaitCursor wait;
        groupsAdded = m_catalogue.importShortcuts(shortcuts);
    }
    CatalogueChange change(m_catalogue);
    QList<int> added;
    QStringList groups;
    for (const auto& shortcut : shortcuts) {
        added << shortcut->index;
        if (!groupsBefore.contains(shortcut->groupName) && !groups.contains(shortcut->groupName))
            groups << shortcut->groupName;
    }
    change.watchAddedShortcuts(added);
    change.watchAddedGroups(groups);
    keepForUndo(tr("从应用菜单导入 %n 个快捷方式", nullptr, int(added.size())), std::move(change));
    const QString shown = currentGroupName();
    loadGroupTabs();
    if (const int tab = tabOfGroup(shown); tab >= 0) {
        const QSignalBlocker blocker(m_groupTabs);
        m_groupTabs->setCurrentIndex(tab);
    }
    loadShortcutList(currentGroupName());
    showFirstOf(groups);
    const int count = int(shortcuts.size());
    //: %1 is the count of new groups, such as "2 new groups".
    MessageBox::information(this, groupsAdded > 0 ? tr("已建立 %n 个快捷方式，新建了 %1。", nullptr, count)
                                                        .arg(tr("%n 个类别", "new groups", groupsAdded))
                                                  : tr("已建立 %n 个快捷方式。", nullptr, count));
}

QWidget* MainWindow::createEmptyHint(QWidget* parent)
{
    Q_ASSERT(!m_emptyHint);
    m_emptyHint = new QWidget(parent);
    m_emptyHint->setObjectName(QStringLiteral("emptyHint"));
    // It stands where the list stands, in the list's colours, whichever the desktop's theme gives.
    m_emptyHint->setAutoFillBackground(true);
    m_emptyHint->setBackgroundRole(QPalette::Base);
    m_emptyHint->setForegroundRole(QPalette::Text);

    auto* text = new QLabel(tr("还没有任何类别和快捷方式。\n"
                               "可以从桌面的应用程序菜单导入已安装的程序，"
                               "也可以新建一个类别，再把程序或文件拖到这里。"),
                            m_emptyHint);
    text->setObjectName(QStringLiteral("emptyHintText"));
    text->setForegroundRole(QPalette::Text);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    auto* importButton =
        new QPushButton(m_importAppMenuAction->icon(), m_importAppMenuAction->text(), m_emptyHint);
    importButton->setObjectName(QStringLiteral("importAppMenuButton"));
    importButton->setDefault(true);
    auto* newGroupButton = new QPushButton(m_newGroupAction->icon(), m_newGroupAction->text(), m_emptyHint);
    newGroupButton->setObjectName(QStringLiteral("newGroupButton"));
    // The buttons run the commands through their actions, where every error ends in the one place.
    connect(importButton, &QPushButton::clicked, m_importAppMenuAction, &QAction::trigger);
    connect(newGroupButton, &QPushButton::clicked, m_newGroupAction, &QAction::trigger);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(importButton);
    buttons->addWidget(newGroupButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(m_emptyHint);
    layout->addStretch();
    layout->addWidget(text);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->addStretch(2);
    return m_emptyHint;
}

void MainWindow::showEmptyHintIfNoGroups()
{
    const bool empty = m_groupTabs->count() == 0;
    if (empty && !m_emptyHint) {
        auto* layout = static_cast<QBoxLayout*>(centralWidget()->layout());
        layout->insertWidget(layout->indexOf(m_shortcutList) + 1, createEmptyHint(centralWidget()), 1);
    }
    if (m_emptyHint)
        m_emptyHint->setVisible(empty);
    m_shortcutList->setVisible(!empty);
}
