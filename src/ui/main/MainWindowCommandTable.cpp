// Every command of the main window in one table: its caption, tooltip, keys, picture, what it needs, and
// the handler it runs. The menu bar, the two toolbars, the popups and the tray menu are made from it, so a
// command looks and behaves the same wherever it is reached, and no command lacks a way from the keyboard.
#include "store/Catalogue.h"
#include "ui/art/Artwork.h"
#include "ui/main/GroupTabBar.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ShortcutListView.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QUndoStack>

#include <span>

namespace {

enum Needs : unsigned
{
    Nothing = 0,
    Writable = 1,    // a catalogue that can be written
    Selection = 2,   // a selected shortcut
    Group = 4,       // a current group
    FileSelected = 8 // the first selected shortcut is no folder
};

struct CommandSpec
{
    QAction* MainWindow::*member;
    const char* name;
    const char* caption;
    // The tooltip; the key is named after it. nullptr: the caption says it all.
    const char* hint;
    QKeyCombination keys[2];
    // The toolbar picture: the theme's picture of this name where it has one, else the drawn one (-1: none).
    int image;
    const char* standardIcon;
    unsigned needs;
    void (MainWindow::*handler)();
};

// Where each command stands; "|" is a separator.
const char* const kMainToolBar[] = {
    "newGroupAction",    "renameGroupAction",   "deleteGroupAction", "reorderGroupsAction", "|",
    "batchCreateAction", "importAppMenuAction", "cleanUpAction",     "favouritesAction",    "|",
    "autorunListAction", "optionsAction",       "aboutAction"};
const char* const kListToolBar[] = {"newShortcutAction", "editShortcutAction", "deleteShortcutsAction",
                                    "deleteWithFoldersAction", "refreshAction"};
const char* const kGroupMenu[] = {
    "renameGroupAction",   "deleteGroupAction", "|", "exportAction",       "importAction", "|",
    "previousGroupAction", "nextGroupAction",   "|", "importAppMenuAction"};
const char* const kListMenu[] = {"runAction",
                                 "openFolderAction",
                                 "|",
                                 "newShortcutAction",
                                 "editShortcutAction",
                                 "deleteShortcutsAction",
                                 "|",
                                 "findAction",
                                 "refreshAction",
                                 "|",
                                 "replacePathsAction",
                                 "refreshIconCacheAction"};
const char* const kTrayMenu[] = {"optionsAction", "exitAction"};
const char* const kFileMenu[] = {
    "newShortcutAction", "newGroupAction",      "|", "runAction", "openFolderAction", "|", "importAction",
    "exportAction",      "importAppMenuAction", "|", "exitAction"};
const char* const kEditMenu[] = {"undoAction",
                                 "redoAction",
                                 "|",
                                 "editShortcutAction",
                                 "deleteShortcutsAction",
                                 "deleteWithFoldersAction",
                                 "selectAllAction",
                                 "|",
                                 "renameGroupAction",
                                 "deleteGroupAction",
                                 "reorderGroupsAction",
                                 "|",
                                 "findAction",
                                 "replacePathsAction"};
const char* const kViewMenu[] = {"refreshAction",       "displayMissingAction", "|",
                                 "previousGroupAction", "nextGroupAction",      "|",
                                 "favouritesAction"};
const char* const kToolsMenu[] = {"batchCreateAction", "cleanUpAction", "refreshIconCacheAction", "|",
                                  "autorunListAction", "optionsAction"};
const char* const kHelpMenu[] = {"aboutAction"};

struct MenuSpec
{
    const char* name;
    const char* title;
    std::span<const char* const> layout;
};
const MenuSpec kMenuBar[] = {
    {"fileMenu", "文件(&F)", kFileMenu}, {"editMenu", "编辑(&E)", kEditMenu},
    {"viewMenu", "查看(&V)", kViewMenu}, {"toolsMenu", "工具(&T)", kToolsMenu},
    {"helpMenu", "帮助(&H)", kHelpMenu},
};

const char* const kNeedsProperty = "kestruneNeeds";
const char* const kHintProperty = "kestruneHint";

} // namespace

void MainWindow::createActions()
{
    // The table. Captions and hints are the program's own words; the keys are the ones people expect of a
    // list of things to open and of a Qt program's menus.
    const CommandSpec commands[] = {
        {&MainWindow::m_newGroupAction,
         "newGroupAction",
         "新建类别",
         "新建分类",
         {Qt::CTRL | Qt::SHIFT | Qt::Key_N},
         0,
         "folder-new",
         Writable,
         &MainWindow::newGroup},
        {&MainWindow::m_renameGroupAction,
         "renameGroupAction",
         "重命名",
         "重命名类别",
         {Qt::SHIFT | Qt::Key_F2},
         2,
         "edit-rename",
         Writable | Group,
         &MainWindow::renameCurrentGroup},
        {&MainWindow::m_deleteGroupAction,
         "deleteGroupAction",
         "删除类别",
         "删除当前选择分类",
         {Qt::CTRL | Qt::SHIFT | Qt::Key_Delete},
         1,
         "edit-delete",
         Writable | Group,
         &MainWindow::deleteGroupAsked},
        {&MainWindow::m_reorderGroupsAction,
         "reorderGroupsAction",
         "重排序",
         "调整类别的先后顺序",
         {Qt::CTRL | Qt::SHIFT | Qt::Key_R},
         3,
         "view-sort-ascending",
         Writable,
         &MainWindow::reorderGroups},
        {&MainWindow::m_batchCreateAction,
         "batchCreateAction",
         "查找",
         "搜索指定目录下的可执行文件，批量建立快速方式",
         {Qt::CTRL | Qt::Key_B},
         13,
         "system-search",
         Writable,
         &MainWindow::batchCreate},
        {&MainWindow::m_importAppMenuAction,
         "importAppMenuAction",
         "从应用菜单导入",
         "从桌面的应用程序菜单中选择程序，批量建立快捷方式",
         {Qt::CTRL | Qt::SHIFT | Qt::Key_I},
         28,
         "view-app-grid",
         Writable,
         &MainWindow::importFromAppMenu},
        {&MainWindow::m_cleanUpAction,
         "cleanUpAction",
         "清理",
         "清理失效的快速方式",
         {Qt::CTRL | Qt::SHIFT | Qt::Key_L},
         15,
         "edit-clear",
         Writable,
         &MainWindow::cleanUp},
        {&MainWindow::m_favouritesAction,
         "favouritesAction",
         "常用",
         "最常运行的10个快速方式",
         {Qt::CTRL | Qt::Key_D},
         26,
         "emblem-favorite",
         Nothing,
         &MainWindow::showFavourites},
        {&MainWindow::m_autorunListAction,
         "autorunListAction",
         "启动",
         "Kestrune启动时打开的快捷方式",
         {Qt::CTRL | Qt::SHIFT | Qt::Key_A},
         5,
         "media-playback-start",
         Writable,
         &MainWindow::showAutorunList},
        {&MainWindow::m_optionsAction,
         "optionsAction",
         "设置",
         "设置",
         {Qt::CTRL | Qt::Key_Comma},
         4,
         "preferences-system",
         Nothing,
         &MainWindow::showOptions},
        {&MainWindow::m_aboutAction,
         "aboutAction",
         "关于",
         "关于",
         {Qt::Key_F1},
         6,
         "help-about",
         Nothing,
         &MainWindow::showAbout},

        {&MainWindow::m_runAction,
         "runAction",
         "运行",
         "运行选中的快捷方式",
         {Qt::Key_Return, Qt::Key_Enter},
         -1,
         nullptr,
         Selection,
         &MainWindow::runAllSelected},
        {&MainWindow::m_openFolderAction,
         "openFolderAction",
         "打开文件夹",
         "打开快捷方式的目标所在的文件夹",
         {Qt::CTRL | Qt::SHIFT | Qt::Key_O},
         19,
         "folder-open",
         Selection,
         &MainWindow::openSelectedFolder},
        {&MainWindow::m_newShortcutAction,
         "newShortcutAction",
         "新建",
         "新建快捷方式",
         {Qt::CTRL | Qt::Key_N},
         7,
         "document-new",
         Writable,
         &MainWindow::newShortcut},
        {&MainWindow::m_editShortcutAction,
         "editShortcutAction",
         "修改",
         "修改快捷方式",
         {Qt::Key_F2},
         9,
         "document-properties",
         Writable | Selection,
         &MainWindow::editSelected},
        {&MainWindow::m_deleteShortcutsAction,
         "deleteShortcutsAction",
         "删除",
         "删除快捷方式，可以多选",
         {Qt::Key_Delete},
         10,
         "edit-delete",
         Writable | Selection,
         &MainWindow::deleteSelected},
        // Deleting files as well as the shortcut keeps its own picture: no theme's plain delete should stand
        // for it.
        {&MainWindow::m_deleteWithFoldersAction,
         "deleteWithFoldersAction",
         "物理删除",
         "删除快速方式，并且删除应用程序所在目录下所有文件\n慎用该功能",
         {Qt::SHIFT | Qt::Key_Delete},
         11,
         nullptr,
         Writable | Selection | FileSelected,
         &MainWindow::deleteSelectedWithFolders},
        {&MainWindow::m_findAction,
         "findAction",
         "查找快捷方式",
         "按名称、拼音或首字母查找所有类别中的快捷方式",
         {Qt::CTRL | Qt::Key_F},
         -1,
         nullptr,
         Nothing,
         &MainWindow::openFindField},
        {&MainWindow::m_refreshAction,
         "refreshAction",
         "刷新",
         "刷新当前选择的分类",
         {Qt::Key_F5},
         16,
         "view-refresh",
         Nothing,
         &MainWindow::refresh},
        {&MainWindow::m_replacePathsAction,
         "replacePathsAction",
         "替代",
         "替换文件名中的字符串",
         {Qt::CTRL | Qt::Key_H},
         14,
         "edit-find-replace",
         Writable,
         &MainWindow::replacePaths},
        {&MainWindow::m_refreshIconCacheAction,
         "refreshIconCacheAction",
         "刷新图标缓存",
         "刷新图标缓存",
         {Qt::CTRL | Qt::Key_F5},
         22,
         nullptr,
         Writable,
         &MainWindow::refreshIconCache},
        {&MainWindow::m_selectAllAction,
         "selectAllAction",
         "全选",
         "选中当前列表中的所有快捷方式",
         {Qt::CTRL | Qt::Key_A},
         -1,
         nullptr,
         Nothing,
         &MainWindow::selectAll},

        {&MainWindow::m_exportAction,
         "exportAction",
         "导出...",
         "把当前类别或全部类别导出为JSON文件",
         {Qt::CTRL | Qt::Key_E},
         -1,
         nullptr,
         Nothing,
         &MainWindow::exportToFile},
        {&MainWindow::m_importAction,
         "importAction",
         "导入...",
         "合并导出的JSON文件中的类别和快捷方式",
         {Qt::CTRL | Qt::Key_I},
         -1,
         nullptr,
         Writable,
         &MainWindow::importFromFile},
        {&MainWindow::m_previousGroupAction,
         "previousGroupAction",
         "上一个类别",
         nullptr,
         {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, Qt::CTRL | Qt::Key_PageUp},
         -1,
         nullptr,
         Nothing,
         &MainWindow::previousGroup},
        {&MainWindow::m_nextGroupAction,
         "nextGroupAction",
         "下一个类别",
         nullptr,
         {Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::Key_PageDown},
         -1,
         nullptr,
         Nothing,
         &MainWindow::nextGroup},
        {&MainWindow::m_exitAction,
         "exitAction",
         "退出",
         nullptr,
         {Qt::CTRL | Qt::Key_Q},
         27,
         "application-exit",
         Nothing,
         &MainWindow::exitProgram},
    };
    for (const CommandSpec& spec : commands) {
        auto* action = new QAction(QString::fromUtf8(spec.caption), this);
        action->setObjectName(QLatin1String(spec.name));
        QList<QKeySequence> keys;
        for (const QKeyCombination key : spec.keys) {
            if (key.toCombined() != 0)
                keys << QKeySequence(key);
        }
        action->setShortcuts(keys);
        action->setProperty(kHintProperty, spec.hint ? QString::fromUtf8(spec.hint) : action->text());
        action->setProperty(kNeedsProperty, spec.needs);
        if (spec.image >= 0)
            action->setIcon(spec.standardIcon
                                ? Artwork::actionIcon(QLatin1String(spec.standardIcon), spec.image)
                                : Artwork::toolbarIcon(spec.image));
        const auto handler = spec.handler;
        connect(action, &QAction::triggered, this,
                [this, handler] { runCommand([&] { (this->*handler)(); }); });
        this->*spec.member = action;
        addAction(action); // keys work wherever the focus is in the window
    }

    // Undo and redo take their captions from what they would take back or do again.
    m_undoAction = new QAction(QStringLiteral("撤销"), this);
    m_undoAction->setObjectName(QStringLiteral("undoAction"));
    m_undoAction->setShortcuts(QKeySequence::Undo);
    m_undoAction->setProperty(kNeedsProperty, unsigned(Writable));
    m_redoAction = new QAction(QStringLiteral("重做"), this);
    m_redoAction->setObjectName(QStringLiteral("redoAction"));
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    m_redoAction->setProperty(kNeedsProperty, unsigned(Writable));
    for (QAction* action : {m_undoAction, m_redoAction}) {
        action->setIcon(QIcon::fromTheme(action == m_undoAction ? QStringLiteral("edit-undo")
                                                                : QStringLiteral("edit-redo")));
        addAction(action);
    }
    connect(m_undoAction, &QAction::triggered, this, [this] { runCommand([this] { undo(); }); });
    connect(m_redoAction, &QAction::triggered, this, [this] { runCommand([this] { redo(); }); });
    connect(m_undoStack, &QUndoStack::indexChanged, this, [this] { updateActionStates(); });

    // The option the list toolbar's box shows, in the menu too, so that it can be reached from the keyboard.
    m_displayMissingAction = new QAction(QStringLiteral("显示失效快捷方式"), this);
    m_displayMissingAction->setObjectName(QStringLiteral("displayMissingAction"));
    m_displayMissingAction->setCheckable(true);
    m_displayMissingAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
    m_displayMissingAction->setProperty(kHintProperty, QStringLiteral("列表中也显示目标已不存在的快捷方式"));
    addAction(m_displayMissingAction);

    // Alt+1 .. Alt+9 jump to the first nine groups; each tab's tooltip names its key.
    for (int n = 1; n <= 9; ++n) {
        auto* jump = new QAction(this);
        jump->setObjectName(QStringLiteral("groupAction%1").arg(n));
        jump->setShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + n)));
        connect(jump, &QAction::triggered, this, [this, n] {
            if (n <= m_groupTabs->count())
                m_groupTabs->setCurrentIndex(n - 1);
        });
        addAction(jump);
    }
}

QAction* MainWindow::commandAction(const QString& name) const
{
    for (QAction* action : actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

void MainWindow::fillFromLayout(QWidget* container, std::span<const char* const> layout)
{
    for (const char* name : layout) {
        if (qstrcmp(name, "|") == 0) {
            if (auto* bar = qobject_cast<QToolBar*>(container))
                bar->addSeparator();
            else if (auto* menu = qobject_cast<QMenu*>(container))
                menu->addSeparator();
            continue;
        }
        QAction* action = commandAction(QLatin1String(name));
        Q_ASSERT_X(action, "fillFromLayout", name);
        container->addAction(action);
    }
}

void MainWindow::createMenus()
{
    fillFromLayout(m_mainToolBar, kMainToolBar);
    fillFromLayout(m_listToolBar, kListToolBar);
    m_listToolBar->addSeparator();
    m_listToolBar->addWidget(m_displayMissingBox);
    fillFromLayout(m_groupMenu, kGroupMenu);
    fillFromLayout(m_listMenu, kListMenu);
    for (const MenuSpec& spec : kMenuBar) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(spec.title));
        menu->setObjectName(QLatin1String(spec.name));
        fillFromLayout(menu, spec.layout);
    }
    updateToolTips();
}

QStringList MainWindow::trayCommandNames()
{
    QStringList names;
    for (const char* name : kTrayMenu)
        names << QLatin1String(name);
    return names;
}

void MainWindow::updateToolTips()
{
    // Every tooltip names the command's key; a command the catalogue cannot take says why.
    const QString readOnly = m_catalogue.isReadOnly() ? m_catalogue.readOnlySentence() : QString();
    for (QAction* action : actions()) {
        const QString hint = action->property(kHintProperty).toString();
        if (hint.isEmpty() && action != m_undoAction && action != m_redoAction)
            continue;
        QString tip = hint.isEmpty() ? action->text() : hint;
        if (!action->shortcut().isEmpty())
            tip += QStringLiteral("（%1）").arg(action->shortcut().toString(QKeySequence::NativeText));
        if (!readOnly.isEmpty() && (action->property(kNeedsProperty).toUInt() & Writable))
            tip += QLatin1Char('\n') + readOnly;
        action->setToolTip(tip);
    }
}

void MainWindow::updateActionStates()
{
    const QList<int> selected = m_shortcutList->selectedRows();
    const Shortcut* first = selected.isEmpty() ? nullptr : m_shortcutList->shortcutAt(selected.first());
    const bool writable = !m_catalogue.isReadOnly();
    const bool hasGroup = m_groupTabs->count() > 0;
    for (QAction* action : actions()) {
        const QVariant needsProperty = action->property(kNeedsProperty);
        if (!needsProperty.isValid())
            continue;
        const unsigned needs = needsProperty.toUInt();
        bool enabled = (!(needs & Writable) || writable) && (!(needs & Selection) || first) &&
                       (!(needs & Group) || hasGroup) &&
                       (!(needs & FileSelected) || (first && !first->isDir));
        if (action == m_undoAction)
            enabled = enabled && m_undoStack->canUndo();
        else if (action == m_redoAction)
            enabled = enabled && m_undoStack->canRedo();
        action->setEnabled(enabled);
    }
    // Undo and redo say what they would take back or do again.
    m_undoAction->setText(m_undoStack->canUndo() ? QStringLiteral("撤销") + m_undoStack->undoText()
                                                 : QStringLiteral("撤销"));
    m_redoAction->setText(m_undoStack->canRedo() ? QStringLiteral("重做") + m_undoStack->redoText()
                                                 : QStringLiteral("重做"));
}
