#include "ui/dialogs/FavouritesWindow.h"

#include "settings/Settings.h"
#include "ui/common/Guard.h"
#include "ui/common/MessageBox.h"
#include "ui/common/MissingTargetIcon.h"
#include "ui/common/RememberedSize.h"
#include "ui/common/ShortcutItem.h"
#include "ui/common/ShortcutLauncher.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

constexpr char16_t Enter = 13;
const QSize kCell(84, 64); // the main list's cells, so captions wrap alike

} // namespace

FavouritesWindow::FavouritesWindow(Catalogue& catalogue, QWidget* parent, ShortcutLauncher* launcher)
    : QDialog(parent), m_catalogue(catalogue), m_settings(catalogue.settings()),
      m_launcher(launcher ? launcher
                          : new ShortcutLauncher(
                                catalogue,
                                [this](const std::function<void()>& work) { runGuarded(this, work); }, this))
{
    setObjectName(QStringLiteral("favouritesWindow"));
    setWindowTitle(tr("常用"));
    m_shortcutList = new QListWidget(this);
    m_shortcutList->setObjectName(QStringLiteral("shortcutList"));
    m_shortcutList->setAccessibleName(tr("最常运行的快捷方式"));
    m_shortcutList->setViewMode(QListView::IconMode);
    m_shortcutList->setIconSize(QSize(Shortcut::kIconSize, Shortcut::kIconSize));
    m_shortcutList->setMovement(QListView::Static);
    m_shortcutList->setResizeMode(QListView::Adjust);
    m_shortcutList->setWordWrap(true);
    m_shortcutList->setGridSize(kCell);
    m_shortcutList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_shortcutList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Double clicks count anywhere in the list, on empty space too, as the list's own handler sees them.
    m_shortcutList->viewport()->installEventFilter(this);
    m_shortcutList->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shortcutList);
    load();
    resize(400, 170);
    rememberSize(this, m_settings, objectName());
    // However the window was left, the last row of favourites is not cut off when it opens.
    resize(width(), qMax(height(), heightForAllItems(width())));
}

int FavouritesWindow::heightForAllItems(int width) const
{
    const int frame = 2 * m_shortcutList->frameWidth();
    const int columns = qMax(1, (width - frame) / kCell.width());
    const int rows = (m_shortcutList->count() + columns - 1) / columns;
    return qMax(1, rows) * kCell.height() + frame + 2 * m_shortcutList->spacing();
}

void FavouritesWindow::load()
{
    m_shortcutList->clear();
    m_iconList.truncate(0);
    m_iconList.add(missingTargetIcon());
    ShortcutList favourites = m_catalogue.loadFavourites();
    const bool updates = m_shortcutList->updatesEnabled();
    m_shortcutList->setUpdatesEnabled(false);
    // The option is read once, and only when a missing target needs it.
    std::optional<bool> displayNoExist;
    for (auto& shortcut : favourites) {
        int image = 0;
        if (shortcut->targetExists(m_settings)) {
            // The picture cached in the catalogue, never one read afresh from the target.
            image = m_iconList.add(shortcut->icon.isNull() ? whiteSquare() : shortcut->icon);
        } else {
            if (!displayNoExist)
                displayNoExist = m_settings.displayMissingShortcuts();
            if (!*displayNoExist)
                continue;
        }
        const QIcon icon(QPixmap::fromImage(m_iconList.image(image)));
        m_shortcutList->addItem(new ShortcutItem(std::move(shortcut), image, icon));
    }
    m_shortcutList->setUpdatesEnabled(updates);
}

void FavouritesWindow::runSelected()
{
    const QList<QListWidgetItem*> selected = m_shortcutList->selectedItems();
    if (selected.isEmpty())
        return;
    // The first in list order, whatever order the items were selected in.
    QListWidgetItem* first = selected.first();
    for (QListWidgetItem* item : selected) {
        if (m_shortcutList->row(item) < m_shortcutList->row(first))
            first = item;
    }
    // The window closes however the launch ends, a failed one included.
    const auto close = qScopeGuard([this] { accept(); });
    Shortcut* shortcut = shortcutOf(first);
    if (shortcut->targetExists(m_settings))
        m_launcher->run(*shortcut);
    else
        MessageBox::error(this, tr("快捷方式存在问题！"));
}

void FavouritesWindow::onKeyTyped(QChar key)
{
    if (key == QChar(Enter))
        runSelected();
}

bool FavouritesWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_shortcutList->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        runGuarded(this, [this] { runSelected(); });
        return true;
    }
    if (watched == m_shortcutList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            runGuarded(this, [this] { onKeyTyped(QChar(Enter)); });
            return true;
        }
        if (!key->text().isEmpty())
            onKeyTyped(key->text().front());
    }
    return QDialog::eventFilter(watched, event);
}
