/*
 * Builds the window's command actions from a table, one row per action, each naming the field that
 * receives it, its object name, caption, hint, picture and handler. createActions makes a QAction
 * for each row, gives it the theme's icon or the drawn one, connects its trigger to the handler
 * through guarded(), stores it in its field and adds it to the window. Keys for some rows, plus
 * the find, group-stepping and Alt+digit actions, are set up by hand after the loop. stepGroup
 * moves the current tab by one place, wrapping at either end. The action fields stay null until
 * createActions has run, so it must come before any code that reads them.
 */
#include "ui/art/Artwork.h"
#include "ui/common/Guard.h"
#include "ui/main/GroupTabBar.h"
#include "ui/main/MainWindow.h"

#include <QAction>

namespace {

// Name of the dynamic property that records whether a row gave a hint.
constexpr const char* kHasHint = "hasHint";

struct ActionSpec
{
    // Pointer to the MainWindow field that will hold the made action; assigning through it lets
    // one loop fill every field.
    QAction* MainWindow::*member;
    const char* name;
    const char* caption;
    const char* hint;
    // Index of the drawn picture; a negative value such as the run row's -1 gives the action no
    // icon at all.
    int image;
    // The freedesktop icon name the user's theme may have a picture for; the drawn one stands in otherwise.
    const char* standardIcon;
    // Each handler takes no argument, so commands that need one, like stepping by +1 or -1, cannot
    // be rows here.
    void (MainWindow::*handler)();
};

} // namespace

void MainWindow::createActions()
{
    const ActionSpec specs[] = {
        {&MainWindow::m_newGroupAction, "newGroupAction", "新建类别", "新建分类", 0, "folder-new",
         &MainWindow::newGroup},
        {&MainWindow::m_deleteGroupAction, "deleteGroupAction", "删除类别", "删除当前选择分类", 1,
         "edit-delete", &MainWindow::deleteGroupAsked},
        {&MainWindow::m_newShortcutAction, "newShortcutAction", "新建", "新建快捷方式", 7, "document-new",
         &MainWindow::newShortcut},
        {&MainWindow::m_editShortcutAction, "editShortcutAction", "修改", "修改快捷方式", 9,
         "document-properties", &MainWindow::editSelected},
        {&MainWindow::m_deleteShortcutsAction, "deleteShortcutsAction", "删除", "删除快捷方式，可以多选", 10,
         "edit-delete", &MainWindow::deleteSelected},
        {&MainWindow::m_batchCreateAction, "batchCreateAction", "查找",
         "搜索指定目录下的可执行文件，批量建立快速方式", 13, "system-search", &MainWindow::batchCreate},
        {&MainWindow::m_refreshAction, "refreshAction", "刷新", "刷新当前选择的分类", 16, "view-refresh",
         &MainWindow::refresh},
        {&MainWindow::m_optionsAction, "optionsAction", "设置", "设置", 4, "preferences-system",
         &MainWindow::showOptions},
        {&MainWindow::m_aboutAction, "aboutAction", "关于", "关于", 6, "help-about", &MainWindow::showAbout},
        {&MainWindow::m_autorunListAction, "autorunListAction", "启动", nullptr, 5, "media-playback-start",
         &MainWindow::showAutorunList},
        // Deleting files as well as the shortcut keeps its own picture: no theme's plain delete should stand
        // for it.
        {&MainWindow::m_deleteWithFoldersAction, "deleteWithFoldersAction", "物理删除",
         "删除快速方式，并且删除应用程序所在目录下所有文件\n慎用该功能", 11, nullptr,
         &MainWindow::deleteSelectedWithFolders},
        {&MainWindow::m_openFolderAction, "openFolderAction", "打开文件夹", nullptr, 19, "folder-open",
         &MainWindow::openSelectedFolder},
        {&MainWindow::m_cleanUpAction, "cleanUpAction", "清理", "清理失效的快速方式", 15, "edit-clear",
         &MainWindow::cleanUp},
        {&MainWindow::m_replacePathsAction, "replacePathsAction", "替代", "替换文件名中的字符串", 14,
         "edit-find-replace", &MainWindow::replacePaths},
        {&MainWindow::m_runAction, "runAction", "运行", nullptr, -1, nullptr, &MainWindow::runAllSelected},
        {&MainWindow::m_exitAction, "exitAction", "退出", nullptr, 27, "application-exit",
         &MainWindow::exitProgram},
        {&MainWindow::m_refreshIconCacheAction, "refreshIconCacheAction", "刷新图标缓存", "刷新图标缓存", 22,
         nullptr, &MainWindow::refreshIconCache},
        {&MainWindow::m_favouritesAction, "favouritesAction", "常用", "最常运行的10个快速方式", 26,
         "emblem-favorite", &MainWindow::showFavourites},
        {&MainWindow::m_renameGroupAction, "renameGroupAction", "重命名", "重命名类别", 2, "edit-rename",
         &MainWindow::renameCurrentGroup},
        {&MainWindow::m_reorderGroupsAction, "reorderGroupsAction", "重排序", nullptr, 3,
         "view-sort-ascending", &MainWindow::reorderGroups},
        {&MainWindow::m_importAppMenuAction, "importAppMenuAction", "从应用菜单导入",
         "从桌面的应用程序菜单中选择程序，批量建立快捷方式", 28, "view-app-grid",
         &MainWindow::importFromAppMenu},
    };
    // Each row becomes exactly one action owned by the window, so the window's destruction frees
    // them.
    for (const ActionSpec& spec : specs) {
        auto* action = new QAction(QString::fromUtf8(spec.caption), this);
        action->setObjectName(QLatin1String(spec.name));
        // A hint is a tooltip only: as a status tip it would be written over the status text and stay there.
        if (spec.hint)
            action->setToolTip(QString::fromUtf8(spec.hint));
        // A tooltip alone cannot show whether a hint was set, because QAction reports its caption
        // as the tooltip when none is given.
        action->setProperty(kHasHint, spec.hint != nullptr);
        if (spec.image >= 0)
            action->setIcon(spec.standardIcon
                                ? Artwork::actionIcon(QLatin1String(spec.standardIcon), spec.image)
                                : Artwork::toolbarIcon(spec.image));
        // The handler is copied out because spec refers into specs, a local array that is gone
        // once this function returns; capturing spec would leave the lambda pointing at freed
        // stack.
        const auto handler = spec.handler;
        // The inner lambda refers by reference to the outer closure's own copies of this and
        // handler, which live as long as the connection does.
        connect(action, &QAction::triggered, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
        // For the first row this writes the new action into m_newGroupAction.
        this->*spec.member = action;
        addAction(action); // keys work wherever the focus is in the window
    }
    // Only some rows have keys, so these are set after the loop, once every field has its action.
    m_refreshAction->setShortcut(QKeySequence(Qt::Key_F5));
    m_refreshIconCacheAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));
    m_replacePathsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    // The keys people expect of a list of things to open.
    m_runAction->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    m_deleteShortcutsAction->setShortcut(QKeySequence(Qt::Key_Delete));
    m_editShortcutAction->setShortcut(QKeySequence(Qt::Key_F2));
    m_newShortcutAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));

    // Find and the group steps stand outside the table. They have no picture or hint, and their
    // slots are not wrapped in guarded().
    m_findAction = new QAction(QStringLiteral("查找快捷方式"), this);
    m_findAction->setObjectName(QStringLiteral("findAction"));
    m_findAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(m_findAction, &QAction::triggered, this, [this] { openFind(); });
    addAction(m_findAction);

    m_nextGroupAction = new QAction(QStringLiteral("下一个类别"), this);
    m_nextGroupAction->setObjectName(QStringLiteral("nextGroupAction"));
    m_nextGroupAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    connect(m_nextGroupAction, &QAction::triggered, this, [this] { stepGroup(+1); });
    addAction(m_nextGroupAction);
    m_previousGroupAction = new QAction(QStringLiteral("上一个类别"), this);
    m_previousGroupAction->setObjectName(QStringLiteral("previousGroupAction"));
    m_previousGroupAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab));
    connect(m_previousGroupAction, &QAction::triggered, this, [this] { stepGroup(-1); });
    addAction(m_previousGroupAction);
    // Alt+1 .. Alt+9 jump to the first nine groups; each tab's tooltip names its key.
    for (int n = 1; n <= 9; ++n) {
        // These actions have no caption; each one exists only to carry its key.
        auto* jump = new QAction(this);
        jump->setObjectName(QStringLiteral("groupAction%1").arg(n));
        // The digit keys are consecutive codes, so n = 3 gives Qt::Key_3 and the key Alt+3.
        jump->setShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + n)));
        connect(jump, &QAction::triggered, this, [this, n] {
            // Keys count from 1 and tabs from 0. With four tabs, Alt+4 selects index 3 and Alt+6
            // does nothing.
            if (n <= m_groupTabs->count())
                m_groupTabs->setCurrentIndex(n - 1);
        });
        addAction(jump);
    }
}

void MainWindow::stepGroup(int step)
{
    const int count = m_groupTabs->count();
    // Adding count keeps the sum from going negative before the modulo. With five tabs, stepping
    // -1 from index 0 gives (0 - 1 + 5) % 5 = 4, the last tab. With one tab or none, the index is
    // left unchanged.
    if (count > 1)
        m_groupTabs->setCurrentIndex((m_groupTabs->currentIndex() + step + count) % count);
}
