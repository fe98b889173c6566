// The main list against a bare icon list filled with the same decoded pictures: filling a group, and
// painting a new page of it while scrolling.
#include "BenchData.h"
#include "BenchSupport.h"
#include "settings/Settings.h"
#include "store/Catalogue.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ShortcutListView.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QScrollBar>

namespace {

// Scrolls a view one page down (back to the top at the end) and paints what comes into sight.
double paintNextPage(QAbstractItemView* view)
{
    QScrollBar* bar = view->verticalScrollBar();
    const auto start = Clock::now();
    const int next = bar->value() + bar->pageStep();
    bar->setValue(next > bar->maximum() ? 0 : next);
    view->viewport()->repaint();
    return elapsedMs(start);
}

} // namespace

void benchLoadShortcutList(std::vector<Row>& rows, const QString& stateDir, int count)
{
    Settings settings(stateDir);
    Catalogue store(settings);
    store.open();
    MainWindow window(store, settings);
    auto* list = window.findChild<ShortcutListView*>(QStringLiteral("shortcutList"));
    window.start();
    window.show();
    QApplication::processEvents();

    // The baseline gets the very pictures the store holds, decoded once beforehand.
    std::vector<std::pair<QString, QImage>> decoded;
    {
        const ShortcutList shortcuts = store.loadShortcuts(QStringLiteral("G"));
        for (const auto& s : shortcuts)
            decoded.emplace_back(s->name, s->icon);
    }
    // Bare as Qt comes: an icon list and nothing else.
    QListWidget bare;
    bare.setViewMode(QListView::IconMode);
    bare.setIconSize(QSize(32, 32));
    bare.resize(list->size());
    bare.show();
    QApplication::processEvents();
    auto fillBare = [&] {
        bare.clear();
        bare.setUpdatesEnabled(false);
        for (const auto& [text, image] : decoded)
            bare.addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(image)), text));
        bare.setUpdatesEnabled(true);
    };

    QAction* refresh = window.findChild<QAction*>(QStringLiteral("refreshAction"));
    const Pair fill = measureSideBySide(
        9,
        [&] {
            const auto start = Clock::now();
            refresh->trigger(); // the whole group, as after a command
            list->viewport()->repaint();
            return elapsedMs(start);
        },
        [&] {
            const auto start = Clock::now();
            fillBare();
            bare.viewport()->repaint();
            return elapsedMs(start);
        });
    const QString size = QLocale(QLocale::English).toString(count);
    rows.push_back({QStringLiteral("fill of the list, %1 shortcuts, until painted").arg(size),
                    QStringLiteral("ms"), fill.kestrune, fill.baseline, QStringLiteral("ratio <= 1.0"),
                    fill.kestrune <= fill.baseline});

    // Both lists are full now; each page brings rows never painted before until the end comes round.
    refresh->trigger();
    fillBare();
    QApplication::processEvents();
    const Pair page = measureSideBySide(
        41, [&] { return paintNextPage(list); }, [&] { return paintNextPage(&bare); });
    rows.push_back({QStringLiteral("a new page while scrolling, %1 shortcuts, until painted").arg(size),
                    QStringLiteral("ms"), page.kestrune, page.baseline, QStringLiteral("< 16 ms"),
                    page.kestrune < 16});
}
