/*
 * Lists the catalogue's autorun shortcuts, each ticked, and on OK takes the autorun mark off every
 * unticked one. The constructor builds the list, a context menu whose two actions only change
 * ticks, a hint and the button bar, then calls load to fill the list. save collects the catalogue
 * indexes of unticked rows and passes them to the change set through recordChangesIn, if one was
 * given, before it writes. It then clears them all in one catalogue transaction and accepts;
 * Cancel writes nothing.
 */
#include "ui/dialogs/AutorunDialog.h"

#include "store/Catalogue.h"
#include "store/CatalogueChange.h"
#include "ui/common/Guard.h"
#include "ui/common/RememberedSize.h"
#include "ui/common/ShortcutItem.h"
#include "ui/dialogs/DialogButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

AutorunDialog::AutorunDialog(Catalogue& catalogue, QWidget* parent) : QDialog(parent), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("autorunDialog"));
    setWindowTitle(tr("自动运行列表"));

    m_autorunList = new QListWidget(this);
    m_autorunList->setObjectName(QStringLiteral("autorunList"));
    m_autorunList->setAccessibleName(tr("启动时打开的快捷方式"));
    m_autorunList->setViewMode(QListView::ListMode);
    m_autorunList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_autorunList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list then emits customContextMenuRequested instead of showing a menu itself; the
    // connection below pops up m_listMenu.
    m_autorunList->setContextMenuPolicy(Qt::CustomContextMenu);

    m_listMenu = new QMenu(this);
    m_listMenu->setObjectName(QStringLiteral("listMenu"));
    QAction* clearAction = m_listMenu->addAction(tr("清除选择"));
    clearAction->setObjectName(QStringLiteral("clearTicksAction"));
    QAction* invertAction = m_listMenu->addAction(tr("反向选择"));
    invertAction->setObjectName(QStringLiteral("invertTicksAction"));

    auto* hint = new QLabel(tr("没有选择的项目将不再随Kestrune开启"), this);
    hint->setObjectName(QStringLiteral("hint"));
    QFont hintFont = hint->font();
    hintFont.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体")}); // untranslated: a font's name
    hintFont.setPointSize(9);
    hint->setFont(hintFont);
    QPalette hintPalette = hint->palette();
    // The hint takes the palette's highlight colour as its text colour.
    hintPalette.setColor(QPalette::WindowText, hintPalette.color(QPalette::Highlight));
    hint->setPalette(hintPalette);
    auto* buttons = makeDialogButtons(this);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(hint);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_autorunList, 1);
    layout->addLayout(bottom);
    // 392×266 is the least starting size; a larger size hint wins.
    resize(QSize(392, 266).expandedTo(sizeHint()));
    rememberSize(this, catalogue.settings(), objectName());

    connect(m_autorunList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_listMenu->popup(m_autorunList->viewport()->mapToGlobal(pos)); });
    connect(clearAction, &QAction::triggered, this, &AutorunDialog::clearTicks);
    connect(invertAction, &QAction::triggered, this, &AutorunDialog::invertTicks);
    // If the transaction in save throws, accept is never reached and the dialog stays open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { runGuarded(this, [this] { save(); }); });
    load();
}

void AutorunDialog::load()
{
    m_autorunList->clear();
    ShortcutList shortcuts = m_catalogue.loadAutorunShortcuts();
    // Updates are paused while filling and then set back to what they were, not forced on.
    const bool updates = m_autorunList->updatesEnabled();
    m_autorunList->setUpdatesEnabled(false);
    for (auto& shortcut : shortcuts) {
        // The shortcut is moved into the item, which gets no icon index (-1) and an empty icon.
        auto* item = new ShortcutItem(std::move(shortcut), -1, QIcon());
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        // Every row starts ticked, so OK with nothing changed clears nothing.
        item->setCheckState(Qt::Checked);
        m_autorunList->addItem(item);
    }
    m_autorunList->setUpdatesEnabled(updates);
}

void AutorunDialog::clearTicks()
{
    for (int row = 0; row < m_autorunList->count(); ++row)
        m_autorunList->item(row)->setCheckState(Qt::Unchecked);
}

void AutorunDialog::invertTicks()
{
    for (int row = 0; row < m_autorunList->count(); ++row) {
        QListWidgetItem* item = m_autorunList->item(row);
        // Anything not Checked becomes Checked: 3 ticked and 2 unticked rows become 2 ticked and 3
        // unticked.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void AutorunDialog::save()
{
    // Only the ticks count; what is highlighted does not.
    QList<int> unticked;
    for (int row = 0; row < m_autorunList->count(); ++row) {
        QListWidgetItem* item = m_autorunList->item(row);
        if (item->checkState() != Qt::Checked)
            unticked << shortcutOf(item)->index;
    }
    // Watched before the write, so the change set sees the rows as they were.
    if (m_change)
        m_change->watchShortcuts(unticked);
    // All clearings share one transaction rather than one write per shortcut.
    m_catalogue.transaction([&] {
        for (int index : std::as_const(unticked))
            m_catalogue.clearAutoRun(index);
    });
    accept();
}
