// Filling the list with a group's shortcuts: the whole group after a command, only what the screen can show
// at start with the rest read by the model once the list has painted, and the display rule for missing
// targets.
#include "settings/Settings.h"
#include "store/Catalogue.h"
#include "ui/common/WaitCursor.h"
#include "ui/main/FindAsYouType.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ShortcutListView.h"
#include "ui/main/ShortcutModel.h"

#include <QAction>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

#include <limits>

namespace {

// The first fill at start reads as many rows as the whole screen could show before the list paints; the
// rest of a group of thousands follows once it has painted, or after the delay when the window is hidden.
constexpr int kRestOfFillDelayMs = 300;

} // namespace

void MainWindow::loadShortcutList(const QString& groupName)
{
    fillList(groupName, false);
}

void MainWindow::fillList(const QString& groupName, bool firstPageOnly)
{
    // While a find is open, every refill after a command runs the find again over what is stored now.
    if (m_find->hasQuery()) {
        showFindResults();
        return;
    }
    if (groupName.isEmpty())
        return;
    // A refill of the group on show keeps what the user had selected and where the list was scrolled to.
    QList<int> selected;
    int topShortcut = -1;
    if (groupName == m_shownGroup) {
        for (int row : m_shortcutList->selectedRows())
            selected << m_shortcutList->shortcutAt(row)->index;
        if (const Shortcut* top = m_shortcutList->shortcutAt(m_shortcutList->rowAt(QPoint(4, 4))))
            topShortcut = top->index;
    }
    const int page = firstPageOnly ? firstPageSize() : -1;
    ShortcutList shortcuts =
        m_catalogue.loadShortcutsWithoutPictures(groupName, std::numeric_limits<int>::min(), page);
    const bool more = firstPageOnly && int(shortcuts.size()) == page;
    const int lastIndex = shortcuts.empty() ? 0 : shortcuts.back()->index;
    const bool displayMissing = m_settings.displayMissingShortcuts();
    showShortcuts(std::move(shortcuts));
    m_shownGroup = groupName;
    m_find->prepareWhenIdle();
    if (more) {
        // The rest comes once the list has painted (see eventFilter), or a little later when the window
        // starts hidden, and before any command at the latest (see runCommand).
        m_shortcutModel->setRestOfGroup(groupName, lastIndex, !displayMissing);
        QTimer::singleShot(kRestOfFillDelayMs, this, &MainWindow::completeFill);
    }
    if (!selected.isEmpty()) {
        QList<int> rows;
        for (int index : std::as_const(selected))
            rows << m_shortcutModel->rowOfShortcut(index);
        m_shortcutList->selectRows(rows);
    }
    if (const int row = m_shortcutModel->rowOfShortcut(topShortcut); row >= 0)
        m_shortcutList->scrollTo(m_shortcutModel->index(row), QAbstractItemView::PositionAtTop);
}

int MainWindow::firstPageSize() const
{
    const QScreen* screen = this->screen();
    const QSize area = screen ? screen->availableSize() : QSize(1920, 1080);
    const QSize cell = m_shortcutList->gridSize();
    const auto across = [](int length, int step) { return step > 0 ? length / step + 1 : 1; };
    return across(area.width(), cell.width()) * across(area.height(), cell.height());
}

bool MainWindow::isFillComplete() const
{
    return !m_shortcutModel->hasRest();
}

void MainWindow::completeFill()
{
    if (m_shortcutModel->hasRest())
        runCommand([this] { readRestOfFill(); });
}

void MainWindow::readRestOfFill()
{
    if (!m_shortcutModel->hasRest())
        return;
    WaitCursor wait;
    m_shortcutModel->fetchRest();
}

ShortcutList MainWindow::withoutMissingTargets(ShortcutList shortcuts)
{
    const int total = int(shortcuts.size());
    m_progress->setRange(0, qMax(1, total));
    ShortcutList found;
    // The bar repaints at every new value, so it moves in steps of a hundredth.
    const int step = qMax(1, total / 100);
    for (int done = 0; done < total; ++done) {
        if (shortcuts[std::size_t(done)]->targetExists(m_settings))
            found.push_back(std::move(shortcuts[std::size_t(done)]));
        if ((done + 1) % step == 0)
            m_progress->setValue(done + 1);
    }
    return found;
}

void MainWindow::showShortcuts(ShortcutList shortcuts)
{
    // What an empty list says: that a find found nothing, or where a group's shortcuts come from.
    m_shortcutList->setEmptyText(
        m_find->hasQuery() ? tr("没有匹配的快捷方式")
                           : tr("这个类别还没有快捷方式。\n把程序、文档或文件夹拖到这里，或者按 %1 新建。")
                                 .arg(m_newShortcutAction->shortcut().toString(QKeySequence::NativeText)));
    WaitCursor wait;
    setStatusText(tr("正在载入数据..."));
    const int total = int(shortcuts.size());
    m_progress->setRange(0, qMax(1, total));
    m_progress->setValue(0);
    const auto atRest = qScopeGuard([this] { m_progress->hide(); });
    m_progress->setVisible(total > 1000);
    // Shown with the default picture or left out: leaving out needs every target tested now, showing them
    // tests only the targets the list paints. The option is read once a fill, not once per target.
    const bool displayMissing = total == 0 || m_settings.displayMissingShortcuts();
    if (!displayMissing)
        shortcuts = withoutMissingTargets(std::move(shortcuts));
    m_progress->setValue(total);
    m_shortcutModel->setShortcuts(std::move(shortcuts), !displayMissing);
    m_progress->setValue(0);
    setStatusText(QString());
}

void MainWindow::refillList()
{
    loadShortcutList(currentGroupName());
}
