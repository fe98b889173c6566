#include "ui/main/ShortcutListView.h"

#include "ui/main/ShortcutModel.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QUrl>

#include <algorithm>

QStringList localFilesOf(const QMimeData* mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths << QDir::toNativeSeparators(url.toLocalFile());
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

const QString kShortcutsMime = QStringLiteral("application/x-kestrune-shortcuts");

// Every cell of the icon view has the same size, so the view lays out thousands of items without
// measuring each caption; long captions wrap and elide inside the cell. The target of a drag passing
// over the list gets a frame, so the user sees which shortcut a drop would exchange.
class CellDelegate : public QStyledItemDelegate
{
public:
    CellDelegate(QSize cell, const ShortcutListView* view)
        : QStyledItemDelegate(nullptr), m_cell(cell), m_view(view)
    {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_cell; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (index.isValid() && m_view->dropTarget() == index) {
            painter->save();
            painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
            painter->drawRoundedRect(QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
            painter->restore();
        }
    }

private:
    QSize m_cell;
    const ShortcutListView* m_view;
};

} // namespace

ShortcutListView::ShortcutListView(QWidget* parent) : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setIconSize(QSize(32, 32));
    // Room for two lines of a caption under the picture, as file managers give them.
    const QSize cell(80, 32 + 6 + 2 * fontMetrics().lineSpacing());
    setGridSize(cell + QSize(4, 4));
    setWordWrap(true);
    setUniformItemSizes(true);
    // Thousands of rows are laid out a batch at a time, so the first page paints without waiting for all.
    setLayoutMode(QListView::Batched);
    setBatchSize(500);
    auto* delegate = new CellDelegate(cell, this);
    delegate->setParent(this);
    setItemDelegate(delegate);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setMouseTracking(true);
    // Static movement switches drops off on the viewport, where the drops arrive; the list takes both
    // shortcuts and files, so they are switched on again after every setting that touches them.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setAttribute(Qt::WA_InputMethodEnabled);
}

// Qt's item views take an input method only while an editable item is current, and switch it off again at
// every focus-in and every change of the current item. The first key after that reached the list before the
// input method and started a find with a Latin letter, so the rest of a pinyin syllable never composed.
void ShortcutListView::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    setAttribute(Qt::WA_InputMethodEnabled);
}

void ShortcutListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    setAttribute(Qt::WA_InputMethodEnabled);
}

void ShortcutListView::setEmptyText(const QString& text)
{
    m_emptyText = text;
    viewport()->update();
}

void ShortcutListView::paintEvent(QPaintEvent* event)
{
    // The screen's ratio is known for certain only where the list is painted; a window moved to another
    // screen paints again there.
    if (m_model)
        m_model->setPictureRatio(viewport()->devicePixelRatioF());
    QListView::paintEvent(event);
    if (m_emptyText.isEmpty() || !model() || model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(viewport()->rect().adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap,
                     m_emptyText);
}

void ShortcutListView::setShortcutModel(ShortcutModel* model)
{
    m_model = model;
    setModel(model);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ShortcutListView::selectedRowsChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &ShortcutListView::selectedRowsChanged);
}

int ShortcutListView::rowCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

Shortcut* ShortcutListView::shortcutAt(int row) const
{
    return m_model ? m_model->shortcutAt(row) : nullptr;
}

QList<int> ShortcutListView::selectedRows() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool ShortcutListView::isRowSelected(int row) const
{
    return selectionModel() && m_model && selectionModel()->isSelected(m_model->index(row));
}

int ShortcutListView::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void ShortcutListView::setCurrentRow(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    selectionModel()->setCurrentIndex(m_model->index(row), QItemSelectionModel::ClearAndSelect);
}

void ShortcutListView::selectRows(const QList<int>& rows)
{
    QItemSelection selection;
    for (int row : rows) {
        if (row >= 0 && row < rowCount())
            selection.select(m_model->index(row), m_model->index(row));
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

QRect ShortcutListView::rowRect(int row) const
{
    return m_model ? visualRect(m_model->index(row)) : QRect();
}

int ShortcutListView::rowAt(const QPoint& viewportPos) const
{
    const QModelIndex index = indexAt(viewportPos);
    return index.isValid() ? index.row() : -1;
}

QMimeData* ShortcutListView::dragData() const
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << qint64(QCoreApplication::applicationPid());
    for (int row : selectedRows())
        out << qint32(row);
    auto* mime = new QMimeData;
    mime->setData(kShortcutsMime, payload);
    return mime;
}

bool ShortcutListView::carriesShortcuts(const QMimeData* mime)
{
    if (!mime || !mime->hasFormat(kShortcutsMime))
        return false;
    // A drag from a Kestrune in another session names shortcuts of another catalogue.
    QDataStream in(mime->data(kShortcutsMime));
    qint64 pid = 0;
    in >> pid;
    return pid == QCoreApplication::applicationPid();
}

void ShortcutListView::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions);
    const QList<int> selected = selectedRows();
    if (selected.isEmpty())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(dragData());
    drag->setPixmap(m_model->data(m_model->index(selected.first()), Qt::DecorationRole).value<QPixmap>());
    m_dragging = true;
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    m_dragging = false;
    markDropTarget(-1);
}

void ShortcutListView::markDropTarget(int row)
{
    const QModelIndex index = row >= 0 && m_model ? m_model->index(row) : QModelIndex();
    if (index == m_dropTarget)
        return;
    m_dropTarget = index;
    viewport()->update();
}

void ShortcutListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (carriesShortcuts(event->mimeData()) || !localFilesOf(event->mimeData()).isEmpty()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ShortcutListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (carriesShortcuts(event->mimeData())) {
        const int under = rowAt(event->position().toPoint());
        markDropTarget(m_exchangeEnabled && under >= 0 && !isRowSelected(under) ? under : -1);
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else if (!localFilesOf(event->mimeData()).isEmpty()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ShortcutListView::dragLeaveEvent(QDragLeaveEvent* event)
{
    markDropTarget(-1);
    QListView::dragLeaveEvent(event);
}

void ShortcutListView::dropEvent(QDropEvent* event)
{
    markDropTarget(-1);
    if (carriesShortcuts(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        if (m_exchangeEnabled)
            Q_EMIT shortcutDropped(rowAt(event->position().toPoint()));
        return;
    }
    const QStringList paths = takeLocalFiles(event);
    if (!paths.isEmpty())
        Q_EMIT filesDropped(paths);
}

void ShortcutListView::mouseMoveEvent(QMouseEvent* event)
{
    QListView::mouseMoveEvent(event);
    Q_EMIT mouseMoved(rowAt(event->position().toPoint()));
}

void ShortcutListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClickedAnywhere();
}
