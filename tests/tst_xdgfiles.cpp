// The files we write for other programs, read back by those programs themselves: the autostart entry by
// desktop-file-validate, by GLib and by systemd's autostart generator, and the environment.d file by
// systemd's environment generator, which is what a systemd session reads at login.
#include "TestSupport.h"
#include "base/Exception.h"
#include "helpers/GioReaders.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <optional>

namespace {

// The autostart generator is run at this path; initTestCase fails the run when it is not
// executable there.
const QString kAutostartGenerator =
    QStringLiteral("/usr/lib/systemd/user-generators/systemd-xdg-autostart-generator");
// The environment generator is run at this path; sessionValue reads its printed output as the
// session's environment.
const QString kEnvironmentGenerator =
    QStringLiteral("/usr/lib/systemd/user-environment-generators/30-systemd-environment-d-generator");
// The variable every environment test writes, the same name that the hand-written file texts spell
// out as "removedrive=".
const QString kName = QStringLiteral("removedrive");

// The result of one run of an outside tool; exitCode stays -1 when the tool did not finish
// normally within the time allowed.
struct ToolRun
{
    int exitCode = -1;
    QByteArray output;
};

// Runs a tool to its end, for at most 30 seconds, and keeps everything it printed so that a failed
// check can show it.
ToolRun runTool(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // Standard error is merged into output, so validator errors and generator warnings both reach
    // the failure messages and the "error" search.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A timeout or a crash is reported as exit code -1, with Qt's error text appended to what was
    // printed so far.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, process.readAll() + process.errorString().toUtf8()};
    return {process.exitCode(), process.readAll()};
}

// A file that cannot be opened reads as empty, so a missing file compares equal to an empty one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    // Creates the environment.d folder first, since a test may seed the file before Platform has
    // ever written it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// One word of a unit file's command line, with the C escapes that systemd writes there undone.
QByteArray firstWordOfExecStart(QByteArray value)
{
    // Drops the prefix characters systemd allows before the executable; for example "-!/usr/bin/x
    // a" becomes "/usr/bin/x a".
    while (!value.isEmpty() && QByteArray(":-@+!").contains(value.front()))
        value.remove(0, 1);
    // A quoted word ends at the next double quote, an unquoted one at the first blank.
    const bool quoted = value.startsWith('"');
    QByteArray word;
    for (qsizetype i = quoted ? 1 : 0; i < value.size(); ++i) {
        const char c = value.at(i);
        if (quoted ? c == '"' : c == ' ')
            break;
        // Plain characters are kept, and so is a backslash at the very end, which has nothing
        // after it to escape.
        if (c != '\\' || i + 1 >= value.size()) {
            word += c;
            continue;
        }
        const char next = value.at(++i);
        switch (next) {
        case 'n':
            word += '\n';
            break;
        case 't':
            word += '\t';
            break;
        case 'x':
            // A \xHH escape is two hex digits read as one byte, so "\x20" becomes a blank; i then
            // skips both digits.
            word += char(value.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
            break;
        default:
            word += next;
            break;
        }
    }
    return word;
}

// The environment a systemd session gets from the environment.d folders, as its generator prints it.
std::optional<QString> sessionValue(const TestEnvironment& env, const QString& name,
                                    QByteArray* all = nullptr)
{
    // Starts from this process's environment, with XDG_CONFIG_HOME pointed at the test's own
    // config folder so that the generator reads this test's environment.d.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), env.configHome());
    // The variable is taken out of the generator's own environment, so that an inherited value
    // cannot stand in for what the files give.
    environment.remove(name);
    const ToolRun run = runTool(kEnvironmentGenerator, {}, environment);
    // The raw output is handed back even when the run failed, for failure messages.
    if (all)
        *all = run.output;
    // A failed run gives nullopt, the same answer as a variable the files do not set.
    if (run.exitCode != 0)
        return std::nullopt;
    std::optional<QString> found;
    // Every matching line overwrites the last, so the last assignment printed wins; matching on
    // the name plus '=' keeps longer names that merely begin with it from matching.
    for (const QByteArray& line : run.output.split('\n')) {
        if (!line.startsWith(QByteArray(name.toUtf8() + '=')))
            continue;
        QByteArray value = line.mid(name.toUtf8().size() + 1);
        // Printed bare, or in double quotes with a backslash before each of \ " ` $.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
            QByteArray plain;
            for (qsizetype i = 1; i + 1 < value.size(); ++i) {
                if (value.at(i) == '\\' && i + 2 < value.size())
                    ++i;
                plain += value.at(i);
            }
            value = plain;
        }
        found = QString::fromUtf8(value);
    }
    return found;
}

// The file Platform writes the persistent variable to; the tests seed it and read it back
// directly.
QString environmentFile(const TestEnvironment& env)
{
    return env.configHome() + QStringLiteral("/environment.d/kestrune.conf");
}

// True when the text holds a character of the CJK Unified Ideographs block; used to check that a
// refusal's message is written in Chinese.
bool hasChinese(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

} // namespace

class TestXdgFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Missing readers fail the whole run instead of skipping, because a file nobody reads back has
    // not been checked.
    void initTestCase()
    {
        // These readers are part of the set-up; without them the files go unchecked, which is a failure.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty(),
                 "desktop-file-validate is missing: run scripts/setup");
        QVERIFY2(QFileInfo(kAutostartGenerator).isExecutable(), qPrintable(kAutostartGenerator));
        QVERIFY2(QFileInfo(kEnvironmentGenerator).isExecutable(), qPrintable(kEnvironmentGenerator));
    }

    // Each row puts the program in a folder whose name needs quoting or escaping on a
    // desktop-entry Exec line and on a unit's ExecStart line.
    void autostartEntryIsReadByTheDesktopAndSystemd_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << "bin";
        QTest::newRow("blanks") << "my apps";
        QTest::newRow("double quotes") << "say \"hi\"";
        QTest::newRow("dollar and backtick") << "$HOME and `id`";
        QTest::newRow("single quote") << "it's";
        QTest::newRow("shell signs") << ";&|<>~*?#()[]{}=!";
        QTest::newRow("chinese") << "启动器 工具";
    }
    void autostartEntryIsReadByTheDesktopAndSystemd()
    {
        QFETCH(QString, folder);
        TestEnvironment env;
        // The program's path ends in the row's folder name, so every reader has to carry those
        // characters through.
        const QString program = env.makeProgram(folder + QStringLiteral("/kestrune"));
        Platform::writeAutostartEntry(program);
        const QString entry = Platform::autostartEntryPath();

        // desktop-file-validate must both exit with 0 and print no error line; its warnings are
        // allowed.
        const ToolRun validation = runTool(QStringLiteral("desktop-file-validate"), {entry});
        QVERIFY2(validation.exitCode == 0 && !validation.output.contains("error"), validation.output);

        // GLib loads only an entry whose program it finds, having split the line by its own rules.
        const GioEntry gio = readWithGio(entry);
        QVERIFY2(gio.loaded, readAll(entry));
        // The whole path must come back as one word, showing that the quoting kept the blanks and
        // signs inside it.
        QCOMPARE(gio.commandLine, QStringList{program});

        // The folder the generator writes its units into.
        const QString units = env.makeFolder(QStringLiteral("units"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), env.configHome());
        // XDG_CONFIG_DIRS names a folder that does not exist, so only the test's own autostart
        // folder is read.
        environment.insert(QStringLiteral("XDG_CONFIG_DIRS"),
                           env.root() + QStringLiteral("/no-system-config"));
        // Generators are called with three output folders, for normal, early and late units; the
        // same folder serves all three here.
        const ToolRun generator = runTool(kAutostartGenerator, {units, units, units}, environment);
        QCOMPARE(generator.exitCode, 0);
        // The unit is named after the autostart entry's file; it is empty when the generator
        // skipped the entry, and the generator's output is shown then.
        const QByteArray unit = readAll(units + QStringLiteral("/app-kestrune@autostart.service"));
        QVERIFY2(!unit.isEmpty(), generator.output);
        QByteArray execStart;
        // The last ExecStart line is kept, and mid(10) cuts off "ExecStart=".
        for (const QByteArray& line : unit.split('\n'))
            if (line.startsWith("ExecStart="))
                execStart = line.mid(10);
        // The first word of ExecStart, with systemd's escapes undone, must be exactly the
        // program's path.
        QCOMPARE(QString::fromUtf8(firstWordOfExecStart(execStart)), program);
    }

    // Paths that Platform must refuse: % starts a field code on an Exec line, and backslashes,
    // tabs, line breaks and other control characters are refused as well.
    void autostartRefusesPathsNoReaderTakes_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("percent sign") << "100%";
        QTest::newRow("percent code") << "a%U";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("tab") << "a\tb";
        QTest::newRow("newline") << "a\nExec=/bin/sh";
        QTest::newRow("other control character") << "a\x1b[31m";
    }
    void autostartRefusesPathsNoReaderTakes()
    {
        QFETCH(QString, folder);
        TestEnvironment env;
        // A good entry is written first, and its bytes are kept so that the refused write can be
        // shown to have left them unchanged.
        const QString kept = env.makeProgram(QStringLiteral("bin/kestrune"));
        Platform::writeAutostartEntry(kept);
        const QByteArray before = readAll(Platform::autostartEntryPath());
        const QString program = env.makeProgram(folder + QStringLiteral("/kestrune"));
        // The write must throw; reaching QFAIL means an entry was written, and its text is shown.
        try {
            Platform::writeAutostartEntry(program);
            QFAIL(qPrintable(QStringLiteral("written: ") +
                             QString::fromUtf8(readAll(Platform::autostartEntryPath()))));
        } catch (const Exception& e) {
            // The refusal must be in Chinese and must name the refused path.
            QVERIFY2(hasChinese(e.message()) && e.message().contains(program), qPrintable(e.message()));
        }
        QCOMPARE(readAll(Platform::autostartEntryPath()), before);
    }

    // Values that need quoting or escaping in environment.d, each of which must come back
    // unchanged both through Platform and through systemd.
    void environmentValuesRoundTripThroughSystemd_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "/media/alice/STICK";
        QTest::newRow("chinese and blanks") << "/media/alice/U盘 备份";
        QTest::newRow("double quotes") << "/media/say \"hi\"";
        QTest::newRow("backslashes") << "/media/back\\slash\\";
        QTest::newRow("dollar signs") << "/media/$HOME ${HOME} $$ $";
        QTest::newRow("hash and equals") << "/media/# not a comment = not a key";
        QTest::newRow("backtick and single quotes") << "/media/`id` 'q'";
        // Blanks at both ends are part of the value and must survive both readers.
        QTest::newRow("blanks around") << "  /media/x  ";
        QTest::newRow("shell signs") << "/media/;&|<>~*?()";
    }
    void environmentValuesRoundTripThroughSystemd()
    {
        QFETCH(QString, value);
        TestEnvironment env;
        QString error;
        // Written, then read back by Platform, then by the session's own generator; all three must
        // agree with the row's value.
        QVERIFY2(Platform::writePersistentVariable(kName, value, &error), qPrintable(error));
        QCOMPARE(Platform::readPersistentVariable(kName), std::optional<QString>(value));
        QByteArray printed;
        QCOMPARE(sessionValue(env, kName, &printed), std::optional<QString>(value));
    }

    // Values the file cannot carry whole, each of which must be refused with an error; the first
    // row is a line break followed by a second assignment.
    void environmentRefusesWhatItCannotCarry_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("line break") << "/media/a\nPATH=/tmp/evil";
        QTest::newRow("carriage return") << "/media/a\rb";
        QTest::newRow("tab") << "/media/a\tb";
        QTest::newRow("escape") << "/media/\x1b[31m";
        QTest::newRow("empty, which the session ignores") << "";
    }
    void environmentRefusesWhatItCannotCarry()
    {
        QFETCH(QString, value);
        TestEnvironment env;
        // Writes a good value first, so the test can show that a refused write leaves both the
        // file and the session value as they were.
        QVERIFY(Platform::writePersistentVariable(kName, QStringLiteral("/media/before")));
        const QByteArray before = readAll(environmentFile(env));
        QString error;
        QVERIFY(!Platform::writePersistentVariable(kName, value, &error));
        QVERIFY2(hasChinese(error), qPrintable(error));
        // The file must be byte for byte what it was before the refused write.
        QCOMPARE(readAll(environmentFile(env)), before);
        QCOMPARE(sessionValue(env, kName), std::optional<QString>(QStringLiteral("/media/before")));
    }

    // An older Kestrune wrote a line break into the value; the next value must take all of it away.
    void aValueInjectedByAnOlderVersionIsRemovedWhole()
    {
        TestEnvironment env;
        // Seeds a quoted value that runs over two lines, the second of which reads as an
        // assignment of its own.
        writeAll(environmentFile(env), "removedrive=\"/media/a\nPATH=/tmp/evil\"\n");
        QVERIFY(Platform::writePersistentVariable(kName, QStringLiteral("/media/b")));
        QByteArray printed;
        QCOMPARE(sessionValue(env, kName, &printed), std::optional<QString>(QStringLiteral("/media/b")));
        // No line of the generator's output may still carry the second line's path.
        QVERIFY2(!printed.contains("/tmp/evil"), printed);
        QCOMPARE(Platform::readPersistentVariable(kName), std::optional<QString>(QStringLiteral("/media/b")));
    }

    // Only the variable's own line is replaced, in its place; other assignments, comments and the
    // missing final newline stay as they were.
    void otherAssignmentsAndCommentsAreKept()
    {
        TestEnvironment env;
        writeAll(environmentFile(env), "OTHER=1\n# a note\nEDITOR='vim -u x'\nremovedrive=\"/old\"\nLAST=2");
        QVERIFY(Platform::writePersistentVariable(kName, QStringLiteral("/media/new")));
        QCOMPARE(readAll(environmentFile(env)),
                 QByteArray("OTHER=1\n# a note\nEDITOR='vim -u x'\nremovedrive=\"/media/new\"\nLAST=2"));
        // The single-quoted EDITOR line that was kept must still read as the value within the
        // quotes.
        QCOMPARE(sessionValue(env, QStringLiteral("EDITOR")),
                 std::optional<QString>(QStringLiteral("vim -u x")));
    }

    // Files written by hand are read by the session's rules, and so by ours.
    void handWrittenFilesReadAsTheSessionReadsThem_data()
    {
        // Each row is a form systemd's parser accepts; Platform's reader has to give whatever the
        // generator gives, whatever that is.
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("bare") << QByteArray("removedrive=/media/x\n");
        QTest::newRow("single quotes") << QByteArray("removedrive='/media/a b $x'\n");
        QTest::newRow("escaped blank") << QByteArray("removedrive=/media/a\\ b\n");
        QTest::newRow("blanks around") << QByteArray("  removedrive =  /media/x  \n");
        // With two assignments, the later one is the session's value.
        QTest::newRow("last one wins") << QByteArray("removedrive=/a\nremovedrive=/b\n");
        QTest::newRow("variables") << QByteArray("BASE=/media\nremovedrive=${BASE}/x$$y\n");
        // The default given after :- applies because this variable is expected to be unset.
        QTest::newRow("default value") << QByteArray("removedrive=${KESTRUNE_UNSET:-/media/d}\n");
        QTest::newRow("continued line") << QByteArray("removedrive=/media/a\\\nb\n");
        QTest::newRow("comment") << QByteArray("# removedrive=/no\nremovedrive=/yes # not a comment\n");
        QTest::newRow("no final newline") << QByteArray("removedrive=\"/media/q\"");
        QTest::newRow("unknown escape in quotes") << QByteArray("removedrive=\"/media/\\q\"\n");
        // The row's name says an empty assignment is ignored, leaving the earlier /a in force.
        QTest::newRow("empty value is ignored") << QByteArray("removedrive=/a\nremovedrive=\n");
    }
    void handWrittenFilesReadAsTheSessionReadsThem()
    {
        QFETCH(QByteArray, text);
        TestEnvironment env;
        writeAll(environmentFile(env), text);
        // The session must yield a value for every row; the test fixes no value of its own and
        // only requires Platform to agree with it.
        const std::optional<QString> session = sessionValue(env, kName);
        QVERIFY(session.has_value());
        QCOMPARE(Platform::readPersistentVariable(kName), session);
    }
};

KESTRUNE_TEST_MAIN(QCoreApplication, TestXdgFiles)
#include "tst_xdgfiles.moc"
