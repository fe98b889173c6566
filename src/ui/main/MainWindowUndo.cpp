// Undo and redo: every change the window makes to the catalogue is kept, by value, as one command of the
// undo stack for as long as the program runs.
#include "store/CatalogueChange.h"
#include "ui/common/MessageBox.h"
#include "ui/main/MainWindow.h"

#include <QUndoCommand>
#include <QUndoStack>

namespace {

class CatalogueCommand : public QUndoCommand
{
public:
    CatalogueCommand(const QString& text, CatalogueChange change) : m_change(std::move(change))
    {
        setText(text);
    }

    const CatalogueChange& change() const { return m_change; }
    void undo() override { m_change.undo(); }
    void redo() override
    {
        // Pushed once the change is made: the first redo is the change itself.
        if (std::exchange(m_made, false))
            return;
        m_change.redo();
    }

private:
    CatalogueChange m_change;
    bool m_made = true;
};

} // namespace

void MainWindow::keepForUndo(const QString& text, CatalogueChange change)
{
    change.finish();
    if (change.changedAnything())
        m_undoStack->push(new CatalogueCommand(text, std::move(change)));
}

void MainWindow::undo()
{
    if (!m_undoStack->canUndo())
        return;
    const auto* command =
        static_cast<const CatalogueCommand*>(m_undoStack->command(m_undoStack->index() - 1));
    // Putting back a copy over what another hand changed since would lose that hand's work.
    if (!command->change().canUndo()) {
        MessageBox::warning(this,
                            tr("无法撤销“%1”：其中的快捷方式或类别已被别处修改（例如另一个Kestrune命令），"
                               "快捷方式库没有改变。")
                                .arg(command->text()));
        return;
    }
    m_undoStack->undo();
    showStoredCatalogue();
}

void MainWindow::redo()
{
    if (!m_undoStack->canRedo())
        return;
    const auto* command = static_cast<const CatalogueCommand*>(m_undoStack->command(m_undoStack->index()));
    if (!command->change().canRedo()) {
        MessageBox::warning(this,
                            tr("无法重做“%1”：其中的快捷方式或类别已被别处修改（例如另一个Kestrune命令），"
                               "快捷方式库没有改变。")
                                .arg(command->text()));
        return;
    }
    m_undoStack->redo();
    showStoredCatalogue();
}
