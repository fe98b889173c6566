#pragma once

// The large-icon list of a group's shortcuts: it exchanges two shortcuts when one is dropped on the
// other, takes files dropped from a file manager, and reports double clicks also on empty space. Its rows
// come from a ShortcutModel, which reads the pictures of the painted rows only. Typing into it starts a find,
// so it takes an input method like a text field: what the method commits arrives as an input method event.

#include <QListView>
#include <QPersistentModelIndex>

class QDropEvent;
class QMimeData;
class Shortcut;
class ShortcutModel;

class ShortcutListView : public QListView
{
    Q_OBJECT

public:
    explicit ShortcutListView(QWidget* parent = nullptr);

    void setShortcutModel(ShortcutModel* model);
    ShortcutModel* shortcutModel() const { return m_model; }

    int rowCount() const;
    Shortcut* shortcutAt(int row) const;
    // The selected rows, in list order.
    QList<int> selectedRows() const;
    bool isRowSelected(int row) const;
    int currentRow() const;
    // Makes the row current and the only selected one.
    void setCurrentRow(int row);
    void selectRows(const QList<int>& rows);
    // Where a row is drawn, in the viewport's coordinates; the row under a point of the viewport (-1: none).
    QRect rowRect(int row) const;
    int rowAt(const QPoint& viewportPos) const;

    // What a drag of the selected shortcuts carries: their rows, marked as this program's own, so that the
    // tab strip and the list know a drag of shortcuts from any other drop.
    QMimeData* dragData() const;
    // Whether a drop carries shortcuts dragged from a list of this program.
    static bool carriesShortcuts(const QMimeData* mime);
    // Whether dropping one shortcut onto another exchanges them (not while the list shows search results
    // from several groups).
    void setExchangeEnabled(bool enabled) { m_exchangeEnabled = enabled; }

    // The row marked as the target of the drag passing over the list; invalid when there is none.
    QModelIndex dropTarget() const { return m_dropTarget; }
    // What an empty list says in its middle: where to begin, or that a find found nothing.
    void setEmptyText(const QString& text);
    QString emptyText() const { return m_emptyText; }
    // Whether a drag of this list's shortcuts is under way: the rows it started from must stay as they are.
    bool isDragging() const { return m_dragging; }

Q_SIGNALS:
    // A drag of this list's shortcuts ended over a row (-1: over empty space).
    void shortcutDropped(int targetRow);
    void filesDropped(const QStringList& paths);
    void mouseMoved(int rowUnderMouse);
    void doubleClickedAnywhere();
    void selectedRowsChanged();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void markDropTarget(int row);

    ShortcutModel* m_model = nullptr;
    QPersistentModelIndex m_dropTarget;
    bool m_exchangeEnabled = true;
    bool m_dragging = false;
    QString m_emptyText;
};

// The local files of a drop, in the order it lists them; anything that is not a local file is skipped.
QStringList localFilesOf(const QMimeData* mime);
// The local files of a drop, taken as a copy; the drop is ignored when it carries none.
QStringList takeLocalFiles(QDropEvent* event);
