#pragma once

// The main window: the groups as tabs over a large-icon list of the current group's shortcuts, a menu bar,
// two toolbars, a status bar with a progress pane, the popups and the tray icon. It lays these out and binds
// them; find as you type (FindAsYouType), the tray (TrayIcon) and the reading of a group (ShortcutModel)
// are parts of their own.
//
// Every command is a row of one table (MainWindowCommandTable.cpp) and runs through runCommand(), the one
// place where what goes wrong is shown. Each change to the catalogue is kept on the undo stack
// (MainWindowUndo.cpp). The commands themselves live by concern: MainWindowCommands.cpp (shortcuts and
// groups), MainWindowDialogCommands.cpp (the dialogs), MainWindowDragDrop.cpp, MainWindowAppMenu.cpp
// (the applications menu and the empty catalogue's hint), MainWindowCatalogueFiles.cpp (export, import and
// changes made by another hand), MainWindowFind.cpp (find as you type in the window), MainWindowFill.cpp
// (filling the list) and MainWindowCatalogueState.cpp (the error boundary; read-only, full and damaged
// catalogues).

#include "model/Shortcut.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTimer;
class QToolBar;
class QUndoStack;
class Catalogue;
class CatalogueChange;
class FindAsYouType;
class GroupTabBar;
class Settings;
class ShortcutLauncher;
class ShortcutListView;
class ShortcutModel;
class TrayIcon;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The catalogue and its settings outlive the window.
    MainWindow(Catalogue& catalogue, Settings& settings, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up: window state, the removable-drive check, the autorun launches, the tabs and the first fill.
    // Called once by the program entry after construction; what fails is shown.
    void start();

    QString currentGroupName() const;
    // Whether the list holds every shortcut of its group, or the start's fill has yet to read the rest.
    bool isFillComplete() const;
    void setStatusText(const QString& text);

    // The window-size presets of the tray menu: the outer size, frame included.
    void resizeTo(const QSize& outerSize);
    // activationToken: what the desktop gave the start that asked for the window, so that it may take the
    // focus from the program the user is in (see activateWithToken).
    void restoreFromTray(const QString& activationToken = QString());
    // The hot key's command: shows and raises the window, or puts it away (into the tray, or minimised
    // where there is no tray) when it is the active window.
    void toggleShown(const QString& activationToken = QString());
    // Shows what the catalogue holds after another hand changed it (a command handed over by a later
    // start), keeping the current group where it still exists. While a command or a dialog of the window is
    // open, or a drag of its shortcuts under way, the view stays as it is until they are done: what they
    // work on must not change under them.
    void reloadCatalogue();
    // Whether a command, a dialog or a drag of the window is under way.
    bool isBusy() const;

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
    // The commands, each run by its action (see the table) through runCommand().
    void runAllSelected();
    void runSelected();
    void runOrCreateShortcut();
    void newGroup();
    void renameCurrentGroup();
    void deleteGroupAsked();
    void reorderGroups();
    // The order the user dragged the tabs into becomes the groups' order.
    void storeTabOrder();
    void newShortcut();
    void editSelected();
    void editShortcut(const Shortcut& shortcut);
    // A shortcut whose target is missing says what is missing and offers to edit or delete it.
    void offerToMendDeadShortcut(const Shortcut& shortcut);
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
    void importFromAppMenu();
    void exportToFile();
    void importFromFile();
    void selectAll();
    void openFindField();
    void previousGroup();
    void nextGroup();
    void undo();
    void redo();
    void moveSelectionUp();
    void moveSelectionDown();
    // One place towards the start (-1) or the end (1).
    void moveSelectionBy(int step);
    // Drag and drop
    void moveSelectionToGroup(int tabIndex);
    // A drop of the list's own shortcuts on a row: one exchanges places with it, several go before it.
    void dropSelectionOnRow(int targetRow);
    void exchangeWithRow(int targetRow);
    // Puts the selected shortcuts, in their order, before the one at targetRow.
    void placeSelectionBefore(int targetRow);
    // Gives the list's shortcuts the order of these rows (a permutation of some of them), among the places
    // they hold; the moved ones stay selected.
    void reorderRows(const QList<int>& rowsInNewOrder, const QString& undoText);
    // Files dropped on the list (tabIndex -1: the current group) or on a tab (that tab's group). With no
    // group at all they go into a group made for them.
    void addDroppedFiles(const QStringList& paths, int tabIndex);

    // The one place where a command ends: it reads what the start's fill left (a command acts on the whole
    // list), runs the command, shows what went wrong, and offers renumbering of a full catalogue and salvage
    // of a damaged one.
    void runCommand(const std::function<void()>& command);
    void offerSalvageIfDamaged();
    void offerRenumbering(const QString& message);
    // The status bar's word on whether the catalogue can be written, and the commands that follow it.
    void showCatalogueState();

    // Keeps a change that was just made on the undo stack, under a name that says what it did.
    void keepForUndo(const QString& text, CatalogueChange change);

    // Made from the command table.
    void createActions();
    void createMenus();
    // Names and descriptions of the toolbars' buttons for screen readers.
    void nameToolButtons();
    QAction* commandAction(const QString& name) const;
    void fillFromLayout(QWidget* container, std::span<const char* const> layout);
    static QStringList trayCommandNames();
    void updateActionStates();
    void updateToolTips();

    void createControls();
    void bindFind();
    void startUp();
    void checkRemoveDrive();
    void fitStartSize(int attempt);
    void stepGroup(int step);

    // Tabs
    void loadGroupTabs();
    void addGroupTab(const QString& groupName);
    int tabOfGroup(const QString& groupName) const;
    void onTabChanged();
    // Tabs and list as the catalogue holds them now, keeping the current group where it still exists.
    void showStoredCatalogue();
    // Selects the tab of the first of these groups that has one.
    void showFirstOf(const QStringList& newGroups);

    // The list
    void loadShortcutList(const QString& groupName);
    // Fills the list with a group's shortcuts; at start only with the first page, the rest shortly after.
    void fillList(const QString& groupName, bool firstPageOnly);
    // Rows enough to cover the screen, the most the list can show at once.
    int firstPageSize() const;
    // Reads the rest of the group the start's fill left for later, if any, as a command of its own (once the
    // list has painted) or as the first step of another command, which acts on the whole list.
    void completeFill();
    void readRestOfFill();
    ShortcutList withoutMissingTargets(ShortcutList shortcuts);
    // Shows these shortcuts in the list by the fill's rule for missing targets, with the progress pane.
    void showShortcuts(ShortcutList shortcuts);
    void refillList();
    void showFindResults();
    void onFindResultSelected();
    void onDisplayMissingToggled(bool displayed);
    void showPathOf(int rowUnderMouse);
    void updateCounts();
    // The window where the user left it, when that is on a screen now; else the start size, centred.
    void restorePlace();
    void keepPlace();
    // Copies of what is selected, read once when a command starts: the list may be refilled while the
    // command waits for an answer, the copies stay.
    std::optional<Shortcut> selectedShortcut() const;
    std::vector<Shortcut> selectedShortcuts() const;

    // The window's own group and shortcut operations, shared by the commands
    void createGroup(const QString& groupName);
    void changeGroupName(const QString& oldName, const QString& newName);
    void deleteCurrentGroup();
    // Stores the shortcut and shows it; its index.
    int appendShortcut(std::unique_ptr<Shortcut> shortcut);
    // Takes each chosen shortcut out of the catalogue, then asks about its application's folder.
    void deleteShortcutItem(int shortcutIndex);

    // What an empty catalogue shows in place of the list: where to begin.
    QWidget* createEmptyHint(QWidget* parent);
    void showEmptyHintIfNoGroups();

    Catalogue& m_catalogue;
    Settings& m_settings;
    bool m_salvageOffered = false;
    int m_commandDepth = 0;       // commands under way, nested ones counted (a dialog's own commands)
    bool m_reloadWaiting = false; // the catalogue changed while the window was busy
    QTimer* m_reloadTimer = nullptr;
    QString m_shownGroup; // the group whose shortcuts the list shows
    bool m_startSizeDone = false;
    bool m_placeRestored = false; // the window stands where the user left it last time
    bool m_loadingTabs = false;
    QUndoStack* m_undoStack = nullptr;
    ShortcutLauncher* m_launcher = nullptr;

    GroupTabBar* m_groupTabs = nullptr;
    QLineEdit* m_findField = nullptr;
    FindAsYouType* m_find = nullptr;
    ShortcutListView* m_shortcutList = nullptr;
    ShortcutModel* m_shortcutModel = nullptr;
    QToolBar* m_mainToolBar = nullptr;
    QToolBar* m_listToolBar = nullptr;
    QCheckBox* m_displayMissingBox = nullptr;
    QWidget* m_emptyHint = nullptr; // made when first needed
    QLabel* m_statusText = nullptr;
    QLabel* m_countText = nullptr; // how many shortcuts the list shows, and how many are selected
    QProgressBar* m_progress = nullptr;
    QLabel* m_sparePane = nullptr;
    TrayIcon* m_tray = nullptr;
    QMenu* m_groupMenu = nullptr;
    QMenu* m_listMenu = nullptr;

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
    QAction* m_selectAllAction = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    QAction* m_displayMissingAction = nullptr;
    QAction* m_moveUpAction = nullptr;
    QAction* m_moveDownAction = nullptr;
};
