// The OS layer against real files: launches of the recorder program, desktop entries started as the desktop
// starts them, documents and folders handed to the desktop, what counts as a program, pipes that must never
// stop the window, icons from the icon theme, the autostart entry and the drive list.
#include "TestSupport.h"
#include "base/Exception.h"
#include "helpers/GioReaders.h"
#include "platform/Platform.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QMap>
#include <QPainter>
#include <QTest>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

// Registers the list type with Qt's meta-type system so that QTest::addColumn and QFETCH can hold
// a list of mount records as a data column in drivesFromAMountTable.
Q_DECLARE_METATYPE(QList<Platform::MountRecord>)

namespace {

// Counts the pixels that are not fully transparent, whatever their colour. The tests treat more
// than 100 of the 1024 pixels of a 32x32 image as proof that a picture was really drawn, not left
// blank.
int colourfulPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

// A desktop entry of type Application with the given lines; @PROGRAM@, @FOLDER@ and @ENTRY@ stand for the
// recorder's copy, a folder with a blank in its name and the entry's own path.
QString writeEntry(const TestEnvironment& env, const QString& name, const QByteArray& lines,
                   const QString& program = QString(), const QString& folder = QString())
{
    // The path is built before the file exists because @ENTRY@ must be replaced with it in the
    // text, which is only then written by makeFile.
    const QString path = env.root() + QLatin1Char('/') + name;
    // Type=Application is put in front unless the lines begin with their own Type= line, so a row
    // such as "not an application" can give Type=Link. A Type= line later in the lines is not
    // noticed, and the file would then hold two Type keys.
    QByteArray text =
        "[Desktop Entry]\n" + (lines.startsWith("Type=") ? lines : "Type=Application\n" + lines);
    // The replacements work on raw bytes, with QFile::encodeName turning each path into the local
    // 8-bit encoding. An empty program or folder simply removes its marker.
    text.replace("@PROGRAM@", QFile::encodeName(program));
    text.replace("@FOLDER@", QFile::encodeName(folder));
    text.replace("@ENTRY@", QFile::encodeName(path));
    return env.makeFile(name, text);
}

// Sets environment variables for the life of the object and puts back what was there before.
class ScopedVariables
{
public:
    // For each pair, the old state is saved before the variable is changed. A null QByteArray
    // value, as in QByteArray(), unsets the variable, while an empty but non-null value would set
    // it to an empty string.
    explicit ScopedVariables(const QList<QPair<QByteArray, QByteArray>>& values)
    {
        for (const auto& [name, value] : values) {
            // Both the value and whether the variable was set are kept, because qgetenv gives the
            // same empty array for an unset variable and for one that is set to nothing.
            m_saved.append({name, qgetenv(name.constData()), qEnvironmentVariableIsSet(name.constData())});
            if (value.isNull())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), value);
        }
    }
    // Every saved variable goes back to its old value, or is unset again if it was unset before.
    // This happens even when a QVERIFY leaves the test early.
    ~ScopedVariables()
    {
        for (const auto& saved : m_saved) {
            if (saved.wasSet)
                qputenv(saved.name.constData(), saved.value);
            else
                qunsetenv(saved.name.constData());
        }
    }

private:
    // One record for each variable the constructor touched, in the order given.
    struct Saved
    {
        QByteArray name;
        QByteArray value;
        bool wasSet;
    };
    QList<Saved> m_saved;
};

// Takes the file addresses handed to the desktop for the life of the object, even when a test fails early.
class CaughtFileUrls
{
public:
    // Makes the catcher's "open" slot the handler for file: addresses. Local files that are passed
    // to QDesktopServices::openUrl then end up in the catcher's list instead of reaching a real
    // desktop.
    CaughtFileUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_catcher, "open"); }
    ~CaughtFileUrls() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    const QList<QUrl>& urls() const { return m_catcher.urls; }

private:
    // Being a member, the catcher is destroyed only after the destructor body has unregistered it,
    // so the handler never points at a destroyed object.
    UrlCatcher m_catcher;
};

// Runs call here while a watchdog waits; past the limit it opens the pipes' writing ends, which frees any
// reader stuck on them, and the call is reported as one that would have hung the window.
bool returnsPromptly(const std::function<void()>& call, const QStringList& pipes)
{
    // done is written by the calling thread once call() returns. rescued is written by the
    // watchdog once the deadline has passed. Both threads read them, hence the atomics.
    std::atomic<bool> done{false};
    std::atomic<bool> rescued{false};
    // The lambda captures locals by reference. The join below keeps them alive for as long as the
    // watchdog runs.
    std::thread watchdog([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        // Polling every 10 ms means a prompt call costs at most about 10 ms of extra waiting at
        // the join.
        while (!done && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // After the deadline, the watchdog keeps opening every pipe until the call ends. A freed
        // call may block again on the same pipe or on another one.
        while (!done) {
            // Any call still running at the deadline counts as hung, even if it finishes on its
            // own a moment later.
            rescued = true;
            for (const QString& pipe : pipes) {
                // A non-blocking open for writing on a FIFO fails if nobody is reading. If a
                // reader is waiting, it completes that reader's open, and the close that follows
                // gives the reader end-of-file at once. On a regular file the open and close
                // change nothing.
                const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    // The call runs on the test's own thread, so any Qt objects it creates belong to that thread.
    // Only the watchdog is extra.
    call();
    done = true;
    watchdog.join();
    // True only when the watchdog never had to step in, that is, the call ended within 3 seconds.
    return !rescued;
}

// mkfifo's mode is reduced by the umask, so chmod afterwards sets the exact bits. With 0755, for
// example, the execute bits that the "pipe with the execute bit" rows rely on are kept.
QString makePipe(const TestEnvironment& env, const QString& name, mode_t mode = 0644)
{
    const QString path = env.root() + QLatin1Char('/') + name;
    ::mkfifo(QFile::encodeName(path).constData(), mode);
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
}

// A socket file, as a program that listens on one leaves behind.
QString makeSocket(const TestEnvironment& env, const QString& name)
{
    const QString path = env.root() + QLatin1Char('/') + name;
    // Zero-initialised so sun_path always ends in a NUL byte.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // At most sizeof sun_path - 1 bytes are copied. A longer path is cut short and the socket file
    // lands at the shorter path, still NUL-terminated by the zeroed last byte.
    std::memcpy(address.sun_path, native.constData(),
                qMin(native.size(), qsizetype(sizeof address.sun_path - 1)));
    // bind creates the socket file on disk. Closing the descriptor leaves the file behind with
    // nothing listening, so any attempt to connect or read finds no peer.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(fd);
    return path;
}

// Whatever the text, the file gets the owner execute bit. Rows therefore use this helper for plain
// text, raw ELF bytes and empty files as well as real scripts.
QString makeScript(const TestEnvironment& env, const QString& name, const QByteArray& text)
{
    const QString path = env.makeFile(name, text);
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    return path;
}

} // namespace

// Each slot builds its files inside a fresh TestEnvironment and drives Platform's public calls.
// Launches are observed through LaunchRecorder's lines, which hold the working folder followed by
// each argument, separated by tabs. Hand-overs to the desktop are observed through a UrlCatcher.
class TestPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The program's path holds non-ASCII characters and a blank. The parameter string mixes double
    // quotes, single quotes, a variable and a command separator, to show how they are split
    // without a shell.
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
        // Waits until the recorder has seen one launch.
        QVERIFY(recorder.waitFor(1));
        // No shell: double quotes group, nothing is expanded or run.
        QCOMPARE(recorder.lines().first(), folder + QStringLiteral("\t-a\ttwo words\t'it''s'\t$HOME\t;rm"));
    }

    // The parameters given to openTarget are dropped for an entry. %f and %U expand to nothing
    // when no files are passed, %% becomes one percent sign, %c becomes Name, and Path= chooses
    // the working folder. The Exec line of the [Desktop Action other] group is never used.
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
        // Traced: Exec "tool --x "a b" %f %U 100%% %c" yields the arguments --x, a b, 100% and
        // Tool, recorded after the folder named by Path=.
        QCOMPARE(recorder.lines().first(), folder + QStringLiteral("\t--x\ta b\t100%\tTool"));
    }

    // Each row's expectation is what GLib starts for the same entry, which is what the desktop starts.
    void desktopEntriesStartAsTheDesktopStartsThem_data()
    {
        // The key lines that follow [Desktop Entry]. writeEntry fills in their @PROGRAM@ and
        // @FOLDER@ markers.
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QByteArray>("language"); // LANGUAGE, or LANG when it names a locale
        QTest::addColumn<bool>("inFolder");       // Path= names the folder; else our own folder is kept
        QTest::addColumn<QStringList>("arguments");

        // /bin/sh runs "$0" "$@". The program becomes $0, and 'one two' and three become $1 and
        // $2, so the recorder sees the blank kept inside one argument.
        QTest::newRow("single quotes keep their blanks")
            << QByteArray("Name=S\nExec=/bin/sh -c 'exec \"$0\" \"$@\"' @PROGRAM@ 'one two' three\n")
            << QByteArray() << false << QStringList{QStringLiteral("one two"), QStringLiteral("three")};
        // Traced for the first word: the eight backslashes of the C++ literal become four in the
        // file, the key file's own unescaping leaves two, and Exec's unquoting outside quotes
        // leaves one. In a\\b, the single backslash left escapes b and vanishes, giving ab.
        QTest::newRow("backslashes outside quotes, as Wine writes them")
            << QByteArray("Name=W\nExec=@PROGRAM@ C:\\\\\\\\windows\\\\\\\\notepad.exe a\\\\b\n")
            << QByteArray() << false
            << QStringList{QStringLiteral("C:\\windows\\notepad.exe"), QStringLiteral("ab")};
        QTest::newRow("escapes inside double quotes")
            << QByteArray("Name=Q\nExec=@PROGRAM@ \"q\\\\\"uote\" \"dollar\\\\$\" \"back\\\\\\\\slash\" "
                          "\"tick\\\\`\" \"x\\\\y\"\n")
            << QByteArray() << false
            << QStringList{QStringLiteral("q\"uote"), QStringLiteral("dollar$"),
                           QStringLiteral("back\\slash"), QStringLiteral("tick`"), QStringLiteral("x\\y")};
        // A backslash before a single quote outside quotes makes it a plain character, so the word
        // stays whole as it's.
        QTest::newRow("escaped quote outside quotes")
            << QByteArray("Name=A\nExec=@PROGRAM@ it\\'s\n") << QByteArray() << false
            << QStringList{QStringLiteral("it's")};
        // %F and %u vanish without leaving empty arguments, so only x, % and 100% reach the
        // program.
        QTest::newRow("file codes are dropped, %% is a percent sign")
            << QByteArray("Name=F\nExec=@PROGRAM@ %F x %u %% 100%%\n") << QByteArray() << false
            << QStringList{QStringLiteral("x"), QStringLiteral("%"), QStringLiteral("100%")};
        // %i expands to two arguments, --icon and the Icon value. %k expands to the entry's own
        // path, which the test body puts in place of @ENTRY@ once the path is known.
        QTest::newRow("icon and entry codes")
            << QByteArray("Name=I\nIcon=utilities-terminal\nExec=@PROGRAM@ %i %k\n") << QByteArray() << false
            << QStringList{QStringLiteral("--icon"), QStringLiteral("utilities-terminal"),
                           QStringLiteral("@ENTRY@")};
        QTest::newRow("working folder") << QByteArray("Name=P\nPath=@FOLDER@\nExec=@PROGRAM@ here\n")
                                        << QByteArray() << true << QStringList{QStringLiteral("here")};
        // A LANG value with a dot sends the test down the branch that unsets LC_ALL, LC_MESSAGES
        // and LANGUAGE, so only LANG chooses Name[zh_CN].
        QTest::newRow("name translated by LANG")
            << QByteArray("Name=My App\nName[zh_CN]=我的程序\nExec=@PROGRAM@ %c\n")
            << QByteArray("zh_CN.UTF-8") << false << QStringList{QStringLiteral("我的程序")};
        // With no Name[zh_CN] key, zh_CN falls back to Name[zh]. That key is found before de is
        // tried, so the second language on the list is never used.
        QTest::newRow("name translated by LANGUAGE")
            << QByteArray("Name=My App\nName[zh]=我的程序\nName[de]=Mein Programm\nExec=@PROGRAM@ %c\n")
            << QByteArray("zh_CN:de") << false << QStringList{QStringLiteral("我的程序")};
    }
    void desktopEntriesStartAsTheDesktopStartsThem()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QByteArray, language);
        QFETCH(bool, inFolder);
        QFETCH(QStringList, arguments);
        TestEnvironment env;
        LaunchRecorder recorder(env.root());
        const QString program = env.makeProgram(QStringLiteral("bin/tool"));
        const QString folder = env.makeFolder(QStringLiteral("entry folder"));
        const QString entry = writeEntry(env, QStringLiteral("row.desktop"), lines, program, folder);
        // The expected %k argument can only be known now that the entry has its path.
        arguments.replaceInStrings(QStringLiteral("@ENTRY@"), entry);

        QList<QPair<QByteArray, QByteArray>> locale;
        // The dot decides the branch. "zh_CN.UTF-8" sets LANG alone, "zh_CN:de" sets only
        // LANGUAGE, and an empty value leaves the environment as it is, because ScopedVariables
        // does nothing with an empty list.
        if (language.contains('.'))
            locale = {{"LC_ALL", QByteArray()},
                      {"LC_MESSAGES", QByteArray()},
                      {"LANGUAGE", QByteArray()},
                      {"LANG", language}};
        else if (!language.isEmpty())
            locale = {{"LANGUAGE", language}};
        // The variables stay changed until the function returns, so openTarget reads them, and
        // they are restored even if a check below fails.
        ScopedVariables scoped(locale);
        QString error;
        QVERIFY2(Platform::openTarget(entry, QString(), QString(), 5, &error), qPrintable(error));
        QVERIFY(recorder.waitFor(1));
        // Without a Path= key, the program starts in this test process's current folder.
        const QString expectedFolder = inFolder ? folder : QDir::currentPath();
        QCOMPARE(recorder.lines().first(), (QStringList{expectedFolder} + arguments).join(QLatin1Char('\t')));
    }

    void terminalEntriesRunInATerminal()
    {
        TestEnvironment env;
        LaunchRecorder recorder(env.root());
        const QString program = env.makeProgram(QStringLiteral("bin/htop"));
        // A terminal that GLib picks before any other: it notes its option and runs what it was given.
        const QString terminalLog = env.root() + QStringLiteral("/terminal.txt");
        // The fake terminal writes its first argument to the log, shifts it away and execs the
        // rest. The recorder therefore sees the program itself with -d 10, and the log shows how
        // the terminal was called.
        makeScript(env, QStringLiteral("terminals/gnome-terminal"),
                   "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + QFile::encodeName(terminalLog) +
                       "'\nshift\nexec \"$@\"\n");
        // The terminals folder is put first on PATH, so this script is found ahead of any real
        // terminal.
        ScopedVariables path(
            {{"PATH", QFile::encodeName(env.root() + QStringLiteral("/terminals:")) + qgetenv("PATH")}});
        const QString entry = writeEntry(env, QStringLiteral("htop.desktop"),
                                         "Name=htop\nTerminal=true\nExec=@PROGRAM@ -d 10\n", program);
        QString error;
        QVERIFY2(Platform::openTarget(entry, QString(), QString(), 5, &error), qPrintable(error));
        QVERIFY(recorder.waitFor(1));
        // The entry has no Path=, so the working folder is the test's current folder.
        QCOMPARE(recorder.lines().first(), QDir::currentPath() + QStringLiteral("\t-d\t10"));
        QFile log(terminalLog);
        QVERIFY2(log.open(QIODevice::ReadOnly), "the program was started without a terminal");
        // The terminal's first argument must be an option, beginning with '-', not the program
        // itself.
        QVERIFY(log.readAll().startsWith('-'));
    }

    void terminalEntryWithoutATerminalIsNotReportedStarted()
    {
        TestEnvironment env;
        LaunchRecorder recorder(env.root());
        const QString program = env.makeProgram(QStringLiteral("bin/vim"));
        // PATH holds only an empty folder, so no terminal program can be found. The entry's
        // program is still reachable by its full path.
        ScopedVariables path({{"PATH", QFile::encodeName(env.makeFolder(QStringLiteral("no terminals")))}});
        const QString entry = writeEntry(env, QStringLiteral("vim.desktop"),
                                         "Name=Vim\nTerminal=true\nExec=@PROGRAM@ %F\n", program);
        QString error;
        QVERIFY(!Platform::openTarget(entry, QString(), QString(), 5, &error));
        // The error must name the entry and include the message text about the missing terminal.
        QVERIFY2(error.contains(entry) && error.contains(QStringLiteral("终端")), qPrintable(error));
        // Any launch would show up asynchronously. The 300 ms pause gives a stray start time to
        // reach the recorder before the empty list is checked.
        QTest::qWait(300);
        QCOMPARE(recorder.lines(), QStringList());
    }

    void entriesThatCannotStartAreReported_data()
    {
        QTest::addColumn<QByteArray>("lines");
        // The literal is split after \xff so that the compiler does not read \xffb as one hex
        // escape. The b is an ordinary letter.
        QTest::newRow("a byte that is no UTF-8 in Exec") << QByteArray("Name=B\nExec=@PROGRAM@ a\xff"
                                                                       "b\n");
        // Here @FOLDER@ is the scripts folder, whose script names an interpreter that does not
        // exist.
        QTest::newRow("script whose interpreter is missing") << QByteArray("Name=S\nExec=@FOLDER@/script\n");
        QTest::newRow("TryExec names a missing program")
            << QByteArray("Name=T\nTryExec=/no/such/kestrune-tool\nExec=@PROGRAM@\n");
        QTest::newRow("program missing") << QByteArray("Name=M\nExec=/no/such/kestrune-tool --x\n");
        QTest::newRow("working folder missing")
            << QByteArray("Name=P\nPath=/no/such/folder\nExec=@PROGRAM@\n");
        QTest::newRow("no Exec") << QByteArray("Name=N\n");
        // Because the lines begin with Type=, writeEntry keeps Type=Link instead of adding
        // Type=Application.
        QTest::newRow("not an application") << QByteArray("Type=Link\nName=L\nURL=file:///\n");
    }
    void entriesThatCannotStartAreReported()
    {
        QFETCH(QByteArray, lines);
        TestEnvironment env;
        LaunchRecorder recorder(env.root());
        const QString program = env.makeProgram(QStringLiteral("bin/tool"));
        const QString folder = env.makeFolder(QStringLiteral("scripts"));
        makeScript(env, QStringLiteral("scripts/script"), "#!/no/such/kestrune-interpreter\n");
        // One program, one folder and one broken script are built for every row, whichever of them
        // the row's lines refer to.
        const QString entry = writeEntry(env, QStringLiteral("broken.desktop"), lines, program, folder);
        QString error;
        // Every row must fail, name the entry in its error, and start nothing, as checked after
        // the same 300 ms pause as above.
        QVERIFY(!Platform::openTarget(entry, QString(), QString(), 5, &error));
        QVERIFY2(error.contains(entry), qPrintable(error));
        QTest::qWait(300);
        QCOMPARE(recorder.lines(), QStringList());
    }

    void documentsAndFoldersGoToTheDesktop()
    {
        TestEnvironment env;
        UrlCatcher catcher;
        // The catcher is registered by hand here. It is unregistered before the comparison below.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        const QString document = env.makeFile(QStringLiteral("docs/报告 1.txt"));
        const QString folder = env.makeFolder(QStringLiteral("docs/sub"));
        // The parameters and folder passed with a document are not forwarded; only its address
        // reaches the desktop.
        QVERIFY(Platform::openTarget(document, QStringLiteral("-x"), env.root(), 5));
        QVERIFY(Platform::openTarget(folder, QString(), QString(), 5));
        QVERIFY(Platform::openFolder(folder, 2));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // The folder appears twice because opening it with openTarget and with openFolder each
        // hand it over once.
        QCOMPARE(catcher.urls, (QList<QUrl>{QUrl::fromLocalFile(document), QUrl::fromLocalFile(folder),
                                            QUrl::fromLocalFile(folder)}));
    }

    // On FAT and exFAT media every file carries the execute bit: only a real program is started.
    void executableDocumentsOpenAsDocuments()
    {
        TestEnvironment env;
        LaunchRecorder recorder(env.root());
        CaughtFileUrls opened;
        // A plain text file that carries the execute bit, as every file on such media does.
        const QString document = makeScript(env, QStringLiteral("stick/会议 notes.txt"), "just text\n");
        const QString program = env.makeProgram(QStringLiteral("bin/tool"));
        // A real script whose shebang passes its arguments on to the recording program, so running
        // it is visible in the recorder.
        const QString script = makeScript(env, QStringLiteral("stick/run.sh"),
                                          "#!/bin/sh\nexec '" + QFile::encodeName(program) + "' \"$@\"\n");
        QString error;
        QVERIFY2(Platform::openTarget(document, QStringLiteral("-x"), env.root(), 5, &error),
                 qPrintable(error));
        QVERIFY2(Platform::openTarget(script, QStringLiteral("a"), env.root(), 5, &error), qPrintable(error));
        // Only the document reached the desktop; the script was not handed over.
        QCOMPARE(opened.urls(), QList<QUrl>{QUrl::fromLocalFile(document)});
        QVERIFY(recorder.waitFor(1));
        // Traced: the script runs in env.root() with the single argument a, and execs the program,
        // which records "root<tab>a".
        QCOMPARE(recorder.lines(), QStringList{env.root() + QStringLiteral("\ta")});
    }

    void programFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("isProgram");
        QTest::newRow("ELF program") << "elf program" << true;
        QTest::newRow("shared library with the execute bit") << "shared library" << false;
        QTest::newRow("script") << "script" << true;
        QTest::newRow("text with the execute bit") << "text" << false;
        QTest::newRow("ELF program without the execute bit") << "elf not executable" << false;
        QTest::newRow("big-endian 32-bit ELF executable") << "elf32 big-endian" << true;
        QTest::newRow("ELF library with its header cut short") << "elf truncated" << false;
        QTest::newRow("empty file with the execute bit") << "empty" << false;
        QTest::newRow("pipe with the execute bit") << "pipe" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("missing") << "missing" << false;
    }
    void programFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, isProgram);
        TestEnvironment env;
        const QString path = env.root() + QStringLiteral("/file");
        // Copies a real file to the test path and gives it either every execute bit or none, with
        // read and write for the owner only.
        auto copyOf = [&](const QString& source, bool executable) {
            QFile::copy(source, path);
            QFile::setPermissions(path, executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther
                                                   : QFile::ReadOwner | QFile::WriteOwner);
        };
        // An ELF header of 52 bytes for a 32-bit big-endian machine, type EXEC, with no program headers.
        QByteArray elf32("\x7f"
                         "ELF\x01\x02\x01",
                         7);
        // The first seven identification bytes plus nine zeros fill the 16-byte identification
        // block.
        elf32.append(9, '\0');
        elf32.append("\x00\x02\x00\x08", 4); // e_type EXEC, e_machine MIPS
        // Pads the header out to 52 bytes.
        elf32.append(52 - elf32.size(), '\0');
        if (kind == QLatin1String("elf program"))
            copyOf(QStringLiteral("/bin/true"), true);
        else if (kind == QLatin1String("shared library"))
            copyOf(QStringLiteral(KESTRUNE_SHARED_LIBRARY), true);
        else if (kind == QLatin1String("script"))
            makeScript(env, QStringLiteral("file"), "#!/bin/sh\nexit 0\n");
        else if (kind == QLatin1String("text"))
            makeScript(env, QStringLiteral("file"), "exit 0\n");
        else if (kind == QLatin1String("elf not executable"))
            copyOf(QStringLiteral("/bin/true"), false);
        else if (kind == QLatin1String("elf32 big-endian"))
            makeScript(env, QStringLiteral("file"), elf32);
        else if (kind == QLatin1String("elf truncated")) {
            // The first 40 bytes of a real library are fewer than even the 52-byte header of a
            // 32-bit ELF file, so the header is incomplete whatever the library's class.
            QFile library(QStringLiteral(KESTRUNE_SHARED_LIBRARY));
            QVERIFY(library.open(QIODevice::ReadOnly));
            makeScript(env, QStringLiteral("file"), library.read(40));
        } else if (kind == QLatin1String("empty"))
            makeScript(env, QStringLiteral("file"), QByteArray());
        else if (kind == QLatin1String("pipe"))
            makePipe(env, QStringLiteral("file"), 0755);
        else if (kind == QLatin1String("folder"))
            env.makeFolder(QStringLiteral("file"));
        // The answer starts as the wrong value, so a call that never assigns it fails the
        // comparison.
        bool answer = !isProgram;
        // The test path is given as the pipe list. The watchdog only touches it if the call runs
        // past its deadline, which frees a reader blocked on the pipe row.
        QVERIFY(returnsPromptly([&] { answer = Platform::isProgramFile(path); }, {path}));
        QCOMPARE(answer, isProgram);
    }

    void failuresNameTheTarget()
    {
        TestEnvironment env;
        QString error;
        const QString missing = env.root() + QStringLiteral("/gone/app");
        // A program path whose folder does not exist.
        QVERIFY(!Platform::openTarget(missing, QString(), QString(), 5, &error));
        QVERIFY(error.contains(missing));
        // An entry with no Type= and no Exec=.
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

    // A pipe waits for a writer that never comes, so nothing may open one to read a picture or a header.
    void pipesNeverStopTheWindow_data()
    {
        // Chooses which call is made. Rows starting with "icon" ask for a picture; the others try
        // to open the target.
        QTest::addColumn<QString>("call");
        QTest::newRow("Icon= names a pipe") << "icon of entry";
        QTest::newRow("a pipe named as an entry, its icon") << "icon of piped entry";
        QTest::newRow("a pipe named as an entry, launched") << "open piped entry";
        QTest::newRow("a pipe with the execute bit, its icon") << "icon of piped program";
        QTest::newRow("a pipe with the execute bit, launched") << "open piped program";
        QTest::newRow("a pipe as a document") << "open piped document";
        QTest::newRow("a device as a document") << "open device";
        QTest::newRow("a socket as a document") << "open socket";
        QTest::newRow("a socket, its icon") << "icon of socket";
    }
    void pipesNeverStopTheWindow()
    {
        QFETCH(QString, call);
        TestEnvironment env;
        CaughtFileUrls handedOver;
        // Four pipes: one named as a picture, one as a desktop entry, one as a program with
        // execute bits, and one as a text document.
        const QStringList pipes{
            makePipe(env, QStringLiteral("picture.png")), makePipe(env, QStringLiteral("pipe.desktop")),
            makePipe(env, QStringLiteral("program"), 0755), makePipe(env, QStringLiteral("notes.txt"))};
        // A normal entry whose Icon= names the picture pipe, so only the icon lookup meets a pipe.
        const QString entry =
            writeEntry(env, QStringLiteral("entry.desktop"),
                       "Name=E\nExec=/bin/true\nIcon=" + QFile::encodeName(pipes.at(0)) + '\n');
        // A socket file with a document's extension.
        const QString socket = makeSocket(env, QStringLiteral("listener.txt"));
        const QMap<QString, QString> iconOf{{QStringLiteral("icon of entry"), entry},
                                            {QStringLiteral("icon of piped entry"), pipes.at(1)},
                                            {QStringLiteral("icon of piped program"), pipes.at(2)},
                                            {QStringLiteral("icon of socket"), socket}};
        const QMap<QString, QString> opening{{QStringLiteral("open piped entry"), pipes.at(1)},
                                             {QStringLiteral("open piped program"), pipes.at(2)},
                                             {QStringLiteral("open piped document"), pipes.at(3)},
                                             {QStringLiteral("open socket"), socket},
                                             {QStringLiteral("open device"), QStringLiteral("/dev/zero")}};
        QImage icon;
        // Starts true, so the check below passes only if openTarget really returned false.
        bool opened = true;
        QString error;
        const std::function<void()> act = [&] {
            if (iconOf.contains(call))
                icon = Platform::targetIcon(iconOf.value(call), false, 32);
            else
                opened = Platform::openTarget(opening.value(call), QString(), QString(), 5, &error);
        };
        // All four pipes go to the watchdog, so whichever one a call blocks on can be freed.
        QVERIFY2(returnsPromptly(act, pipes), "the call waited on a pipe");
        if (iconOf.contains(call)) {
            // Icon rows only require a 32x32 image to come back; any picture will do.
            QCOMPARE(icon.size(), QSize(32, 32));
        } else {
            // Neither a program nor a document: nothing is started and nothing handed to the desktop.
            QVERIFY(!opened);
            QVERIFY2(error.contains(opening.value(call)), qPrintable(error));
            QCOMPARE(handedOver.urls(), QList<QUrl>());
        }
    }

    void icons()
    {
        TestEnvironment env;
        const QString folder = env.makeFolder(QStringLiteral("f"));
        // The upper-case extension still counts as a program, since the file was made with
        // makeProgram.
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
        // A missing file with no extension still gets some image.
        QVERIFY(!Platform::targetIcon(env.root() + QStringLiteral("/no-extension"), false, 32).isNull());
        // A missing folder has no icon at all.
        QVERIFY(Platform::targetIcon(env.root() + QStringLiteral("/missing"), true, 32).isNull());
        // A desktop entry shows its own Icon=.
        const QString entry =
            env.makeFile(QStringLiteral("x.desktop"), "[Desktop Entry]\nIcon=user-trash\nExec=x\n");
        QVERIFY(colourfulPixels(Platform::targetIcon(entry, false, 32)) > 100);
    }

    // A program shows the picture of the installed application that starts it, found by its Exec line.
    void programShowsItsInstalledApplicationsIcon()
    {
        TestEnvironment env;
        // A program in a folder whose name holds a blank, so its entry's Exec line has to quote
        // the path.
        const QString quoted = env.makeProgram(QStringLiteral("opt/my tool/tool"));
        const QString onPath = env.makeProgram(QStringLiteral("bin/kestrune-test-tool"));
        // Puts the test bin folder first on PATH, so a bare program name in an Exec line can be
        // resolved.
        ScopedVariables path(
            {{"PATH", QFile::encodeName(env.root() + QStringLiteral("/bin:")) + qgetenv("PATH")}});
        // The entry files are written under the test root's data/applications folder. The test
        // relies on the test environment making that folder part of the search.
        env.makeFile(QStringLiteral("data/applications/kestrune-quoted.desktop"),
                     "[Desktop Entry]\nType=Application\nName=Q\nIcon=user-trash\nExec=\"" +
                         QFile::encodeName(quoted) + "\" %U\n");
        // Icon=user-home.png carries an extension, yet the comparison below expects the theme icon
        // user-home, so the suffix must be dropped for the theme lookup.
        env.makeFile(
            QStringLiteral("data/applications/kestrune-path.desktop"),
            "[Desktop Entry]\nType=Application\nName=P\nIcon=user-home.png\nExec=kestrune-test-tool %F\n");
        // Renders a theme icon at 32x32 with device pixel ratio 1.0 and converts it to ARGB32
        // premultiplied, so the comparison is pixel for pixel.
        auto themed = [](const char* name) {
            return QIcon::fromTheme(QLatin1String(name))
                .pixmap(QSize(32, 32), 1.0)
                .toImage()
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        QCOMPARE(Platform::targetIcon(quoted, false, 32), themed("user-trash"));
        QCOMPARE(Platform::targetIcon(onPath, false, 32), themed("user-home"));
    }

    // The list is white: an entry whose picture cannot be found must still show something.
    void entryWithoutItsIconShowsAProgram_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::newRow("unknown theme name") << QByteArray("Icon=kestrune-no-such\nExec=/bin/true\n");
        QTest::newRow("missing picture file") << QByteArray("Icon=/no/such/kestrune.png\nExec=/bin/true\n");
        QTest::newRow("no Icon key") << QByteArray("Exec=/bin/true\n");
        // Exec names a missing program, so the entry cannot be loaded through GLib and the
        // fallback has to come from elsewhere.
        QTest::newRow("entry GLib cannot load") << QByteArray("Icon=kestrune-no-such\nExec=/no/such/tool\n");
    }
    void entryWithoutItsIconShowsAProgram()
    {
        QFETCH(QByteArray, lines);
        TestEnvironment env;
        const QString entry = writeEntry(env, QStringLiteral("e.desktop"), "Name=E\n" + lines);
        const QImage expected = QIcon::fromTheme(QStringLiteral("application-x-executable"))
                                    .pixmap(QSize(32, 32), 1.0)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Makes sure the theme really has the fallback icon. Otherwise two empty images could
        // compare equal and the test would prove nothing.
        QVERIFY(colourfulPixels(expected) > 100);
        const QImage icon = Platform::targetIcon(entry, false, 32);
        QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
    }

    void entryIconFromAPictureFile()
    {
        TestEnvironment env;
        // A solid 64x64 picture. Scaled to 32x32, its centre pixel must keep the exact colour.
        QImage picture(64, 64, QImage::Format_ARGB32);
        picture.fill(QColor(200, 30, 30));
        // The file name holds non-ASCII characters and a blank, and goes into Icon= as a full
        // path.
        const QString file = env.root() + QStringLiteral("/图标 1.png");
        QVERIFY(picture.save(file));
        const QString entry = writeEntry(env, QStringLiteral("p.desktop"),
                                         "Name=P\nExec=/bin/true\nIcon=" + QFile::encodeName(file) + '\n');
        const QImage icon = Platform::targetIcon(entry, false, 32);
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(icon.pixelColor(16, 16), QColor(200, 30, 30));
    }

    void autostartEntry()
    {
        TestEnvironment env;
        // The fresh environment starts with no autostart entry.
        QVERIFY(!Platform::autostartEntryExists());
        QCOMPARE(Platform::autostartEntryPath(),
                 env.configHome() + QStringLiteral("/autostart/kestrune.desktop"));
        const QString program = QStringLiteral("/opt/my apps/kestrune");
        // A path with a blank, so the Exec value has to be quoted.
        Platform::writeAutostartEntry(program);
        QVERIFY(Platform::autostartEntryExists());
        QFile file(Platform::autostartEntryPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(
            file.readAll(),
            QByteArray("[Desktop Entry]\nType=Application\nName=Kestrune\nExec=\"/opt/my apps/kestrune\"\n"));
        file.close();
        // GLib only loads an entry whose program exists; the split is checked by its own parser here.
        int argc = 0;
        char** argv = nullptr;
        // GLib's shell parser splits the quoted value into exactly one argument, the full path
        // with its blank.
        QVERIFY(g_shell_parse_argv("\"/opt/my apps/kestrune\"", &argc, &argv, nullptr));
        QCOMPARE(QString::fromUtf8(argv[0]), program);
        // Frees the argument array that g_shell_parse_argv allocated.
        g_strfreev(argv);
        Platform::removeAutostartEntry();
        QVERIFY(!Platform::autostartEntryExists());
        Platform::removeAutostartEntry(); // a missing entry is no error

        QFile::remove(env.configHome() + QStringLiteral("/autostart"));
        // Removes the whole config folder and puts a plain file in its place. The autostart folder
        // then cannot be created below it, so writeAutostartEntry must throw Exception.
        QDir(env.configHome()).removeRecursively();
        QFile(env.configHome()).open(QIODevice::WriteOnly); // nowhere to write
        QVERIFY_THROWS_EXCEPTION(Exception, Platform::writeAutostartEntry(program));
        // Takes away the plain file left in the config folder's place.
        QFile::remove(env.configHome());
    }

    void driveList()
    {
        // The real list from this machine. Only its shape is checked, because its contents depend
        // on the host.
        const QStringList system = Platform::driveList();
        QVERIFY(!system.contains(QStringLiteral("/")));
        for (const QString& drive : system) {
            QVERIFY2(!drive.endsWith(QLatin1Char('/')), qPrintable(drive));
            QVERIFY2(!drive.startsWith(QLatin1String("/proc")) && !drive.startsWith(QLatin1String("/sys")),
                     qPrintable(drive));
        }
        QStringList sorted = system;
        sorted.sort();
        // The list must already be in sorted order.
        QCOMPARE(system, sorted);

        // Replaces the source of the list. driveList must return the lister's answer exactly as
        // given.
        Platform::setDriveLister([] {
            return QStringList{QStringLiteral("/media/a"), QStringLiteral("/media/b")};
        });
        QCOMPARE(Platform::driveList(),
                 (QStringList{QStringLiteral("/media/a"), QStringLiteral("/media/b")}));
        // An empty function brings back the system lister. The comparison assumes the mounts did
        // not change during the test.
        Platform::setDriveLister({});
        QCOMPARE(Platform::driveList(), system);
    }

    void drivesFromAMountTable_data()
    {
        QTest::addColumn<QList<Platform::MountRecord>>("mounts");
        QTest::addColumn<QStringList>("drives");
        // As a desktop with a stick, a card reader without its card and a broken mount lists them.
        QTest::newRow("desktop")
            << QList<Platform::MountRecord>{{QStringLiteral("/"), "ext4", true, true},
                                            {QStringLiteral("/proc"), "proc", true, true},
                                            {QStringLiteral("/sys"), "sysfs", true, true},
                                            {QStringLiteral("/dev"), "devtmpfs", true, true},
                                            {QStringLiteral("/run"), "tmpfs", true, true},
                                            {QStringLiteral("/run/user/1000"), "tmpfs", true, true},
                                            {QStringLiteral("/dev/shm"), "tmpfs", true, true},
                                            {QStringLiteral("/sys/fs/cgroup"), "cgroup2", true, true},
                                            {QStringLiteral("/snap/core22/1380"), "squashfs", true, true},
                                            {QStringLiteral("/run/user/1000/doc"), "fuse.portal", true, true},
                                            {QStringLiteral("/run/user/1000/gvfs"), "fuse.gvfsd-fuse", true,
                                             true},
                                            {QStringLiteral("/var/lib/docker/overlay2/ab12/merged"),
                                             "overlay", true, true},
                                            {QStringLiteral("/media/alice/U盘 STICK/"), "vfat", true, true},
                                            {QStringLiteral("/mnt/data"), "ext4", true, true},
                                            {QStringLiteral("/mnt/data"), "ext4", true,
                                             true}, // mounted twice
                                            {QStringLiteral("/media/alice/CARD"), "exfat", false, true},
                                            {QStringLiteral("/media/alice/GONE"), "ext4", true, false},
                                            {QStringLiteral("/boot/efi"), "vfat", true, true}}
            << QStringList{QStringLiteral("/boot/efi"), QStringLiteral("/media/alice/U盘 STICK"),
                           QStringLiteral("/mnt/data")};
        // As a container with a project folder mounted into it lists them.
        QTest::newRow("container")
            << QList<Platform::MountRecord>{{QStringLiteral("/"), "overlay", true, true},
                                            {QStringLiteral("/proc"), "proc", true, true},
                                            {QStringLiteral("/dev"), "tmpfs", true, true},
                                            {QStringLiteral("/dev/shm"), "tmpfs", true, true},
                                            {QStringLiteral("/sys/fs/cgroup"), "cgroup2", true, true},
                                            {QStringLiteral("/work"), "ext4", true, true}}
            << QStringList{QStringLiteral("/work")};
    }
    void drivesFromAMountTable()
    {
        QFETCH(QList<Platform::MountRecord>, mounts);
        QFETCH(QStringList, drives);
        // drivesFromMounts works on the given records alone, so these rows do not depend on the
        // host's mounts.
        QCOMPARE(Platform::drivesFromMounts(mounts), drives);
    }

    // The window asks for the desktop's font for Chinese, whatever the locale the tests run in.
    void sansSerifFamilyForALanguage()
    {
        // The language tag is passed directly, independent of the locale the tests run in.
        const QString chinese = Platform::sansSerifFamilyFor(QStringLiteral("zh-cn"));
        QVERIFY2(!chinese.isEmpty(), "the test set-up installs a Chinese font");
        // The returned family must list Simplified Chinese among its writing systems.
        QVERIFY2(QFontDatabase::writingSystems(chinese).contains(QFontDatabase::SimplifiedChinese),
                 qPrintable(chinese));
        // Fontconfig always finds some font; one without the language is no answer.
        QCOMPARE(Platform::sansSerifFamilyFor(QStringLiteral("x-none")), QString());
    }
};

// A QGuiApplication is needed because the icon, pixmap and font database calls in these tests
// require one.
KESTRUNE_TEST_MAIN(QGuiApplication, TestPlatform)
#include "tst_platform.moc"
