#pragma once

// Starts shortcuts for the windows and counts their runs right after, once the window has answered: the
// count is a durable commit that waits on the disk, and the user should not. A crash just after a launch
// may lose that one count, nothing else.

#include <QList>
#include <QObject>

#include <functional>

class Catalogue;
class Shortcut;

class ShortcutLauncher : public QObject
{
    Q_OBJECT

public:
    // Runs the storing of the counts where the window shows what goes wrong.
    using Runner = std::function<void(const std::function<void()>&)>;

    ShortcutLauncher(Catalogue& catalogue, Runner runner, QObject* parent = nullptr);
    // Stores what is still waiting; the catalogue outlives the launcher.
    ~ShortcutLauncher() override;

    // Starts the shortcut's target; raises Exception naming it when it could not be started. The run is
    // counted either way, a moment later: the count ranks the favourites by what the user asked for.
    void run(const Shortcut& shortcut);
    // Stores the counts still waiting, in one transaction.
    void storeCounts();

private:
    Catalogue& m_catalogue;
    Runner m_runner;
    QList<int> m_waiting; // shortcut indexes, one per run
    bool m_storeQueued = false;
};
