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
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The local files of a drop, in the order it lists them; anything that is not a local file is skipped.
QStringList localFilesOf(const QMimeData* mime);
// The local files of a drop, taken as a copy; the drop is ignored when it carries none.
QStringList takeLocalFiles(QDropEvent* event);
