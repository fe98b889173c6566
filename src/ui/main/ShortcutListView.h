#pragma once

// The large-icon list of a group's shortcuts: it exchanges two shortcuts when one is dropped on the
// other, takes files dropped from a file manager, and reports double clicks also on empty space.

#include <QListWidget>

class QDropEvent;
class QMimeData;

class ShortcutListView : public QListWidget
{
    Q_OBJECT

public:
    explicit ShortcutListView(QWidget* parent = nullptr);

    // What a drag of the selected shortcuts carries: their indexes, marked as this program's own, so
    // that the tab strip and the list know a drag of shortcuts from any other drop.
    QMimeData* dragData() const;
    // Whether a drop carries shortcuts dragged from a list of this program.
    static bool carriesShortcuts(const QMimeData* mime);
    // Whether dropping one shortcut onto another exchanges them (not while the list shows search results
    // from several groups).
    void setExchangeEnabled(bool enabled) { m_exchangeEnabled = enabled; }

    // The item marked as the target of the drag passing over the list; invalid when there is none.
    QModelIndex dropTarget() const { return m_dropTarget; }

Q_SIGNALS:
    void shortcutDropped(QListWidgetItem* target);
    void filesDropped(const QStringList& paths);
    void mouseMoved(QListWidgetItem* itemUnderMouse);
    void doubleClickedAnywhere();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void markDropTarget(QListWidgetItem* item);

    QPersistentModelIndex m_dropTarget;
    bool m_exchangeEnabled = true;
};

// The local files of a drop, in the order it lists them; anything that is not a local file is skipped.
QStringList localFilesOf(const QMimeData* mime);
// The local files of a drop, taken as a copy; the drop is ignored when it carries none.
QStringList takeLocalFiles(QDropEvent* event);
