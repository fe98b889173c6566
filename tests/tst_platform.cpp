// The OS layer against real files: launches of the recorder program, desktop entries, documents and
// folders handed to the desktop, icons from the icon theme, the autostart entry and the drive list.
#include "TestSupport.h"
#include "base/Exception.h"
#include "platform/Platform.h"
#include "platform/xdg/DesktopEntry.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTest>
#include <QUrl>

class TestPlatform : public QObject
{
    Q_OBJECT

    static int colourfulPixels(const QImage& image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        return count;
    }

private Q_SLOTS:
    void programWithParametersAndFolder()
    {
        TestEnvironment env;
        LaunchRecorder recorder(env.root());
        const QString program = env.makeProgram(QStringLiteral("apps/我的 工具/run me"));
        const QString folder = env.makeFolder(QStringLiteral("work place"));
        QString error;
        QVERIFY2(Platform::openTarget(program, QStringLiteral("-a \"two words\" 'it''s' $HOME ;rm"), folder,
                                      5, &error),
                 qPrintable(error));
        QVERIFY(recorder.waitFor(1));
        // No shell: double quotes group, nothing is expanded or run.
        QCOMPARE(recorder.lines().first(), folder + QStringLiteral("\t-a\ttwo words\t'it''s'\t$HOME\t;rm"));
    }

    void desktopEntryIsLaunchedAsTheDesktopDoes()
    {
        TestEnvironment env;
        LaunchRecorder recorder(env.root());
        const QString program = env.makeProgram(QStringLiteral("bin/tool"));
        const QString folder = env.makeFolder(QStringLiteral("entry folder"));
        const QString entry = env.makeFile(
            QStringLiteral("tool.desktop"),
            QStringLiteral(
                "[Desktop Entry]\nType=Application\nName=Tool\nIcon=utilities-terminal\nExec=%1 --x "
                "\"a b\" %f %U 100%% %c\nPath=%2\n[Desktop Action other]\nExec=/bin/false\n")
                .arg(program, folder)
                .toUtf8());
        QString error;
        QVERIFY2(Platform::openTarget(entry, QStringLiteral("ignored"), QString(), 5, &error),
                 qPrintable(error));
        QVERIFY(recorder.waitFor(1));
        QCOMPARE(recorder.lines().first(), folder + QStringLiteral("\t--x\ta b\t100%\tTool"));
    }

    void execQuotingRoundTrips_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::newRow("plain") << QStringLiteral("/usr/bin/kestrune");
        QTest::newRow("blank") << QStringLiteral("/opt/my apps/kestrune");
        QTest::newRow("specials") << QStringLiteral("/opt/a\"b`c$d\\e%f'g/kestrune");
        QTest::newRow("chinese") << QStringLiteral("/opt/启动器/kestrune");
    }
    void execQuotingRoundTrips()
    {
        QFETCH(QString, argument);
        TestEnvironment env;
        const QString file = env.makeFile(
            QStringLiteral("q.desktop"),
            "[Desktop Entry]\nExec=" + Platform::Xdg::quoteExecArgument(argument).toUtf8() + " %u\n");
        QCOMPARE(Platform::Xdg::splitExec(Platform::Xdg::readDesktopEntry(file)), QStringList{argument});
    }

    void documentsAndFoldersGoToTheDesktop()
    {
        TestEnvironment env;
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        const QString document = env.makeFile(QStringLiteral("docs/报告 1.txt"));
        const QString folder = env.makeFolder(QStringLiteral("docs/sub"));
        QVERIFY(Platform::openTarget(document, QStringLiteral("-x"), env.root(), 5));
        QVERIFY(Platform::openTarget(folder, QString(), QString(), 5));
        QVERIFY(Platform::openFolder(folder, 2));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(catcher.urls, (QList<QUrl>{QUrl::fromLocalFile(document), QUrl::fromLocalFile(folder),
                                            QUrl::fromLocalFile(folder)}));
    }

    void failuresNameTheTarget()
    {
        TestEnvironment env;
        QString error;
        const QString missing = env.root() + QStringLiteral("/gone/app");
        QVERIFY(!Platform::openTarget(missing, QString(), QString(), 5, &error));
        QVERIFY(error.contains(missing));
        const QString entry = env.makeFile(QStringLiteral("empty.desktop"), "[Desktop Entry]\nName=x\n");
        QVERIFY(!Platform::openTarget(entry, QString(), QString(), 5, &error));
        QVERIFY(error.contains(entry));
        QVERIFY(!Platform::openFolder(missing, 5, &error));
        QVERIFY(error.contains(missing));
        // Offscreen there is no desktop to hand a document to, and that is said, not hidden.
        const QString document = env.makeFile(QStringLiteral("a.txt"));
        QVERIFY(!Platform::openTarget(document, QString(), QString(), 5, &error));
        QVERIFY(error.contains(document));
    }

    void icons()
    {
        TestEnvironment env;
        const QString folder = env.makeFolder(QStringLiteral("f"));
        const QString program = env.makeProgram(QStringLiteral("bin/APP.EXE"));
        const QImage folderIcon = Platform::targetIcon(folder, true, 32);
        QCOMPARE(folderIcon.size(), QSize(32, 32));
        QVERIFY(colourfulPixels(folderIcon) > 100);
        QVERIFY(colourfulPixels(Platform::targetIcon(program, false, 32)) > 100);
        // A document's type decides, whether or not the file exists.
        const QImage text =
            Platform::targetIcon(env.root() + QStringLiteral("/missing/report.TXT"), false, 32);
        QCOMPARE(text.size(), QSize(32, 32));
        QVERIFY(colourfulPixels(text) > 100);
        QVERIFY(!Platform::targetIcon(env.root() + QStringLiteral("/no-extension"), false, 32).isNull());
        // A missing folder has no icon at all.
        QVERIFY(Platform::targetIcon(env.root() + QStringLiteral("/missing"), true, 32).isNull());
        // A desktop entry shows its own Icon=.
        const QString entry =
            env.makeFile(QStringLiteral("x.desktop"), "[Desktop Entry]\nIcon=user-trash\nExec=x\n");
        QVERIFY(colourfulPixels(Platform::targetIcon(entry, false, 32)) > 100);
        const QString noIcon =
            env.makeFile(QStringLiteral("y.desktop"), "[Desktop Entry]\nIcon=kestrune-no-such\nExec=x\n");
        QVERIFY(Platform::targetIcon(noIcon, false, 32).isNull());
    }

    void autostartEntry()
    {
        TestEnvironment env;
        QVERIFY(!Platform::autostartEntryExists());
        QCOMPARE(Platform::autostartEntryPath(),
                 env.configHome() + QStringLiteral("/autostart/kestrune.desktop"));
        const QString program = QStringLiteral("/opt/my apps/kestrune");
        Platform::writeAutostartEntry(program);
        QVERIFY(Platform::autostartEntryExists());
        QFile file(Platform::autostartEntryPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(
            file.readAll(),
            QByteArray("[Desktop Entry]\nType=Application\nName=Kestrune\nExec=\"/opt/my apps/kestrune\"\n"));
        file.close();
        QCOMPARE(Platform::Xdg::splitExec(Platform::Xdg::readDesktopEntry(Platform::autostartEntryPath())),
                 QStringList{program});
        Platform::removeAutostartEntry();
        QVERIFY(!Platform::autostartEntryExists());
        Platform::removeAutostartEntry(); // a missing entry is no error

        QFile::remove(env.configHome() + QStringLiteral("/autostart"));
        QDir(env.configHome()).removeRecursively();
        QFile(env.configHome()).open(QIODevice::WriteOnly); // nowhere to write
        QVERIFY_THROWS_EXCEPTION(Exception, Platform::writeAutostartEntry(program));
        QFile::remove(env.configHome());
    }

    void driveList()
    {
        const QStringList system = Platform::driveList();
        QVERIFY(!system.contains(QStringLiteral("/")));
        for (const QString& drive : system) {
            QVERIFY2(!drive.endsWith(QLatin1Char('/')), qPrintable(drive));
            QVERIFY2(!drive.startsWith(QLatin1String("/proc")) && !drive.startsWith(QLatin1String("/sys")),
                     qPrintable(drive));
        }
        QStringList sorted = system;
        sorted.sort();
        QCOMPARE(system, sorted);

        Platform::setDriveLister([] {
            return QStringList{QStringLiteral("/media/a"), QStringLiteral("/media/b")};
        });
        QCOMPARE(Platform::driveList(),
                 (QStringList{QStringLiteral("/media/a"), QStringLiteral("/media/b")}));
        Platform::setDriveLister({});
        QCOMPARE(Platform::driveList(), system);
    }
};

KESTRUNE_TEST_MAIN(QGuiApplication, TestPlatform)
#include "tst_platform.moc"
