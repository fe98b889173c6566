// Names, paths, text replacement, the shell helpers and the name-likeness measure.
#include "TestSupport.h"
#include "base/Exception.h"
#include "common/PathNames.h"
#include "common/Scan.h"
#include "common/Shell.h"
#include "common/Similarity.h"
#include "helpers/Mounts.h"
#include "platform/Platform.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include <unistd.h>

namespace {

// Outcome of one trashing child process; a default-built value, with exit code -1 and no output,
// stands for a process that timed out or did not end normally.
struct CallResult
{
    // Stays -1 unless the child exited normally; a real Unix exit code lies from 0 to 255, so -1
    // never comes from the child itself.
    int exitCode = -1;
    // Standard output only, decoded as UTF-8; standard error is read into a separate channel that
    // nothing here looks at.
    QString output;
};

// Trashes a path from a process of its own: GLib takes the home and the data folder once per process, so
// each test gets a fresh one with the folders it chose. An empty dataHome leaves XDG_DATA_HOME unset.
CallResult trashFrom(const QString& path, const QString& home, const QString& dataHome,
                     const QString& workingFolder)
{
    // Starts from the runner's own environment so everything else still reaches the child; only
    // HOME and XDG_DATA_HOME are changed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    // Removing the variable rather than setting it empty is the case
    // trashWithoutADataFolderStaysInTheHome checks: the trash must then appear under the home.
    if (dataHome.isEmpty())
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
    else
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    // Both folders are made first: a working folder that does not exist keeps QProcess from
    // starting, and a bare home passed by the caller may not exist yet.
    QDir().mkpath(home);
    QDir().mkpath(workingFolder);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingFolder);
    // The arguments go straight to the program with no shell between, so blanks, quotes or
    // newlines in the path need no quoting.
    process.start(QStringLiteral(KESTRUNE_PLATFORMCALL), {QStringLiteral("trash"), path});
    // Waits up to 30 seconds; a timeout or a crash returns the default CallResult, whose -1 fails
    // the callers' checks for 0 or 1.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

// The Path= of an info file, its URL escapes undone.
QByteArray trashedPath(const QString& infoFile)
{
    QFile file(infoFile);
    // Failures come back as text in parentheses instead of a path, so a failing QCOMPARE prints
    // what went wrong beside the expected path.
    if (!file.open(QIODevice::ReadOnly))
        return "(no info file " + QFile::encodeName(infoFile) + ')';
    const QList<QByteArray> lines = file.readAll().split('\n');
    // value(0) gives an empty array for an empty file instead of reading out of range; the group
    // header must be the very first line.
    if (lines.value(0) != "[Trash Info]")
        return "(no [Trash Info] group)";
    // The first Path= line wins; mid(5) drops the five characters of "Path=" and each %XX becomes
    // its byte again, so the result compares with QFile::encodeName of the trashed folder.
    for (const QByteArray& line : lines)
        if (line.startsWith("Path="))
            return QByteArray::fromPercentEncoding(line.mid(5));
    return "(no Path=)";
}

// True when any UTF-16 unit lies in U+4E00..U+9FFF; ideographs outside that block, such as those
// in surrogate pairs, are not seen.
bool hasChinese(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

} // namespace

// Each private slot is one QTest case; a slot ending in _data builds the rows that the slot of the
// same name without the suffix reads back with QFETCH, once per row.
class TestCommon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileNameWithoutExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // Only the last dot starts the extension, so "archive.tar.gz" keeps ".tar", and a dot in a
        // folder name is ignored.
        QTest::newRow("program") << "/opt/tools/setup.sh"
                                 << "setup";
        QTest::newRow("several dots") << "/src/archive.tar.gz"
                                      << "archive.tar";
        QTest::newRow("dot in folder only") << "/home/a/dir.old/README"
                                            << "README";
        // A name that is only a leading dot and its extension gives an empty result; a trailing
        // dot is dropped with nothing after it.
        QTest::newRow("only a leading dot") << ".profile"
                                            << "";
        QTest::newRow("ends with its dot") << "/tmp/report."
                                           << "report";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("chinese and emoji") << "/数据/游戏 🎲/象棋 v2.desktop"
                                           << "象棋 v2";
        QTest::newRow("quotes and blanks") << "/a b/it's \"x\".txt"
                                           << "it's \"x\"";
        // Only the forward slash splits the path, so a backslash stays part of the name.
        QTest::newRow("backslash is no separator here") << "/a/b\\c.exe"
                                                        << "b\\c";
    }
    void fileNameWithoutExtension()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(fileNameNoExt(path), expected);
    }

    void lastFolderName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("folder") << "/opt/Foo"
                                << "Foo";
        // One trailing separator is passed over to reach the name; with two, as in the next row,
        // the result is empty.
        QTest::newRow("trailing separator") << "/opt/Foo/"
                                            << "Foo";
        QTest::newRow("bare name") << "Foo"
                                   << "Foo";
        QTest::newRow("two closing separators") << "/opt/a//"
                                                << "";
        QTest::newRow("a file is just a name") << "/opt/dir/file.txt"
                                               << "file.txt";
        QTest::newRow("empty") << ""
                               << "";
        // The root has no name, so the result is empty, as for the empty path.
        QTest::newRow("root") << "/"
                              << "";
        QTest::newRow("chinese") << "/媒体/工具箱/"
                                 << "工具箱";
    }
    void lastFolderName()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(lastDirName(path), expected);
    }

    void folderParts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("filePath");
        QTest::addColumn<QString>("fileDir");
        QTest::newRow("nested") << "/opt/app/run"
                                << "/opt/app/"
                                << "/opt/app";
        QTest::newRow("under the root") << "/run"
                                        << "/"
                                        << "/";
        // Without any separator there is no folder part, and both results are empty.
        QTest::newRow("no separator") << "run"
                                      << ""
                                      << "";
    }
    void folderParts()
    {
        QFETCH(QString, path);
        QFETCH(QString, filePath);
        QFETCH(QString, fileDir);
        QCOMPARE(folderPart(path), filePath);
        QCOMPARE(containingFolder(path), fileDir);
    }

    void replaceEveryOccurrence_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected");
        // Every occurrence is replaced; the two %removedrive% become two copies of /media/G,
        // leaving a doubled slash where the replacement meets "/a/".
        QTest::newRow("every occurrence") << "%removedrive%/a/%removedrive%.txt"
                                          << "%removedrive%"
                                          << "/media/G"
                                          << "/media/G/a//media/G.txt";
        QTest::newRow("case counts") << "ABC abc"
                                     << "abc"
                                     << "x"
                                     << "ABC x";
        // An empty search leaves the text as it is rather than inserting the replacement anywhere.
        QTest::newRow("empty search") << "abc"
                                      << ""
                                      << "x"
                                      << "abc";
        // Replaced text is not searched again: "a-a" with "a" turning into "aa" gives "aa-aa".
        QTest::newRow("replacement holds the search") << "a-a"
                                                      << "a"
                                                      << "aa"
                                                      << "aa-aa";
        QTest::newRow("no occurrence") << "abc"
                                       << "z"
                                       << "y"
                                       << "abc";
        QTest::newRow("removal") << "a%x%b"
                                 << "%x%"
                                 << ""
                                 << "ab";
    }
    void replaceEveryOccurrence()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(QString, replacement);
        QFETCH(QString, expected);
        QCOMPARE(replaceAll(text, search, replacement), expected);
    }

    void dirExistsAndEnsureDir()
    {
        TestEnvironment env;
        const QString file = env.makeFile(QStringLiteral("f.txt"));
        const QString folder = env.makeFolder(QStringLiteral("d"));
        // dirExists is true only for folders: a file, the empty string and a missing path are all
        // false, and a trailing separator does not change the answer.
        QVERIFY(!dirExists(file));
        QVERIFY(dirExists(folder));
        QVERIFY(dirExists(folder + QLatin1Char('/')));
        QVERIFY(!dirExists(QString()));
        QVERIFY(!dirExists(env.root() + QStringLiteral("/missing")));

        ensureDir(folder); // existing: nothing happens
        // The name holds a blank and Chinese characters, so it must reach the file system
        // unchanged.
        const QString fresh = env.root() + QStringLiteral("/新 文件夹");
        ensureDir(fresh);
        QVERIFY(dirExists(fresh));

        // Its parent "no" does not exist; ensureDir must throw here rather than make both levels.
        const QString orphan = env.root() + QStringLiteral("/no/parent");
        try {
            ensureDir(orphan);
            QFAIL("EnsureDir made a folder without its parent");
        } catch (const Exception& e) {
            // The message is "Cannot create " followed by the path exactly as passed.
            QCOMPARE(e.message(), QStringLiteral("Cannot create ") + orphan);
        }
        // The failed call leaves no partial folder behind.
        QVERIFY(!QFileInfo::exists(orphan));
    }

    void similarityTable_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("expected");
        // Plain C strings keep the table short; each is read as UTF-8 when its row is added.
        const struct
        {
            const char* a;
            const char* b;
            int result;
        } rows[] = {{"abc", "abc", 100},
                    {"abc", "abd", 66},
                    {"abc", "cba", 33},
                    {"ab", "ba", 0},
                    {"abcdef", "abc", 50},
                    {"abc", "abcdef", 50},
                    {"word", "winword", 57},
                    {"winword", "word", 57},
                    {"notepad2", "notepad", 87},
                    {"setup", "install", 28},
                    {"readme", "help", 16},
                    {"abcd", "dab", 50},
                    {"Tools", "tools", 80},
                    {"bacccc", "ccabcc", 66},
                    {"ccabcc", "bacccc", 50},
                    {"Games/Chess", "Chess", 45},
                    {"Games/Chess", "chess", 36},
                    {"Games/Chess", "Setup", 9},
                    {"/Tools", "Tools", 83},
                    {"xyz", "abc", 0},
                    {"", "", 0},
                    {"abc", "", 0},
                    {"", "abc", 0}};
        // Row names join both texts with a bar, as in "abc|abd"; the empty-text rows become "|",
        // "abc|" and "|abc", so every name differs.
        for (const auto& row : rows)
            QTest::addRow("%s|%s", row.a, row.b)
                << QString::fromUtf8(row.a) << QString::fromUtf8(row.b) << row.result;
    }
    void similarityTable()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, expected);
        // Scores are whole percentages; argument order can matter, since "bacccc" against "ccabcc"
        // gives 66 but the reverse gives 50, case counts ("Tools" against "tools" is 80), and any
        // empty text scores 0.
        QCOMPARE(similarity(first, second), expected);
    }

    void similarityOfLongTexts()
    {
        // Far past any fixed number of marks: equal texts still match fully, and nothing overruns.
        const QString longText = QString(5000, QLatin1Char('a')) + QStringLiteral("游戏");
        QCOMPARE(similarity(longText, longText), 100);
        // The text has 5002 characters and left(2501) keeps exactly half of it, all 'a', which
        // must score 50, as "abc" does against "abcdef".
        QCOMPARE(similarity(longText, longText.left(2501)), 50);
        const QString tail = QStringLiteral("Vendor/") + QString(300, QLatin1Char('x'));
        // Only the range is checked: a long text against a short one must give a score from 0 to
        // 100.
        const int score = similarity(tail, QStringLiteral("xxxx"));
        QVERIFY(score >= 0 && score <= 100);
    }

    void splitAtSeparator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("two") << "a/b" << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("trailing") << "a/" << QStringList{QStringLiteral("a"), QStringLiteral("")};
        // Every separator makes a cut, so an empty text gives one empty part, and a separator at
        // either end gives an empty part there.
        QTest::newRow("empty") << "" << QStringList{QStringLiteral("")};
        QTest::newRow("leading") << "/opt/x"
                                 << QStringList{QStringLiteral(""), QStringLiteral("opt"),
                                                QStringLiteral("x")};
    }
    void splitAtSeparator()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, parts);
        // The list starts with one entry, so the check proves splitString appends its parts after
        // it instead of replacing the list.
        QStringList list{QStringLiteral("kept")};
        splitString(text, QLatin1Char('/'), list);
        QCOMPARE(list, QStringList{QStringLiteral("kept")} + parts);
    }

    void lastTwoFolders_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("tail");
        // The closing separator is dropped and the last two names are joined with one separator.
        QTest::newRow("deep") << "/opt/Games/Chess/"
                              << "Games/Chess";
        // With one folder under the root the leading separator stays, giving "/Tools"; the root
        // alone gives an empty tail.
        QTest::newRow("under the root") << "/Tools/"
                                        << "/Tools";
        QTest::newRow("root") << "/"
                              << "";
        QTest::newRow("relative") << "a/b/c/"
                                  << "b/c";
        // Without a closing separator the tail is the same, so the last name counts as a folder.
        QTest::newRow("no final separator") << "/opt/Games/Chess"
                                            << "Games/Chess";
        QTest::newRow("empty") << ""
                               << "";
    }
    void lastTwoFolders()
    {
        QFETCH(QString, path);
        QFETCH(QString, tail);
        QCOMPARE(pathTail(path), tail);
    }

    void dotDir()
    {
        // Only the exact names "." and ".." count; three dots, a hidden name and the empty string
        // do not.
        QVERIFY(isDotDir(QStringLiteral(".")));
        QVERIFY(isDotDir(QStringLiteral("..")));
        QVERIFY(!isDotDir(QStringLiteral("...")));
        QVERIFY(!isDotDir(QStringLiteral(".hidden")));
        QVERIFY(!isDotDir(QString()));
    }

    void recycleBinRefuses_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << QString();
        QTest::newRow("relative") << QStringLiteral("some/folder");
        QTest::newRow("missing") << QStringLiteral("/no/such/kestrune/folder");
        QTest::newRow("root") << QStringLiteral("/");
        QTest::newRow("root spelled oddly") << QStringLiteral("/tmp/..");
        // Read from QDir::homePath when the rows are made, so the home of the process running the
        // tests is what must be refused.
        QTest::newRow("home") << QDir::homePath();
        QTest::newRow("home with separator") << QDir::homePath() + QLatin1Char('/');
    }
    void recycleBinRefuses()
    {
        QFETCH(QString, path);
        QString error;
        // A false return alone is not enough; the error text must be filled in too.
        QVERIFY(!deleteToRecycleBin(path, &error));
        QVERIFY(!error.isEmpty());
        // Only absolute paths are checked further: the path as written must exist exactly when its
        // cleaned form does, so "/tmp/.." and "/" both remain after the refusal.
        if (!path.isEmpty() && QFileInfo(path).isAbsolute())
            QCOMPARE(QFileInfo::exists(path), QFileInfo::exists(QDir::cleanPath(path)));
    }

    // Whatever a shortcut points at, a folder the system or the desktop needs never goes to the trash: the
    // folder itself, or one that holds one. The reason starts as given; an empty one lets the folder go.
    void foldersThatMustStay_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("why");
        // The expected texts are the opening words of whyFolderMustStay's answers; only a prefix
        // is compared, so an answer may add detail after it.
        const QString root = QStringLiteral("是根目录");
        const QString system = QStringLiteral("是系统目录");
        const QString user = QStringLiteral("是用户主目录或桌面需要的用户文件夹");
        // These folders come from the environment when the rows are made, so the rows test
        // whatever the runner has set.
        const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
        const QString state = qEnvironmentVariable("KESTRUNE_HOME");
        QTest::newRow("the root") << QStringLiteral("/") << root;
        QTest::newRow("a top-level folder") << QStringLiteral("/opt") << root;
        QTest::newRow("another") << QStringLiteral("/srv") << root;
        // "/usr/.." cleans to the root and must get the root's reason, not the system one.
        QTest::newRow("the root spelled oddly") << QStringLiteral("/usr/..") << root;
        QTest::newRow("programs") << QStringLiteral("/usr/bin") << system;
        QTest::newRow("deep in /usr") << QStringLiteral("/usr/share/applications") << system;
        QTest::newRow("configuration") << QStringLiteral("/etc/xdg") << system;
        QTest::newRow("variable data") << QStringLiteral("/var/lib/dpkg") << system;
        QTest::newRow("boot, missing or not") << QStringLiteral("/boot/grub") << system;
        QTest::newRow("the data home") << dataHome << user;
        QTest::newRow("its applications") << dataHome + QStringLiteral("/applications") << user;
        QTest::newRow("the configuration home") << qEnvironmentVariable("XDG_CONFIG_HOME") << user;
        // The parent of the data home holds it, and a folder holding one that must stay has to
        // stay too.
        QTest::newRow("a folder that holds them") << QFileInfo(dataHome).absolutePath() << user;
        QTest::newRow("the state folder") << state << QStringLiteral("包含Kestrune的快捷方式库");
        QTest::newRow("its data folder")
            << state + QStringLiteral("/data") << QStringLiteral("包含Kestrune的快捷方式库");
        QTest::newRow("a relative path") << QStringLiteral("apps/Game") << QStringLiteral("不是绝对路径");
        // After "/.." is resolved this lies beside the state folder, not in it, so it may go.
        QTest::newRow("a program's own folder") << state + QStringLiteral("/../apps/Game") << QString();
        // A folder below a top-level one is allowed; only /opt itself is kept.
        QTest::newRow("one under /opt") << QStringLiteral("/opt/kestrune-test-app") << QString();
        // A volume mounted below the top level, where this machine has one.
        for (const QString& point : Platform::mountedPoints()) {
            // At least two separators means below the top level; a top-level point such as /mnt
            // has one and is left out, since top-level folders already get the root's reason.
            const bool deep = point.count(QLatin1Char('/')) >= 2;
            // Points under the system trees are left out too, because those get the system reason,
            // which does not start with the mount-point one.
            const bool system =
                point.startsWith(QLatin1String("/usr/")) || point.startsWith(QLatin1String("/etc/")) ||
                point.startsWith(QLatin1String("/var/")) || point.startsWith(QLatin1String("/boot/"));
            // The first fitting folder adds one row and ends the search; a machine with none adds
            // no row.
            if (deep && !system && QFileInfo(point).isDir()) {
                QTest::newRow("a mount point") << point << QStringLiteral("是挂载点");
                break;
            }
        }
    }
    void foldersThatMustStay()
    {
        QFETCH(QString, folder);
        QFETCH(QString, why);
        // The state folder is passed in from the same KESTRUNE_HOME the rows were built from.
        const QString said = whyFolderMustStay(folder, qEnvironmentVariable("KESTRUNE_HOME"));
        // An empty expected reason must match an empty answer exactly; otherwise the start is
        // compared and the whole answer is printed on failure.
        if (why.isEmpty())
            QCOMPARE(said, QString());
        else
            QVERIFY2(said.startsWith(why), qPrintable(said));
    }

    // A desktop entry's application is the program its Exec starts, wherever the entry itself lies.
    void applicationFolderOfALauncher()
    {
        TestEnvironment env;
        const QString program = env.makeProgram(QStringLiteral("apps/Game/game"));
        // The Exec line quotes the program and adds an option and a field code; the folder found
        // must be the program's, not the one holding the entry.
        const QString own = env.makeFile(QStringLiteral("applications/game.desktop"),
                                         "[Desktop Entry]\nType=Application\nName=Game\nExec=\"" +
                                             QFile::encodeName(program) + "\" --full %U\n");
        QCOMPARE(applicationFolder(own), env.root() + QStringLiteral("/apps/Game"));
        const QString shell =
            env.makeFile(QStringLiteral("applications/shell.desktop"),
                         "[Desktop Entry]\nType=Application\nName=Shell\nExec=sh -c true\n");
        const QString folder = applicationFolder(shell);
        // A bare command is looked up, and the expected folder is that of the canonical /bin/sh,
        // so symbolic links on the way are followed.
        QCOMPARE(folder, QFileInfo(QFileInfo(QStringLiteral("/bin/sh")).canonicalFilePath()).absolutePath());
        // That system folder must then be one that stays, so removing this launcher's application
        // cannot reach it.
        QVERIFY(!whyFolderMustStay(folder).isEmpty());
        const QString link = env.makeFile(QStringLiteral("applications/site.desktop"),
                                          "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org\n");
        // A Link entry starts no program, so its application folder is the folder of the entry
        // file itself.
        QCOMPARE(applicationFolder(link), env.root() + QStringLiteral("/applications"));
        const QString plain = env.makeFile(QStringLiteral("apps/Tool/tool"));
        // A file that is not a desktop entry counts as the program, and its own folder is the
        // answer.
        QCOMPARE(applicationFolder(plain), env.root() + QStringLiteral("/apps/Tool"));
    }

    void recycleBinMovesFolderWithItsFiles()
    {
        TestEnvironment env;
        const QString folder = env.makeFolder(QStringLiteral("App 应用"));
        env.makeFile(QStringLiteral("App 应用/run.sh"));
        env.makeFile(QStringLiteral("App 应用/lib/data.bin"));
        QString error;
        // In-process trashing goes to env.dataHome(); the folder holds a file and a nested one so
        // the whole tree is checked to move.
        QVERIFY2(deleteToRecycleBin(folder, &error), qPrintable(error));
        QVERIFY(!QFileInfo::exists(folder));
        const QString trashed = env.dataHome() + QStringLiteral("/Trash/files/App 应用");
        QVERIFY(QFileInfo::exists(trashed + QStringLiteral("/lib/data.bin")));
        // Beside the moved tree under Trash/files, a matching .trashinfo must exist under
        // Trash/info.
        QVERIFY(QFileInfo::exists(env.dataHome() + QStringLiteral("/Trash/info/App 应用.trashinfo")));
    }

    void trashRecordsEveryNameSoItCanBeRestored_data()
    {
        QTest::addColumn<QString>("name");
        // If the Path= value were not escaped, "%41" would decode to another character, and a lone
        // "%" could not be decoded at all.
        QTest::newRow("percent code") << "100%41 完成";
        QTest::newRow("percent sign alone") << "50%";
        QTest::newRow("newline") << "line\nbreak";
        QTest::newRow("chinese and blanks") << "中文  名字 ";
        // Characters with a meaning in URLs must come back as themselves once the escapes are
        // undone.
        QTest::newRow("signs a URL reserves") << "a#b?c&d=e+f;g";
    }
    void trashRecordsEveryNameSoItCanBeRestored()
    {
        QFETCH(QString, name);
        TestEnvironment env;
        const QString folder = env.makeFolder(QStringLiteral("apps/") + name);
        env.makeFile(QStringLiteral("apps/") + name + QStringLiteral("/run.sh"), "echo 1\n");
        const QString dataHome = env.makeFolder(QStringLiteral("home/.local/share"));
        const CallResult result = trashFrom(folder, env.root() + QStringLiteral("/home"), dataHome,
                                            env.root() + QStringLiteral("/cwd"));
        QVERIFY2(result.exitCode == 0, qPrintable(result.output));
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(
            QFileInfo::exists(dataHome + QStringLiteral("/Trash/files/") + name + QStringLiteral("/run.sh")));
        // The recorded Path= must decode to the exact bytes of the original absolute path, so the
        // folder can be restored where it was.
        QCOMPARE(trashedPath(dataHome + QStringLiteral("/Trash/info/") + name + QStringLiteral(".trashinfo")),
                 QFile::encodeName(folder));
    }

    // Without ~/.local/share the trash is made there, never in the folder the program runs in.
    void trashWithoutADataFolderStaysInTheHome()
    {
        TestEnvironment env;
        const QString home = env.root() + QStringLiteral("/bare home");
        const QString cwd = env.root() + QStringLiteral("/cwd");
        const QString folder = env.makeFolder(QStringLiteral("apps/Game"));
        // An empty data home removes XDG_DATA_HOME from the child, leaving HOME as the only guide
        // to where the trash goes.
        const CallResult result = trashFrom(folder, home, QString(), cwd);
        QVERIFY2(result.exitCode == 0, qPrintable(result.output));
        QVERIFY(QFileInfo::exists(home + QStringLiteral("/.local/share/Trash/files/Game")));
        QCOMPARE(trashedPath(home + QStringLiteral("/.local/share/Trash/info/Game.trashinfo")),
                 QFile::encodeName(folder));
        // The child runs in cwd, and no files or info folder may appear there.
        QVERIFY(!QFileInfo::exists(cwd + QStringLiteral("/files")));
        QVERIFY(!QFileInfo::exists(cwd + QStringLiteral("/info")));
    }

    // A medium is mounted elsewhere next time, so its own trash records paths from its top folder.
    void trashOnASecondVolumeRecordsARelativePath()
    {
        TestEnvironment env;
        ScopedMount volume;
        ScopedMount::ext4Image(volume, env.root() + QStringLiteral("/volume.img"),
                               env.root() + QStringLiteral("/volume"), 8);
        // Mounting needs rights the runner may lack, so a failure skips the test with
        // ScopedMount's reason instead of failing it.
        if (!volume.ok())
            QSKIP(qPrintable(QStringLiteral("a second volume needs a mount: ") + volume.why()));
        const QString folder = volume.where() + QStringLiteral("/游戏/Game 1");
        QDir().mkpath(folder);
        const CallResult result =
            trashFrom(folder, env.root() + QStringLiteral("/home"),
                      env.root() + QStringLiteral("/home/.local/share"), env.root() + QStringLiteral("/cwd"));
        QVERIFY2(result.exitCode == 0, qPrintable(result.output));
        // A volume keeps its trash in a .Trash- folder named after the effective user id at the
        // volume's top, as the freedesktop trash specification lays out.
        const QString trash = volume.where() + QStringLiteral("/.Trash-") + QString::number(::geteuid());
        QVERIFY(QFileInfo::exists(trash + QStringLiteral("/files/Game 1")));
        // The recorded path is relative to the volume's top, with no mount point, so it still fits
        // when the volume is mounted elsewhere.
        QCOMPARE(trashedPath(trash + QStringLiteral("/info/Game 1.trashinfo")), QByteArray("游戏/Game 1"));
        // The home trash must not get a copy.
        QVERIFY(!QFileInfo::exists(env.root() + QStringLiteral("/home/.local/share/Trash/files/Game 1")));
    }

    // GLib keeps no trash on memory file systems; the folder stays and both GLib's reason and ours are said.
    void trashRefusalIsExplained()
    {
        TestEnvironment env;
        ScopedMount memory;
        // A 1m tmpfs is tried first; if it cannot be mounted, /dev/shm is used, and without either
        // the test is skipped.
        ScopedMount::tmpfs(memory, env.root() + QStringLiteral("/memory"), QStringLiteral("1m"));
        QString base = memory.where();
        if (!memory.ok()) {
            if (!QFileInfo(QStringLiteral("/dev/shm")).isDir())
                QSKIP(qPrintable(QStringLiteral("no memory file system to be had: ") + memory.why()));
            base = QStringLiteral("/dev/shm");
        }
        // A unique folder keeps runs apart; QTemporaryDir removes it when it goes out of scope.
        QTemporaryDir scratch(base + QStringLiteral("/kestrune-XXXXXX"));
        const QString folder = scratch.path() + QStringLiteral("/App");
        QDir().mkpath(folder);
        const CallResult result =
            trashFrom(folder, env.root() + QStringLiteral("/home"),
                      env.root() + QStringLiteral("/home/.local/share"), env.root() + QStringLiteral("/cwd"));
        // Exit code 1 is a refusal; a crash or timeout would give -1 instead.
        QCOMPARE(result.exitCode, 1);
        QVERIFY(QFileInfo::exists(folder));
        const QStringList lines = result.output.split(QLatin1Char('\n'));
        // Exactly two lines with no closing newline: the program's own, in Chinese and naming the
        // folder, then a non-empty one for GLib's reason.
        QVERIFY2(lines.size() == 2 && hasChinese(lines.at(0)) && lines.at(0).contains(folder) &&
                     !lines.at(1).isEmpty(),
                 qPrintable(result.output));
    }

    void browserIsAsked()
    {
        // Without any handler the desktop cannot be asked, and that is reported.
        QVERIFY(!openInBrowser(QStringLiteral("not a url at all ::")));
        // UrlCatcher's open slot becomes the https handler, so the URL lands in its urls list
        // instead of reaching a browser.
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QVERIFY(openInBrowser(QStringLiteral("https://example.org/kestrune?a=1&b=2")));
        // Removed before the comparison, so a failing QCOMPARE cannot leave the handler registered
        // for later cases.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // Exactly one URL must arrive, query included, just as it was given.
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/kestrune?a=1&b=2"))});
    }
};

// Builds the test program's main around a QGuiApplication, which QDesktopServices needs, with
// TestCommon as the test object.
KESTRUNE_TEST_MAIN(QGuiApplication, TestCommon)
#include "tst_common.moc"
