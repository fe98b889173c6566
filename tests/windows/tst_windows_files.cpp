// Files and folders on Windows through the platform layer, on real files: saving whole or not at all, what a
// path names, the folders Windows and the user cannot do without, what a shell link starts and is called,
// and the command line's bytes as a reader of its output gets them. Run under Wine (scripts/windows/test).
#include "TestSupport.h"
#include "platform/Platform.h"
#include "platform/win/ShellLink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

// windows.h comes first: the headers after it build on it.
// clang-format off
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on

Q_DECLARE_METATYPE(Platform::PathKind)
Q_DECLARE_METATYPE(Platform::NeededFolder)

namespace {

// Reinterprets the string's UTF-16 buffer as a Win32 wide string, which works because wchar_t is
// 16 bits on Windows. The pointer lives only as long as the QString it came from, so each caller
// passes it straight into a Win32 call in the same expression, e.g. wide(native(...)).
const wchar_t* wide(const QString& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Gives the shell known folder's path, or an empty string when the lookup fails. CoTaskMemFree
// runs on both paths; when nothing was allocated it gets a null pointer, which it ignores.
QString knownFolder(const GUID& id)
{
    wchar_t* path = nullptr;
    QString folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, 0, nullptr, &path)))
        folder = QString::fromWCharArray(path);
    ::CoTaskMemFree(path);
    return folder;
}

// The "(unreadable)" marker stands for "nothing readable here". A missing file or a folder then
// reads the same before and after a failed save, so "no folder" and "folder" rows can compare
// before with after.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The new files a save leaves beside the old one when it does not clean up after itself.
QStringList leftovers(const QString& folder)
{
    // Hidden and System are added to the filter so that leftover files carrying those attributes
    // are listed too; the tests expect an empty list.
    return QDir(folder).entryList({QStringLiteral("*.kestrune-*")},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

// A test's writer with its standard output (or error) where the test puts it: a pipe whose reading end has
// gone, or a file opened for reading only.
class OutputWriter
{
public:
    // Where the child's chosen stream goes. Pipe keeps QProcess's own redirection; the other two
    // replace it with a handle made in run().
    enum class Target
    {
        Pipe,         // QProcess's own pipe, read by the test
        ClosedPipe,   // a pipe nobody reads from any more
        ReadOnlyFile, // a file the handle may only read
    };

    // Runs the writer helper with the stream name, the bytes as hex and a repeat count. The hex
    // form keeps NULs and non-UTF-8 bytes out of the command line. Returns the exit code, or -1
    // when the pipe or file cannot be set up or the child runs past 60 seconds.
    int run(const QByteArray& bytes, bool toOutput, Target target, int count = 1)
    {
        QProcess process;
        HANDLE handle = INVALID_HANDLE_VALUE;
        // Closes the parent's copy of the handle after the child has finished. For Pipe the handle
        // stays INVALID_HANDLE_VALUE, so nothing is closed.
        const auto closeHandle = qScopeGuard([&handle] {
            if (handle != INVALID_HANDLE_VALUE)
                ::CloseHandle(handle);
        });
        // The inherit flag lets the handle reach the child; inheritHandles must also be TRUE at
        // process creation, which the modifier below sets.
        SECURITY_ATTRIBUTES inherited = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        if (target == Target::ClosedPipe) {
            HANDLE reading = nullptr;
            // The reading end is closed at once, so every write the child makes meets a pipe with
            // no reader. The test expects exit code 3 for this.
            if (!::CreatePipe(&reading, &handle, &inherited, 0))
                return -1;
            ::CloseHandle(reading);
        } else if (target == Target::ReadOnlyFile) {
            m_file.setFileName(m_folder.filePath(QStringLiteral("read-only target")));
            // The file is created empty and closed first, because CreateFileW below uses
            // OPEN_EXISTING.
            if (!m_file.open(QIODevice::WriteOnly))
                return -1;
            m_file.close();
            // Opened with GENERIC_READ only, so the child's writes to this handle fail; the test
            // expects exit code 1 and the error message.
            handle = ::CreateFileW(wide(native(m_file.fileName())), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
        }
        if (target != Target::Pipe) {
            // The modifier runs inside start(), while the captured handle is still alive. It
            // replaces only the chosen stream in STARTUPINFO, so the other stream stays QProcess's
            // pipe and can still be read.
            process.setCreateProcessArgumentsModifier([&](QProcess::CreateProcessArguments* arguments) {
                arguments->inheritHandles = TRUE;
                (toOutput ? arguments->startupInfo->hStdOutput : arguments->startupInfo->hStdError) = handle;
            });
        }
        process.start(QStringLiteral(KESTRUNE_OUTPUTWRITER),
                      {QLatin1String(toOutput ? "out" : "err"), QString::fromLatin1(bytes.toHex()),
                       QString::number(count)});
        if (!process.waitForFinished(60000))
            return -1;
        // For ClosedPipe and ReadOnlyFile this is empty or meaningless, and the test does not
        // check it.
        output = toOutput ? process.readAllStandardOutput() : process.readAllStandardError();
        // When the child writes to standard output, standard error is kept so a failure message
        // can be checked. When the child writes to standard error, that stream is already in
        // output.
        error = toOutput ? process.readAllStandardError() : QByteArray();
        return process.exitCode();
    }

    // Retries removal until it succeeds or the file is gone; an empty file name means run() never
    // used ReadOnlyFile. The body runs before the members are destroyed, so the file is removed
    // before m_folder removes its folder.
    ~OutputWriter()
    {
        // Wine lets go of a finished program's handles a moment after it has said it finished.
        if (!QTest::qWaitFor(
                [this] { return m_file.fileName().isEmpty() || !m_file.exists() || m_file.remove(); }))
            qWarning("the read-only target stays: %s", qPrintable(m_file.fileName()));
    }

    QByteArray output;
    QByteArray error;

private:
    QTemporaryDir m_folder;
    QFile m_file;
};

} // namespace

// Lets Target be used as a QTest data column.
Q_DECLARE_METATYPE(OutputWriter::Target)

class WindowsFilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A new environment for each row, destroyed in cleanup(), so no row sees another row's files.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    // A save replaces the file whole or leaves the old one as it was, and never leaves its new file behind.
    void saveFileWholeOrNotAtAll_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("failure"); // what the error says after the file's name; empty: it saves
        QTest::newRow("a new file") << "none"
                                    << "";
        QTest::newRow("over an old file") << "old"
                                          << "";
        QTest::newRow("over a read-only file") << "read-only"
                                               << "没有写入权限";
        // "-" means the save must fail but its message is not compared; only the prefix is
        // checked.
        QTest::newRow("over a file open elsewhere, not to be deleted") << "open"
                                                                       << "-";
        QTest::newRow("in a folder that is not there") << "no folder"
                                                       << "所在的文件夹不存在";
        QTest::newRow("over a folder") << "folder"
                                       << "同名的文件夹已经存在";
    }
    void saveFileWholeOrNotAtAll()
    {
        QFETCH(QString, setUp);
        QFETCH(QString, failure);
        const QString folder = m_env->makeFolder(QStringLiteral("文件夹"));
        // Written with backslashes because the error message is expected to quote this exact
        // string.
        QString path = native(folder + QStringLiteral("/目录.json"));
        HANDLE held = INVALID_HANDLE_VALUE;
        const auto release = qScopeGuard([&held] {
            if (held != INVALID_HANDLE_VALUE)
                ::CloseHandle(held);
        });
        // The old content exists only in the "old", "read-only" and "open" rows.
        if (setUp != QLatin1String("none") && setUp != QLatin1String("no folder") &&
            setUp != QLatin1String("folder"))
            m_env->makeFile(QStringLiteral("文件夹/目录.json"), "旧的内容");
        if (setUp == QLatin1String("read-only"))
            QVERIFY(::SetFileAttributesW(wide(path), FILE_ATTRIBUTE_READONLY));
        // Sharing only reads means any other open for writing or deleting fails while this handle
        // is held. The guard closes it when the test ends.
        if (setUp == QLatin1String("open"))
            held =
                ::CreateFileW(wide(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (setUp == QLatin1String("no folder"))
            path = native(folder + QStringLiteral("/不在/目录.json"));
        if (setUp == QLatin1String("folder"))
            m_env->makeFolder(QStringLiteral("文件夹/目录.json"));
        // For "no folder" and "folder" this is "(unreadable)", and it must still be after a failed
        // save.
        const QByteArray before = contentOf(path);

        // The CRLF and the 200000 filler bytes must come back byte for byte, with no line-end
        // change.
        const QByteArray content = "新的内容\r\n" + QByteArray(200000, 'z');
        QString error;
        const bool saved = Platform::saveFile(path, content, &error);
        // The attribute is cleared before any comparison can end the test early, so cleanup can
        // still delete the file.
        if (setUp == QLatin1String("read-only"))
            ::SetFileAttributesW(wide(path), FILE_ATTRIBUTE_NORMAL);
        QCOMPARE(saved, failure.isEmpty());
        if (saved) {
            QCOMPARE(contentOf(path), content);
        } else {
            // Each failure message is this prefix with the quoted path, then a reason that must
            // not be empty.
            const QString start = QStringLiteral("无法保存 %1：").arg(path);
            QVERIFY2(error.startsWith(start) && error.size() > start.size(), qUtf8Printable(error));
            if (failure != QLatin1String("-"))
                QCOMPARE(error.mid(start.size()), failure);
            QCOMPARE(contentOf(path), before);
        }
        // Checked on success and failure alike: no temporary file may remain.
        QCOMPARE(leftovers(folder), QStringList());
    }

    // Written a piece at a time, the file takes its name only at the commit; given up, it never does.
    void fileSaveInPieces_data()
    {
        QTest::addColumn<bool>("commits");
        QTest::newRow("committed") << true;
        QTest::newRow("given up") << false;
    }
    void fileSaveInPieces()
    {
        QFETCH(bool, commits);
        const QString path = native(m_env->makeFile(QStringLiteral("out/目录.json"), "旧的"));
        QByteArray whole;
        {
            // Kept in an inner scope so the object is destroyed before the final check. For "given
            // up", destruction without a commit must leave the old content.
            Platform::FileSave save(path);
            for (int piece = 0; piece < 5; ++piece) {
                // Each piece is a digit plus 300000 letters, 300001 bytes; the five pieces total
                // 1500005 bytes.
                const QByteArray bytes = QByteArray::number(piece) + QByteArray(300000, char('a' + piece));
                QVERIFY(save.write(bytes));
                whole += bytes;
                // After every write, the named file still holds the old bytes.
                QCOMPARE(contentOf(path), QByteArray("旧的"));
            }
            if (commits) {
                QString error;
                QVERIFY2(save.commit(&error), qUtf8Printable(error));
                // Once is enough: a second commit has nothing left to give a name.
                QVERIFY(!save.commit());
            }
        }
        QCOMPARE(contentOf(path), commits ? whole : QByteArray("旧的"));
        QCOMPARE(leftovers(QFileInfo(path).absolutePath()), QStringList());
    }

    void pathKindSaysWhatIsThere_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Platform::PathKind>("kind");
        // Made once per call of the data function and kept for the test object's life.
        const QString file = m_files.makeFile(QStringLiteral("文件.txt"));
        const QString folder = m_files.makeFolder(QStringLiteral("文件夹"));
        QTest::newRow("a file") << native(file) << Platform::PathKind::File;
        QTest::newRow("a file, written with slashes") << file << Platform::PathKind::File;
        QTest::newRow("a folder") << native(folder) << Platform::PathKind::Folder;
        QTest::newRow("a drive's root") << "C:\\" << Platform::PathKind::Folder;
        QTest::newRow("nothing") << native(m_files.root() + QStringLiteral("/没有"))
                                 << Platform::PathKind::Missing;
        QTest::newRow("in a folder that is not there")
            << native(m_files.root() + QStringLiteral("/没有/文件")) << Platform::PathKind::Missing;
        // A path that runs through a file counts as Missing rather than as an error.
        QTest::newRow("under a file")
            << native(file + QStringLiteral("/文件")) << Platform::PathKind::Missing;
        // Assumes drive Q: does not exist on the test machine.
        QTest::newRow("a drive that is not there") << "Q:\\文件" << Platform::PathKind::Missing;
    }
    void pathKindSaysWhatIsThere()
    {
        QFETCH(QString, path);
        QFETCH(Platform::PathKind, kind);
        QCOMPARE(Platform::pathKind(path), kind);
    }

    // What Windows and the user need, however the path is written; what a program keeps in its own folder
    // is not needed.
    void neededFolders_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<Platform::NeededFolder>("need");
        const QString windows = knownFolder(FOLDERID_Windows);
        const QString programs = knownFolder(FOLDERID_ProgramFiles);
        const QString profile = knownFolder(FOLDERID_Profile);
        QTest::newRow("a drive's root") << "C:\\" << Platform::NeededFolder::SystemRoot;
        QTest::newRow("a drive's root, with a slash") << "c:/" << Platform::NeededFolder::SystemRoot;
        QTest::newRow("Windows") << windows << Platform::NeededFolder::System;
        // Forward slashes, capitals and a trailing slash must give the same answer as the plain
        // path.
        QTest::newRow("Windows, written another way")
            << QDir::fromNativeSeparators(windows).toUpper() + QLatin1Char('/')
            << Platform::NeededFolder::System;
        // Anything inside the Windows folder counts as System. By contrast, folders inside Program
        // Files or Documents count as None (rows below).
        QTest::newRow("inside Windows")
            << windows + QStringLiteral("\\system32") << Platform::NeededFolder::System;
        QTest::newRow("Program Files") << programs << Platform::NeededFolder::System;
        QTest::newRow("ProgramData") << knownFolder(FOLDERID_ProgramData) << Platform::NeededFolder::System;
        QTest::newRow("the profile") << profile << Platform::NeededFolder::UserFolder;
        QTest::newRow("the folder of all profiles")
            << knownFolder(FOLDERID_UserProfiles) << Platform::NeededFolder::UserFolder;
        QTest::newRow("Documents") << knownFolder(FOLDERID_Documents) << Platform::NeededFolder::UserFolder;
        QTest::newRow("Desktop") << knownFolder(FOLDERID_Desktop) << Platform::NeededFolder::UserFolder;
        QTest::newRow("application data")
            << knownFolder(FOLDERID_RoamingAppData) << Platform::NeededFolder::UserFolder;
        QTest::newRow("the Start menu's programs")
            << knownFolder(FOLDERID_Programs) << Platform::NeededFolder::UserFolder;
        QTest::newRow("a program's own folder in Program Files")
            << programs + QStringLiteral("\\Kestrune 测试程序") << Platform::NeededFolder::None;
        QTest::newRow("a folder of the user's in Documents")
            << knownFolder(FOLDERID_Documents) + QStringLiteral("\\Kestrune 测试")
            << Platform::NeededFolder::None;
        QTest::newRow("an ordinary folder") << native(m_files.root()) << Platform::NeededFolder::None;
    }
    void neededFolders()
    {
        QFETCH(QString, folder);
        QFETCH(Platform::NeededFolder, need);
        // True only if the test created the folder itself, so the guard never removes a real
        // folder that was already there. If mkpath fails, the isDir check below fails and prints
        // the path.
        const bool made = !QFileInfo::exists(folder) && QDir().mkpath(folder);
        const auto remove = qScopeGuard([&] {
            if (made)
                QDir(folder).removeRecursively();
        });
        QVERIFY2(QFileInfo(folder).isDir(), qUtf8Printable(folder));
        QCOMPARE(Platform::neededFolder(folder), need);
    }

    // A shell link starts its target and is called by its own name; no other file is a launcher.
    void shellLinksAsLaunchers_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("name");
        const QString program = native(m_files.makeProgram(QStringLiteral("程序/编辑器.exe")));
        // launcherProgram is expected to report the canonical path, compared without regard to
        // case.
        const QString canonical = native(QFileInfo(program).canonicalFilePath());
        // Writes a .lnk under the root with only its target set. Data functions have no test to
        // fail, so any error aborts the whole run.
        auto link = [&](const QString& name, const QString& target) {
            const QString file = native(m_files.root() + QLatin1Char('/') + name);
            Platform::Win::ShellLink shellLink;
            shellLink.target = target;
            if (!Platform::Win::writeShellLink(file, shellLink))
                qFatal("no shell link could be made");
            return file;
        };
        QTest::newRow("a link to a program")
            << link(QStringLiteral("编辑器.lnk"), program) << canonical << "编辑器";
        QTest::newRow("a link written in capitals")
            << link(QStringLiteral("Editor.LNK"), program) << canonical << "Editor";
        // The target is gone: no program is reported, but the name still comes from the link's own
        // file name.
        QTest::newRow("a link to a program that has gone")
            << link(QStringLiteral("旧程序.lnk"), native(m_files.root() + QStringLiteral("/旧/old.exe")))
            << ""
            << "旧程序";
        QTest::newRow("a program") << program << ""
                                   << "";
        QTest::newRow("a document") << native(m_files.makeFile(QStringLiteral("说明.txt"))) << ""
                                    << "";
        QTest::newRow("a link that is not there")
            << native(m_files.root() + QStringLiteral("/没有.lnk")) << ""
            << "";
        // The .lnk extension alone is not enough; the file must really be a link.
        QTest::newRow("a text named .lnk")
            << native(m_files.makeFile(QStringLiteral("假的.lnk"), "not a link")) << ""
            << "";
    }
    void shellLinksAsLaunchers()
    {
        QFETCH(QString, path);
        QFETCH(QString, program);
        QFETCH(QString, name);
        // Both sides are lowercased because the reported path's case may differ from the canonical
        // one.
        QCOMPARE(Platform::launcherProgram(path).toLower(), program.toLower());
        // The name is the link's base name with its case kept, e.g. "Editor" from "Editor.LNK".
        QCOMPARE(Platform::launcherName(path), name);
    }

    // A pipe or a file gets the bytes as they are: no line end turned into two, no character lost, nothing
    // cut at a NUL. A reader that has gone is told from a write that failed.
    void outputReachesItsReader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("toOutput");
        QTest::addColumn<OutputWriter::Target>("target");
        QTest::addColumn<int>("exitCode");
        // Tabs, a bare LF and a CRLF, to show that no line end changes on the way.
        const QByteArray chinese = QStringLiteral("快捷方式\t类别\n第二行\r\n").toUtf8();
        // The length is given explicitly; without it the array would end at the NUL and hold only
        // "a".
        const QByteArray odd("a\0b\xff\xfe\n", 6);
        QTest::newRow("Chinese, to standard output")
            << chinese << 1 << true << OutputWriter::Target::Pipe << 0;
        QTest::newRow("Chinese, to standard error")
            << chinese << 1 << false << OutputWriter::Target::Pipe << 0;
        QTest::newRow("a NUL and bytes that are not UTF-8")
            << odd << 1 << true << OutputWriter::Target::Pipe << 0;
        // 8 bytes repeated 1 << 19 times is 4194304 bytes.
        QTest::newRow("four megabytes")
            << QByteArray("kestrune") << (1 << 19) << true << OutputWriter::Target::Pipe << 0;
        // Exit code 3 for a reader that has gone, versus 1 for a write that failed, is how the two
        // cases are told apart.
        QTest::newRow("to a pipe nobody reads")
            << chinese << 1 << true << OutputWriter::Target::ClosedPipe << 3;
        QTest::newRow("to a file it may not write")
            << chinese << 1 << true << OutputWriter::Target::ReadOnlyFile << 1;
    }
    void outputReachesItsReader()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        QFETCH(bool, toOutput);
        QFETCH(OutputWriter::Target, target);
        QFETCH(int, exitCode);
        OutputWriter writer;
        // run() returns -1 on a setup failure or a timeout, which matches no expected code.
        QCOMPARE(writer.run(bytes, toOutput, target, count), exitCode);
        if (target == OutputWriter::Target::Pipe)
            QVERIFY(writer.output == bytes.repeated(count));
        // Only exit code 1 carries a message, and it arrives on standard error.
        if (exitCode == 1)
            QVERIFY2(QString::fromUtf8(writer.error).startsWith(QStringLiteral("无法写出结果：")),
                     writer.error.constData());
    }

private:
    TestEnvironment m_files; // for the rows of data functions, which run before init()
    std::unique_ptr<TestEnvironment> m_env;
};

KESTRUNE_TEST_MAIN(QCoreApplication, WindowsFilesTest)
#include "tst_windows_files.moc"
