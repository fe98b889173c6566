// The catalogue commands of the real program from a shell without a display: on their own, and handed to
// a program that runs (offscreen) on the same state folder, which does them and keeps its window.
#include "TestSupport.h"
#include "app/CatalogueCommands.h"
#include "app/CommandLine.h"
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

struct Outcome
{
    int code = -1;
    QString out;
    QString err;
};

// A shell's environment without a display, on one state folder.
QProcessEnvironment shellEnvironment(const QString& stateDir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("KESTRUNE_HOME"), stateDir);
    return environment;
}

Outcome kestrune(const QStringList& arguments, const QString& stateDir, const QString& workingFolder)
{
    QProcess program;
    program.setProcessEnvironment(shellEnvironment(stateDir));
    program.setWorkingDirectory(workingFolder);
    program.start(QStringLiteral(KESTRUNE_PROGRAM), arguments);
    Outcome outcome;
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        outcome.err = QStringLiteral("(did not finish)");
        return outcome;
    }
    outcome.code = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    outcome.out = QString::fromUtf8(program.readAllStandardOutput());
    outcome.err = QString::fromUtf8(program.readAllStandardError());
    return outcome;
}

// The window's program on a state folder, offscreen, answering boxes on standard error.
class RunningProgram
{
public:
    explicit RunningProgram(const QString& stateDir)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("KESTRUNE_HOME"), stateDir);
        environment.insert(QStringLiteral("KESTRUNE_MESSAGES_TO_STDERR"), QStringLiteral("1"));
        m_program.setProcessEnvironment(environment);
        m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_program.start(QStringLiteral(KESTRUNE_PROGRAM), QStringList());
        const QString socket = InstanceLock(stateDir).channelAddress();
        m_listening = QTest::qWaitFor([&] { return QFile::exists(socket); }, 20000);
    }
    ~RunningProgram() { stop(); }
    bool listening() const { return m_listening; }
    bool running() const { return m_program.state() == QProcess::Running; }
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

QString readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A display that names no X server: the first number from 199 up (above those xvfb-run takes) with neither a
// socket nor a lock file.
QString displayWithNothingThere()
{
    for (int n = 199; n < 299; ++n) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
    }
    return QStringLiteral(":99");
}

} // namespace

class TestCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyCommandOnARealCatalogue_data()
    {
        QTest::addColumn<bool>("withRunningProgram");
        QTest::newRow("no program running") << false;
        QTest::newRow("handed to the running program") << true;
    }

    void everyCommandOnARealCatalogue()
    {
        QFETCH(bool, withRunningProgram);
        TestEnvironment env;
        const QString state = env.stateDir();
        const QString work = env.makeFolder(QStringLiteral("work"));
        env.makeFile(QStringLiteral("work/notes.txt"));
        env.makeFolder(QStringLiteral("work/proj"));
        env.makeProgram(QStringLiteral("work/tool"));
        env.makeFile(QStringLiteral("work/tab\there\\x.txt"));
        LaunchRecorder recorder(env.root()); // before the program starts, which inherits it
        std::unique_ptr<RunningProgram> program;
        if (withRunningProgram) {
            program = std::make_unique<RunningProgram>(state);
            QVERIFY(program->listening());
        }
        const auto run = [&](const QStringList& arguments) { return kestrune(arguments, state, work); };

        // Relative paths against the caller's folder; the group is made when missing.
        Outcome o = run({QStringLiteral("--add"), QStringLiteral("notes.txt"), QStringLiteral("proj"),
                         QStringLiteral("--group"), QStringLiteral("文档")});
        QVERIFY2(o.code == 0, qPrintable(o.err));
        QCOMPARE(
            o.out,
            QStringLiteral("已添加到类别“文档”：notes（%1/notes.txt）\n已添加到类别“文档”：proj（%1/proj）\n")
                .arg(work));
        // No group: the first one (in the window, its current one, which is that too).
        o = run({QStringLiteral("--add"), QStringLiteral("./tool")});
        QVERIFY2(o.code == 0, qPrintable(o.err));
        o = run({QStringLiteral("--add"), QStringLiteral("tab\there\\x.txt"), QStringLiteral("missing.txt"),
                 QStringLiteral("--group"), QStringLiteral("其他")});
        QCOMPARE(o.code, 0);
        QVERIFY2(o.err.contains(QStringLiteral("不存在：%1/missing.txt\n").arg(work)), qPrintable(o.err));
        o = run({QStringLiteral("--add"), QStringLiteral("missing.txt")});
        QCOMPARE(o.code, 1);
        QVERIFY2(o.err.contains(QStringLiteral("没有添加任何快捷方式")), qPrintable(o.err));

        o = run({QStringLiteral("--list")});
        QCOMPARE(o.code, 0);
        const QString listed = o.out;
        QCOMPARE(listed, QStringLiteral("类别\t序号\t名称\t目标\t参数\t存在\n"
                                        "文档\t1\tnotes\t%1/notes.txt\t\t是\n"
                                        "文档\t2\tproj\t%1/proj\t\t是\n"
                                        "文档\t3\ttool\t%1/tool\t\t是\n"
                                        "其他\t4\ttab\\there\\\\x\t%1/tab\\there\\\\x.txt\t\t是\n")
                             .arg(work));
        o = run({QStringLiteral("--list"), QStringLiteral("--json"), QStringLiteral("--group"),
                 QStringLiteral("其他")});
        QCOMPARE(o.code, 0);
        const QJsonArray json = QJsonDocument::fromJson(o.out.toUtf8()).array();
        QCOMPARE(json.size(), 1);
        QCOMPARE(json[0][QStringLiteral("name")].toString(), QStringLiteral("tab\there\\x"));
        QCOMPARE(json[0][QStringLiteral("exists")].toBool(), true);

        o = run({QStringLiteral("--run"), QStringLiteral("too")});
        QVERIFY2(o.code == 0, qPrintable(o.err));
        QVERIFY(recorder.waitFor(1));
        QCOMPARE(recorder.lines(), QStringList{work});
        o = run({QStringLiteral("--run"), QStringLiteral("nothing like it")});
        QCOMPARE(o.code, 1);
        QVERIFY2(o.err.contains(QStringLiteral("没有与“nothing like it”匹配的快捷方式")), qPrintable(o.err));

        o = run({QStringLiteral("--check")});
        QCOMPARE(o.code, 0);
        QCOMPARE(o.out.trimmed(), QStringLiteral("没有失效的快捷方式。"));
        QVERIFY(QFile::remove(work + QStringLiteral("/notes.txt")));
        o = run({QStringLiteral("--check")});
        QCOMPARE(o.code, 1);
        QCOMPARE(o.out,
                 QStringLiteral("原因\t类别\t序号\t名称\t目标\n目标已不存在\t文档\t1\tnotes\t%1/notes.txt\n")
                     .arg(work));

        o = run({QStringLiteral("--export"), QStringLiteral("out.json")});
        QVERIFY2(o.code == 0, qPrintable(o.err));
        const QString exported = readAll(work + QStringLiteral("/out.json"));
        QVERIFY(exported.startsWith(QStringLiteral("{\n  \"format\": \"kestrune-catalogue\"")));
        o = run({QStringLiteral("--export"), QStringLiteral("-"), QStringLiteral("--group"),
                 QStringLiteral("其他")});
        QCOMPARE(o.code, 0);
        QCOMPARE(QJsonDocument::fromJson(o.out.toUtf8())[QStringLiteral("groups")].toArray().size(), 1);

        // Into another state folder, where no program runs: the same catalogue comes out.
        const QString other = env.makeFolder(QStringLiteral("other"));
        o = kestrune({QStringLiteral("--import"), QStringLiteral("../out.json")}, other, work + "/proj");
        QVERIFY2(o.code == 0, qPrintable(o.err));
        QCOMPARE(o.out.trimmed(), QStringLiteral("导入了4个快捷方式，新建了2个类别。"));
        QCOMPARE(kestrune({QStringLiteral("--export"), QStringLiteral("-")}, other, work).out, exported);
        // Back into the first: everything is there already.
        o = run({QStringLiteral("--import"), QStringLiteral("out.json")});
        QCOMPARE(o.out.trimmed(), QStringLiteral("导入了0个快捷方式，跳过了4个已有的快捷方式。"));

        if (program) {
            QVERIFY2(program->running(), "the running program ended");
            program->stop();
            // What it did is in the catalogue file.
            o = run({QStringLiteral("--list")});
            QCOMPARE(o.out, QString(listed).replace(QStringLiteral("\t是\n文档\t2"),
                                                    QStringLiteral("\t否\n文档\t2")));
        }
    }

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
             {QStringList{"--add", "a.txt"}, QStringList{"--import", "out.json"}}) {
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

    void commandLineMistakesExitWithTwo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        QTest::newRow("add without paths")
            << QStringList{"--add"} << QStringLiteral("--add需要至少一个文件或文件夹");
        QTest::newRow("two commands")
            << QStringList{"--list", "--check"} << QStringLiteral("一次只能给出一个命令");
        QTest::newRow("json without list")
            << QStringList{"--check", "--json"} << QStringLiteral("--json只能与--list");
        QTest::newRow("group with run")
            << QStringList{"--run", "x", "--group", "g"} << QStringLiteral("--group只能与");
        QTest::newRow("run without a query") << QStringList{"--run"} << QStringLiteral("--run");
        QTest::newRow("paths without add") << QStringList{"--list", "x"} << QStringLiteral("不认识的参数：x");
        QTest::newRow("show with a command")
            << QStringList{"--show", "--list"} << QStringLiteral("一次只能给出一个命令");
    }

    void commandLineMistakesExitWithTwo()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        TestEnvironment env;
        const Outcome o = kestrune(arguments, env.stateDir(), env.root());
        QCOMPARE(o.code, 2);
        QVERIFY2(o.err.contains(says) && o.err.contains(QStringLiteral("kestrune --help")),
                 qPrintable(o.err));
        QVERIFY(!QFile::exists(env.stateDir() + QStringLiteral("/data")));
    }

    void showAndToggleWithoutADisplayReachTheRunningProgram()
    {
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

    void runTakesTheBestMatchAndRefusesATie()
    {
        TestEnvironment env;
        CatalogueFixture fixture(env.stateDir());
        LaunchRecorder recorder(env.root());
        const QString editor = env.makeProgram(QStringLiteral("bin/editor"));
        storeShortcut({QStringLiteral("A"), QStringLiteral("Editor"), editor, false, false, QString()});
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
        output = runCatalogueCommand(fixture.catalogue(), line, context);
        QCOMPARE(output.exitCode, 0);
        QVERIFY(recorder.waitFor(1));
        QCOMPARE(recorder.lines(), QStringList{env.root() + QStringLiteral("/bin\t-b")});
        // A typing error finds nothing but lists what is close.
        line.query = QStringLiteral("Editro");
        output = runCatalogueCommand(fixture.catalogue(), line, context);
        QCOMPARE(output.exitCode, 1);
        QVERIFY2(
            output.err.startsWith(QStringLiteral("没有与“Editro”匹配的快捷方式。相近的有：\n  Editor（B）")),
            qPrintable(output.err));
    }

    // GIO is loaded when a desktop entry is first started, not with the program; one that cannot be loaded
    // is a message and a failed run, not a crash.
    void desktopEntriesNeedGioOnlyWhenStarted()
    {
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
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"), broken);
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(work);
        program.start(QStringLiteral(KESTRUNE_PROGRAM), {QStringLiteral("--list")});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0); // everything else works without it
        program.start(QStringLiteral(KESTRUNE_PROGRAM), {QStringLiteral("--run"), QStringLiteral("tool")});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QString err = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("无法载入 GIO 库")), qPrintable(err));
        QCOMPARE(recorder.lines().size(), 1);
    }

    // No command needs a display: one that names an X server that is not there (a stale DISPLAY after ssh,
    // in a cron job) must not stop it. Pictures are still taken, documents and desktop entries still
    // started, and what they start does not inherit the platform the command ran on.
    void commandsNeverOpenADisplay()
    {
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
        env.makeFile(QStringLiteral("data/applications/kestrune-test-viewer.desktop"),
                     QStringLiteral("[Desktop Entry]\nType=Application\nName=Viewer\nExec=%1 %f\n"
                                    "MimeType=text/plain;\n")
                         .arg(viewer)
                         .toUtf8());
        env.makeFile(QStringLiteral("config/mimeapps.list"),
                     "[Default Applications]\ntext/plain=kestrune-test-viewer.desktop\n");
        LaunchRecorder recorder(env.root());

        QProcessEnvironment environment = shellEnvironment(state);
        environment.insert(QStringLiteral("DISPLAY"), displayWithNothingThere());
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

        Outcome o =
            run({QStringLiteral("--add"), QStringLiteral("notes.txt"), QStringLiteral("tool.desktop")});
        QVERIFY2(o.code == 0, qPrintable(o.err));
        QVERIFY2(!o.err.contains(QLatin1String("display")), qPrintable(o.err));
        o = run({QStringLiteral("--export"), QStringLiteral("-")});
        QVERIFY2(o.code == 0, qPrintable(o.err));
        const QJsonArray shortcuts =
            QJsonDocument::fromJson(o.out.toUtf8())[QStringLiteral("groups")][0][QStringLiteral("shortcuts")]
                .toArray();
        QCOMPARE(shortcuts.size(), 2);
        for (const QJsonValue shortcut : shortcuts) {
            const QImage picture = QImage::fromData(
                QByteArray::fromBase64(shortcut[QStringLiteral("picture")].toString().toLatin1()), "PNG");
            QVERIFY2(!picture.isNull() && picture.size() == QSize(32, 32),
                     qPrintable(shortcut[QStringLiteral("name")].toString()));
        }

        o = run({QStringLiteral("--run"), QStringLiteral("notes")});
        QVERIFY2(o.code == 0, qPrintable(o.err));
        QVERIFY2(!o.err.contains(QLatin1String("plugin")), qPrintable(o.err)); // Qt's own word on its opener
        QVERIFY(recorder.waitFor(1));
        QVERIFY2(recorder.lines().constFirst().endsWith(QStringLiteral("\t%1/notes.txt").arg(work)),
                 qPrintable(recorder.lines().join(QLatin1Char('\n'))));
        o = run({QStringLiteral("--run"), QStringLiteral("Tool")});
        QVERIFY2(o.code == 0, qPrintable(o.err));
        QVERIFY(recorder.waitFor(2));
        QCOMPARE(recorder.lines().value(1), QStringLiteral("tool platform=none"));
    }

    void tabSeparatedFieldsAreEscaped()
    {
        QCOMPARE(escapeField(QStringLiteral("a\tb\nc\\d\re")), QStringLiteral("a\\tb\\nc\\\\d\\re"));
        QCOMPARE(escapeField(QStringLiteral("普通")), QStringLiteral("普通"));
    }
};

KESTRUNE_TEST_MAIN(QGuiApplication, TestCommands)
#include "tst_commands.moc"
