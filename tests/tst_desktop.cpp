// The main window on a real X server with a window manager: its outer size, and the tray as a user clicks
// it. Offscreen Qt has neither frames nor a tray, so these run under tests/desktop/with-window-manager.sh.
#include "UiTestSupport.h"
#include "app/SingleInstance.h"

#include <QDeadlineTimer>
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

QString xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(10000))
        return {};
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

// The visible top-level windows of a process, by their X ids; the tray icon's small window left out.
QStringList visibleWindowsOf(const QProcess& program)
{
    QStringList ids;
    const QString found = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                   QStringLiteral("--pid"), QString::number(program.processId())});
    for (const QString& line : found.split(QLatin1Char('\n'))) {
        bool number = false;
        line.trimmed().toULong(&number);
        if (!number)
            continue;
        const QString geometry =
            xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), line.trimmed()});
        for (const QString& field : geometry.split(QLatin1Char('\n'))) {
            if (field.startsWith(QLatin1String("WIDTH=")) && field.mid(6).toInt() > 100)
                ids << line.trimmed();
        }
    }
    return ids;
}

QString activeWindow()
{
    return xdotool({QStringLiteral("getactivewindow")});
}

// The real program on this display, as a key bound in the desktop's settings starts it.
int runKestrune(const QString& stateDir, const QStringList& arguments, QProcess* keep = nullptr)
{
    QProcess local;
    QProcess& program = keep ? *keep : local;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KESTRUNE_HOME"), stateDir);
    environment.insert(QStringLiteral("KESTRUNE_MESSAGES_TO_STDERR"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(KESTRUNE_PROGRAM), arguments);
    if (keep)
        return 0;
    if (!program.waitForFinished(20000))
        return -1;
    return program.exitCode();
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
        // lands after the click would close any popup, the menu too, as on every desktop. A user clicks
        // later.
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

    void toggleFromAnotherStartHidesAndRaisesTheRealWindow()
    {
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            QFAIL("the window manager offers no tray");
        f.reset(); // this test's window is another program's
        TestEnvironment env;
        QProcess program;
        // With no program running, --toggle starts one.
        runKestrune(env.stateDir(), {QStringLiteral("--toggle")}, &program);
        const auto stop = qScopeGuard([&program] {
            program.terminate();
            if (!program.waitForFinished(10000))
                program.kill();
            program.waitForFinished();
        });
        QTRY_VERIFY_WITH_TIMEOUT(visibleWindowsOf(program).size() == 1, 30000);
        const QString window = visibleWindowsOf(program).first();
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(InstanceLock(env.stateDir()).channelAddress()); },
                                10000));

        QCOMPARE(runKestrune(env.stateDir(), {QStringLiteral("--show")}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), window, 10000);
        // The active window goes into the tray, and the next toggle brings it back on top with the focus.
        QCOMPARE(runKestrune(env.stateDir(), {QStringLiteral("--toggle")}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(visibleWindowsOf(program).isEmpty(), 10000);
        QCOMPARE(runKestrune(env.stateDir(), {QStringLiteral("--toggle")}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(visibleWindowsOf(program), QStringList{window}, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), window, 10000);

        // Minimised by the user it is not the active window: a toggle brings it back rather than hiding it.
        QVERIFY(xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), window}).isEmpty());
        QCOMPARE(runKestrune(env.stateDir(), {QStringLiteral("--toggle")}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), window, 10000);
        QCOMPARE(runKestrune(env.stateDir(), {QStringLiteral("--show")}), 0);
        QCOMPARE(visibleWindowsOf(program), QStringList{window});
        QCOMPARE(program.state(), QProcess::Running);
    }
};

KESTRUNE_TEST_MAIN(QApplication, TestDesktop)
#include "tst_desktop.moc"
