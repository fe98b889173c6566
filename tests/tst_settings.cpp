// config.ini and its four options, the state folder, and the path variables with their persistent store.
#include "TestSupport.h"
#include "base/Exception.h"
#include "helpers/Mounts.h"
#include "platform/Platform.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Looks for any character in the CJK Unified Ideographs block, U+4E00 to U+9FFF; the cases use it
// to confirm that an error message is written in Chinese, and an empty text always fails it.
bool hasChinese(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

// Writes to a file until the file system has no room left.
void fillUp(const QString& path)
{
    // Writes 4096-byte blocks until a write returns 0 or fails, then single bytes to use up
    // whatever is left; if open fails, fd is negative and both loops are skipped.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const QByteArray block(4096, 'x');
    while (fd >= 0 && ::write(fd, block.constData(), block.size()) > 0) {
    }
    while (fd >= 0 && ::write(fd, block.constData(), 1) > 0) {
    }
    ::close(fd);
}

// Runs one call in a process of its own under a file size limit, which stands in for a full disk where
// nothing can be mounted; returns what the call said.
QString callWithFileSizeLimit(const QStringList& arguments, int* exitCode)
{
    QProcess process;
    process.start(QStringLiteral(KESTRUNE_PLATFORMCALL),
                  QStringList{QStringLiteral("--file-size-limit"), QStringLiteral("16")} + arguments);
    // Waits at most 30 seconds; anything but a normal exit reports -1, and the caller keeps the
    // output only for exit code 1, so a crash yields an empty text that fails the Chinese check.
    process.waitForFinished(30000);
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Qt Test cases for Settings, the INI boolean parser, stateFolderFor and the Platform calls that
// store variables and autostart entries; most build a Settings on the TestEnvironment's state
// folder and check the bytes of config.ini directly.
class TestSettings : public QObject
{
    Q_OBJECT

    static QByteArray readAll(const QString& path)
    {
        // Gives an empty array when the file can't be opened, so a missing file and an empty one
        // compare equal.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void writeAll(const QString& path, const QByteArray& bytes)
    {
        // WriteOnly truncates, so afterwards the file holds exactly the given bytes, which lets a
        // case replace config.ini behind the Settings object.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private Q_SLOTS:
    void defaultsWithoutFile()
    {
        TestEnvironment env;
        // The state folder is given outright here, so config.ini lives in it and the constructor's
        // own choice of folder plays no part.
        Settings settings(env.stateDir());
        QVERIFY(settings.autoCorrectRemoveDrive());
        QVERIFY(settings.displayMissingShortcuts());
        QVERIFY(!settings.minimizeToTray());
        QCOMPARE(settings.defaultSearchDir(), QStringLiteral("/opt"));
        QVERIFY(!QFileInfo::exists(settings.configFileName())); // reading creates nothing
    }

    // Only options that have been set appear, under one [OPTION] section with LF endings, in the
    // order first set; setting one again rewrites its line in place instead of moving it to the
    // end.
    void writesTheFileAsItIsMeant()
    {
        TestEnvironment env;
        Settings settings(env.stateDir());
        settings.setMinimizeToTray(true);
        QCOMPARE(readAll(settings.configFileName()), QByteArray("[OPTION]\nMinimizeToSystemTray=1\n"));
        settings.setDisplayMissingShortcuts(false);
        // Quotes, semicolons, hashes and percent signs are stored raw, with no quoting, and read
        // back unchanged, so a ; or # after the = is not taken as a comment.
        settings.setDefaultSearchDir(QStringLiteral("/opt/游戏 \"x\" 'y' ;#%"));
        settings.setMinimizeToTray(false);
        QCOMPARE(readAll(settings.configFileName()),
                 QByteArray("[OPTION]\nMinimizeToSystemTray=0\nDisplayNoExistShortCut=0\n"
                            "DefaultSearchDir=/opt/游戏 \"x\" 'y' ;#%\n"));
        QCOMPARE(settings.defaultSearchDir(), QStringLiteral("/opt/游戏 \"x\" 'y' ;#%"));
        QVERIFY(!settings.displayMissingShortcuts());
    }

    // The expected column is for MinimizeToSystemTray, whose default is false, so a false row may
    // be a zero or text that is no integer; non-zero integers, negatives and hex with 0x or 0X
    // included, give true, and blanks around the number are ignored.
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

    // Section and key names match in any case with blanks around them dropped, an option in
    // another section is ignored, and a later write changes only the lines it must, keeping
    // unknown lines and the CRLF endings as they were.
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
        // Read back, the 3000-character value gives only its first 2047 characters, while the file
        // keeps the whole line, as checked after the writes.
        QCOMPARE(settings.defaultSearchDir(), QString(2047, QLatin1Char('x')));
        QVERIFY(settings.displayMissingShortcuts());

        settings.setDisplayMissingShortcuts(false);
        settings.setMinimizeToTray(false);
        const QByteArray after = readAll(settings.configFileName());
        QVERIFY(after.startsWith(
            "garbage line\r\n\x01\x02\xff\xfe binary\r\n[other]\r\nMinimizeToSystemTray=1\r\n"));
        // The rewritten key may keep the file's own spelling or take the usual one; either way the
        // new line ends in CRLF like the rest of the file.
        QVERIFY(after.contains("minimizetosystemtray=0\r\n") || after.contains("MinimizeToSystemTray=0\r\n"));
        QVERIFY(after.contains("DisplayNoExistShortCut=0\r\n"));
        QVERIFY(after.contains(QByteArray(3000, 'x')));
        QVERIFY(!settings.minimizeToTray());

        // The length is passed because the literal starts with NUL bytes; the binary content reads
        // as the default false, and a write over it still succeeds and reads back.
        writeAll(settings.configFileName(), QByteArray("\x00\x00\x89PNG\x00", 7));
        QVERIFY(!settings.minimizeToTray());
        settings.setMinimizeToTray(true);
        QVERIFY(settings.minimizeToTray());
    }

    // A file without [OPTION] keeps every line it had and gets the section added at its end, with
    // the file's LF ending.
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

    // No value is held in memory between calls: a change made to the file behind the object's back
    // is seen on the next read.
    void valuesAreReadAfresh()
    {
        TestEnvironment env;
        Settings settings(env.stateDir());
        settings.setMinimizeToTray(true);
        writeAll(settings.configFileName(), "[OPTION]\nMinimizeToSystemTray=0\n");
        QVERIFY(!settings.minimizeToTray());
    }

    // A plain file stands where the state folder should be, so config.ini can't be created; option
    // setters report this by throwing an Exception whose message holds the config file's path.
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

    // Where a window was left is kept beside the options; a damaged line is no geometry, and a medium that
    // cannot be written keeps nothing without a word.
    void windowGeometry_data()
    {
        // A geometry is kept as x,y,width,height under [windows], keyed by the window's name;
        // negative positions are allowed and blanks around numbers ignored, while a wrong count, a
        // zero width, a word or an absurd size reads as no geometry.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QRect>("read");
        QTest::newRow("kept") << QByteArray("mainWindow=10,-20,640,480") << QRect(10, -20, 640, 480);
        QTest::newRow("blanks") << QByteArray("mainWindow= 1 , 2 , 3 , 4") << QRect(1, 2, 3, 4);
        QTest::newRow("three numbers") << QByteArray("mainWindow=1,2,3") << QRect();
        QTest::newRow("no size") << QByteArray("mainWindow=1,2,0,4") << QRect();
        QTest::newRow("a word") << QByteArray("mainWindow=1,2,wide,4") << QRect();
        QTest::newRow("absurd") << QByteArray("mainWindow=0,0,99999999,4") << QRect();
    }
    void windowGeometry()
    {
        QFETCH(QByteArray, line);
        QFETCH(QRect, read);
        TestEnvironment env;
        Settings settings(env.stateDir());
        writeAll(settings.configFileName(), "[OPTION]\nMinimizeToSystemTray=1\n[windows]\n" + line + "\n");
        // value_or turns no geometry into a null QRect, so both outcomes fit one column.
        QCOMPARE(settings.windowGeometry(QStringLiteral("mainWindow")).value_or(QRect()), read);
        // Unlike the option setters, setWindowGeometry reports through its return value; writing
        // [windows] leaves the option in [OPTION] readable, and a state folder that is really a
        // file gives false without throwing.
        QVERIFY(settings.setWindowGeometry(QStringLiteral("mainWindow"), QRect(5, 6, 700, 500)));
        QCOMPARE(settings.windowGeometry(QStringLiteral("mainWindow")), QRect(5, 6, 700, 500));
        QVERIFY(settings.minimizeToTray());

        const QString blocked = env.makeFile(QStringLiteral("not-a-folder"));
        Settings unwritable(blocked);
        QVERIFY(!unwritable.setWindowGeometry(QStringLiteral("mainWindow"), QRect(5, 6, 700, 500)));
    }

    // KESTRUNE_HOME, when set, names the state folder, which exists afterwards and is given a
    // trailing slash, a blank in its name included; unset, a writable program folder is used. The
    // variable is set again to the environment's own state folder before returning.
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

    // The rows show the rule: a non-empty home wins; otherwise a program under the install prefix
    // uses the per-user folder, one elsewhere in a writable folder keeps its state beside itself,
    // and one on a read-only medium falls back to the per-user folder. The prefix must match whole
    // path parts, so /usr2 is not under /usr.
    void stateFolderForInstalledAndPortablePrograms_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("appDir");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("expected");
        const QString user = QStringLiteral("/home/u/.local/share/kestrune/");
        QTest::newRow("KESTRUNE_HOME names it") << "/data/k"
                                                << "/usr/bin/" << true << "/usr"
                                                << "/data/k/";
        QTest::newRow("installed, root can write /usr/bin") << ""
                                                            << "/usr/bin/" << true << "/usr" << user;
        QTest::newRow("installed under ~/.local")
            << ""
            << "/home/u/.local/bin/" << true << "/home/u/.local" << user;
        QTest::newRow("portable on a stick") << ""
                                             << "/media/u/STICK/kestrune/" << true << "/usr/local"
                                             << "/media/u/STICK/kestrune/";
        QTest::newRow("portable on a read-only medium")
            << ""
            << "/media/u/CD/kestrune/" << false << "/usr/local" << user;
        QTest::newRow("a folder that only starts like the prefix") << ""
                                                                   << "/usr2/bin/" << true << "/usr"
                                                                   << "/usr2/bin/";
    }
    void stateFolderForInstalledAndPortablePrograms()
    {
        QFETCH(QString, home);
        QFETCH(QString, appDir);
        QFETCH(bool, writable);
        QFETCH(QString, prefix);
        QFETCH(QString, expected);
        // Every input is an argument, the last being the per-user folder, so these cases need
        // neither environment variables nor real folders.
        QCOMPARE(
            stateFolderFor(home, appDir, writable, prefix, QStringLiteral("/home/u/.local/share/kestrune")),
            expected);
    }

    // Only a %name% at the very start of the path is replaced, and only once; a later reference,
    // an empty name, an unset variable or a missing closing % leaves the text as it is.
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
        // HOME_KESTRUNE is set so the second-reference row shows that a later reference stays even
        // when it could be expanded.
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
        // Unlike expandPath, every %name% is replaced wherever it stands, and one naming an unset
        // variable stays as written.
        QCOMPARE(settings.expandVariable(QStringLiteral("%KA%-%KB%-%nope%-%KA%")),
                 QStringLiteral("1-二-%nope%-1"));
        // Unset, removeDrive gives the literal %removedrive%; set to an empty value, it gives an
        // empty string.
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
        // The value is set in this process and stored in environment.d/kestrune.conf under the
        // config home, with escapes that readPersistentVariable undoes to give back the exact
        // value.
        QVERIFY(settings.setEnvironmentValue(QStringLiteral("removedrive"), value));
        QCOMPARE(settings.removeDrive(), value);
        const QString file = env.configHome() + QStringLiteral("/environment.d/kestrune.conf");
        // systemd's rules: a backslash before \\ and ", and $$ for a $, which the session would expand.
        QCOMPARE(readAll(file), QByteArray("removedrive=\"") +
                                    QStringLiteral("/media/alice/U盘 \\\"1\\\" $$x `y` \\\\z").toUtf8() +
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
        // A process value that differs from the stored one still wins.
        qputenv("removedrive", "/media/mine");
        settings.importPersistedVariables();
        QCOMPARE(qEnvironmentVariable("removedrive"), QStringLiteral("/media/mine"));
        qunsetenv("removedrive");
    }

    // A failed store leaves the process environment without the variable as well.
    void setEnvironmentValueFailsWithoutChange()
    {
        TestEnvironment env;
        Settings settings(env.stateDir());
        // A file where the folder should be: nothing can be stored.
        QDir(env.configHome()).removeRecursively();
        // The open makes an empty file in place of the config home, so no environment.d folder can
        // be made under it.
        QFile(env.configHome()).open(QIODevice::WriteOnly);
        QVERIFY(!settings.setEnvironmentValue(QStringLiteral("removedrive"), QStringLiteral("/media/x")));
        QVERIFY(!qEnvironmentVariableIsSet("removedrive"));
        QFile::remove(env.configHome());
    }

    void blanksAroundAValueAreNotKept()
    {
        TestEnvironment env;
        Settings settings(env.stateDir());
        // The reader cannot tell such blanks from those around '=', so the file holds what will be read.
        settings.setDefaultSearchDir(QStringLiteral("  /opt/游戏 x  "));
        // Blanks at both ends are cut before writing; blanks inside the value stay.
        QCOMPARE(readAll(settings.configFileName()), QByteArray("[OPTION]\nDefaultSearchDir=/opt/游戏 x\n"));
        QCOMPARE(settings.defaultSearchDir(), QStringLiteral("/opt/游戏 x"));
    }

    // CR and LF are both refused, even as the whole value, since either would end the line in
    // config.ini and the rest would read as a line of its own.
    void lineBreakIsRefusedInChineseAndNothingIsStored_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("newline") << "/opt/a\nb";
        QTest::newRow("carriage return") << "/opt/a\rb";
        QTest::newRow("only a newline") << "\n";
    }
    void lineBreakIsRefusedInChineseAndNothingIsStored()
    {
        QFETCH(QString, folder);
        TestEnvironment env;
        Settings settings(env.stateDir());
        // A first write makes config.ini exist, so the comparison after the refused write is
        // against real content.
        settings.setMinimizeToTray(true);
        const QByteArray before = readAll(settings.configFileName());
        try {
            settings.setDefaultSearchDir(folder);
            QFAIL("the folder was stored");
        } catch (const Exception& e) {
            QVERIFY2(hasChinese(e.message()) && e.message().contains(settings.configFileName()),
                     qPrintable(e.message()));
        }
        QCOMPARE(readAll(settings.configFileName()), before);
    }

    void byteOrderMarks_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::newRow("UTF-8 with a byte-order mark") << "UTF-8";
        QTest::newRow("UTF-16, little-endian") << "UTF-16LE";
        QTest::newRow("UTF-16, big-endian") << "UTF-16BE";
    }
    void byteOrderMarks()
    {
        QFETCH(QString, encoding);
        TestEnvironment env;
        Settings settings(env.stateDir());
        // encodingForName returns an optional, and the three names in the table are all known to
        // Qt, so it is taken without a check.
        const auto kind = *QStringConverter::encodingForName(encoding.toLatin1().constData());
        const QString text =
            QStringLiteral("[OPTION]\r\nMinimizeToSystemTray=1\r\nDefaultSearchDir=/srv/数据\r\n");
        QStringEncoder encoder(kind, QStringConverter::Flag::WriteBom);
        const QByteArray bytes = encoder.encode(text);
        QStringEncoder plain(kind);
        const QByteArray withoutMark = plain.encode(text);
        // The mark is whatever WriteBom puts in front: the bytes by which the marked encoding is
        // longer than the plain one.
        const QByteArray mark = bytes.left(bytes.size() - withoutMark.size());
        QVERIFY(!mark.isEmpty());
        writeAll(settings.configFileName(), bytes);

        QVERIFY(settings.minimizeToTray());
        QCOMPARE(settings.defaultSearchDir(), QStringLiteral("/srv/数据"));
        settings.setDisplayMissingShortcuts(false);
        QVERIFY(!settings.displayMissingShortcuts());
        QVERIFY(settings.minimizeToTray());

        // Written back in the file's own encoding, its mark kept, the option in its one section.
        const QByteArray after = readAll(settings.configFileName());
        // The file is written back in its own encoding after its mark, and the new option is
        // appended to the one section with the file's CRLF ending; a decoder error would mean a
        // wrong encoding, so it is checked too.
        QVERIFY(after.startsWith(mark));
        QStringDecoder decoder(kind);
        const QString written = decoder.decode(after.mid(mark.size()));
        QVERIFY(!decoder.hasError());
        QCOMPARE(written,
                 QStringLiteral("[OPTION]\r\nMinimizeToSystemTray=1\r\nDefaultSearchDir=/srv/数据\r\n"
                                "DisplayNoExistShortCut=0\r\n"));
    }

    // Each save is whole or not at all: a disk that fills up half way leaves the old file, and says so.
    void fullDiskKeepsEveryFileWhole()
    {
        // Three kinds of file are saved onto a 256k tmpfs, which is then filled and each save
        // tried again; where no such file system can be mounted, the second round of saves runs in
        // a child process under a file size limit.
        TestEnvironment env;
        ScopedMount disk;
        ScopedMount::tmpfs(disk, env.root() + QStringLiteral("/disk"), QStringLiteral("256k"));
        if (!disk.ok())
            qInfo("no small file system to fill (%s): a file size limit stands in for it",
                  qPrintable(disk.why()));
        const QString base = env.root() + QStringLiteral("/disk");
        const QString stateDir = base + QStringLiteral("/state");
        QDir().mkpath(stateDir);
        // XDG_CONFIG_HOME is pointed onto the small disk, so the environment.d file is written
        // there.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + QStringLiteral("/config")));
        Settings settings(stateDir);
        settings.setMinimizeToTray(true);
        settings.setDisplayMissingShortcuts(false);
        settings.setDefaultSearchDir(QStringLiteral("/opt"));
        QVERIFY(
            Platform::writePersistentVariable(QStringLiteral("removedrive"), QStringLiteral("/media/old")));
        Platform::writeAutostartEntry(QStringLiteral("/opt/kestrune/kestrune"));
        const QString environmentFile = base + QStringLiteral("/config/environment.d/kestrune.conf");
        const QByteArray config = readAll(settings.configFileName());
        const QByteArray environment = readAll(environmentFile);
        const QByteArray autostart = readAll(Platform::autostartEntryPath());
        // Four lines, the section header and three options, so the later byte comparison is
        // against a file with real content.
        QCOMPARE(config.count('\n'), 4);

        // What each save said; an empty text is a save that claimed to have worked.
        QStringList said;
        if (disk.ok()) {
            fillUp(base + QStringLiteral("/filler"));
            try {
                settings.setDefaultSearchDir(QStringLiteral("/opt/新的文件夹"));
                said << QString();
            } catch (const Exception& e) {
                said << e.message();
            }
            QString error;
            // setEnvironmentValue reports through its return value and an error string rather than
            // by throwing, so its text is taken from error on failure.
            said << (settings.setEnvironmentValue(QStringLiteral("removedrive"), QStringLiteral("/media/new"),
                                                  &error)
                         ? QString()
                         : error);
            try {
                Platform::writeAutostartEntry(QStringLiteral("/opt/other/kestrune"));
                said << QString();
            } catch (const Exception& e) {
                said << e.message();
            }
        } else {
            for (const QStringList& call :
                 {QStringList{QStringLiteral("set-search-dir"), stateDir, QStringLiteral("/opt/新的文件夹")},
                  QStringList{QStringLiteral("set-variable"), QStringLiteral("removedrive"),
                              QStringLiteral("/media/new")},
                  QStringList{QStringLiteral("write-autostart"), QStringLiteral("/opt/other/kestrune")}}) {
                int exitCode = 0;
                const QString text = callWithFileSizeLimit(call, &exitCode);
                // Only exit code 1 counts as a reported failure, with the child's standard output
                // as its message; any other exit, 0 included, is recorded as a save that claimed
                // to work.
                said << (exitCode == 1 ? text : QString());
            }
        }
        // Every file must be byte for byte as before and every message Chinese, which an empty
        // text never is; the config and autostart messages must name their file, and the refused
        // variable must not reach this process.
        QCOMPARE(readAll(settings.configFileName()), config);
        QCOMPARE(readAll(environmentFile), environment);
        QCOMPARE(readAll(Platform::autostartEntryPath()), autostart);
        for (const QString& text : said)
            QVERIFY2(hasChinese(text), qPrintable(QStringLiteral("reported: \"") + text + QLatin1Char('"')));
        QVERIFY2(said.at(0).contains(settings.configFileName()), qPrintable(said.at(0)));
        QVERIFY2(said.at(2).contains(Platform::autostartEntryPath()), qPrintable(said.at(2)));
        QVERIFY(!qEnvironmentVariableIsSet("removedrive"));
    }

    // A read-only bind mount of the state folder, or a folder without write permission where no
    // mount can be had, must still be read; a setter there must throw a Chinese message naming
    // config.ini's path and leave the value unchanged.
    void readOnlyMediumIsReadButNotWritten()
    {
        TestEnvironment env;
        Settings writable(env.stateDir());
        writable.setMinimizeToTray(true);
        ScopedMount medium;
        const QString mediumDir = env.root() + QStringLiteral("/medium");
        ScopedMount::readOnlyBind(medium, env.stateDir(), mediumDir);
        if (!medium.ok()) {
            if (ScopedMount::isRoot())
                QSKIP(qPrintable(QStringLiteral("no read-only medium to be had: ") + medium.why()));
            // Without root a folder without write access stands in; root would write there anyway.
            QDir().mkpath(mediumDir);
            QFile::copy(writable.configFileName(), mediumDir + QStringLiteral("/config.ini"));
            QFile::setPermissions(mediumDir, QFile::ReadOwner | QFile::ExeOwner);
        }
        Settings settings(mediumDir);
        QVERIFY(settings.minimizeToTray());
        try {
            settings.setMinimizeToTray(false);
            QFAIL("the setter said nothing");
        } catch (const Exception& e) {
            QVERIFY2(hasChinese(e.message()) && e.message().contains(settings.configFileName()),
                     qPrintable(e.message()));
        }
        QVERIFY(settings.minimizeToTray());
        QFile::setPermissions(mediumDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A value with a line break is refused, since the break would start a further line of its own
    // in the environment file; the process variable stays unset and the file is never created.
    void environmentValueWithALineBreakIsRefused()
    {
        TestEnvironment env;
        Settings settings(env.stateDir());
        QString error;
        QVERIFY(!settings.setEnvironmentValue(QStringLiteral("removedrive"),
                                              QStringLiteral("/media/a\nPATH=/tmp/evil"), &error));
        QVERIFY2(hasChinese(error), qPrintable(error));
        QVERIFY(!qEnvironmentVariableIsSet("removedrive"));
        QVERIFY(!QFileInfo::exists(env.configHome() + QStringLiteral("/environment.d/kestrune.conf")));
    }
};

KESTRUNE_TEST_MAIN(QCoreApplication, TestSettings)
#include "tst_settings.moc"
