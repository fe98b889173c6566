#include "ui/common/ShortcutLauncher.h"

#include "base/Exception.h"
#include "model/Shortcut.h"
#include "store/Catalogue.h"

#include <QTimer>

ShortcutLauncher::ShortcutLauncher(Catalogue& catalogue, Runner runner, QObject* parent)
    : QObject(parent), m_catalogue(catalogue), m_runner(std::move(runner))
{}

ShortcutLauncher::~ShortcutLauncher()
{
    try {
        storeCounts();
    } catch (const Exception&) {
        // Nobody is left to tell: a count is all that is lost.
    }
}

void ShortcutLauncher::run(const Shortcut& shortcut)
{
    QString error;
    const bool started = shortcut.open(m_catalogue.settings(), &error);
    // A catalogue that cannot be written still launches; it just cannot count.
    if (!m_catalogue.isReadOnly()) {
        m_waiting << shortcut.index;
        if (!std::exchange(m_storeQueued, true))
            QTimer::singleShot(0, this, [this] { m_runner([this] { storeCounts(); }); });
    }
    if (!started)
        throw Exception(error);
}

void ShortcutLauncher::storeCounts()
{
    m_storeQueued = false;
    const QList<int> waiting = std::exchange(m_waiting, {});
    if (waiting.isEmpty() || m_catalogue.isReadOnly())
        return;
    m_catalogue.transaction([&] {
        for (int index : waiting)
            m_catalogue.incRunCount(index);
    });
}
