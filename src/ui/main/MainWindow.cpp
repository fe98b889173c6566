#include "ui/main/MainWindow.h"

#include "base/Exception.h"
#include "settings/Settings.h"
#include "store/Catalogue.h"
#include "store/RemoveDrive.h"
#include "ui/art/Artwork.h"
#include "ui/common/MessageBox.h"
#include "ui/common/ShortcutLauncher.h"
#include "ui/main/FindAsYouType.h"
#include "ui/main/GroupTabBar.h"
#include "ui/main/ShortcutListView.h"
#include "ui/main/ShortcutModel.h"
#include "ui/main/TrayIcon.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// How often a view change that waits for the window to be free looks again.
constexpr int kReloadRetryMs = 200;

// The window's outer size at start, which the tray menu's 640x480 preset gives back.
constexpr QSize kStartSize(640, 480);
constexpr QSize kMinimumSize(320, 240);

} // namespace

MainWindow::MainWindow(Catalogue& catalogue, Settings& settings, QWidget* parent)
    : QMainWindow(parent), m_catalogue(catalogue), m_settings(settings)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Kestrune"));
    setWindowIcon(Artwork::applicationIcon());
    setAcceptDrops(true);
    m_undoStack = new QUndoStack(this);
    m_launcher = new ShortcutLauncher(
        m_catalogue, [this](const std::function<void()>& work) { runCommand(work); }, this);
    createActions();
    createControls();
    createMenus();
    QList<QAction*> trayCommands;
    for (const QString& name : trayCommandNames())
        trayCommands << commandAction(name);
    m_tray = new TrayIcon(trayCommands, this);
    connect(m_tray, &TrayIcon::restoreRequested, this, [this] { restoreFromTray(); });
    connect(m_tray, &TrayIcon::resizeRequested, this, &MainWindow::resizeTo);
    m_reloadTimer = new QTimer(this);
    m_reloadTimer->setSingleShot(true);
    m_reloadTimer->setInterval(kReloadRetryMs);
    connect(m_reloadTimer, &QTimer::timeout, this, [this] {
        if (m_reloadWaiting)
            reloadCatalogue();
    });
    // Small enough for the smallest of the tray's sizes, large enough that nothing collapses.
    setMinimumSize(kMinimumSize);
    restorePlace();
}

MainWindow::~MainWindow()
{
    // The stack is a child, so QObject would clear it after this window has become a plain QWidget;
    // its last indexChanged must not reach a half-destroyed window.
    m_undoStack->disconnect(this);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_startSizeDone) {
        m_startSizeDone = true;
        if (!m_placeRestored)
            fitStartSize(0);
    }
}

void MainWindow::restorePlace()
{
    // Where the user left it, as long as its title bar is on a screen now: a screen that has gone (a
    // projector, another computer of a portable catalogue) must not leave it where nobody sees it.
    if (const std::optional<QRect> kept = m_settings.windowGeometry(QStringLiteral("mainWindow"))) {
        const QRect titleBar(kept->topLeft(), QSize(kept->width(), 24));
        for (const QScreen* screen : QGuiApplication::screens()) {
            const QRect area = screen->availableGeometry();
            if (area.intersected(titleBar).width() >= qMin(100, kept->width()) && kept->top() >= area.top()) {
                resize(kept->size().boundedTo(area.size()).expandedTo(minimumSize()));
                move(kept->topLeft());
                m_placeRestored = true;
                return;
            }
        }
    }
    resize(kStartSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void MainWindow::keepPlace()
{
    const QRect normal = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    if (normal.isValid())
        m_settings.setWindowGeometry(QStringLiteral("mainWindow"), normal);
}

// The start size is the outer size, frame included, as the 640x480 preset gives it. The window manager
// tells the frame only once the window is on screen, so this waits a little for it.
void MainWindow::fitStartSize(int attempt)
{
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull()) {
        if (attempt < 20)
            QTimer::singleShot(50, this, [this, attempt] { fitStartSize(attempt + 1); });
        return;
    }
    if (size() != kStartSize) // the user or the window manager has sized it meanwhile
        return;
    const QScreen* screen = this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // On a small screen at a large scale the start size may be more than the screen has: the window then
    // takes what there is, and its title bar never starts above the screen's top.
    resizeTo(area.isValid() ? kStartSize.boundedTo(area.size()) : kStartSize);
    if (area.isValid()) {
        move(area.center() - frameGeometry().center() + pos());
        const QRect outer = frameGeometry();
        move(pos() + QPoint(qMax(0, area.left() - outer.left()), qMax(0, area.top() - outer.top())));
    }
}

void MainWindow::createControls()
{
    m_mainToolBar = addToolBar(tr("主工具栏"));
    m_mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    m_mainToolBar->setIconSize(QSize(16, 16));
    m_mainToolBar->setMovable(false);
    m_mainToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("page"));
    m_groupTabs = new GroupTabBar(page);
    m_groupTabs->setObjectName(QStringLiteral("groupTabs"));
    m_groupTabs->setContextMenuPolicy(Qt::CustomContextMenu);
    m_groupTabs->setAccessibleName(tr("类别"));
    m_findField = new QLineEdit(page);
    m_findField->setObjectName(QStringLiteral("findField"));
    m_findField->setPlaceholderText(tr("查找：名称、拼音或首字母，Esc 返回"));
    m_findField->setAccessibleName(tr("查找快捷方式"));
    m_findField->setAccessibleDescription(m_findField->placeholderText());
    m_findField->hide();
    m_findField->installEventFilter(this);
    m_shortcutList = new ShortcutListView(page);
    m_shortcutModel = new ShortcutModel(m_catalogue, m_settings, this);
    m_shortcutList->setShortcutModel(m_shortcutModel);
    connect(m_shortcutModel, &ShortcutModel::readFailed, this,
            [this](const QString& message) { runCommand([&] { throw Exception(message); }); });
    connect(m_shortcutModel, &ShortcutModel::restFetched, this, &MainWindow::fillCompleted);
    m_shortcutList->setObjectName(QStringLiteral("shortcutList"));
    m_shortcutList->setToolTip(tr("拖动图标到标签页可以改变所属分类"));
    m_shortcutList->setAccessibleName(tr("快捷方式"));
    m_shortcutList->setContextMenuPolicy(Qt::CustomContextMenu);

    m_listToolBar = new QToolBar(tr("快捷方式工具栏"), page);
    m_listToolBar->setObjectName(QStringLiteral("listToolBar"));
    m_listToolBar->setIconSize(QSize(16, 16));
    m_listToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    m_displayMissingBox = new QCheckBox(tr("显示失效快捷方式", "check box"), m_listToolBar);
    m_displayMissingBox->setObjectName(QStringLiteral("displayMissingBox"));

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(0);
    layout->addWidget(m_groupTabs);
    layout->addWidget(m_findField);
    layout->addWidget(m_shortcutList, 1);
    layout->addWidget(m_listToolBar);
    setCentralWidget(page);
    // The hint is made the first time the catalogue has no group, which most starts never see.
    m_groupTabs->setCountObserver([this](int) {
        if (!m_loadingTabs)
            showEmptyHintIfNoGroups();
    });

    m_statusText = new QLabel(this);
    m_statusText->setObjectName(QStringLiteral("statusText"));
    m_statusText->setAccessibleName(tr("状态"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setAccessibleName(tr("载入进度"));
    // An empty bar at rest: a bar of no parts would be Qt's animated "busy" bar, for ever.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setFixedWidth(120);
    // At rest there is nothing to show, and an empty bar looks like a field to type into.
    m_progress->hide();
    m_countText = new QLabel(this);
    m_countText->setObjectName(QStringLiteral("countText"));
    m_sparePane = new QLabel(this);
    m_sparePane->setObjectName(QStringLiteral("sparePane"));
    m_sparePane->setMinimumWidth(60);
    statusBar()->addWidget(m_statusText, 1);
    statusBar()->addPermanentWidget(m_countText);
    statusBar()->addPermanentWidget(m_progress);
    statusBar()->addPermanentWidget(m_sparePane);
    statusBar()->setSizeGripEnabled(true);
    connect(m_shortcutModel, &ShortcutModel::testingTargets, this, [this](int done, int total) {
        m_progress->setRange(0, qMax(1, total));
        m_progress->setValue(done);
        m_progress->setVisible(done > 0);
    });
    connect(m_shortcutModel, &QAbstractItemModel::modelReset, this, [this] { updateCounts(); });
    connect(m_shortcutModel, &QAbstractItemModel::rowsInserted, this, [this] { updateCounts(); });
    connect(m_shortcutModel, &QAbstractItemModel::rowsRemoved, this, [this] { updateCounts(); });

    m_groupMenu = new QMenu(this);
    m_groupMenu->setObjectName(QStringLiteral("groupMenu"));
    m_listMenu = new QMenu(this);
    m_listMenu->setObjectName(QStringLiteral("listMenu"));

    connect(m_groupTabs, &GroupTabBar::currentChanged, this,
            [this] { runCommand([this] { onTabChanged(); }); });
    // The menu acts on the tab it was opened on, so that tab becomes the current one first.
    connect(m_groupTabs, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const int tab = m_groupTabs->tabAt(pos);
        if (tab >= 0)
            m_groupTabs->setCurrentIndex(tab);
        m_groupMenu->popup(m_groupTabs->mapToGlobal(pos));
    });
    connect(m_groupTabs, &GroupTabBar::shortcutsDropped, this,
            [this](int index) { runCommand([&] { moveSelectionToGroup(index); }); });
    connect(m_shortcutList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_listMenu->popup(m_shortcutList->viewport()->mapToGlobal(pos)); });
    connect(m_listMenu, &QMenu::aboutToShow, this, [this] { updateActionStates(); });
    connect(m_shortcutList, &ShortcutListView::selectedRowsChanged, this, [this] {
        updateActionStates();
        updateCounts();
        onFindResultSelected();
    });
    m_shortcutList->installEventFilter(this);
    m_shortcutList->viewport()->installEventFilter(this);
    m_groupTabs->keyTarget()->installEventFilter(this);
    // Typing into the tabs starts a find too, so they take the input method as the list does, and the list
    // holds the focus from the start: the first key the user types goes through the input method.
    m_groupTabs->keyTarget()->setAttribute(Qt::WA_InputMethodEnabled);
    m_shortcutList->setFocus();
    connect(m_shortcutList, &ShortcutListView::doubleClickedAnywhere, this,
            [this] { runCommand([this] { runOrCreateShortcut(); }); });
    connect(m_shortcutList, &ShortcutListView::shortcutDropped, this,
            [this](int targetRow) { runCommand([&] { dropSelectionOnRow(targetRow); }); });
    connect(m_shortcutList, &ShortcutListView::filesDropped, this,
            [this](const QStringList& paths) { runCommand([&] { addDroppedFiles(paths, -1); }); });
    connect(m_groupTabs, &GroupTabBar::filesDropped, this,
            [this](int tab, const QStringList& paths) { runCommand([&] { addDroppedFiles(paths, tab); }); });
    // A tab dragged to a new place gives the groups their new order once it is let go.
    connect(m_groupTabs, &GroupTabBar::orderDragged, this,
            [this] { runCommand([this] { storeTabOrder(); }); });
    connect(m_shortcutList, &ShortcutListView::mouseMoved, this, [this](int row) { showPathOf(row); });
    // The box and the menu's item are one option.
    connect(m_displayMissingBox, &QCheckBox::clicked, m_displayMissingAction, &QAction::trigger);
    connect(m_displayMissingAction, &QAction::toggled, this, [this](bool displayed) {
        m_displayMissingBox->setChecked(displayed);
        runCommand([&] { onDisplayMissingToggled(displayed); });
    });
    bindFind();
}

void MainWindow::start()
{
    runCommand([this] { startUp(); });
}

void MainWindow::startUp()
{
    showCatalogueState();
    if (!m_catalogue.openingNotices().isEmpty())
        MessageBox::warning(this, m_catalogue.openingNotices().join(QLatin1Char('\n')));
    setWindowState(m_settings.minimizeToTray() ? Qt::WindowMinimized : Qt::WindowNoState);
    {
        const QSignalBlocker blocker(m_displayMissingAction);
        m_displayMissingAction->setChecked(m_settings.displayMissingShortcuts());
        m_displayMissingBox->setChecked(m_settings.displayMissingShortcuts());
    }
    if (m_settings.autoCorrectRemoveDrive())
        checkRemoveDrive();

    // The autorun set opens before anything is shown; one launch that fails does not keep the others back.
    const ShortcutList autorun = m_catalogue.loadAutorunShortcuts();
    QStringList failures;
    for (const auto& shortcut : autorun) {
        try {
            m_launcher->run(*shortcut);
        } catch (const Exception& e) {
            failures << e.message();
        }
    }
    loadGroupTabs();
    fillList(currentGroupName(), true);
    updateActionStates();
    if (!failures.isEmpty())
        throw Exception(failures.join(QLatin1Char('\n')));
}

void MainWindow::checkRemoveDrive()
{
    probeRemoveDrive(m_catalogue);
}

QString MainWindow::currentGroupName() const
{
    const int index = m_groupTabs->currentIndex();
    return index < 0 ? QString() : m_groupTabs->groupName(index);
}

int MainWindow::tabOfGroup(const QString& groupName) const
{
    for (int i = 0; i < m_groupTabs->count(); ++i) {
        if (m_groupTabs->groupName(i) == groupName)
            return i;
    }
    return -1;
}

void MainWindow::loadGroupTabs()
{
    // Selecting a tab from code is not the user changing tabs: nothing is refilled here.
    const QSignalBlocker blocker(m_groupTabs);
    m_loadingTabs = true;
    const auto loaded = qScopeGuard([this] {
        m_loadingTabs = false;
        showEmptyHintIfNoGroups();
    });
    const QStringList groups = m_catalogue.loadGroupNames();
    m_groupTabs->setGroups(groups);
    m_groupTabs->setCurrentIndex(0);
}

void MainWindow::addGroupTab(const QString& groupName)
{
    const QSignalBlocker blocker(m_groupTabs);
    const int current = m_groupTabs->currentIndex();
    m_groupTabs->addGroup(groupName);
    m_groupTabs->setCurrentIndex(current);
}

void MainWindow::setStatusText(const QString& text)
{
    m_statusText->setText(text);
    // A screen reader speaks the text itself; the pane at rest is still a pane of a name.
    m_statusText->setAccessibleName(text.isEmpty() ? tr("状态") : QString());
}

std::optional<Shortcut> MainWindow::selectedShortcut() const
{
    // The first selected one in list order, whatever order the selection was made in.
    const QList<int> selected = m_shortcutList->selectedRows();
    if (selected.isEmpty())
        return std::nullopt;
    return *m_shortcutList->shortcutAt(selected.first());
}

std::vector<Shortcut> MainWindow::selectedShortcuts() const
{
    std::vector<Shortcut> shortcuts;
    for (int row : m_shortcutList->selectedRows())
        shortcuts.push_back(*m_shortcutList->shortcutAt(row));
    return shortcuts;
}

void MainWindow::onTabChanged()
{
    // Another tab is another view: a find that is open ends there, without giving back the old view.
    if (m_find->isOpen()) {
        const QSignalBlocker blocker(m_find);
        m_find->close();
        m_shortcutList->setExchangeEnabled(true);
        m_shortcutModel->setGroupInToolTips(false);
    }
    refillList();
    updateActionStates();
}

void MainWindow::onDisplayMissingToggled(bool displayed)
{
    m_settings.setDisplayMissingShortcuts(displayed);
    // Shown as the box says at once, not at the next refresh.
    refillList();
}

void MainWindow::updateCounts()
{
    const int shown = m_shortcutList->rowCount();
    const int selected = int(m_shortcutList->selectedRows().size());
    m_countText->setText(selected > 0 ? tr("已选中 %1 个，共 %n 个快捷方式", nullptr, shown).arg(selected)
                                      : tr("%n 个快捷方式", nullptr, shown));
}

void MainWindow::showPathOf(int rowUnderMouse)
{
    const Shortcut* shortcut = m_shortcutList->shortcutAt(rowUnderMouse);
    setStatusText(shortcut ? shortcut->path : QString());
}

void MainWindow::selectAll()
{
    m_shortcutList->selectAll();
}

void MainWindow::previousGroup()
{
    stepGroup(-1);
}

void MainWindow::nextGroup()
{
    stepGroup(+1);
}

void MainWindow::stepGroup(int step)
{
    const int count = m_groupTabs->count();
    if (count > 1)
        m_groupTabs->setCurrentIndex((m_groupTabs->currentIndex() + step + count) % count);
}

void MainWindow::resizeTo(const QSize& outerSize)
{
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    resize(outerSize.shrunkBy(frame));
}

void MainWindow::toggleShown(const QString& activationToken)
{
    if (isVisible() && !isMinimized() && isActiveWindow()) {
        if (m_tray->isAvailable())
            hide();
        else
            showMinimized();
        return;
    }
    restoreFromTray(activationToken);
}

void MainWindow::restoreFromTray(const QString& activationToken)
{
    // Back as it was left: a maximised window stays maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    // On Wayland a window takes the focus only with a token from whatever the user just did: the token of
    // the start that asked for the window. Qt's Wayland plugin (6.4 as Debian ships it) takes one from the
    // environment when the window asks to be activated; without it, it asks the compositor for a token of
    // its own, which is refused without an input of ours. On X11 the window manager judges by the time.
    if (!activationToken.isEmpty() && QGuiApplication::platformName() == QLatin1String("wayland"))
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    show();
    raise();
    activateWindow();
    // A token serves once, and the programs this window starts later must not inherit it.
    qunsetenv("XDG_ACTIVATION_TOKEN");
    // Where the desktop would not let it take the focus, the window at least asks for the user's
    // attention (its task bar entry is marked) rather than staying unseen behind the others.
    QTimer::singleShot(300, this, [this] {
        if (isVisible() && !isActiveWindow())
            QApplication::alert(this);
    });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The rest of a large group is read once its first page is on the screen.
    if (event->type() == QEvent::Paint && watched == m_shortcutList->viewport() && m_shortcutModel->hasRest())
        QMetaObject::invokeMethod(this, &MainWindow::completeFill, Qt::QueuedConnection);
    const bool typedInto = watched == m_shortcutList || watched == m_shortcutList->viewport() ||
                           watched == m_groupTabs->keyTarget();
    if (typedInto && event->type() == QEvent::KeyPress &&
        FindAsYouType::startsFind(static_cast<QKeyEvent*>(event))) {
        m_find->open(static_cast<QKeyEvent*>(event)->text());
        return true;
    }
    // Chinese typed through an input method arrives as committed text.
    if (typedInto && event->type() == QEvent::InputMethod) {
        const QString text = static_cast<QInputMethodEvent*>(event)->commitString();
        if (!text.isEmpty())
            m_find->open(text);
        return true;
    }
    if (watched == m_findField && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Escape:
            m_find->close();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // The arrows step through the results, best first, while the text stays where it is typed.
            const int row = m_shortcutList->currentRow() + (key->key() == Qt::Key_Down ? 1 : -1);
            if (row >= 0 && row < m_shortcutList->rowCount())
                m_shortcutList->setCurrentRow(row);
            return true;
        }
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QApplication::sendEvent(m_shortcutList, event);
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (FindAsYouType::startsFind(event)) {
        m_find->open(event->text());
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Minimised windows go to the tray only when there is a tray to bring them back from.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_tray->isAvailable())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())
                hide();
        });
}
