#pragma once

// The main window: the groups as tabs over a large-icon list of the current group's shortcuts, two
// toolbars, a status bar with a progress pane, three popup menus and the tray icon. The handlers are
// split by concern: layout and filling (MainWindow.cpp), the actions (MainWindowActions.cpp), commands
// (MainWindowCommands.cpp), the dialog commands (MainWindowDialogCommands.cpp), drag and drop
// (MainWindowDragDrop.cpp) and the import from the applications menu with the empty catalogue's hint
// (MainWindowAppMenu.cpp). Its widgets carry object names for the tests (shortcutList, groupTabs, ...).

#include "common/NameMatcher.h"
#include "model/Shortcut.h"

#include <QIcon>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QTimer;
class QCheckBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QLabel;
class QMenu;
class QMimeData;
class QProgressBar;
class QSystemTrayIcon;
class QLineEdit;
class QToolBar;
class Catalogue;
class GroupTabBar;
class Settings;
class ShortcutListView;
class ShortcutModel;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The catalogue and its settings outlive the window.
    MainWindow(Catalogue& catalogue, Settings& settings, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up: window state, list set-up, the removable-drive check, the autorun launches, the tabs and
    // the first fill. Called once by the program entry after construction; what fails is shown.
    void start();

    // Layout and display
    QString currentGroupName() const;
    // The tab that shows a group; -1 when none does.
    int tabOfGroup(const QString& groupName) const;
    void loadGroupTabs();
    void addGroupTab(const QString& groupName);
    void loadShortcutList(const QString& groupName);
    // Whether the list holds every shortcut of its group, or the start's fill has yet to read the rest.
    bool isFillComplete() const { return !m_restOfFill; }
    void setStatusText(const QString& text);
    void updateActionStates();
    void checkRemoveDrive();

    // The window's own group and shortcut operations, shared by the handlers
    void createGroup(const QString& groupName);
    void changeGroupName(const QString& oldName, const QString& newName);
    void deleteCurrentGroup();
    void appendShortcut(std::unique_ptr<Shortcut> shortcut);
    void deleteShortcutItem(int shortcutIndex);

public Q_SLOTS:
    // Commands
    void runSelected();
    // Runs every selected shortcut, in list order (Enter).
    void runAllSelected();
    void newGroup();
    void renameCurrentGroup();
    void deleteGroupAsked();
    void reorderGroups();
    void newShortcut();
    void editSelected();
    void deleteSelected();
    void deleteSelectedWithFolders();
    void cleanUp();
    void openSelectedFolder();
    void refresh();
    void refreshIconCache();
    void exitProgram();
    void batchCreate();
    void replacePaths();
    void showOptions();
    void showAutorunList();
    void showFavourites();
    void showAbout();
    void runOrCreateShortcut();
    // Offers the applications of the desktop's menu and makes shortcuts of the chosen ones, grouped by kind.
    void importFromAppMenu();

    // Drag and drop
    void moveSelectionToGroup(int tabIndex);
    void exchangeWithRow(int targetRow);
    void showPathOf(int rowUnderMouse);
    // Files and folders dropped from a file manager, in the order the drop lists them.
    void addDroppedFiles(const QStringList& paths);

    // Find as you type: opens the find field above the list with text in it (empty: just opens it).
    void openFind(const QString& text = QString());
    // Clears and closes the field and gives the tab's list back as it was.
    void closeFind();
    bool isFinding() const { return m_finding; }

    // The window-size presets of the tray menu: the outer size, frame included.
    void resizeTo(const QSize& outerSize);
    void restoreFromTray();
    // The hot key's command: shows and raises the window, or puts it away (into the tray, or minimised
    // where there is no tray) when it is the active window.
    void toggleShown();
    // Shows what the catalogue holds after another hand changed it (a command handed over by a later
    // start), keeping the current group where it still exists. While a command or a dialog of the window is
    // open, or a drag of its shortcuts under way, the view stays as it is until they are done: what they
    // work on must not change under them.
    void reloadCatalogue();
    // Whether a command, a dialog or a drag of the window is under way.
    bool isBusy() const;
    // The group popup's "导出..." and "导入...": the current group or everything to a file, a file merged in.
    void exportToFile();
    void importFromFile();

Q_SIGNALS:
    // The list holds every shortcut of its group now, after the start's fill read the rest.
    void fillCompleted();

protected:
    void changeEvent(QEvent* event) override;
    // Typing that no control of the window took starts a find, wherever the focus is.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Runs a command or handler and shows what went wrong: the one place of the window where errors end.
    // A full catalogue is offered renumbering, a damaged one salvage.
    void guarded(const std::function<void()>& body);
    // True, after saying why, when the catalogue cannot be written; editing commands stop there.
    bool refuseIfReadOnly();
    void offerSalvageIfDamaged();
    void offerRenumbering(const QString& message);
    // The status bar's word on whether the catalogue can be written.
    void showCatalogueState();

    void startUp();
    // Tabs and list as the catalogue holds them now, keeping the current group where it still exists.
    void showStoredCatalogue();
    // Fills the list with the shortcuts of every group that match the find field, best first.
    void showFindResults();
    // Whether a key typed into the list or the tabs should start a find.
    bool startsFind(const QKeyEvent* event) const;
    bool findEntriesStale() const;
    // Every shortcut of the catalogue as stored now, their keys still to make.
    void loadFindRows();
    // Makes at most this many keys of the loaded rows; true when every row has its key.
    bool makeFindKeys(std::size_t most);
    // Every shortcut of the catalogue with its key, as stored now.
    void ensureFindEntries();
    // One slice of the idle preparation, then the next one later.
    void prepareFindSlice();
    void onFindResultSelected();
    void fitStartSize(int attempt);
    void stepGroup(int step);
    void createActions();
    void createCatalogueFileActions();
    void createControls();
    void createTrayIcon();
    // Fills the list with a group's shortcuts; at start only with the first page, the rest shortly after.
    void fillList(const QString& groupName, bool firstPageOnly);
    // Rows enough to cover the screen, the most the list can show at once.
    int firstPageSize() const;
    // Reads what the start's fill left for later, if anything.
    void completeFill();
    ShortcutList withoutMissingTargets(ShortcutList shortcuts);
    // What an empty catalogue shows in place of the list: where to begin.
    QWidget* createEmptyHint(QWidget* parent);
    void showEmptyHintIfNoGroups();
    // Shows these shortcuts in the list by the fill's rule for missing targets, with the progress pane.
    void showShortcuts(ShortcutList shortcuts);
    void refillList();
    // Copies of what is selected, read once when a command starts: the list may be refilled while the
    // command waits for an answer, the copies stay.
    std::optional<Shortcut> selectedShortcut() const;
    std::vector<Shortcut> selectedShortcuts() const;
    void onDisplayMissingClicked();
    void onTabChanged();
    void onListMenuAboutToShow();
    bool trayAvailable() const;

    Catalogue& m_catalogue;
    Settings& m_settings;
    bool m_salvageOffered = false;
    int m_commandDepth = 0;       // commands under way, nested ones counted (a dialog's own commands)
    bool m_reloadWaiting = false; // the catalogue changed while the window was busy
    QTimer* m_reloadTimer = nullptr;
    QString m_shownGroup; // the group whose shortcuts the list shows
    // The rows the start's fill left to read: those of this group above this index, shown by the same rule
    // for missing targets as the first page.
    struct RestOfFill
    {
        QString group;
        int afterIndex = 0;
        bool displayMissing = true;
    };
    std::optional<RestOfFill> m_restOfFill;
    bool m_startSizeDone = false;

    // Find as you type. The catalogue's shortcuts with their match keys are made while the window is idle
    // (or at the first keystroke, if that comes first) and kept until the catalogue changes, so a keystroke
    // only matches and fills.
    struct FindEntry
    {
        std::unique_ptr<Shortcut> shortcut;
        NameKey key;
    };
    struct SavedView
    {
        QList<int> selected; // shortcut indexes
        int scroll = 0;
    };
    QLineEdit* m_findField = nullptr;
    std::vector<FindEntry> m_findEntries;
    ShortcutList m_findUnkeyed; // loaded, their keys still to make: those after m_findEntries.size()
    QTimer* m_findPrepareTimer = nullptr;
    quint64 m_findLoadedAt = 0; // the catalogue's change count when the entries were loaded
    bool m_findLoaded = false;
    bool m_finding = false;
    SavedView m_savedView;

    GroupTabBar* m_groupTabs = nullptr;
    ShortcutListView* m_shortcutList = nullptr;
    ShortcutModel* m_shortcutModel = nullptr;
    QToolBar* m_mainToolBar = nullptr;
    QToolBar* m_listToolBar = nullptr;
    QCheckBox* m_displayMissingBox = nullptr;
    QWidget* m_emptyHint = nullptr; // made when first needed
    bool m_loadingTabs = false;
    QLabel* m_statusText = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_sparePane = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;
    QMenu* m_groupMenu = nullptr;
    QMenu* m_listMenu = nullptr;
    QMenu* m_trayMenu = nullptr;

    QAction* m_newGroupAction = nullptr;
    QAction* m_deleteGroupAction = nullptr;
    QAction* m_newShortcutAction = nullptr;
    QAction* m_editShortcutAction = nullptr;
    QAction* m_deleteShortcutsAction = nullptr;
    QAction* m_batchCreateAction = nullptr;
    QAction* m_refreshAction = nullptr;
    QAction* m_optionsAction = nullptr;
    QAction* m_aboutAction = nullptr;
    QAction* m_autorunListAction = nullptr;
    QAction* m_deleteWithFoldersAction = nullptr;
    QAction* m_openFolderAction = nullptr;
    QAction* m_cleanUpAction = nullptr;
    QAction* m_replacePathsAction = nullptr;
    QAction* m_runAction = nullptr;
    QAction* m_exitAction = nullptr;
    QAction* m_refreshIconCacheAction = nullptr;
    QAction* m_favouritesAction = nullptr;
    QAction* m_renameGroupAction = nullptr;
    QAction* m_reorderGroupsAction = nullptr;
    QAction* m_importAppMenuAction = nullptr;
    QAction* m_nextGroupAction = nullptr;
    QAction* m_previousGroupAction = nullptr;
    QAction* m_findAction = nullptr;
    QAction* m_exportAction = nullptr;
    QAction* m_importAction = nullptr;
};
