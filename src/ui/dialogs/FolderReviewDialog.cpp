/*
 * Builds a dialog with one row for each distinct application folder of the chosen shortcuts,
 * listing the names of the shortcuts that share that folder, and then reports which folders the
 * user ticked. folderRows expands each shortcut's path with settings and takes its folder. It
 * merges rows whose folders resolve to the same key and attaches a reason when a folder must stay
 * or is missing. The constructor turns these rows into tree items and gives a check box only to
 * rows without a reason. tickedFolders later reads back the checked rows, top to bottom.
 */
#include "ui/dialogs/FolderReviewDialog.h"

#include "common/PathNames.h"
#include "common/Shell.h"
#include "settings/Settings.h"
#include "ui/common/RememberedSize.h"
#include "ui/dialogs/DialogButtons.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Indexes into the tree's columns, in the same order as the header labels set in the constructor.
enum Column
{
    FolderColumn,
    ShortcutsColumn,
    NoteColumn
};

// One row of the tree, built before any item exists.
struct FolderRow
{
    QString folder;
    QStringList shortcutNames;
    QString whyItStays; // empty: the user may tick it
};

// Two spellings of one folder (a link, a trailing separator) are one row: trashing it once takes it away.
QString sameFolderKey(const QString& folder)
{
    // canonicalFilePath resolves links but returns empty for a path that does not exist, so a
    // missing folder falls back to cleanPath, which works on the text alone: "/opt/app/" and
    // "/opt/app" both give the key "/opt/app".
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

std::vector<FolderRow> folderRows(const std::vector<Shortcut>& chosen, const Settings& settings)
{
    std::vector<FolderRow> rows;
    // Maps a folder key to its index in rows, so a repeated folder joins its first row; rows keep
    // the order in which folders are first met.
    QHash<QString, size_t> rowOfFolder;
    for (const Shortcut& shortcut : chosen) {
        const QString folder = applicationFolder(settings.expandPath(shortcut.path));
        const QString key = sameFolderKey(folder);
        // A later shortcut in a known folder only adds its name, so the row's folder text and
        // reason stay those of the first spelling met; two shortcuts A and B in one folder give
        // one row "A、B".
        if (const auto known = rowOfFolder.constFind(key); known != rowOfFolder.cend()) {
            rows[*known].shortcutNames << shortcut.name;
            continue;
        }
        // A must-stay reason takes precedence over the missing-folder note; either one makes the
        // row uncheckable.
        QString why = whyFolderMustStay(folder, settings.stateDir());
        if (!why.isEmpty())
            why = FolderReviewDialog::tr("不能删除：%1").arg(why);
        else if (!dirExists(folder))
            why = FolderReviewDialog::tr("目录不存在");
        // The index is recorded before push_back, so it equals the position the new row takes.
        rowOfFolder.insert(key, rows.size());
        rows.push_back({folder, {shortcut.name}, why});
    }
    return rows;
}

} // namespace

FolderReviewDialog::FolderReviewDialog(const std::vector<Shortcut>& chosen, Settings& settings,
                                       QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("folderReviewDialog"));
    setWindowTitle(tr("选择要删除的目录"));

    auto* hint = new QLabel(tr("按“确定”后，选中的快捷方式从快捷方式库中删除；勾选的目录连同其中的所有文件"
                               "移到回收站，没有勾选的目录保留。按“取消”则什么也不删除。"),
                            this);
    hint->setObjectName(QStringLiteral("hint"));
    hint->setWordWrap(true);

    m_folderList = new QTreeWidget(this);
    m_folderList->setObjectName(QStringLiteral("folderList"));
    m_folderList->setAccessibleName(tr("应用程序目录"));
    m_folderList->setRootIsDecorated(false);
    m_folderList->setUniformRowHeights(true);
    m_folderList->setHeaderLabels({tr("目录"), tr("快捷方式"), tr("说明")});
    //: Between the names of shortcuts that live in one folder.
    const QString between = tr("、");
    for (const FolderRow& row : folderRows(chosen, settings)) {
        const QString names = row.shortcutNames.join(between);
        auto* item = new QTreeWidgetItem(m_folderList, {row.folder, names, row.whyItStays});
        item->setToolTip(FolderColumn, row.folder);
        item->setToolTip(ShortcutsColumn, names);
        if (row.whyItStays.isEmpty()) {
            // Rows start unticked, so nothing goes to the trash unless the user ticks it.
            item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
            item->setCheckState(FolderColumn, Qt::Unchecked);
        } else {
            // No check box at all: a box that cannot be ticked reads as a choice the user has.
            item->setFlags(item->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEditable));
            // The reason is also a tooltip because the note column may be too narrow to show it
            // whole.
            item->setToolTip(NoteColumn, row.whyItStays);
        }
    }
    m_folderList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_folderList->header()->setStretchLastSection(true);

    auto* buttons = makeDialogButtons(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(m_folderList, 1);
    layout->addWidget(buttons);
    resize(QSize(640, 360).expandedTo(sizeHint()));
    rememberSize(this, settings, objectName());
}

QStringList FolderReviewDialog::tickedFolders() const
{
    QStringList folders;
    for (int row = 0; row < m_folderList->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = m_folderList->topLevelItem(row);
        // Only rows that carry a check box count, and the text returned is the folder as shown,
        // not its key.
        if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState(FolderColumn) == Qt::Checked)
            folders << item->text(FolderColumn);
    }
    return folders;
}
