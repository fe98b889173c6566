// The shortcut record: defaults, its picture, whether its target exists, launching and opening its folder.
#include "TestSupport.h"
#include "base/Exception.h"
#include "settings/Settings.h"
#include "store/RunShortcut.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTest>
#include <QUrl>

// Each test slot gets a fresh environment and catalogue from init and loses both in cleanup, so
// records stored by one test never show up in another test's counts.
class TestModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;
    // The fixture is built from the environment's state folder, and cleanup resets it before the
    // environment so the catalogue is closed before its files go away.
    std::unique_ptr<CatalogueFixture> m_fixture;

    // This is true only for a 32 by 32 image whose every pixel is opaque white, and any other size
    // returns false at once.
    static bool isWhiteSquare(const QImage& image)
    {
        if (image.size() != QSize(32, 32))
            return false;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return false;
        return true;
    }

    // The counter is read back from the catalogue rather than from a record in memory, by scanning
    // each stored shortcut for the index; -1 means no stored record has that index.
    int storedRunCount(int index)
    {
        ShortcutList list = testCatalogue().loadShortcuts(QString());
        for (const auto& s : list)
            if (s->index == index)
                return s->runCount;
        return -1;
    }

    // This stores a record under a fixed group and name and returns it, and the tests then look
    // its index up in the catalogue to read the stored run count.
    Shortcut stored(const QString& path, bool isDir = false)
    {
        Shortcut shortcut;
        shortcut.groupName = QStringLiteral("g");
        shortcut.name = QStringLiteral("s");
        shortcut.path = path;
        shortcut.isDir = isDir;
        testCatalogue().addShortcut(shortcut);
        return shortcut;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_fixture = std::make_unique<CatalogueFixture>(m_env->stateDir());
    }
    void cleanup()
    {
        m_fixture.reset();
        m_env.reset();
        // Tests that expand %removedrive% set this variable, and clearing it here keeps one test
        // from leaving it set for the next.
        qunsetenv("removedrive");
    }

    void defaults()
    {
        const Shortcut shortcut;
        QCOMPARE(shortcut.index, 0);
        QCOMPARE(shortcut.showCmd, 5);
        QVERIFY(!shortcut.autoRun);
        QVERIFY(!shortcut.isDir);
        QCOMPARE(shortcut.runCount, 0);
        QVERIFY(shortcut.groupName.isEmpty() && shortcut.name.isEmpty() && shortcut.path.isEmpty() &&
                shortcut.parameters.isEmpty());
        QVERIFY(shortcut.icon.isNull());
        // A path of a single space is not empty to pathIsEmpty, so that check does not trim
        // whitespace.
        QVERIFY(shortcut.pathIsEmpty());
        Shortcut blank;
        blank.path = QStringLiteral(" ");
        QVERIFY(!blank.pathIsEmpty());
    }

    // Each row names a target and says whether its picture must be the plain white square: only a
    // missing folder or a folder with no path falls back to white, while a missing document still
    // gets a picture.
    void captureIcon_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("isDir");
        QTest::addColumn<bool>("white");
        QTest::newRow("folder") << "folder" << true << false;
        QTest::newRow("program") << "bin/APP.EXE" << false << false;
        QTest::newRow("document, missing") << "missing/report.TXT" << false << false;
        QTest::newRow("no extension") << "noext" << false << false;
        QTest::newRow("missing folder") << "missing-folder" << true << true;
        QTest::newRow("empty path folder") << "" << true << true;
    }
    void captureIcon()
    {
        QFETCH(QString, path);
        QFETCH(bool, isDir);
        QFETCH(bool, white);
        m_env->makeFolder(QStringLiteral("folder"));
        m_env->makeProgram(QStringLiteral("bin/APP.EXE"));
        m_env->makeFile(QStringLiteral("noext"));
        Shortcut shortcut;
        // An empty path stays empty rather than becoming the root plus a slash, so the last row
        // checks a truly blank path; "folder" becomes root + "/folder".
        shortcut.path = path.isEmpty() ? path : m_env->root() + QLatin1Char('/') + path;
        shortcut.isDir = isDir;
        shortcut.captureIcon(testSettings());
        QCOMPARE(shortcut.icon.size(), QSize(32, 32));
        QCOMPARE(isWhiteSquare(shortcut.icon), white);
        // In every row the picture is 32 by 32 and has no alpha channel, even when the source had
        // transparency.
        QVERIFY(!shortcut.icon.hasAlphaChannel());
    }

#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
    // Rows 0, 15 and 31 are sampled at x 4 in the clear half and x 27 in the red half: see-through
    // parts must become white, and the opaque colour must pass through unchanged.
    void transparentPartsComeOutWhite()
    {
        // An icon whose left half is see-through and whose right half is red, named by a desktop entry.
        QImage drawn(32, 32, QImage::Format_ARGB32);
        drawn.fill(Qt::transparent);
        for (int y = 0; y < 32; ++y)
            for (int x = 16; x < 32; ++x)
                drawn.setPixelColor(x, y, QColor(220, 20, 20));
        const QString picture = m_env->root() + QStringLiteral("/half.png");
        QVERIFY(drawn.save(picture));
        Shortcut shortcut;
        shortcut.path = m_env->makeFile(QStringLiteral("half.desktop"),
                                        "[Desktop Entry]\nType=Application\nName=Half\nExec=true\nIcon=" +
                                            QFile::encodeName(picture) + "\n");
        shortcut.captureIcon(testSettings());
        QCOMPARE(shortcut.icon.size(), QSize(32, 32));
        for (int y : {0, 15, 31}) {
            QCOMPARE(QColor(shortcut.icon.pixel(4, y)), QColor(Qt::white));
            QCOMPARE(QColor(shortcut.icon.pixel(27, y)), QColor(220, 20, 20));
        }
    }
#endif

    // Whether the target exists depends on its kind as well as its path, so a folder checked as a
    // file or a file checked as a folder counts as absent.
    void targetExistsByKind()
    {
        const QString folder = m_env->makeFolder(QStringLiteral("d"));
        const QString file = m_env->makeFile(QStringLiteral("f"));
        Shortcut s;
        s.path = folder;
        QVERIFY(!s.targetExists(testSettings()));
        s.isDir = true;
        QVERIFY(s.targetExists(testSettings()));
        s.path = file;
        QVERIFY(!s.targetExists(testSettings()));
        s.isDir = false;
        QVERIFY(s.targetExists(testSettings()));
    }

    // The leading variable is read from the environment at each check, so changing it changes the
    // answer; stick2 is never created, so pointing there makes the target missing.
    void variablesFollowTheirValue()
    {
        m_env->makeFile(QStringLiteral("stick1/tools/ed"));
        Shortcut s;
        s.path = QStringLiteral("%removedrive%/tools/ed");
        QVERIFY(!s.targetExists(testSettings()));
        qputenv("removedrive", QFile::encodeName(m_env->root() + QStringLiteral("/stick1")));
        QVERIFY(s.targetExists(testSettings()));
        qputenv("removedrive", QFile::encodeName(m_env->root() + QStringLiteral("/stick2")));
        QVERIFY(!s.targetExists(testSettings()));
        s.path =
            m_env->root() + QStringLiteral("/stick1/%removedrive%/tools/ed"); // not leading: not expanded
        QVERIFY(!s.targetExists(testSettings()));
    }

    // The recorded line is the program's folder followed by each argument, separated by tabs: the
    // first %KESTRUNE_ARG% is expanded, the second is kept as written, and the quotes make "a b"
    // one argument.
    void runStartsTheProgramInItsFolder()
    {
        LaunchRecorder recorder(m_env->root());
        const QString program = m_env->makeProgram(QStringLiteral("stick/My Apps/tool"));
        qputenv("removedrive", QFile::encodeName(m_env->root() + QStringLiteral("/stick")));
        qputenv("KESTRUNE_ARG", "expanded");
        Shortcut s = stored(QStringLiteral("%removedrive%/My Apps/tool"));
        s.parameters = QStringLiteral("%KESTRUNE_ARG% %KESTRUNE_ARG% \"a b\"");
        runShortcut(testCatalogue(), s);
        QVERIFY(recorder.waitFor(1));
        QCOMPARE(recorder.lines().first(), nativePath(QFileInfo(program).absolutePath()) +
                                               QStringLiteral("\texpanded\t%KESTRUNE_ARG%\ta b"));
        // The stored counter goes from 0 to 1 after one run.
        QCOMPARE(storedRunCount(s.index), 1);
        QCOMPARE(s.runCount, 0); // the record's own counter is not touched
        qunsetenv("KESTRUNE_ARG");
    }

    // A target that cannot start still counts as a run in the catalogue, and the thrown
    // Exception's message names the path.
    void runOfAMissingTargetIsCountedAndReported()
    {
        Shortcut s = stored(m_env->root() + QStringLiteral("/gone/app"));
        try {
            runShortcut(testCatalogue(), s);
            QFAIL("no error for a target that cannot be started");
        } catch (const Exception& e) {
            QVERIFY(e.message().contains(s.path));
        }
        QCOMPARE(storedRunCount(s.index), 1);
    }

#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
    // Folders go to the desktop's opener, which the test catches (on Windows the shell opens them).
    void folderShortcutsOpenTheFolder()
    {
        // The catcher collects every file URL opened while it is installed, and it is removed
        // before the comparison so nothing else reaches it.
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        const QString folder = m_env->makeFolder(QStringLiteral("docs/sub"));
        const QString file = m_env->makeFile(QStringLiteral("docs/sub/a.txt"));
        Shortcut dir = stored(folder, true);
        dir.parameters = QStringLiteral("ignored");
        runShortcut(testCatalogue(), dir);
        dir.openFolder(testSettings()); // the folder itself, not its parent
        Shortcut doc = stored(file);
        doc.showCmd = 2;
        doc.openFolder(testSettings());
        Shortcut lost = stored(m_env->root() + QStringLiteral("/nowhere/x.txt"));
        lost.openFolder(testSettings()); // a missing folder: nothing at all
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // The folder record's run and openFolder both give the folder itself, and the document
        // gives its folder with a trailing slash; the missing target adds nothing, so there are
        // exactly three URLs.
        QCOMPARE(catcher.urls, (QList<QUrl>{QUrl::fromLocalFile(folder), QUrl::fromLocalFile(folder),
                                            QUrl::fromLocalFile(folder + QLatin1Char('/'))}));
        // Only runShortcut raises a count, so openFolder leaves the document's stored counter at
        // 0.
        QCOMPARE(storedRunCount(dir.index), 1);
        QCOMPARE(storedRunCount(doc.index), 0);
    }
#endif
};

KESTRUNE_TEST_MAIN(QGuiApplication, TestModel)
#include "tst_model.moc"
