// config.ini and its four options, the state folder, and the path variables with their persistent store.
#include "TestSupport.h"
#include "base/Exception.h"
#include "platform/Platform.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

class TestSettings : public QObject
{
    Q_OBJECT

    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void writeAll(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private Q_SLOTS:
    void defaultsWithoutFile()
    {
        TestEnvironment env;
        Settings settings(env.stateDir());
        QVERIFY(settings.autoCorrectRemoveDrive());
        QVERIFY(settings.displayMissingShortcuts());
        QVERIFY(!settings.minimizeToTray());
        QCOMPARE(settings.defaultSearchDir(), QStringLiteral("/opt"));
        QVERIFY(!QFileInfo::exists(settings.configFileName())); // reading creates nothing
    }

    void writesTheFileAsItIsMeant()
    {
        TestEnvironment env;
        Settings settings(env.stateDir());
        settings.setMinimizeToTray(true);
        QCOMPARE(readAll(settings.configFileName()), QByteArray("[OPTION]\nMinimizeToSystemTray=1\n"));
        settings.setDisplayMissingShortcuts(false);
        settings.setDefaultSearchDir(QStringLiteral("/opt/游戏 \"x\" 'y' ;#%"));
        settings.setMinimizeToTray(false);
        QCOMPARE(readAll(settings.configFileName()),
                 QByteArray("[OPTION]\nMinimizeToSystemTray=0\nDisplayNoExistShortCut=0\n"
                            "DefaultSearchDir=/opt/游戏 \"x\" 'y' ;#%\n"));
        QCOMPARE(settings.defaultSearchDir(), QStringLiteral("/opt/游戏 \"x\" 'y' ;#%"));
        QVERIFY(!settings.displayMissingShortcuts());
    }

    void booleanValues_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("expected"); // for an option whose default is false
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("2") << QByteArray("2") << true;
        QTest::newRow("negative") << QByteArray("-1") << true;
        QTest::newRow("hex 0x10") << QByteArray("0x10") << true;
        QTest::newRow("hex 0X0") << QByteArray("0X0") << false;
        QTest::newRow("bare 0x") << QByteArray("0x") << false;
        QTest::newRow("word") << QByteArray("yes") << false;
        QTest::newRow("empty") << QByteArray("") << false;
        QTest::newRow("too big") << QByteArray("99999999999") << false;
        QTest::newRow("blanks around") << QByteArray("  1  ") << true;
    }
    void booleanValues()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, expected);
        TestEnvironment env;
        Settings settings(env.stateDir());
        writeAll(settings.configFileName(),
                 "[OPTION]\nMinimizeToSystemTray=" + value + "\nAutoCorrectRemoveDriveValue=" + value + "\n");
        QCOMPARE(settings.minimizeToTray(), expected);
        // An option whose default is true falls back to true wherever the text is no integer.
        const bool isInteger = parseIniBool(QString::fromUtf8(value).trimmed()).has_value();
        QCOMPARE(settings.autoCorrectRemoveDrive(), isInteger ? expected : true);
    }

    void damagedFilesGiveDefaultsAndKeepTheirLines()
    {
        TestEnvironment env;
        Settings settings(env.stateDir());
        const QByteArray garbage =
            "garbage line\r\n\x01\x02\xff\xfe binary\r\n[other]\r\nMinimizeToSystemTray=1\r\n"
            "[option]\r\n  minimizetosystemtray = 1 \r\n; comment=0\r\nDefaultSearchDir=" +
            QByteArray(3000, 'x') + "\r\n";
        writeAll(settings.configFileName(), garbage);
        QVERIFY(settings.minimizeToTray()); // section and key in another case
        QCOMPARE(settings.defaultSearchDir(), QString(2047, QLatin1Char('x')));
        QVERIFY(settings.displayMissingShortcuts());

        settings.setDisplayMissingShortcuts(false);
        settings.setMinimizeToTray(false);
        const QByteArray after = readAll(settings.configFileName());
        QVERIFY(after.startsWith(
            "garbage line\r\n\x01\x02\xff\xfe binary\r\n[other]\r\nMinimizeToSystemTray=1\r\n"));
        QVERIFY(after.contains("minimizetosystemtray=0\r\n") || after.contains("MinimizeToSystemTray=0\r\n"));
        QVERIFY(after.contains("DisplayNoExistShortCut=0\r\n"));
        QVERIFY(after.contains(QByteArray(3000, 'x')));
        QVERIFY(!settings.minimizeToTray());

        writeAll(settings.configFileName(), QByteArray("\x00\x00\x89PNG\x00", 7));
        QVERIFY(!settings.minimizeToTray());
        settings.setMinimizeToTray(true);
        QVERIFY(settings.minimizeToTray());
    }

    void missingSectionIsAppended()
    {
        TestEnvironment env;
        Settings settings(env.stateDir());
        writeAll(settings.configFileName(), "[window]\nwidth=3\n");
        settings.setAutoCorrectRemoveDrive(false);
        QCOMPARE(readAll(settings.configFileName()),
                 QByteArray("[window]\nwidth=3\n[OPTION]\nAutoCorrectRemoveDriveValue=0\n"));
        QVERIFY(!settings.autoCorrectRemoveDrive());
    }

    void valuesAreReadAfresh()
    {
        TestEnvironment env;
        Settings settings(env.stateDir());
        settings.setMinimizeToTray(true);
        writeAll(settings.configFileName(), "[OPTION]\nMinimizeToSystemTray=0\n");
        QVERIFY(!settings.minimizeToTray());
    }

    void refusedWriteRaisesNamingTheFile()
    {
        TestEnvironment env;
        const QString blocked = env.makeFile(QStringLiteral("not-a-folder"));
        Settings settings(blocked); // config.ini would have to live inside a file
        try {
            settings.setMinimizeToTray(true);
            QFAIL("the write did not fail");
        } catch (const Exception& e) {
            QVERIFY2(e.message().contains(settings.configFileName()), qPrintable(e.message()));
        }
        QVERIFY_THROWS_EXCEPTION(Exception, settings.setDefaultSearchDir(QStringLiteral("a\nb")));
    }

    void stateFolderRule()
    {
        TestEnvironment env;
        qputenv("KESTRUNE_HOME", QFile::encodeName(env.root() + QStringLiteral("/chosen home")));
        Settings chosen;
        QCOMPARE(chosen.stateDir(), env.root() + QStringLiteral("/chosen home/"));
        QVERIFY(QFileInfo(chosen.stateDir()).isDir());
        qunsetenv("KESTRUNE_HOME");
        Settings beside; // the test program's own folder can be written
        QCOMPARE(beside.stateDir(), Settings::appDir());
        QCOMPARE(Settings::appDir(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
        qputenv("KESTRUNE_HOME", QFile::encodeName(env.stateDir()));
    }

    void expandPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("leading reference") << "%removedrive%/tools/editor"
                                           << "/media/STICK/tools/editor";
        QTest::newRow("second reference stays") << "%removedrive%/%HOME_KESTRUNE%/a"
                                                << "/media/STICK/%HOME_KESTRUNE%/a";
        QTest::newRow("not leading") << "/a%removedrive%/c"
                                     << "/a%removedrive%/c";
        QTest::newRow("empty name") << "%%abc"
                                    << "%%abc";
        QTest::newRow("alone") << "%removedrive%"
                               << "/media/STICK";
        QTest::newRow("undefined") << "%kestrune_undefined%/x"
                                   << "%kestrune_undefined%/x";
        QTest::newRow("unclosed") << "%removedrive/x"
                                  << "%removedrive/x";
        QTest::newRow("empty") << ""
                               << "";
    }
    void expandPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        TestEnvironment env;
        Settings settings(env.stateDir());
        qputenv("removedrive", "/media/STICK");
        qputenv("HOME_KESTRUNE", "/should/not/appear");
        QCOMPARE(settings.expandPath(path), expected);
        qunsetenv("removedrive");
        qunsetenv("HOME_KESTRUNE");
    }

    void expandVariable()
    {
        TestEnvironment env;
        Settings settings(env.stateDir());
        qputenv("KA", "1");
        qputenv("KB", "二");
        QCOMPARE(settings.expandVariable(QStringLiteral("%KA%-%KB%-%nope%-%KA%")),
                 QStringLiteral("1-二-%nope%-1"));
        QCOMPARE(settings.removeDrive(), QStringLiteral("%removedrive%"));
        qputenv("removedrive", "");
        QCOMPARE(settings.removeDrive(), QString());
        qunsetenv("removedrive");
    }

    void setEnvironmentValue()
    {
        TestEnvironment env;
        Settings settings(env.stateDir());
        const QString value = QStringLiteral("/media/alice/U盘 \"1\" $x `y` \\z");
        QVERIFY(settings.setEnvironmentValue(QStringLiteral("removedrive"), value));
        QCOMPARE(settings.removeDrive(), value);
        const QString file = env.configHome() + QStringLiteral("/environment.d/kestrune.conf");
        QCOMPARE(readAll(file), QByteArray("removedrive=\"") +
                                    QStringLiteral("/media/alice/U盘 \\\"1\\\" \\$x \\`y\\` \\\\z").toUtf8() +
                                    "\"\n");
        QCOMPARE(Platform::readPersistentVariable(QStringLiteral("removedrive")),
                 std::optional<QString>(value));

        // A second write replaces the line and keeps the others.
        writeAll(file, "OTHER=1\nremovedrive=\"/old\"\n");
        QVERIFY(settings.setEnvironmentValue(QStringLiteral("removedrive"), QStringLiteral("/media/new")));
        QCOMPARE(readAll(file), QByteArray("OTHER=1\nremovedrive=\"/media/new\"\n"));

        // At start a persisted value is taken only when the process has none.
        qunsetenv("removedrive");
        settings.importPersistedVariables();
        QCOMPARE(qEnvironmentVariable("removedrive"), QStringLiteral("/media/new"));
        qputenv("removedrive", "/media/mine");
        settings.importPersistedVariables();
        QCOMPARE(qEnvironmentVariable("removedrive"), QStringLiteral("/media/mine"));
        qunsetenv("removedrive");
    }

    void setEnvironmentValueFailsWithoutChange()
    {
        TestEnvironment env;
        Settings settings(env.stateDir());
        // A file where the folder should be: nothing can be stored.
        QDir(env.configHome()).removeRecursively();
        QFile(env.configHome()).open(QIODevice::WriteOnly);
        QVERIFY(!settings.setEnvironmentValue(QStringLiteral("removedrive"), QStringLiteral("/media/x")));
        QVERIFY(!qEnvironmentVariableIsSet("removedrive"));
        QFile::remove(env.configHome());
    }
};

KESTRUNE_TEST_MAIN(QCoreApplication, TestSettings)
#include "tst_settings.moc"
