/*
 * Shows the dead shortcuts in a four-column list, one tickable row each, and reports back the
 * catalogue indexes of the ticked rows. Rows whose reason is Gone start ticked; any other reason
 * starts unticked. Each row keeps its shortcut's index in column 0, so tickedIndexes reads it from
 * the item itself. OK only accepts; the caller reads tickedIndexes afterwards.
 */
#include "ui/dialogs/DeadShortcutsDialog.h"

#include "ui/common/RememberedSize.h"
#include "ui/dialogs/DialogButtons.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Qt::UserRole is the first role left for the program's own data, clear of text and check state.
constexpr int kIndexRole = Qt::UserRole;

} // namespace

DeadShortcutsDialog::DeadShortcutsDialog(const std::vector<DeadShortcut>& dead, Settings& settings,
                                         QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("deadShortcutsDialog"));
    setWindowTitle(tr("清理失效的快捷方式"));

    auto* hint = new QLabel(tr("勾选的快捷方式将被删除。所在介质未连接的快捷方式默认不删除："
                               "插上介质后它们又能使用。"),
                            this);
    hint->setObjectName(QStringLiteral("hint"));
    hint->setWordWrap(true);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("deadShortcutList"));
    m_list->setAccessibleName(tr("失效的快捷方式"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({tr("名称"), tr("原因"), tr("类别"), tr("目标")});
    for (const DeadShortcut& entry : dead) {
        auto* item = new QTreeWidgetItem(m_list, {entry.shortcut.name, deadReasonText(entry.reason),
                                                  entry.shortcut.groupName, entry.shortcut.path});
        // Tickable, never editable.
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        item->setCheckState(0, entry.reason == DeadReason::Gone ? Qt::Checked : Qt::Unchecked);
        item->setData(0, kIndexRole, entry.shortcut.index);
        // The full path stays readable when the column is cut short.
        item->setToolTip(3, entry.shortcut.path);
    }
    // Columns fit their contents, and the last one takes the remaining width.
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(true);

    auto* buttons = makeDialogButtons(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(QSize(640, 360).expandedTo(sizeHint()));
    rememberSize(this, settings, objectName());
}

QList<int> DeadShortcutsDialog::tickedIndexes() const
{
    QList<int> indexes;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = m_list->topLevelItem(row);
        // The tick lives on column 0, beside the stored index.
        if (item->checkState(0) == Qt::Checked)
            indexes << item->data(0, kIndexRole).toInt();
    }
    return indexes;
}
