// The main window on a real X server with a window manager: its outer size, and the tray as a user clicks
// it. Offscreen Qt has neither frames nor a tray, so these run under tests/desktop/with-window-manager.sh.
#include "UiTestSupport.h"

#include <QMenu>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QWindow>

namespace {

// A real click of the X server's pointer, which reaches the tray icon the way a user's does.
bool clickAt(const QPoint& globalPos, int button)
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QString::number(globalPos.x()),
                              QString::number(globalPos.y()), QStringLiteral("click"),
                              QString::number(button)}) == 0;
}

bool pressKey(const char* key)
{
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(key)}) == 0;
}

} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;
    MainWindow& w() { return *f->window; }

private Q_SLOTS:
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    void startSizeAndPresetsAreTheOuterSize()
    {
        w().start();
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        // The frame is the window manager's; the outer size is the window's with it.
        QTRY_VERIFY(!w().windowHandle()->frameMargins().isNull());
        QTRY_COMPARE(w().frameGeometry().size(), QSize(640, 480));
        w().resizeTo(QSize(400, 300));
        QTRY_COMPARE(w().frameGeometry().size(), QSize(400, 300));
        w().resizeTo(QSize(640, 480));
        QTRY_COMPARE(w().frameGeometry().size(), QSize(640, 480));
    }

    void trayContextClickOpensTheMenuOnlyAndAClickRestores()
    {
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            QFAIL("the window manager offers no tray");
        w().start();
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        auto* tray = child<QSystemTrayIcon>(&w(), "trayIcon");
        QTRY_VERIFY(tray->geometry().isValid());
        const QPoint icon = tray->geometry().center();

        w().showMinimized(); // into the tray
        QTRY_VERIFY(!w().isVisible());
        // The window manager moves the focus elsewhere a moment after the window goes; a focus change that
        // lands after the click would close any popup, the menu too, as on every desktop. A user clicks later.
        QTRY_VERIFY(!QGuiApplication::focusWindow());
        QTest::qWait(500);
        QVERIFY(clickAt(icon, 3));
        auto* menu = child<QMenu>(&w(), "trayMenu");
        QTRY_VERIFY(menu->isVisible());
        QTest::qWait(300);
        QVERIFY2(!w().isVisible(), "the context click brought the window back and closed the menu");
        QVERIFY(menu->isVisible());
        QVERIFY(pressKey("Escape"));
        QTRY_VERIFY(!menu->isVisible());

        QVERIFY(clickAt(icon, 1));
        QTRY_VERIFY(w().isVisible());
        QVERIFY(!w().isMinimized());
    }
};

KESTRUNE_TEST_MAIN(QApplication, TestDesktop)
#include "tst_desktop.moc"
