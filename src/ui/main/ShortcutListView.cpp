#include "ui/main/ShortcutListView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QUrl>

QStringList localFilesOf(const QMimeData* mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths << url.toLocalFile();
    }
    return paths;
}

QStringList takeLocalFiles(QDropEvent* event)
{
    const QStringList paths = localFilesOf(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
    } else {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
    return paths;
}

namespace {

// Every cell of the icon view has the same size, so the view lays out thousands of items without
// measuring each caption; long captions wrap and elide inside the cell.
class CellDelegate : public QStyledItemDelegate
{
public:
    CellDelegate(QSize cell, QObject* parent) : QStyledItemDelegate(parent), m_cell(cell) {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_cell; }

private:
    QSize m_cell;
};

} // namespace

ShortcutListView::ShortcutListView(QWidget* parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setIconSize(QSize(32, 32));
    setGridSize(QSize(84, 64));
    setWordWrap(true);
    setUniformItemSizes(true);
    setItemDelegate(new CellDelegate(QSize(80, 60), this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setMouseTracking(true);
}

void ShortcutListView::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions);
    QListWidget::startDrag(Qt::CopyAction);
}

void ShortcutListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->source() == this || !localFilesOf(event->mimeData()).isEmpty()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ShortcutListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() == this) {
        QListWidget::dragMoveEvent(event); // marks the item under the pointer
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else if (!localFilesOf(event->mimeData()).isEmpty()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ShortcutListView::dropEvent(QDropEvent* event)
{
    if (event->source() == this) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        QListWidgetItem* target = itemAt(event->position().toPoint());
        Q_EMIT shortcutDropped(target);
        return;
    }
    const QStringList paths = takeLocalFiles(event);
    if (!paths.isEmpty())
        Q_EMIT filesDropped(paths);
}

void ShortcutListView::mouseMoveEvent(QMouseEvent* event)
{
    QListWidget::mouseMoveEvent(event);
    Q_EMIT mouseMoved(itemAt(event->position().toPoint()));
}

void ShortcutListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClickedAnywhere();
}
