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

// Bits are ORed into a command's needs and stored on its action as a property. updateActionStates
// enables the action only when every bit it sets holds. For example, Writable | Selection is 3 and
// needs a writable catalogue and a selected shortcut.
enum Needs : unsigned
{
    Nothing = 0,
    Writable = 1,    // a catalogue that can be written
    Selection = 2,   // a selected shortcut
    Group = 4,       // a current group
    // Only the first selected row is checked. If that row is a folder, the command is disabled
    // even when the other selected rows are files.
    FileSelected = 8 // the first selected shortcut is no folder
};

// Each row of the table becomes one QAction in createActions. The action is stored through member,
// found by name, and runs handler inside runCommand.
struct CommandSpec
{
    // The MainWindow field that receives the new action, so code elsewhere can use it directly.
    QAction* MainWindow::*member;
    // The object name. The layout arrays and commandAction look the action up by it, so each
    // string in those arrays must match one of these exactly.
    const char* name;
    const char* caption;
    // The tooltip; the key is named after it. nullptr: the caption says it all.
    const char* hint;
    // At most two keys. A slot left out of the initialiser is zero and is skipped.
    QKeyCombination keys[2];
    // The toolbar picture: the theme's picture of this name where it has one, else the drawn one (-1: none).
    int image;
    // When this is nullptr, only the drawn picture toolbarIcon(image) is used. It is ignored when
    // image is -1.
    const char* standardIcon;
    unsigned needs;
    // Called inside runCommand, so a thrown CatalogueError, Exception or std::exception ends in a
    // message box.
    void (MainWindow::*handler)();
};

// Where each command stands; "|" is a separator.
const char* const kMainToolBar[] = {
    "newGroupAction",    "renameGroupAction",   "deleteGroupAction", "reorderGroupsAction", "|",
    "batchCreateAction", "importAppMenuAction", "cleanUpAction",     "favouritesAction",    "|",
    "autorunListAction", "optionsAction",       "aboutAction"};
// createMenus adds a separator and the missing-shortcuts check box after these.
const char* const kListToolBar[] = {"newShortcutAction", "editShortcutAction", "deleteShortcutsAction",
                                    "deleteWithFoldersAction", "refreshAction"};
// The group popup menu. A "|" becomes a separator; every other entry must name an action that
// exists, or fillFromLayout asserts.
const char* const kGroupMenu[] = {"newGroupAction",
                                  "renameGroupAction",
                                  "deleteGroupAction",
                                  "reorderGroupsAction",
                                  "|",
                                  "exportAction",
                                  "importAction",
                                  "|",
                                  "previousGroupAction",
                                  "nextGroupAction",
                                  "|",
                                  "importAppMenuAction"};
// The list's popup menu.
const char* const kListMenu[] = {"runAction",          "openFolderAction",      "|",
                                 "newShortcutAction",  "editShortcutAction",    "deleteShortcutsAction",
                                 "moveUpAction",       "moveDownAction",        "|",
                                 "findAction",         "refreshAction",         "|",
                                 "replacePathsAction", "refreshIconCacheAction"};
// trayCommandNames hands these names out in this order.
const char* const kTrayMenu[] = {"optionsAction", "exitAction"};
const char* const kFileMenu[] = {
    "newShortcutAction", "newGroupAction",      "|", "runAction", "openFolderAction", "|", "importAction",
    "exportAction",      "importAppMenuAction", "|", "exitAction"};
// undoAction and redoAction are not in the command table. createActions makes them separately
// under these names.
const char* const kEditMenu[] = {"undoAction",
                                 "redoAction",
                                 "|",
                                 "editShortcutAction",
                                 "deleteShortcutsAction",
                                 "deleteWithFoldersAction",
                                 "moveUpAction",
                                 "moveDownAction",
                                 "selectAllAction",
                                 "|",
                                 "renameGroupAction",
                                 "deleteGroupAction",
                                 "reorderGroupsAction",
                                 "|",
                                 "findAction",
                                 "replacePathsAction"};
// displayMissingAction is also made outside the table, in createActions.
const char* const kViewMenu[] = {"refreshAction",       "displayMissingAction", "|",
                                 "previousGroupAction", "nextGroupAction",      "|",
                                 "favouritesAction"};
const char* const kToolsMenu[] = {"batchCreateAction", "cleanUpAction", "refreshIconCacheAction", "|",
                                  "autorunListAction", "optionsAction"};
const char* const kHelpMenu[] = {"aboutAction"};

// title is only marked for translation here, in the MainWindow context, and is translated in
// createMenus. The letter after & becomes the Alt mnemonic, e.g. Alt+F for the file menu.
struct MenuSpec
{
    const char* name;
    const char* title;
    std::span<const char* const> layout;
};
// The menus appear in the bar in this order.
const MenuSpec kMenuBar[] = {
    {"fileMenu", QT_TRANSLATE_NOOP("MainWindow", "文件(&F)"), kFileMenu},
    {"editMenu", QT_TRANSLATE_NOOP("MainWindow", "编辑(&E)"), kEditMenu},
    {"viewMenu", QT_TRANSLATE_NOOP("MainWindow", "查看(&V)"), kViewMenu},
    {"toolsMenu", QT_TRANSLATE_NOOP("MainWindow", "工具(&T)"), kToolsMenu},
    {"helpMenu", QT_TRANSLATE_NOOP("MainWindow", "帮助(&H)"), kHelpMenu},
};

// An action without this property is skipped by updateActionStates and keeps its enabled state.
// That holds for displayMissingAction and for the Alt+digit jumps.
const char* const kNeedsProperty = "kestruneNeeds";
// An action whose hint is empty gets no tooltip from updateToolTips, apart from undo and redo.
const char* const kHintProperty = "kestruneHint";

} // namespace

// Every action must be made here before createMenus runs, because fillFromLayout finds actions by
// name. m_undoStack must already exist for the indexChanged connection below.
void MainWindow::createActions()
{
    // The table. Captions and hints are the program's own words; the keys are the ones people expect of a
    // list of things to open and of a Qt program's menus.
    const CommandSpec commands[] = {
        {&MainWindow::m_newGroupAction,
         "newGroupAction",
         QT_TR_NOOP("新建类别"),
         QT_TR_NOOP("新建分类"),
         {Qt::CTRL | Qt::SHIFT | Qt::Key_N},
         0,
         "folder-new",
         Writable,
         &MainWindow::newGroup},
        {&MainWindow::m_renameGroupAction,
         "renameGroupAction",
         QT_TR_NOOP("重命名"),
         QT_TR_NOOP("重命名类别"),
         {Qt::SHIFT | Qt::Key_F2},
         2,
         "edit-rename",
         Writable | Group,
         &MainWindow::renameCurrentGroup},
        {&MainWindow::m_deleteGroupAction,
         "deleteGroupAction",
         QT_TR_NOOP("删除类别"),
         QT_TR_NOOP("删除当前选择分类"),
         {Qt::CTRL | Qt::SHIFT | Qt::Key_Delete},
         1,
         "edit-delete",
         Writable | Group,
         &MainWindow::deleteGroupAsked},
        {&MainWindow::m_reorderGroupsAction,
         "reorderGroupsAction",
         QT_TR_NOOP("重排序"),
         QT_TR_NOOP("调整类别的先后顺序"),
         {Qt::CTRL | Qt::SHIFT | Qt::Key_R},
         3,
         "view-sort-ascending",
         Writable,
         &MainWindow::reorderGroups},
        {&MainWindow::m_batchCreateAction,
         "batchCreateAction",
         QT_TR_NOOP("查找"),
         QT_TR_NOOP("搜索指定目录下的可执行文件，批量建立快捷方式"),
         {Qt::CTRL | Qt::Key_B},
         13,
         "system-search",
         Writable,
         &MainWindow::batchCreate},
        {&MainWindow::m_importAppMenuAction,
         "importAppMenuAction",
         QT_TR_NOOP("从应用菜单导入"),
         QT_TR_NOOP("从桌面的应用程序菜单中选择程序，批量建立快捷方式"),
         {Qt::CTRL | Qt::SHIFT | Qt::Key_I},
         28,
         "view-app-grid",
         Writable,
         &MainWindow::importFromAppMenu},
        {&MainWindow::m_cleanUpAction,
         "cleanUpAction",
         QT_TR_NOOP("清理"),
         QT_TR_NOOP("清理失效的快捷方式"),
         {Qt::CTRL | Qt::SHIFT | Qt::Key_L},
         15,
         "edit-clear",
         Writable,
         &MainWindow::cleanUp},
        {&MainWindow::m_favouritesAction,
         "favouritesAction",
         QT_TR_NOOP("常用"),
         QT_TR_NOOP("最常运行的10个快捷方式"),
         {Qt::CTRL | Qt::Key_D},
         26,
         "emblem-favorite",
         Nothing,
         &MainWindow::showFavourites},
        {&MainWindow::m_autorunListAction,
         "autorunListAction",
         QT_TR_NOOP("启动"),
         QT_TR_NOOP("Kestrune启动时打开的快捷方式"),
         {Qt::CTRL | Qt::SHIFT | Qt::Key_A},
         5,
         "media-playback-start",
         Writable,
         &MainWindow::showAutorunList},
        {&MainWindow::m_optionsAction,
         "optionsAction",
         QT_TR_NOOP("设置"),
         QT_TR_NOOP("设置"),
         {Qt::CTRL | Qt::Key_Comma},
         4,
         "preferences-system",
         Nothing,
         &MainWindow::showOptions},
        {&MainWindow::m_aboutAction,
         "aboutAction",
         QT_TR_NOOP("关于"),
         QT_TR_NOOP("关于"),
         {Qt::Key_F1},
         6,
         "help-about",
         Nothing,
         &MainWindow::showAbout},

        {&MainWindow::m_runAction,
         "runAction",
         QT_TR_NOOP("运行"),
         QT_TR_NOOP("运行选中的快捷方式"),
         {Qt::Key_Return, Qt::Key_Enter},
         -1,
         nullptr,
         Selection,
         &MainWindow::runAllSelected},
        {&MainWindow::m_openFolderAction,
         "openFolderAction",
         QT_TR_NOOP("打开文件夹"),
         QT_TR_NOOP("打开快捷方式的目标所在的文件夹"),
         {Qt::CTRL | Qt::SHIFT | Qt::Key_O},
         19,
         "folder-open",
         Selection,
         &MainWindow::openSelectedFolder},
        {&MainWindow::m_newShortcutAction,
         "newShortcutAction",
         QT_TR_NOOP("新建"),
         QT_TR_NOOP("新建快捷方式"),
         {Qt::CTRL | Qt::Key_N},
         7,
         "document-new",
         Writable,
         &MainWindow::newShortcut},
        {&MainWindow::m_editShortcutAction,
         "editShortcutAction",
         QT_TR_NOOP("修改"),
         QT_TR_NOOP("修改快捷方式"),
         {Qt::Key_F2},
         9,
         "document-properties",
         Writable | Selection,
         &MainWindow::editSelected},
        {&MainWindow::m_deleteShortcutsAction,
         "deleteShortcutsAction",
         QT_TR_NOOP("删除"),
         QT_TR_NOOP("删除快捷方式，可以多选"),
         {Qt::Key_Delete},
         10,
         "edit-delete",
         Writable | Selection,
         &MainWindow::deleteSelected},
        // Deleting files as well as the shortcut keeps its own picture: no theme's plain delete should stand
        // for it.
        {&MainWindow::m_deleteWithFoldersAction,
         "deleteWithFoldersAction",
         QT_TR_NOOP("物理删除"),
         QT_TR_NOOP("删除快捷方式，并且删除应用程序所在目录下所有文件\n慎用该功能"),
         {Qt::SHIFT | Qt::Key_Delete},
         11,
         nullptr,
         Writable | Selection | FileSelected,
         &MainWindow::deleteSelectedWithFolders},
        {&MainWindow::m_moveUpAction,
         "moveUpAction",
         QT_TR_NOOP("上移"),
         QT_TR_NOOP("把选中的快捷方式向前移动一位"),
         {Qt::CTRL | Qt::Key_Up},
         -1,
         nullptr,
         Writable | Selection,
         &MainWindow::moveSelectionUp},
        {&MainWindow::m_moveDownAction,
         "moveDownAction",
         QT_TR_NOOP("下移"),
         QT_TR_NOOP("把选中的快捷方式向后移动一位"),
         {Qt::CTRL | Qt::Key_Down},
         -1,
         nullptr,
         Writable | Selection,
         &MainWindow::moveSelectionDown},
        {&MainWindow::m_findAction,
         "findAction",
         QT_TR_NOOP("查找快捷方式"),
         QT_TR_NOOP("按名称、拼音或首字母查找所有类别中的快捷方式"),
         {Qt::CTRL | Qt::Key_F},
         -1,
         nullptr,
         Nothing,
         &MainWindow::openFindField},
        {&MainWindow::m_refreshAction,
         "refreshAction",
         QT_TR_NOOP("刷新"),
         QT_TR_NOOP("刷新当前选择的分类"),
         {Qt::Key_F5},
         16,
         "view-refresh",
         Nothing,
         &MainWindow::refresh},
        {&MainWindow::m_replacePathsAction,
         "replacePathsAction",
         QT_TR_NOOP("替代"),
         QT_TR_NOOP("替换文件名中的字符串"),
         {Qt::CTRL | Qt::Key_H},
         14,
         "edit-find-replace",
         Writable,
         &MainWindow::replacePaths},
        {&MainWindow::m_refreshIconCacheAction,
         "refreshIconCacheAction",
         QT_TR_NOOP("刷新图标缓存"),
         QT_TR_NOOP("刷新图标缓存"),
         {Qt::CTRL | Qt::Key_F5},
         22,
         nullptr,
         Writable,
         &MainWindow::refreshIconCache},
        {&MainWindow::m_selectAllAction,
         "selectAllAction",
         QT_TR_NOOP("全选"),
         QT_TR_NOOP("选中当前列表中的所有快捷方式"),
         {Qt::CTRL | Qt::Key_A},
         -1,
         nullptr,
         Nothing,
         &MainWindow::selectAll},

        {&MainWindow::m_exportAction,
         "exportAction",
         QT_TR_NOOP("导出..."),
         QT_TR_NOOP("把当前类别或全部类别导出为JSON文件"),
         {Qt::CTRL | Qt::Key_E},
         -1,
         nullptr,
         Nothing,
         &MainWindow::exportToFile},
        {&MainWindow::m_importAction,
         "importAction",
         QT_TR_NOOP("导入..."),
         QT_TR_NOOP("合并导出的JSON文件中的类别和快捷方式"),
         {Qt::CTRL | Qt::Key_I},
         -1,
         nullptr,
         Writable,
         &MainWindow::importFromFile},
        {&MainWindow::m_previousGroupAction,
         "previousGroupAction",
         QT_TR_NOOP("上一个类别"),
         nullptr,
         {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, Qt::CTRL | Qt::Key_PageUp},
         -1,
         nullptr,
         Nothing,
         &MainWindow::previousGroup},
        {&MainWindow::m_nextGroupAction,
         "nextGroupAction",
         QT_TR_NOOP("下一个类别"),
         nullptr,
         {Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::Key_PageDown},
         -1,
         nullptr,
         Nothing,
         &MainWindow::nextGroup},
        {&MainWindow::m_exitAction,
         "exitAction",
         QT_TR_NOOP("退出"),
         nullptr,
         {Qt::CTRL | Qt::Key_Q},
         27,
         "application-exit",
         Nothing,
         &MainWindow::exitProgram},
    };
    for (const CommandSpec& spec : commands) {
        // QT_TR_NOOP only marks the caption for translation, so it is translated here, when the
        // program runs.
        auto* action = new QAction(tr(spec.caption), this);
        action->setObjectName(QLatin1String(spec.name));
        QList<QKeySequence> keys;
        for (const QKeyCombination key : spec.keys) {
            // A zero combination is an unused slot. runAction gets both Return and Enter;
            // newGroupAction gets only Ctrl+Shift+N.
            if (key.toCombined() != 0)
                keys << QKeySequence(key);
        }
        action->setShortcuts(keys);
        // When hint is nullptr, the caption is stored instead. A table action's hint is therefore
        // never empty, and updateToolTips always gives it a tooltip.
        action->setProperty(kHintProperty, spec.hint ? tr(spec.hint) : action->text());
        action->setProperty(kNeedsProperty, spec.needs);
        // An image of -1 means no icon at all. None of those actions, such as runAction or
        // selectAllAction, is in a toolbar layout.
        if (spec.image >= 0)
            action->setIcon(spec.standardIcon
                                ? Artwork::actionIcon(QLatin1String(spec.standardIcon), spec.image)
                                : Artwork::toolbarIcon(spec.image));
        // The member-function pointer is copied into the outer lambda, which lives as long as the
        // connection. The inner lambda captures by reference, which works because runCommand calls
        // it before returning.
        const auto handler = spec.handler;
        connect(action, &QAction::triggered, this,
                [this, handler] { runCommand([&] { (this->*handler)(); }); });
        this->*spec.member = action;
        // addAction here also puts the action into actions(), the list that commandAction,
        // updateToolTips and updateActionStates walk.
        addAction(action); // keys work wherever the focus is in the window
    }

    // Undo and redo take their captions from what they would take back or do again.
    m_undoAction = new QAction(tr("撤销"), this);
    m_undoAction->setObjectName(QStringLiteral("undoAction"));
    m_undoAction->setShortcuts(QKeySequence::Undo);
    // Undo and redo need a writable catalogue. updateActionStates also checks canUndo or canRedo
    // for them, and they get their own tooltip branch because they have no hint.
    m_undoAction->setProperty(kNeedsProperty, unsigned(Writable));
    m_redoAction = new QAction(tr("重做"), this);
    m_redoAction->setObjectName(QStringLiteral("redoAction"));
    // Two keys for redo: Ctrl+Shift+Z and Ctrl+Y.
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
    // Each push, undo or redo moves the stack's index. This refreshes the enabled states and the
    // captions that name the step.
    connect(m_undoStack, &QUndoStack::indexChanged, this, [this] { updateActionStates(); });

    // The option the list toolbar's box shows, in the menu too, so that it can be reached from the keyboard.
    m_displayMissingAction = new QAction(tr("显示失效快捷方式"), this);
    m_displayMissingAction->setObjectName(QStringLiteral("displayMissingAction"));
    // This action has no needs property, so it is never disabled. Its hint gives it a tooltip with
    // Ctrl+Shift+H.
    m_displayMissingAction->setCheckable(true);
    m_displayMissingAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
    m_displayMissingAction->setProperty(kHintProperty, tr("列表中也显示目标已不存在的快捷方式"));
    addAction(m_displayMissingAction);

    // Alt+1 .. Alt+9 jump to the first nine groups; each tab's tooltip names its key.
    for (int n = 1; n <= 9; ++n) {
        auto* jump = new QAction(this);
        jump->setObjectName(QStringLiteral("groupAction%1").arg(n));
        // Qt's digit key codes are consecutive, so Key_0 + n gives Key_1 through Key_9.
        jump->setShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + n)));
        connect(jump, &QAction::triggered, this, [this, n] {
            // A key past the last tab does nothing. With three groups, Alt+5 is ignored and Alt+3
            // selects index 2.
            if (n <= m_groupTabs->count())
                m_groupTabs->setCurrentIndex(n - 1);
        });
        // The jump actions carry neither property, so both update loops leave them alone.
        // commandAction still finds them as groupAction1 to groupAction9.
        addAction(jump);
    }
}

// A linear search by object name over every action added to the window; nullptr when none matches.
QAction* MainWindow::commandAction(const QString& name) const
{
    for (QAction* action : actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

// A "|" adds a separator only to a toolbar or a menu; in any other container it is skipped. The
// container adds each named action itself, so one QAction can appear in many places and share its
// state.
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
    // The toolbars are filled first so that nameToolButtons can find their buttons. The check box
    // is added after that pass.
    fillFromLayout(m_mainToolBar, kMainToolBar);
    fillFromLayout(m_listToolBar, kListToolBar);
    nameToolButtons();
    m_listToolBar->addSeparator();
    m_listToolBar->addWidget(m_displayMissingBox);
    fillFromLayout(m_groupMenu, kGroupMenu);
    fillFromLayout(m_listMenu, kListMenu);
    for (const MenuSpec& spec : kMenuBar) {
        QMenu* menu = menuBar()->addMenu(tr(spec.title));
        menu->setObjectName(QLatin1String(spec.name));
        fillFromLayout(menu, spec.layout);
    }
    // Runs last, once every action exists, so that each tooltip names its key.
    updateToolTips();
}

// Only the buttons of the two toolbars are named here. Menu entries are not touched.
void MainWindow::nameToolButtons()
{
    // A screen reader speaks a toolbar button by its caption and tells more with its description. Two
    // captions are also what other controls are called, the find field and a group's tab that a user may
    // have named so; those two buttons are named by what they do, their captions kept in their names.
    const std::pair<QAction*, QString> spokenNames[] = {
        {m_batchCreateAction, tr("查找程序，批量建立快捷方式")},
        {m_favouritesAction, tr("常用快捷方式")},
    };
    for (QToolBar* bar : {m_mainToolBar, m_listToolBar}) {
        for (QAction* action : bar->actions()) {
            QWidget* button = bar->widgetForAction(action);
            // widgetForAction gives null for an action that has no button in that bar. Separators
            // are skipped too.
            if (!button || action->isSeparator())
                continue;
            const QString hint = action->property(kHintProperty).toString();
            // The description is set only when it adds something. optionsAction has 设置 as both
            // caption and hint, so it gets none.
            if (hint != action->text())
                button->setAccessibleDescription(hint);
            for (const auto& [named, name] : spokenNames) {
                if (named == action)
                    button->setAccessibleName(name);
            }
        }
    }
}

// Returns the tray entries' names as strings, in tray order, "|" included if ever added.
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
        // Undo and redo have no hint, so their tooltip is their current caption, which
        // updateActionStates may have changed to name a step.
        if (hint.isEmpty() && action != m_undoAction && action != m_redoAction)
            continue;
        QString tip = hint.isEmpty() ? action->text() : hint;
        // Only the first shortcut is named. refreshAction becomes "刷新当前选择的分类（F5）", and
        // nextGroupAction shows Ctrl+Tab but not Ctrl+PageDown.
        if (!action->shortcut().isEmpty())
            //: A tooltip and the key of its command.
            tip = tr("%1（%2）").arg(tip, action->shortcut().toString(QKeySequence::NativeText));
        // The reason is added on a new line, and only to actions that need Writable.
        if (!readOnly.isEmpty() && (action->property(kNeedsProperty).toUInt() & Writable))
            tip += QLatin1Char('\n') + readOnly;
        action->setToolTip(tip);
    }
}

void MainWindow::updateActionStates()
{
    // No selection, or a row that shortcutAt gives null for, leaves first as nullptr, which
    // disables every Selection command.
    const QList<int> selected = m_shortcutList->selectedRows();
    const Shortcut* first = selected.isEmpty() ? nullptr : m_shortcutList->shortcutAt(selected.first());
    const bool writable = !m_catalogue.isReadOnly();
    const bool hasGroup = m_groupTabs->count() > 0;
    for (QAction* action : actions()) {
        const QVariant needsProperty = action->property(kNeedsProperty);
        if (!needsProperty.isValid())
            continue;
        const unsigned needs = needsProperty.toUInt();
        // Each bit that is set must hold. deleteWithFoldersAction has needs 11, Writable |
        // Selection | FileSelected, so it is enabled only in a writable catalogue whose first
        // selected row is not a folder.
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
    //: %1 names what would be taken back, such as "Delete 3 shortcuts".
    m_undoAction->setText(m_undoStack->canUndo() ? tr("撤销%1").arg(m_undoStack->undoText()) : tr("撤销"));
    //: %1 names what would be done again.
    m_redoAction->setText(m_undoStack->canRedo() ? tr("重做%1").arg(m_undoStack->redoText()) : tr("重做"));
}
