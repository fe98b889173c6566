// The program entry: the application, then the settings and the catalogue, then the main window, then the
// message loop; at exit they go in reverse order, so the catalogue outlives every window.
#include "settings/Settings.h"
#include "store/Catalogue.h"
#include "ui/art/Artwork.h"
#include "ui/common/Guard.h"
#include "ui/main/GroupTabBar.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ShortcutListView.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QListWidget>
#include <QSystemTrayIcon>

#include <cstdio>

namespace {

// For the start-up benchmark: says "painted" once the list has painted for the first time, then leaves.
class FirstPaintReporter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::puts("painted");
                    std::fflush(stdout);
                    QApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kestrune"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kestrune"));
    QApplication::setApplicationVersion(QStringLiteral(KESTRUNE_VERSION));
    QApplication::setWindowIcon(Artwork::applicationIcon());
    // The window lives on in the tray and dialogs may be the only visible window; leaving is explicit.
    QApplication::setQuitOnLastWindowClosed(false);
    // A plain X server has no icon theme of its own: file and folder pictures come from this one.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));

    // The settings and the catalogue live longer than every window, and go in reverse order at exit.
    Settings settings;
    settings.importPersistedVariables();
    Catalogue catalogue(settings);
    runGuarded(nullptr, [&] { catalogue.open(); });

    int result = 0;
    {
        MainWindow window(catalogue, settings);
        window.start();
        if (qEnvironmentVariableIsSet("KESTRUNE_BENCH_EXIT_AFTER_PAINT")) {
            auto* list = window.findChild<QListWidget*>(QStringLiteral("shortcutList"));
            list->viewport()->installEventFilter(new FirstPaintReporter(&window));
        }
        if (!(window.isMinimized() && QSystemTrayIcon::isSystemTrayAvailable()))
            window.show();
        result = app.exec();
    }
    runGuarded(nullptr, [&] { catalogue.close(); });
    return result;
}
