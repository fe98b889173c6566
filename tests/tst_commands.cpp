// The catalogue commands of the real program from a shell without a display: on their own, and handed to
// a program that runs (offscreen) on the same state folder, which does them and keeps its window.
#include "TestSupport.h"
#include "app/CatalogueCommands.h"
#include "app/CommandLine.h"
#include "app/HelpLayout.h"
#include "app/SingleInstance.h"
#include "model/Shortcut.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QTest>

#include <cstring>
#include <tuple>

#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

// Result of one run of the program: the exit code, and standard output and standard error decoded
// as UTF-8. The code stays -1 when the run timed out or ended abnormally, so no comparison with 0,
// 1 or 2 can pass by accident.
struct Outcome
{
    int code = -1;
    QString out;
    QString err;
};

// A shell's environment without a display, on one state folder.
QProcessEnvironment shellEnvironment(const QString& stateDir)
{
    // Starts from the test's own environment so that paths and locale carry over. It then drops
    // every variable through which Qt could find a display, as in a plain shell. KESTRUNE_HOME
    // points every process of a test at the same state folder and so at the same catalogue.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("KESTRUNE_HOME"), stateDir);
    return environment;
}

// Runs the built program once and waits up to 60 seconds. The working folder is the caller's
// folder, so relative paths given as arguments resolve against it.
Outcome kestrune(const QStringList& arguments, const QString& stateDir, const QString& workingFolder)
{
    QProcess program;
    program.setProcessEnvironment(shellEnvironment(stateDir));
    program.setWorkingDirectory(workingFolder);
    program.start(QStringLiteral(KESTRUNE_PROGRAM), arguments);
    Outcome outcome;
    // On a timeout the process is killed and waited for, so that it does not outlive the test. The
    // outcome then keeps code -1 and a marker in err that QVERIFY2 messages print.
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        outcome.err = QStringLiteral("(did not finish)");
        return outcome;
    }
    // A crash counts as -1 rather than whatever exit code QProcess reports for it.
    outcome.code = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    // Both channels are read only after the process has finished; QProcess buffers them until
    // then.
    outcome.out = QString::fromUtf8(program.readAllStandardOutput());
    outcome.err = QString::fromUtf8(program.readAllStandardError());
    return outcome;
}

// The window's program on a state folder, offscreen, answering boxes on standard error.
class RunningProgram
{
public:
    // Starts the program with no arguments on the offscreen platform, so it opens its window
    // without a display. It uses the same KESTRUNE_HOME as the commands, which are then handed to
    // it. Per the class comment, KESTRUNE_MESSAGES_TO_STDERR makes its message boxes answer on
    // standard error instead of waiting for a click.
    explicit RunningProgram(const QString& stateDir)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("KESTRUNE_HOME"), stateDir);
        environment.insert(QStringLiteral("KESTRUNE_MESSAGES_TO_STDERR"), QStringLiteral("1"));
        m_program.setProcessEnvironment(environment);
        // Its standard error goes straight to the test's own, so anything the program reports
        // shows in the test log without being read here.
        m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_program.start(QStringLiteral(KESTRUNE_PROGRAM), QStringList());
        // Listening once the channel takes a connection (one that sends nothing changes nothing).
        const QString address = InstanceLock(stateDir).channelAddress();
        // Polls for up to 20 seconds, each probe waiting at most 500 ms to connect. If no probe
        // ever connects, m_listening stays false, and every caller turns that into a failed
        // QVERIFY.
        m_listening = QTest::qWaitFor(
            [&] {
                Platform::LocalClient probe;
                return probe.connectTo(address, QDeadlineTimer(500)) ==
                       Platform::LocalClient::Connection::Connected;
            },
            20000);
    }
    // Stopping in the destructor ends the program with the test. Where the pointer is declared
    // after the TestEnvironment, it is destroyed first, so the program is gone before its state
    // folder.
    ~RunningProgram() { stop(); }
    bool listening() const { return m_listening; }
    bool running() const { return m_program.state() == QProcess::Running; }
    // Asks the process to end, waits up to 10 seconds, and only then kills it. Because it returns
    // at once when nothing runs, an explicit stop followed by the destructor is harmless.
    void stop()
    {
        if (m_program.state() == QProcess::NotRunning)
            return;
        m_program.terminate();
        if (!m_program.waitForFinished(10000)) {
            m_program.kill();
            m_program.waitForFinished();
        }
    }

private:
    QProcess m_program;
    bool m_listening = false;
};

// Returns an empty string when the file cannot be opened, which then fails any startsWith check
// made on it.
QString readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
// A display that names no X server: the first number from 199 up (above those xvfb-run takes) with neither a
// socket nor a lock file.
QString displayWithNothingThere()
{
    // Tries :199 through :298 and takes the first number with neither an X socket nor a lock file.
    // If all hundred are taken, it returns :99 without checking it.
    for (int n = 199; n < 299; ++n) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
    }
    return QStringLiteral(":99");
}

#endif

// Runs raw SQL on a state folder's catalogue file, the way another writer (or a hostile hand) could.
bool rawSql(const QString& stateDir, const QStringList& statements, const QList<QVariantList>& values = {})
{
    // The connection gets its own name, "raw", so it stays apart from any default connection. The
    // inner block destroys the QSqlDatabase handle before removeDatabase is called, as Qt
    // requires.
    bool done = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(stateDir + QStringLiteral("/data/kestrune.db"));
        done = db.open();
        // Statements run in order and the loop stops at the first that fails. values.value(i) is
        // an empty list for a statement with no bound values, including when values is shorter
        // than statements.
        for (qsizetype i = 0; done && i < statements.size(); ++i) {
            QSqlQuery query(db);
            done = query.prepare(statements[i]);
            for (const QVariant& value : values.value(i))
                query.addBindValue(value);
            // A failed prepare keeps done false, so exec is skipped and the warning prints the
            // driver's error text.
            done = done && query.exec();
            if (!done)
                qWarning("%s", qPrintable(query.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return done;
}

// Whether output could do nothing to a terminal: valid UTF-8 with no control character but tab and line
// feed, neither raw (C0, DEL) nor encoded (C1).
QString terminalTrouble(const QByteArray& output)
{
    // Returns an empty string when the bytes are fine, otherwise a short reason that QVERIFY2
    // prints. Invalid UTF-8 is reported before any character is looked at.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(output);
    if (decoder.hasError())
        return QStringLiteral("not UTF-8");
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // Rejects U+0000 to U+001F except tab and line feed, and U+007F to U+009F, which covers
        // DEL and the C1 range. For example a carriage return (0x0d) or an encoded 0x9b is caught,
        // while a Chinese character or a tab passes.
        if ((code < 0x20 && code != '\t' && code != '\n') || (code >= 0x7f && code < 0xa0))
            return QStringLiteral("a raw control character U+%1").arg(uint(code), 4, 16, QLatin1Char('0'));
    }
    return QString();
}

#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
// Runs kestrune through bash with its standard output into a reader that takes one byte and leaves; the
// program's own exit code (141 for SIGPIPE).
int exitCodeIntoAClosedPipe(const QStringList& arguments, const QString& stateDir)
{
    // bash receives the program's path as $0 and the test arguments as $@, and its standard error
    // goes to /dev/null. head reads one byte and exits, and PIPESTATUS[0] is the exit status of
    // the program, not of head. A death by SIGPIPE shows as 128 + 13 = 141. A timeout returns -1.
    QProcess shell;
    shell.setProcessEnvironment(shellEnvironment(stateDir));
    shell.start(
        QStringLiteral("bash"),
        QStringList{
            QStringLiteral("-c"),
            QStringLiteral("\"$0\" \"$@\" 2>/dev/null | head -c 1 >/dev/null; echo \"${PIPESTATUS[0]}\""),
            QStringLiteral(KESTRUNE_PROGRAM)} +
            arguments);
    if (!shell.waitForFinished(60000))
        return -1;
    return shell.readAllStandardOutput().trimmed().toInt();
}
#endif

} // namespace

// Each slot drives the built program through QProcess, or calls the command functions in process
// against a CatalogueFixture. The _data slots give the rows their test runs once per row.
class TestCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The same sequence of commands runs twice: once with nothing running, once with a running
    // program that takes the commands.
    void everyCommandOnARealCatalogue_data()
    {
        QTest::addColumn<bool>("withRunningProgram");
        QTest::newRow("no program running") << false;
        QTest::newRow("handed to the running program") << true;
    }

    // One long sequence on a single catalogue, so each step depends on the ones before it. The
    // adds give numbers 1 to 4 used by --list, --check removes notes.txt, and the export is
    // imported twice. In the running-program row, the final --list proves that what the program
    // did reached the catalogue file.
    void everyCommandOnARealCatalogue()
    {
        QFETCH(bool, withRunningProgram);
        TestEnvironment env;
        // work holds notes.txt, the folder proj, the executable tool and a file with an odd name;
        // every command runs from work.
        const QString state = env.stateDir();
        const QString work = env.makeFolder(QStringLiteral("work"));
        env.makeFile(QStringLiteral("work/notes.txt"));
        env.makeFolder(QStringLiteral("work/proj"));
        env.makeProgram(QStringLiteral("work/tool"));
#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
        // A name with a tab and a backslash, which the tab-separated list escapes.
        const QString odd = QStringLiteral("tab\there\\x");
        const QString oddListed = QStringLiteral("tab\\there\\\\x");
#else
        // Windows allows neither in a file name.
        const QString odd = QStringLiteral("odd 名字");
        const QString oddListed = odd;
#endif
        env.makeFile(QStringLiteral("work/") + odd + QStringLiteral(".txt"));
        LaunchRecorder recorder(env.root()); // before the program starts, which inherits it
        std::unique_ptr<RunningProgram> program;
        if (withRunningProgram) {
            program = std::make_unique<RunningProgram>(state);
            QVERIFY(program->listening());
        }
        // Every command in this test runs on the one state folder from work, except the import
        // into the other folder.
        const auto run = [&](const QStringList& arguments) { return kestrune(arguments, state, work); };

        // Relative paths against the caller's folder; the group is made when missing.
        Outcome o = run({QStringLiteral("--add"), QStringLiteral("notes.txt"), QStringLiteral("proj"),
                         QStringLiteral("--group"), QStringLiteral("文档")});
        // QVERIFY2 prints the program's standard error when the exit code is wrong.
        QVERIFY2(o.code == 0, qPrintable(o.err));
        // nativePath turns the expected paths into the system's separators, as the program prints
        // them.
        QCOMPARE(o.out, nativePath(QStringLiteral("已添加到类别“文档”：notes（%1/notes.txt）\n"
                                                  "已添加到类别“文档”：proj（%1/proj）\n")
                                       .arg(work)));
        // No group: the first one (in the window, its current one, which is that too).
        o = run({QStringLiteral("--add"), QStringLiteral("./tool")});
        QVERIFY2(o.code == 0, qPrintable(o.err));
        // One good path and one missing path still exit 0. The missing one is named on standard
        // error, and the odd file goes into 其他, which is created.
        o = run({QStringLiteral("--add"), odd + QStringLiteral(".txt"), QStringLiteral("missing.txt"),
                 QStringLiteral("--group"), QStringLiteral("其他")});
        QCOMPARE(o.code, 0);
        QVERIFY2(o.err.contains(nativePath(QStringLiteral("不存在：%1/missing.txt\n").arg(work))),
                 qPrintable(o.err));
        // Only missing paths means nothing was added, so the exit code is 1.
        o = run({QStringLiteral("--add"), QStringLiteral("missing.txt")});
        QCOMPARE(o.code, 1);
        QVERIFY2(o.err.contains(QStringLiteral("没有添加任何快捷方式")), qPrintable(o.err));

        // The listing is kept so that the running-program row can compare the catalogue file
        // against it at the end.
        o = run({QStringLiteral("--list")});
        QCOMPARE(o.code, 0);
        const QString listed = o.out;
        // A header line, then one line per shortcut. The numbers run 1 to 4 across both groups
        // rather than restarting in 其他.
        QCOMPARE(listed, QStringLiteral("类别\t序号\t名称\t目标\t参数\t存在\n"
                                        "文档\t1\tnotes\t%1%2notes.txt\t\t是\n"
                                        "文档\t2\tproj\t%1%2proj\t\t是\n"
                                        "文档\t3\ttool\t%1%2tool\t\t是\n"
                                        "其他\t4\t%3\t%1%2%3.txt\t\t是\n")
                             // Paths in the system's separators, escaped as every field is.
                             .arg(escapeField(nativePath(work)), escapeField(nativePath(QStringLiteral("/"))),
                                  oddListed));
        // With --group only 其他 is listed, so the JSON array holds just the odd file. Its name
        // comes back unescaped, since JSON carries the tab and backslash itself.
        o = run({QStringLiteral("--list"), QStringLiteral("--json"), QStringLiteral("--group"),
                 QStringLiteral("其他")});
        QCOMPARE(o.code, 0);
        const QJsonArray json = QJsonDocument::fromJson(o.out.toUtf8()).array();
        QCOMPARE(json.size(), 1);
        QCOMPARE(json[0][QStringLiteral("name")].toString(), odd);
        QCOMPARE(json[0][QStringLiteral("exists")].toBool(), true);

        // "too" reaches tool. The recorded line is the tool's own folder with nothing after it,
        // since the shortcut has no parameters.
        o = run({QStringLiteral("--run"), QStringLiteral("too")});
        QVERIFY2(o.code == 0, qPrintable(o.err));
        QVERIFY(recorder.waitFor(1));
        QCOMPARE(recorder.lines(), QStringList{nativePath(work)});
        o = run({QStringLiteral("--run"), QStringLiteral("nothing like it")});
        QCOMPARE(o.code, 1);
        QVERIFY2(o.err.contains(QStringLiteral("没有与“nothing like it”匹配的快捷方式")), qPrintable(o.err));

        // Before notes.txt is deleted every target exists, so exit 0. Afterwards exit 1, with one
        // row giving the reason and the escaped path.
        o = run({QStringLiteral("--check")});
        QCOMPARE(o.code, 0);
        QCOMPARE(o.out.trimmed(), QStringLiteral("没有失效的快捷方式。"));
        QVERIFY(QFile::remove(work + QStringLiteral("/notes.txt")));
        o = run({QStringLiteral("--check")});
        QCOMPARE(o.code, 1);
        QCOMPARE(o.out, QStringLiteral("原因\t类别\t序号\t名称\t目标\n目标已不存在\t文档\t1\tnotes\t%1\n")
                            .arg(escapeField(nativePath(work + QStringLiteral("/notes.txt")))));

        // out.json resolves against work. The check on its first line pins the two-space
        // indentation and the format key coming first.
        o = run({QStringLiteral("--export"), QStringLiteral("out.json")});
        QVERIFY2(o.code == 0, qPrintable(o.err));
        const QString exported = readAll(work + QStringLiteral("/out.json"));
        QVERIFY(exported.startsWith(QStringLiteral("{\n  \"format\": \"kestrune-catalogue\"")));
        // "-" sends the export to standard output, and --group limits it to one group.
        o = run({QStringLiteral("--export"), QStringLiteral("-"), QStringLiteral("--group"),
                 QStringLiteral("其他")});
        QCOMPARE(o.code, 0);
        QCOMPARE(QJsonDocument::fromJson(o.out.toUtf8())[QStringLiteral("groups")].toArray().size(), 1);

        // Into another state folder, where no program runs: the same catalogue comes out.
        const QString other = env.makeFolder(QStringLiteral("other"));
        o = kestrune({QStringLiteral("--import"), QStringLiteral("../out.json")}, other,
                     work + QStringLiteral("/proj"));
        QVERIFY2(o.code == 0, qPrintable(o.err));
        QCOMPARE(o.out.trimmed(), QStringLiteral("导入了4个快捷方式，新建了2个类别。"));
        QCOMPARE(kestrune({QStringLiteral("--export"), QStringLiteral("-")}, other, work).out, exported);
        // Back into the first: everything is there already.
        o = run({QStringLiteral("--import"), QStringLiteral("out.json")});
        QCOMPARE(o.out.trimmed(), QStringLiteral("导入了0个快捷方式，跳过了4个已有的快捷方式。"));

        // Only the running-program row gets here. The program must still be alive after every
        // command, and once it is stopped the catalogue file must show what it did. The only
        // change from the saved listing is notes, now marked as missing.
        if (program) {
            QVERIFY2(program->running(), "the running program ended");
            program->stop();
            // What it did is in the catalogue file.
            o = run({QStringLiteral("--list")});
            // The pattern includes the start of row 2, so it matches only the end of row 1, the
            // notes row.
            QCOMPARE(o.out, QString(listed).replace(QStringLiteral("\t是\n文档\t2"),
                                                    QStringLiteral("\t否\n文档\t2")));
        }
    }

    // Adds a shortcut and exports while the folder is still writable, so that a catalogue and
    // out.json exist. It then records a snapshot and remounts the state folder read-only, skipping
    // when that cannot be done here. Both writing commands must exit 1 with the read-only message,
    // --list must still work, and the snapshot must not change.
    void writingCommandsRefuseAReadOnlyCatalogue()
    {
        TestEnvironment env;
        const QString work = env.makeFolder(QStringLiteral("work"));
        env.makeFile(QStringLiteral("work/a.txt"));
        QCOMPARE(kestrune({QStringLiteral("--add"), QStringLiteral("a.txt")}, env.stateDir(), work).code, 0);
        QCOMPARE(
            kestrune({QStringLiteral("--export"), QStringLiteral("out.json")}, env.stateDir(), work).code, 0);
        const QStringList before = snapshotOf(env.stateDir());
        ReadOnlyMount medium(env.stateDir());
        if (!medium.ok())
            QSKIP(qPrintable(medium.reason()));
        for (const QStringList& arguments :
             {QStringList{QStringLiteral("--add"), QStringLiteral("a.txt")},
              QStringList{QStringLiteral("--import"), QStringLiteral("out.json")}}) {
            const Outcome o = kestrune(arguments, env.stateDir(), work);
            QCOMPARE(o.code, 1);
            QVERIFY2(o.err.contains(QStringLiteral("快捷方式库是只读的")), qPrintable(o.err));
        }
        const Outcome list = kestrune({QStringLiteral("--list")}, env.stateDir(), work);
        QCOMPARE(list.code, 0);
        QVERIFY2(list.out.contains(QStringLiteral("\n未分类\t1\ta\t")),
                 qPrintable(list.out)); // an empty catalogue gets it
        QCOMPARE(snapshotOf(env.stateDir()), before);
    }

    // Each row is a command line that must be refused, paired with part of the message expected
    // for it.
    void commandLineMistakesExitWithTwo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        QTest::newRow("add without paths")
            << QStringList{QStringLiteral("--add")} << QStringLiteral("--add需要至少一个文件或文件夹");
        QTest::newRow("two commands") << QStringList{QStringLiteral("--list"), QStringLiteral("--check")}
                                      << QStringLiteral("一次只能给出一个命令");
        QTest::newRow("json without list") << QStringList{QStringLiteral("--check"), QStringLiteral("--json")}
                                           << QStringLiteral("--json只能与--list");
        QTest::newRow("group with run") << QStringList{QStringLiteral("--run"), QStringLiteral("x"),
                                                       QStringLiteral("--group"), QStringLiteral("g")}
                                        << QStringLiteral("--group只能与");
        QTest::newRow("run without a query")
            << QStringList{QStringLiteral("--run")} << QStringLiteral("--run");
        QTest::newRow("paths without add") << QStringList{QStringLiteral("--list"), QStringLiteral("x")}
                                           << QStringLiteral("不认识的参数：x");
        QTest::newRow("show with a command")
            << QStringList{QStringLiteral("--show"), QStringLiteral("--list")}
            << QStringLiteral("一次只能给出一个命令");
    }

    void commandLineMistakesExitWithTwo()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        TestEnvironment env;
        // Runs in a fresh environment with no catalogue yet.
        const Outcome o = kestrune(arguments, env.stateDir(), env.root());
        QCOMPARE(o.code, 2);
        QVERIFY2(o.err.contains(says) && o.err.contains(QStringLiteral("kestrune --help")),
                 qPrintable(o.err));
        // No data folder may appear: a command-line mistake is caught before the catalogue is
        // opened or made.
        QVERIFY(!QFile::exists(env.stateDir() + QStringLiteral("/data")));
    }

    // --help in a terminal: within 80 columns, where a Chinese character takes two, the descriptions in one
    // column, and every line break between words or beside a Chinese character.
    void helpFitsATerminal()
    {
        // Lines that do not start with a blank are headings. Only a heading ending in a full-width
        // or ASCII colon opens a block of entries, and any indented line outside such a block
        // fails.
        const QString help = helpText();
        const QStringList lines = help.split(QLatin1Char('\n'));
        int descriptionColumn = -1;
        bool inEntries = false;
        QString previous;
        for (const QString& line : lines) {
            QVERIFY2(displayWidth(line) <= 80, qPrintable(line));
            QVERIFY2(!line.endsWith(QLatin1Char(' ')), qPrintable(line));
            if (line.isEmpty() || !line.startsWith(QLatin1Char(' '))) {
                // A heading, in the language of Qt's own texts.
                inEntries = line.endsWith(QStringLiteral("：")) || line.endsWith(QLatin1Char(':'));
                previous.clear();
                continue;
            }
            QVERIFY2(inEntries, qPrintable(line));
            // A line starting with three blanks continues the previous entry's description, so its
            // text begins at its first non-blank.
            const bool continued = line.startsWith(QStringLiteral("   "));
            // On an entry's first line the description follows the first gap of two or more blanks
            // after a non-blank. For "  --list   列出" the match starts at the "t" at index 7, so
            // text is 8 and the rest begins with 3 blanks: column 8 + 3 = 11. A line with no such
            // gap gives -1 + 1 = 0 and fails the next check.
            const qsizetype text = continued
                                       ? line.indexOf(QRegularExpression(QStringLiteral("\\S")))
                                       : line.indexOf(QRegularExpression(QStringLiteral("\\S  +\\S"))) + 1;
            QVERIFY2(text > 0, qPrintable(line));
            // Measured in display columns, not characters, so a Chinese character before the
            // description counts as two.
            const int column =
                displayWidth(line.left(text)) +
                (continued ? 0 : int(line.mid(text).indexOf(QRegularExpression(QStringLiteral("\\S")))));
            // The first entry sets the column and every later line must match it, continuations
            // included.
            if (descriptionColumn < 0)
                descriptionColumn = column;
            QVERIFY2(column == descriptionColumn, qPrintable(line));
            // A word cut in two would leave a Latin character at both sides of the break.
            if (continued && !previous.isEmpty()) {
                // Only ASCII letters, digits and marks count here, so a break beside a Chinese
                // character passes while "expo|rt" would fail.
                const auto latin = [](QChar c) { return c.unicode() < 0x80 && !c.isSpace(); };
                QVERIFY2(!(latin(previous.back()) && latin(line.at(text))),
                         qPrintable(previous + QLatin1Char('|') + line));
            }
            previous = line;
        }
        QVERIFY(descriptionColumn > 0);
        // Nothing is lost on the way: the texts are all there, blanks aside.
        QString joined = help;
        // Removing every blank from the help undoes the wrapping, so each needle, written without
        // blanks, must occur whole.
        joined.remove(QRegularExpression(QStringLiteral("\\s")));
        for (const char* text : {"列出快捷方式：类别、序号、名称、目标、参数、目标是否存在，以制表符分隔（字"
                                 "段中的制表符、换行和反斜杠写作\\t、\\n、\\\\）。",
                                 "合并导出的JSON文件：缺少的类别会新建，快捷方式追加在后，完全相同的（类别、"
                                 "目标、参数都相同）跳过。",
                                 "退出码：0成功；1失败（如正在运行的Kestrune没有回应、没有添加任何快捷方式、-"
                                 "-run没有唯一的最佳匹配、"
                                 "--check发现失效的快捷方式、快捷方式库只读或文件有误）；2命令行有误。",
                                 "--group<类别>", "--export<文件>", "[路径...]"})
            QVERIFY2(joined.contains(QString::fromUtf8(text)), text);
    }

    // Widths are in terminal columns. In the first row each Chinese character takes 2, so 10
    // columns hold 5 of them and 12 characters become 5, 5 and 2. In the second row 把 (2) plus
    // --export (8) would need 10 columns, more than 8, so 把 stands alone and --export fills a line
    // exactly.
    void linesBreakAsATerminalShowsThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("Chinese takes two columns")
            << "快速启动目录快速启动目录" << 10
            << QStringList{QStringLiteral("快速启动目"), QStringLiteral("录快速启动"),
                           QStringLiteral("目录")};
        QTest::newRow("a word stays whole")
            << "把--export导出" << 8
            << QStringList{QStringLiteral("把"), QStringLiteral("--export"), QStringLiteral("导出")};
        QTest::newRow("beside a word")
            << "中文ab" << 5 << QStringList{QStringLiteral("中文"), QStringLiteral("ab")};
        // With three characters to a line, "，" would start the second line. It may not, so "三"
        // moves down with it.
        QTest::newRow("a closing mark stays with what it closes")
            << "一二三，四五" << 6
            << QStringList{QStringLiteral("一二"), QStringLiteral("三，四"), QStringLiteral("五")};
        QTest::newRow("an opening mark stays with what it opens")
            << "一二（三）" << 6 << QStringList{QStringLiteral("一二"), QStringLiteral("（三）")};
        QTest::newRow("blanks break and go")
            << "alpha beta gamma" << 10 << QStringList{QStringLiteral("alpha beta"), QStringLiteral("gamma")};
        QTest::newRow("a word wider than a line is cut")
            << "abcdefghijkl" << 5
            << QStringList{QStringLiteral("abcde"), QStringLiteral("fghij"), QStringLiteral("kl")};
        // The combining accent adds no column, so "cafe" plus accent plus "s" fills exactly 5
        // columns and "ok" goes to the next line.
        QTest::newRow("an accent takes no column")
            << QString::fromUtf8("cafe\xcc\x81s ok") << 5
            << QStringList{QString::fromUtf8("cafe\xcc\x81s"), QStringLiteral("ok")};
    }
    void linesBreakAsATerminalShowsThem()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        QCOMPARE(wrapToWidth(text, width), lines);
    }

#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
    // A Windows session always has its desktop.
    void showAndToggleWithoutADisplayReachTheRunningProgram()
    {
        // Without a running program and without a display, --show and --toggle both fail with the
        // no-GUI message. With the program running offscreen, each is handed over and exits 0, and
        // the program must survive toggling twice and showing.
        TestEnvironment env;
        for (const char* argument : {"--show", "--toggle"}) {
            const Outcome o = kestrune({QLatin1String(argument)}, env.stateDir(), env.root());
            QCOMPARE(o.code, 1);
            QVERIFY2(o.err.contains(QStringLiteral("没有图形界面")), qPrintable(o.err));
        }
        RunningProgram program(env.stateDir());
        QVERIFY(program.listening());
        for (const char* argument : {"--toggle", "--toggle", "--show"})
            QCOMPARE(kestrune({QLatin1String(argument)}, env.stateDir(), env.root()).code, 0);
        QVERIFY(program.running());
    }
#endif

    void runTakesTheBestMatchAndRefusesATie()
    {
        // Works in process through runCatalogueCommand on a CatalogueFixture, with no QProcess for
        // the command itself. Only the launched editor is a separate process, seen through the
        // recorder.
        TestEnvironment env;
        CatalogueFixture fixture(env.stateDir());
        LaunchRecorder recorder(env.root());
        const QString editor = env.makeProgram(QStringLiteral("bin/editor"));
        storeShortcut({QStringLiteral("A"), QStringLiteral("Editor"), editor, false, false, QString()});
        // storeShortcut's result is used as the id that incRunCount takes, so this shortcut can be
        // made the more-run one below.
        const int second = storeShortcut(
            {QStringLiteral("B"), QStringLiteral("Editor"), editor, false, false, QStringLiteral("-b")});
        storeShortcut(
            {QStringLiteral("B"), QStringLiteral("Text Editor Pro"), editor, false, false, QString()});
        CommandLine line;
        line.action = CommandLine::Action::Run;
        line.query = QStringLiteral("edit");
        const CommandContext context{env.root(), QString()};

        // Two equally good matches: neither runs, both are named.
        CommandOutput output = runCatalogueCommand(fixture.catalogue(), line, context);
        QCOMPARE(output.exitCode, 1);
        QCOMPARE(output.err,
                 QStringLiteral("有多个快捷方式同样匹配“edit”，请写得更具体些：\n"
                                "  Editor（A）  %1\n  Editor（B）  %1\n  Text Editor Pro（B）  %1")
                     .arg(editor));
        // The one run more often is the better match, as in the window.
        fixture.catalogue().incRunCount(second);
        // After one recorded run the shortcut with parameters wins. The recorder shows the
        // editor's folder, a tab and "-b", its parameters.
        output = runCatalogueCommand(fixture.catalogue(), line, context);
        QCOMPARE(output.exitCode, 0);
        QVERIFY(recorder.waitFor(1));
        QCOMPARE(recorder.lines(),
                 QStringList{nativePath(env.root() + QStringLiteral("/bin")) + QStringLiteral("\t-b")});
        // A typing error finds nothing but lists what is close.
        line.query = QStringLiteral("Editro");
        output = runCatalogueCommand(fixture.catalogue(), line, context);
        QCOMPARE(output.exitCode, 1);
        QVERIFY2(
            output.err.startsWith(QStringLiteral("没有与“Editro”匹配的快捷方式。相近的有：\n  Editor（B）")),
            qPrintable(output.err));
        // A letter found only inside several names is no choice at all, however often one of them ran.
        line.query = QStringLiteral("o");
        output = runCatalogueCommand(fixture.catalogue(), line, context);
        QCOMPARE(output.exitCode, 1);
        QVERIFY2(output.err.startsWith(QStringLiteral("有多个快捷方式同样匹配“o”")), qPrintable(output.err));
        QCOMPARE(recorder.lines().size(), 1);
        // One that starts with what was typed is a choice, even among names that hold it inside.
        line.query = QStringLiteral("te");
        output = runCatalogueCommand(fixture.catalogue(), line, context);
        QCOMPARE(output.exitCode, 0);
    }

#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
    // A desktop entry added from the command line (or dropped on the window) is named as the applications
    // menu names it, not after its file.
    void launchersAreNamedAsTheMenuNamesThem_data()
    {
        // The rows expect Name[zh_CN] over Name[zh] over plain Name. Without any Name, the entry's
        // file name without .desktop is used.
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QString>("name");
        QTest::newRow("Chinese of China")
            << QByteArray("Name=Fcitx 5\nName[zh]=小企鹅\nName[zh_CN]=小企鹅输入法\n")
            << QStringLiteral("小企鹅输入法");
        QTest::newRow("Chinese") << QByteArray("Name=Fcitx 5\nName[zh]=小企鹅\n") << QStringLiteral("小企鹅");
        QTest::newRow("untranslated") << QByteArray("Name=Fcitx 5\n") << QStringLiteral("Fcitx 5");
        QTest::newRow("no name at all") << QByteArray("Exec=true\n") << QStringLiteral("org.fcitx.Fcitx5");
    }
    void launchersAreNamedAsTheMenuNamesThem()
    {
        QFETCH(QByteArray, keys);
        QFETCH(QString, name);
        TestEnvironment env;
        // The entry's file name supplies the fallback name in the last row.
        const QString entry = env.makeFile(QStringLiteral("org.fcitx.Fcitx5.desktop"),
                                           "[Desktop Entry]\nType=Application\n" + keys);
        const Outcome added = kestrune({QStringLiteral("--add"), entry}, env.stateDir(), env.root());
        QVERIFY2(added.code == 0, qPrintable(added.err));
        // The fixture is opened only after the program has exited, and reads back what --add
        // stored.
        CatalogueFixture fixture(env.stateDir());
        QCOMPARE(storedNames(), QStringList{name});
    }
#endif

#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
    // GIO is loaded when a desktop entry is first started, not with the program; one that cannot be loaded
    // is a message and a failed run, not a crash.
    void desktopEntriesNeedGioOnlyWhenStarted()
    {
        // First a desktop entry is added and run normally, so the recorder holds one line and GIO
        // is known to work. Then the same --list and --run are started with a folder holding a
        // fake libgio first on LD_LIBRARY_PATH.
        TestEnvironment env;
        const QString state = env.stateDir();
        const QString work = env.makeFolder(QStringLiteral("work"));
        const QString tool = env.makeProgram(QStringLiteral("work/tool"));
        env.makeFile(
            QStringLiteral("work/tool.desktop"),
            QStringLiteral("[Desktop Entry]\nType=Application\nName=Tool\nExec=%1\n").arg(tool).toUtf8());
        LaunchRecorder recorder(env.root());
        Outcome o = kestrune({QStringLiteral("--add"), QStringLiteral("tool.desktop")}, state, work);
        QVERIFY2(o.code == 0, qPrintable(o.err));
        o = kestrune({QStringLiteral("--run"), QStringLiteral("tool")}, state, work);
        QVERIFY2(o.code == 0, qPrintable(o.err));
        QVERIFY(recorder.waitFor(1));

        // A library by GIO's name that is no library at all, found first.
        const QString broken = env.makeFolder(QStringLiteral("broken"));
        env.makeFile(QStringLiteral("broken/libgio-2.0.so.0"), "not a library");
        QProcess program;
        QProcessEnvironment environment = shellEnvironment(state);
        // The dynamic loader searches LD_LIBRARY_PATH before the system folders, so the fake file
        // is what a load of libgio-2.0.so.0 finds.
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"), broken);
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(work);
        program.start(QStringLiteral(KESTRUNE_PROGRAM), {QStringLiteral("--list")});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0); // everything else works without it
        // The QProcess is reused: after the first run has finished it can be started again with
        // the same environment.
        program.start(QStringLiteral(KESTRUNE_PROGRAM), {QStringLiteral("--run"), QStringLiteral("tool")});
        QVERIFY(program.waitForFinished(60000));
        // A normal exit with code 1 and the message, rather than a crash, and the recorder still
        // holds only the first run.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QString err = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("无法载入 GIO 库")), qPrintable(err));
        QCOMPARE(recorder.lines().size(), 1);
    }
#endif

#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
    // No command needs a display: one that names an X server that is not there (a stale DISPLAY after ssh,
    // in a cron job) must not stop it. Pictures are still taken, documents and desktop entries still
    // started, and what they start does not inherit the platform the command ran on.
    void commandsNeverOpenADisplay()
    {
        // tool.sh appends the QT_QPA_PLATFORM it sees, or "none" when the variable is unset, to
        // the recorder's file. shellEnvironment removed that variable, so any value there would
        // have come from the program itself.
        TestEnvironment env;
        const QString state = env.stateDir();
        const QString work = env.makeFolder(QStringLiteral("work"));
        env.makeFile(QStringLiteral("work/notes.txt"), "some notes");
        const QString tool =
            env.makeFile(QStringLiteral("work/tool.sh"),
                         "#!/bin/sh\nprintf 'tool platform=%s\\n' \"${QT_QPA_PLATFORM-none}\" "
                         ">> \"$KESTRUNE_RECORD_FILE\"\n");
        QVERIFY(QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner));
        env.makeFile(
            QStringLiteral("work/tool.desktop"),
            QStringLiteral("[Desktop Entry]\nType=Application\nName=Tool\nExec=%1\n").arg(tool).toUtf8());
        // The desktop's default application for text: the recorder.
        const QString viewer = env.makeProgram(QStringLiteral("bin/viewer"));
        // This entry passes the opened file to the viewer as %f. The mimeapps.list below makes it
        // the default for text/plain.
        env.makeFile(QStringLiteral("data/applications/kestrune-test-viewer.desktop"),
                     QStringLiteral("[Desktop Entry]\nType=Application\nName=Viewer\nExec=%1 %f\n"
                                    "MimeType=text/plain;\n")
                         .arg(viewer)
                         .toUtf8());
        env.makeFile(QStringLiteral("config/mimeapps.list"),
                     "[Default Applications]\ntext/plain=kestrune-test-viewer.desktop\n");
        LaunchRecorder recorder(env.root());

        QProcessEnvironment environment = shellEnvironment(state);
        // DISPLAY names a server that does not exist, as a stale value would.
        environment.insert(QStringLiteral("DISPLAY"), displayWithNothingThere());
        // Like kestrune() but with this environment. On a timeout it returns the default Outcome,
        // code -1.
        const auto run = [&](const QStringList& arguments) {
            QProcess program;
            program.setProcessEnvironment(environment);
            program.setWorkingDirectory(work);
            program.start(QStringLiteral(KESTRUNE_PROGRAM), arguments);
            Outcome outcome;
            if (!program.waitForFinished(60000))
                return outcome;
            outcome.code = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
            outcome.out = QString::fromUtf8(program.readAllStandardOutput());
            outcome.err = QString::fromUtf8(program.readAllStandardError());
            return outcome;
        };

        env.makeFolder(QStringLiteral("work/docs"));
        Outcome o = run({QStringLiteral("--add"), QStringLiteral("notes.txt"), QStringLiteral("tool.desktop"),
                         QStringLiteral("docs")});
        QVERIFY2(o.code == 0, qPrintable(o.err));
        // Adding a document, a desktop entry and a folder must succeed without any complaint about
        // the display.
        QVERIFY2(!o.err.contains(QLatin1String("display")), qPrintable(o.err));
        o = run({QStringLiteral("--export"), QStringLiteral("-")});
        QVERIFY2(o.code == 0, qPrintable(o.err));
        // All three shortcuts were added to the first group, so they are all in groups[0].
        const QJsonArray shortcuts =
            QJsonDocument::fromJson(o.out.toUtf8())[QStringLiteral("groups")][0][QStringLiteral("shortcuts")]
                .toArray();
        QCOMPARE(shortcuts.size(), 3);
        for (const QJsonValue shortcut : shortcuts) {
            // Each picture travels as base64 PNG in the export. It must decode to 32 × 32 and
            // differ from the blank white square.
            const QImage picture = QImage::fromData(
                QByteArray::fromBase64(shortcut[QStringLiteral("picture")].toString().toLatin1()), "PNG");
            const QString name = shortcut[QStringLiteral("name")].toString();
            QVERIFY2(!picture.isNull() && picture.size() == QSize(32, 32), qPrintable(name));
            // The theme's picture of a folder, a document, a program: not the white square of no picture,
            // although the commands' platform knows of no desktop and its icon themes.
            QVERIFY2(picture.convertToFormat(QImage::Format_RGB32) !=
                         whiteSquare().convertToFormat(QImage::Format_RGB32),
                     qPrintable(name));
        }

        // The text file opens through the default application, so the recorder's first line ends
        // with a tab and the file's path.
        o = run({QStringLiteral("--run"), QStringLiteral("notes")});
        QVERIFY2(o.code == 0, qPrintable(o.err));
        QVERIFY2(!o.err.contains(QLatin1String("plugin")), qPrintable(o.err)); // Qt's own word on its opener
        QVERIFY(recorder.waitFor(1));
        QVERIFY2(recorder.lines().constFirst().endsWith(QStringLiteral("\t%1/notes.txt").arg(work)),
                 qPrintable(recorder.lines().join(QLatin1Char('\n'))));
        // The desktop entry starts tool.sh. Its line, the second in the recorder, must say that no
        // QT_QPA_PLATFORM was inherited.
        o = run({QStringLiteral("--run"), QStringLiteral("Tool")});
        QVERIFY2(o.code == 0, qPrintable(o.err));
        QVERIFY(recorder.waitFor(2));
        QCOMPARE(recorder.lines().value(1), QStringLiteral("tool platform=none"));
    }
#endif

    // A hostile catalogue (made with raw SQL here) holds NULs, terminal escapes, C1 controls and bytes that
    // are not UTF-8: every output shows every row, escaped, and nothing in it reaches the terminal raw.
    void hostileTextIsWrittenWholeAndEscaped_data()
    {
        QTest::addColumn<bool>("withRunningProgram");
        QTest::newRow("no program running") << false;
        QTest::newRow("handed to the running program") << true;
    }

    // Twenty plain shortcuts in group G are stored through the fixture, whose block closes the
    // catalogue before raw SQL writes to it. The SQL then spoils shortcuts 2, 4, 6, 8, 10 and 12.
    // All targets are under /nowhere, so every row counts as missing.
    void hostileTextIsWrittenWholeAndEscaped()
    {
        QFETCH(bool, withRunningProgram);
        TestEnvironment env;
        const QString work = env.makeFolder(QStringLiteral("work"));
        {
            CatalogueFixture fixture(env.stateDir());
            fixture.catalogue().addGroup(QStringLiteral("G"));
            for (int i = 1; i <= 20; ++i)
                storeShortcut({QStringLiteral("G"), QStringLiteral("plain %1").arg(i),
                               QStringLiteral("/nowhere/%1").arg(i), false, false, QString()});
        }
        const QString withNul = QStringLiteral("before") + QChar(0) + QStringLiteral("after");
        const QString escape = QStringLiteral("\x1b[31mred\x1b[0m");
        const QString controls = QStringLiteral("del\x7f csi") + QChar(0x9b) + QStringLiteral("2J bell\x07");
        // One value list per statement, in the same order. The two CAST statements bind nothing
        // and get empty lists; their byte values are taken as they stand.
        QVERIFY(
            rawSql(env.stateDir(),
                   {QStringLiteral("UPDATE t_sc SET SCTEXT = ? WHERE ShortCutIndex = 2"),
                    QStringLiteral("UPDATE t_sc SET Path = ?, Parameters = ? WHERE ShortCutIndex = 4"),
                    QStringLiteral("UPDATE t_sc SET SCTEXT = ? WHERE ShortCutIndex = 6"),
                    QStringLiteral("UPDATE t_sc SET SCTEXT = CAST(X'6C6F6E65EDA080' AS TEXT) "
                                   "WHERE ShortCutIndex = 8"),
                    QStringLiteral(
                        "UPDATE t_sc SET SCTEXT = CAST(X'6279746573FF' AS TEXT) WHERE ShortCutIndex = 10"),
                    QStringLiteral("UPDATE t_sc SET Parameters = ? WHERE ShortCutIndex = 12")},
                   {{withNul},
                    {QString(QStringLiteral("/x") + QChar(0) + QStringLiteral("y")), withNul},
                    {escape},
                    {},
                    {},
                    {controls}}));
        std::unique_ptr<RunningProgram> program;
        if (withRunningProgram) {
            program = std::make_unique<RunningProgram>(env.stateDir());
            QVERIFY(program->listening());
        }
        // Keeps standard output as bytes, so terminalTrouble checks exactly what would reach a
        // terminal, before any decoding.
        const auto raw = [&](const QStringList& arguments) {
            QProcess kestrune;
            kestrune.setProcessEnvironment(shellEnvironment(env.stateDir()));
            kestrune.setWorkingDirectory(work);
            kestrune.start(QStringLiteral(KESTRUNE_PROGRAM), arguments);
            kestrune.waitForFinished(60000);
            return std::make_pair(kestrune.exitCode(), kestrune.readAllStandardOutput());
        };

        auto [code, out] = raw({QStringLiteral("--list")});
        QCOMPARE(code, 0);
        QVERIFY2(terminalTrouble(out).isEmpty(), qPrintable(terminalTrouble(out)));
        const QStringList lines = QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 21);
        QCOMPARE(lines[2], QStringLiteral("G\t2\tbefore\\x00after\t/nowhere/2\t\t否"));
        QCOMPARE(lines[4], QStringLiteral("G\t4\tplain 4\t/x\\x00y\tbefore\\x00after\t否"));
        QCOMPARE(lines[6], QStringLiteral("G\t6\t\\x1b[31mred\\x1b[0m\t/nowhere/6\t\t否"));
        QVERIFY2(lines[12].contains(QStringLiteral("del\\x7f csi\\u009b2J bell\\x07")),
                 qPrintable(lines[12]));
        QVERIFY(lines[20].startsWith(QStringLiteral("G\t20\tplain 20\t")));

        // JSON carries the text unescaped: the parsed name and parameters equal the strings
        // written, NUL and controls included. Array index 1 is shortcut 2 and index 11 is shortcut
        // 12.
        std::tie(code, out) = raw({QStringLiteral("--list"), QStringLiteral("--json")});
        QCOMPARE(code, 0);
        QVERIFY2(terminalTrouble(out).isEmpty(), qPrintable(terminalTrouble(out)));
        const QJsonArray listed = QJsonDocument::fromJson(out).array();
        QCOMPARE(listed.size(), 20);
        QCOMPARE(listed[1][QStringLiteral("name")].toString(), withNul);
        QCOMPARE(listed[11][QStringLiteral("parameters")].toString(), controls);

        // 21 line feeds: the header plus one row for each of the 20 missing targets.
        std::tie(code, out) = raw({QStringLiteral("--check")});
        QCOMPARE(code, 1); // every target is gone
        QVERIFY2(terminalTrouble(out).isEmpty(), qPrintable(terminalTrouble(out)));
        QCOMPARE(out.count('\n'), 21);

        // The export holds all 20 shortcuts of G.
        std::tie(code, out) = raw({QStringLiteral("--export"), QStringLiteral("-")});
        QCOMPARE(code, 0);
        QVERIFY2(terminalTrouble(out).isEmpty(), qPrintable(terminalTrouble(out)));
        QCOMPARE(QJsonDocument::fromJson(out)[QStringLiteral("groups")][0][QStringLiteral("shortcuts")]
                     .toArray()
                     .size(),
                 20);
    }

    // --list goes tab by tab in the tabs' order, which need not be the order the groups were made in, each
    // group's shortcuts in their own order; shortcuts whose group has no tab come after all the tabs.
    void listGoesInTheOrderOfTheTabs()
    {
        // Groups are made in the order 甲 乙 丙 and then reordered to 丙 甲 乙. Shortcut i goes to
        // groups[i % 4], so 甲 gets s0 and s4, 乙 s1 and s5, 丙 s2 and s6. 无类别 gets s3 and s7, and
        // since it is never added with addGroup it has no tab and lists last.
        TestEnvironment env;
        {
            CatalogueFixture fixture(env.stateDir());
            for (const char* group : {"甲", "乙", "丙"})
                fixture.catalogue().addGroup(QString::fromUtf8(group));
            // Dealt out in turn, so that no group's shortcuts follow each other by index.
            const char* const groups[] = {"甲", "乙", "丙", "无类别"};
            for (int i = 0; i < 8; ++i)
                storeShortcut({QString::fromUtf8(groups[i % 4]), QStringLiteral("s%1").arg(i),
                               QStringLiteral("/nowhere/%1").arg(i), false, false, QString()});
            fixture.catalogue().setGroupOrder(
                {QStringLiteral("丙"), QStringLiteral("甲"), QStringLiteral("乙")});
        }
        const Outcome o = kestrune({QStringLiteral("--list")}, env.stateDir(), env.root());
        QCOMPARE(o.code, 0);
        QStringList order;
        // mid(1) skips the header; field 0 is the group and field 2 the name.
        for (const QString& line : o.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1))
            order << line.section(QLatin1Char('\t'), 0, 0) + QLatin1Char(' ') +
                         line.section(QLatin1Char('\t'), 2, 2);
        QCOMPARE(order,
                 (QStringList{QStringLiteral("丙 s2"), QStringLiteral("丙 s6"), QStringLiteral("甲 s0"),
                              QStringLiteral("甲 s4"), QStringLiteral("乙 s1"), QStringLiteral("乙 s5"),
                              QStringLiteral("无类别 s3"), QStringLiteral("无类别 s7")}));
    }

#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
    // What --add says of a path that cannot be a shortcut names the path and what is wrong with it.
    void addSaysWhatIsWrongWithAPath_data()
    {
        // The word goes unquoted into an sh -c command line, so bad*.txt is expanded by the
        // shell's glob into the file with the 0xff byte. "%1" in the expected text stands for
        // work.
        QTest::addColumn<QString>("given"); // a shell word, in the working folder
        QTest::addColumn<QString>("says");
        QTest::newRow("a pipe") << "pipe"
                                << "不是普通文件（是管道、套接字或设备）：%1/pipe";
        QTest::newRow("a socket") << "socket"
                                  << "不是普通文件（是管道、套接字或设备）：%1/socket";
        QTest::newRow("a device") << "/dev/null"
                                  << "不是普通文件（是管道、套接字或设备）：/dev/null";
        QTest::newRow("a link loop") << "loop"
                                     << "符号链接形成了循环，找不到目标：%1/loop";
        QTest::newRow("a name that is not UTF-8") << "bad*.txt"
                                                  << "名称无法用 UTF-8 表示：%1/bad\\xff.txt";
        QTest::newRow("nothing") << "missing"
                                 << "不存在：%1/missing";
    }

    void addSaysWhatIsWrongWithAPath()
    {
        QFETCH(QString, given);
        QFETCH(QString, says);
        TestEnvironment env;
        const QString work = env.makeFolder(QStringLiteral("work"));
        // A FIFO, then a Unix socket bound and closed; the socket's file stays in the folder after
        // the close.
        QVERIFY(::mkfifo(QFile::encodeName(work + QStringLiteral("/pipe")).constData(), 0600) == 0);
        {
            sockaddr_un name{};
            name.sun_family = AF_UNIX;
            const QByteArray path = QFile::encodeName(work + QStringLiteral("/socket"));
            // sun_path must hold the path and a terminating NUL. The struct was zeroed, so copying
            // just the bytes leaves that NUL in place.
            QVERIFY(size_t(path.size()) < sizeof name.sun_path);
            std::memcpy(name.sun_path, path.constData(), size_t(path.size()));
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            QVERIFY(fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&name), sizeof name) == 0);
            ::close(fd);
        }
        // loop and loop2 point at each other, so resolving either never ends.
        QVERIFY(QFile::link(work + QStringLiteral("/loop"), work + QStringLiteral("/loop2")));
        QVERIFY(QFile::link(work + QStringLiteral("/loop2"), work + QStringLiteral("/loop")));
        // The name has a byte that is not UTF-8, so it is made with open() on raw bytes rather
        // than through QString.
        const QByteArray bad = QFile::encodeName(work) + "/bad\xff.txt";
        const int fd = ::open(bad.constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);

        // Both cases run against the same files: first with nothing running, then handed to a
        // running program.
        for (const bool withRunningProgram : {false, true}) {
            std::unique_ptr<RunningProgram> program;
            if (withRunningProgram) {
                program = std::make_unique<RunningProgram>(env.stateDir());
                QVERIFY(program->listening());
            }
            // Through the shell, which hands the name's bytes over as they are.
            QProcess shell;
            shell.setProcessEnvironment(shellEnvironment(env.stateDir()));
            shell.setWorkingDirectory(work);
            // exec replaces sh with the program, so the exit code read below is the program's own.
            shell.start(QStringLiteral("sh"),
                        {QStringLiteral("-c"), QStringLiteral("exec \"$0\" --add %1").arg(given),
                         QStringLiteral(KESTRUNE_PROGRAM)});
            QVERIFY(shell.waitForFinished(60000));
            QCOMPARE(shell.exitCode(), 1);
            const QString err = QString::fromUtf8(shell.readAllStandardError());
            // The message must name the path and be followed by a line feed, and the summary that
            // nothing was added must follow.
            QVERIFY2(err.contains(says.arg(work) + QLatin1Char('\n')), qPrintable(err));
            QVERIFY2(err.contains(QStringLiteral("没有添加任何快捷方式")), qPrintable(err));
        }
    }
#endif

#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
    // An export that cannot be written says why in Chinese: a folder, a device or a pipe is no file to
    // replace, and output that cannot be written is a failure, not a success.
    void exportSaysWhatHappened_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("says");
        // "%1" is replaced by the test root: work exists as a folder, and none does not exist.
        QTest::newRow("a folder") << "%1/work"
                                  << "无法保存 %1/work：这是一个文件夹";
        QTest::newRow("a full device") << "/dev/full"
                                       << "无法保存 /dev/full：它不是普通文件，而是设备、管道或套接字";
        QTest::newRow("a missing folder") << "%1/none/out.json"
                                          << "无法保存 %1/none/out.json：所在的文件夹不存在";
        QTest::newRow("standard output on a full device") << "-"
                                                          << "无法写出结果：磁盘空间不足";
    }

    // Standard output goes to /dev/full, where every write fails for lack of space. That is what
    // the "-" row needs; the other rows fail before writing anything there.
    void exportSaysWhatHappened()
    {
        QFETCH(QString, file);
        QFETCH(QString, says);
        TestEnvironment env;
        const QString work = env.makeFolder(QStringLiteral("work"));
        QProcess program;
        program.setProcessEnvironment(shellEnvironment(env.stateDir()));
        program.setWorkingDirectory(work);
        program.setStandardOutputFile(QStringLiteral("/dev/full"));
        program.start(QStringLiteral(KESTRUNE_PROGRAM), {QStringLiteral("--export"), file.arg(env.root())});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QString err = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(err.contains(says.arg(env.root())), qPrintable(err));
        // /dev/full must still be a device afterwards, not replaced by a regular file.
        QVERIFY(QFileInfo(QStringLiteral("/dev/full")).isFile() == false);
    }
#endif

#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
    // A reader that leaves early (head, a pager quit) ends the output quietly: the program's exit code is
    // its own, 0, or 1 when the command itself failed, and never death by SIGPIPE.
    void aClosedPipeEndsOutputQuietly_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        // --check expects 1 because every target below is missing, and that failure must survive
        // the closed pipe.
        QTest::newRow("--list") << QStringList{QStringLiteral("--list")} << 0;
        QTest::newRow("--list --json")
            << QStringList{QStringLiteral("--list"), QStringLiteral("--json")} << 0;
        QTest::newRow("--export -") << QStringList{QStringLiteral("--export"), QStringLiteral("-")} << 0;
        QTest::newRow("--check with dead shortcuts") << QStringList{QStringLiteral("--check")} << 1;
    }

    void aClosedPipeEndsOutputQuietly()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        TestEnvironment env;
        {
            // Far more than a pipe holds, so that the reader is gone while the program still writes.
            CatalogueFixture fixture(env.stateDir());
            // The 3000 rows go in one transaction. Their output is far larger than a pipe's
            // buffer, so head has gone while the program is still writing.
            fixture.catalogue().transaction([&] {
                fixture.catalogue().addGroup(QStringLiteral("G"));
                for (int i = 1; i <= 3000; ++i)
                    storeShortcut({QStringLiteral("G"), QStringLiteral("a shortcut with a name %1").arg(i),
                                   QStringLiteral("/nowhere/to/be/found/%1").arg(i), false, false,
                                   QString()});
            });
        }
        // The same check runs without, then with, a running program on the folder.
        QCOMPARE(exitCodeIntoAClosedPipe(arguments, env.stateDir()), exitCode);
        RunningProgram program(env.stateDir());
        QVERIFY(program.listening());
        QCOMPARE(exitCodeIntoAClosedPipe(arguments, env.stateDir()), exitCode);
    }
#endif

    // A field in tab-separated output doubles a backslash, while a message leaves it single. Both
    // write a tab, line breaks and controls as escapes.
    void fieldsAreEscaped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");   // in tab-separated output
        QTest::addColumn<QString>("message"); // inside a sentence
        QTest::newRow("plain") << QStringLiteral("普通 text") << QStringLiteral("普通 text")
                               << QStringLiteral("普通 text");
        QTest::newRow("tab, line breaks, backslash")
            << QStringLiteral("a\tb\nc\\d\re") << QStringLiteral("a\\tb\\nc\\\\d\\re")
            << QStringLiteral("a\\tb\\nc\\d\\re");
        QTest::newRow("NUL") << (QStringLiteral("a") + QChar(0) + QStringLiteral("b"))
                             << QStringLiteral("a\\x00b") << QStringLiteral("a\\x00b");
        QTest::newRow("escape sequence")
            << QStringLiteral("\x1b[2J") << QStringLiteral("\\x1b[2J") << QStringLiteral("\\x1b[2J");
        QTest::newRow("DEL and C1") << (QStringLiteral("\x7f") + QChar(0x9b))
                                    << QStringLiteral("\\x7f\\u009b") << QStringLiteral("\\x7f\\u009b");
        QTest::newRow("a lone surrogate")
            << QString(QChar(0xd800)) << QStringLiteral("\\ud800") << QStringLiteral("\\ud800");
        // U+DCFF is how the command line carries the byte 0xff that was not UTF-8, and both forms
        // write it back as \xff.
        QTest::newRow("a byte that was not UTF-8")
            << QString(QChar(0xdcff)) << QStringLiteral("\\xff") << QStringLiteral("\\xff");
        // A valid surrogate pair forms one character and is kept as it is, unlike the lone
        // surrogate in the row above.
        QTest::newRow("a pair, kept") << QStringLiteral("😀") << QStringLiteral("😀") << QStringLiteral("😀");
    }

    void fieldsAreEscaped()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(QString, message);
        QCOMPARE(escapeField(text), field);
        QCOMPARE(printable(text), message);
    }

    // The command line keeps the bytes of an argument that are not UTF-8, one lone surrogate each, so that
    // such a name is told apart from one with a replacement character, and shown as it was.
    void argumentsKeepBytesThatAreNotUtf8()
    {
        // Three arguments as raw bytes, given to commandArguments as a main() would pass them.
        QByteArray plain("--add");
        QByteArray mixed("a\xff\xe4\xb8\xad\xed\xa0\x80\xc0\xafz");
        QByteArray replacement("\xef\xbf\xbd");
        char* argv[] = {plain.data(), mixed.data(), replacement.data()};
        const QStringList arguments = commandArguments(3, argv);
        QCOMPARE(arguments[0], QStringLiteral("--add"));
        // Each byte that is not part of valid UTF-8 becomes one lone surrogate, U+DC00 plus the
        // byte, while 中 decodes normally. The three bytes after 中 and the two before z come out
        // one character each.
        QCOMPARE(arguments[1], QStringLiteral("a") + QChar(0xdcff) + QStringLiteral("中") + QChar(0xdced) +
                                   QChar(0xdca0) + QChar(0xdc80) + QChar(0xdcc0) + QChar(0xdcaf) +
                                   QStringLiteral("z"));
        QVERIFY(hasLoneSurrogate(arguments[1]));
        // The replacement character given as valid UTF-8 stays U+FFFD with no lone surrogate, so
        // it differs from a carried byte.
        QCOMPARE(arguments[2], QString(QChar(0xfffd)));
        QVERIFY(!hasLoneSurrogate(arguments[2]));
    }
};

KESTRUNE_TEST_MAIN(QGuiApplication, TestCommands)
#include "tst_commands.moc"
