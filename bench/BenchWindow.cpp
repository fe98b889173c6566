// Filling the main list against a bare icon list filled with the same decoded pictures.
#include "BenchData.h"
#include "BenchSupport.h"
#include "settings/Settings.h"
#include "store/Catalogue.h"
#include "ui/main/GroupTabBar.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ShortcutListView.h"

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>

void benchLoadShortcutList(std::vector<Row>& rows, const QString& stateDir)
{
    Settings settings(stateDir);
    Catalogue store(settings);
    store.open();
    MainWindow window(store, settings);
    auto* list = window.findChild<QListWidget*>(QStringLiteral("shortcutList"));
    window.start();
    window.show();
    QApplication::processEvents();

    // The baseline gets the very pictures the store holds, decoded once beforehand.
    std::vector<std::pair<QString, QImage>> decoded;
    {
        ShortcutList list;
        store.loadShortcuts(QStringLiteral("G"), list);
        for (const auto& s : list)
            decoded.emplace_back(s->name, s->icon);
    }
    QListWidget bare;
    bare.setViewMode(QListView::IconMode);
    bare.setIconSize(QSize(32, 32));
    bare.resize(list->size());
    bare.show();
    QApplication::processEvents();

    const Pair result = measureSideBySide(
        9,
        [&] {
            const auto start = Clock::now();
            window.loadShortcutList(QStringLiteral("G"));
            list->viewport()->repaint();
            return elapsedMs(start);
        },
        [&] {
            const auto start = Clock::now();
            bare.clear();
            bare.setUpdatesEnabled(false);
            for (const auto& [text, image] : decoded)
                bare.addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(image)), text));
            bare.setUpdatesEnabled(true);
            bare.viewport()->repaint();
            return elapsedMs(start);
        });
    rows.push_back({QStringLiteral("fill of the list, 5,000 shortcuts, until painted"), QStringLiteral("ms"),
                    result.kestrune, result.baseline, QStringLiteral("ratio <= 2; < 250 ms"),
                    result.kestrune <= 2 * result.baseline && result.kestrune < 250});
}
