// The platform layer on Windows, through the real services: programs started through the shell, the
// shell's icons, the recycle bin, the user's registry, the state folder of a portable and of an installed
// copy, and a catalogue on a stick that comes back under another drive letter. Run under Wine, with a Wine
// prefix of the test's own (scripts/windows/test).
#include "TestSupport.h"
#include "app/SingleInstance.h"
#include "common/Shell.h"
#include "model/Shortcut.h"
#include "platform/LocalChannel.h"
#include "platform/Platform.h"
#include "platform/win/ShellLink.h"
#include "settings/Settings.h"
#include "store/Catalogue.h"
#include "ui/art/ArtworkDrawing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

// windows.h comes first: the headers after it build on it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
#include <knownfolders.h>
#include <shlobj.h>
#include <winioctl.h>
// clang-format on

namespace {

// Windows form of a path, with backslashes.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Points into the string's own UTF-16 storage, so it is only valid while that string lives, which
// here means within the one call it is passed to.
const wchar_t* wide(const QString& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

// An answer no real registry value in these tests has, so a missing value compares unequal to any
// expected string.
const QString kNoValue = QStringLiteral("(no such string value)");

// A registry string (REG_SZ) as it is stored; kNoValue when the value is missing or of another kind.
QString registryString(HKEY root, const QString& key, const QString& name)
{
    // Room for 4096 wide characters; bytes goes in as the buffer size and comes back as the length
    // read.
    wchar_t buffer[4096];
    DWORD bytes = sizeof(buffer);
    DWORD type = 0;
    // RRF_RT_REG_SZ with RRF_NOEXPAND accepts only a plain REG_SZ, so an expandable string or a
    // value too long for the buffer also gives kNoValue.
    if (::RegGetValueW(root, wide(key), wide(name), RRF_RT_REG_SZ | RRF_NOEXPAND, &type, buffer, &bytes) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return kNoValue;
    // RegGetValueW ends the string with a null, which is where fromWCharArray stops.
    return QString::fromWCharArray(buffer);
}

// A missing key or value is passed over quietly; the delete's result is not checked.
void removeRegistryValue(HKEY root, const QString& key, const QString& name)
{
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(root, wide(key), 0, KEY_SET_VALUE, &opened) == ERROR_SUCCESS) {
        ::RegDeleteValueW(opened, wide(name));
        ::RegCloseKey(opened);
    }
}

const QString kEnvironmentKey = QStringLiteral("Environment");
const QString kRunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");

// Takes ownership of the icon and destroys it; a null icon gives a null image. The premultiplied
// format matches what the icon tests convert to before comparing.
QImage fromIcon(HICON icon)
{
    if (!icon)
        return {};
    QImage image = QImage::fromHICON(icon);
    ::DestroyIcon(icon);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// What a started recorder wrote: its working folder, its arguments, the show-window code it was given and
// the program file it ran from.
struct Start
{
    // The first tab-separated field the recorder wrote.
    QString folder;
    // The remaining fields of the same line, empty when the program got no arguments.
    QStringList arguments;
    // The show-window code as a decimal number, or "-" when the start gave none.
    QString showCmd;
    QString program;
};

// Pairs the launch lines in the folder with the details file the Windows recorder writes when
// KESTRUNE_RECORD_DETAILS names it; line i of each belongs to the i-th start.
class StartRecorder
{
public:
    explicit StartRecorder(const QString& folder)
        : m_launches(folder), m_details(folder + QStringLiteral("/details.txt"))
    {
        // Set in this process so that every program started afterwards inherits it; the object has
        // to exist before the start it is meant to see.
        qputenv("KESTRUNE_RECORD_DETAILS", m_details.toUtf8());
        // An old details file is removed so that counts start from zero.
        QFile::remove(m_details);
    }
    bool waitFor(int count) const
    {
        // Waits for the count in both files, since the two lines of one start are written one
        // after the other.
        return m_launches.waitFor(count) && QTest::qWaitFor([&] { return details().size() >= count; });
    }
    QList<Start> starts() const
    {
        QList<Start> starts;
        const QStringList launches = m_launches.lines();
        const QStringList details = this->details();
        // Only starts that have both lines are paired; a start still writing its details is left
        // out.
        for (qsizetype i = 0; i < launches.size() && i < details.size(); ++i) {
            QStringList fields = launches[i].split(QLatin1Char('\t'));
            const QStringList detail = details[i].split(QLatin1Char('\t'));
            Start start;
            start.folder = fields.takeFirst();
            start.arguments = fields;
            // value() gives an empty string for a field the line lacks.
            start.showCmd = detail.value(0);
            start.program = detail.value(1);
            starts << start;
        }
        return starts;
    }

private:
    QStringList details() const
    {
        QFile file(m_details);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Splitting on '\n' leaves an empty last piece after the final newline; removeAll drops it
        // and any blank lines.
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        lines.removeAll(QString());
        return lines;
    }

    LaunchRecorder m_launches;
    QString m_details;
};

// A folder that Wine's mount manager shows as a removable drive, as when a stick is plugged in; the drive
// goes when the object does. Talks to the mount manager the way winecfg does.
class WineRemovableDrive
{
public:
    // The letter is kept in lower case for the mount manager's request.
    WineRemovableDrive(QChar letter, const QString& folder) : m_letter(letter.toLower())
    {
        using UnixName = char*(CDECL*)(const wchar_t*);
        // The Wine function is looked up at run time; without Wine it is absent, so the object
        // stays not ok and says why.
        const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
            ::GetProcAddress(::GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
        if (!unixName) {
            m_reason = QStringLiteral("not running under Wine");
            return;
        }
        // Wine allocates the returned Unix path on the process heap, which is why it is given back
        // with HeapFree after the define.
        char* path = unixName(wide(native(folder)));
        if (!path) {
            m_reason = QStringLiteral("Wine has no Unix name for ") + folder;
            return;
        }
        // ok only when the drive was actually defined, so the destructor removes only a drive that
        // exists.
        m_ok = define(QByteArray(path), DRIVE_REMOVABLE);
        ::HeapFree(::GetProcessHeap(), 0, path);
    }
    // Redefining the letter with no path and DRIVE_NO_ROOT_DIR takes the drive away again.
    ~WineRemovableDrive()
    {
        if (m_ok)
            define(QByteArray(), DRIVE_NO_ROOT_DIR);
    }
    bool ok() const { return m_ok; }
    const QString& reason() const { return m_reason; }

private:
    // The mount manager's request, as Wine's own ddk/mountmgr.h lays it out.
    struct UnixDrive
    {
        // The whole request's size in bytes, the strings after the struct included.
        ULONG size;
        ULONG type;
        ULONG fsType;
        DWORD serial;
        ULONGLONG unixDevice;
        WCHAR letter;
        // Offsets count from the start of the request; zero means the string is absent.
        USHORT mountPointOffset;
        USHORT deviceOffset;
        USHORT labelOffset;
    };

    bool define(const QByteArray& unixPath, ULONG type)
    {
        const HANDLE manager =
            ::CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (manager == INVALID_HANDLE_VALUE) {
            m_reason = QStringLiteral("no mount manager");
            return false;
        }
        // A zeroed request, so every field and offset not set below stays zero.
        QByteArray request(sizeof(UnixDrive), '\0');
        auto* drive = reinterpret_cast<UnixDrive*>(request.data());
        drive->type = type;
        drive->letter = m_letter.unicode();
        if (!unixPath.isEmpty()) {
            // The Unix path follows the struct directly, ended by a null.
            drive->mountPointOffset = sizeof(UnixDrive);
            request += unixPath + '\0';
            // The pointer is taken again because appending may have moved the buffer.
            drive = reinterpret_cast<UnixDrive*>(request.data());
        }
        // The size is set last, once it covers the appended path.
        drive->size = ULONG(request.size());
        constexpr DWORD defineUnixDrive =
            CTL_CODE(0x6d, 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);
        // The request expects no output buffer back.
        const bool done = ::DeviceIoControl(manager, defineUnixDrive, request.data(), DWORD(request.size()),
                                            nullptr, 0, nullptr, nullptr);
        ::CloseHandle(manager);
        if (!done)
            m_reason = QStringLiteral("the mount manager refused drive %1:").arg(m_letter);
        return done;
    }

    QChar m_letter;
    bool m_ok = false;
    QString m_reason;
};

// A link with only its target set; every other field keeps its default.
Platform::Win::ShellLink linkTo(const QString& target)
{
    Platform::Win::ShellLink link;
    link.target = target;
    return link;
}

// Empty when the shell does not know the folder; CoTaskMemFree runs in either case, and it accepts
// a null pointer.
QString knownFolder(const GUID& id)
{
    wchar_t* path = nullptr;
    QString folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, 0, nullptr, &path)))
        folder = QString::fromWCharArray(path);
    ::CoTaskMemFree(path);
    return folder;
}

// Runs Kestrune.exe from where it lies, as a user who double-clicks it: its state is its own (no
// KESTRUNE_HOME), and nothing of this test's removedrive reaches it.
QProcessEnvironment programEnvironment()
{
    // Starts from the test's environment and takes out only what would change where the program
    // keeps its state and which drive it thinks it was on.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("KESTRUNE_HOME"));
    environment.remove(QStringLiteral("removedrive"));
    return environment;
}

// Kestrune.exe of this build, with its drive: the build names it by its Unix path.
QString programFile()
{
    // KESTRUNE_PROGRAM comes from the build as a Unix path; the absolute path is turned into the
    // Windows form.
    return native(QFileInfo(QStringLiteral(KESTRUNE_PROGRAM)).absoluteFilePath());
}

// Any earlier copy is removed first, since QFile::copy does not overwrite; an empty result means
// the copy failed.
QString copyProgramTo(const QString& folder)
{
    QDir().mkpath(folder);
    const QString program = folder + QStringLiteral("/Kestrune.exe");
    QFile::remove(program);
    return QFile::copy(programFile(), program) ? program : QString();
}

} // namespace

class WindowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One environment for the whole run, kept for the files that data functions create.
    void initTestCase() { m_files = std::make_unique<TestEnvironment>(); }
    // Each test function gets a fresh environment, which cleanup deletes.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup()
    {
        // Shell links made in the user's Start menu, outside the test's folder, are removed here.
        for (const QString& file : std::as_const(m_links))
            QFile::remove(file);
        m_links.clear();
        // A program a test started may still be ending in its folder; the folder goes once it has.
        const QString root = m_env->root();
        // Deleting is retried for up to 10 seconds; a folder still in use fails the test.
        QVERIFY(QTest::qWaitFor([&] { return QDir(root).removeRecursively(); }, 10000));
        m_env.reset();
    }

    void launchAppliesTheShowCommand_data()
    {
        QTest::addColumn<int>("showCmd");
        // Each row's code must reach the started program unchanged.
        QTest::newRow("normal") << SW_SHOWNORMAL;
        QTest::newRow("minimised") << SW_SHOWMINIMIZED;
        QTest::newRow("maximised") << SW_SHOWMAXIMIZED;
    }
    void launchAppliesTheShowCommand()
    {
        QFETCH(int, showCmd);
        // Created before the start, so that the started recorder sees KESTRUNE_RECORD_DETAILS.
        const StartRecorder recorder(m_env->root());
        // Chinese and a blank in the program's folder, to check that both survive the shell and
        // the command line.
        const QString program = native(m_env->makeProgram(QStringLiteral("程序 目录/recorder.exe")));
        // The working folder is given with a trailing backslash; cleanPath removes it again when
        // the folders are compared.
        const QString folder = native(QFileInfo(program).absolutePath()) + QLatin1Char('\\');
        QString error;
        // The parameters hold a quoted pair of words, which has to arrive as a single argument.
        QVERIFY2(Platform::openTarget(program, QStringLiteral("alpha \"two words\" 中文"), folder, showCmd,
                                      &error),
                 qUtf8Printable(error));
        QVERIFY(recorder.waitFor(1));
        const Start start = recorder.starts().constFirst();
        QCOMPARE(start.showCmd, QString::number(showCmd));
        QCOMPARE(start.arguments,
                 QStringList({QStringLiteral("alpha"), QStringLiteral("two words"), QStringLiteral("中文")}));
        QCOMPARE(QDir::cleanPath(QDir::fromNativeSeparators(start.folder)),
                 QDir::cleanPath(QDir::fromNativeSeparators(folder)));
        // Compared without regard to case, since Windows paths ignore case.
        QCOMPARE(start.program.toLower(), program.toLower());
    }

    // A shortcut's program starts in its own folder, at the drive the variable names now.
    void shortcutStartsInItsProgramsFolder()
    {
        const StartRecorder recorder(m_env->root());
        const QString program = native(m_env->makeProgram(QStringLiteral("tools/editor.exe")));
        const QString root = native(m_env->root());
        // Set through Platform so that the shortcut's expansion, in this process, sees it.
        Platform::setProcessVariable(QStringLiteral("KESTRUNE_TEST_ROOT"), root);
        Shortcut shortcut;
        shortcut.path = QStringLiteral("%KESTRUNE_TEST_ROOT%\\tools\\editor.exe");
        shortcut.parameters = QStringLiteral("--open %KESTRUNE_TEST_ROOT%");
        shortcut.showCmd = SW_SHOWMINIMIZED;
        // Settings are read from the test's state folder.
        const Settings settings(m_env->stateDir());
        QString error;
        QVERIFY2(shortcut.open(settings, &error), qUtf8Printable(error));
        QVERIFY(recorder.waitFor(1));
        const Start start = recorder.starts().constFirst();
        QCOMPARE(start.program.toLower(), program.toLower());
        // No working folder was given, so the start's folder must be the program's own folder
        // under the expanded root.
        QCOMPARE(QDir::cleanPath(QDir::fromNativeSeparators(start.folder)).toLower(),
                 QDir::cleanPath(m_env->root() + QStringLiteral("/tools")).toLower());
        // Only a leading reference is expanded.
        QCOMPARE(start.arguments,
                 QStringList({QStringLiteral("--open"), QStringLiteral("%KESTRUNE_TEST_ROOT%")}));
        QCOMPARE(start.showCmd, QString::number(SW_SHOWMINIMIZED));
    }

    void failedLaunchSaysWhy()
    {
        // An extension no program is registered for, so the shell has nothing to open it with.
        const QString document = native(m_env->makeFile(QStringLiteral("文档.kestrune-no-such-type")));
        QString error;
        QVERIFY(!Platform::openTarget(document, QString(), QString(), SW_SHOWNORMAL, &error));
        const QString opening = QStringLiteral("无法打开 %1：").arg(document);
        // The message must begin with the fixed prefix and go on to give a reason after it.
        QVERIFY2(error.startsWith(opening) && error.size() > opening.size(), qUtf8Printable(error));

        const QString missing = native(m_env->root() + QStringLiteral("/gone.exe"));
        QVERIFY(!Platform::openTarget(missing, QString(), QString(), SW_SHOWNORMAL, &error));
        // A target that does not exist gets this exact message, without any system error text.
        QCOMPARE(error, QStringLiteral("无法打开 %1：目标不存在").arg(missing));
    }

    void iconsAreTheShells_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("isDir");
        QTest::addColumn<QString>("source");
        // Data functions run before init(), so their files live in m_files rather than m_env.
        const TestEnvironment& env = *m_files;
        QTest::newRow("program") << programFile() << false << "program";
        // A copy whose name is then written in upper case; since Windows names ignore case, the
        // path still finds the copy.
        QTest::newRow("PROGRAM.EXE") << native(copyProgramTo(env.root() + QStringLiteral("/upper")))
                                            .replace(QStringLiteral("Kestrune.exe"),
                                                     QStringLiteral("KESTRUNE.EXE"))
                                     << false << "program";
        const QString link = native(env.root() + QStringLiteral("/Kestrune.lnk"));
        // Without this link the rows cannot be built, so the whole run stops.
        if (!Platform::Win::writeShellLink(link, linkTo(programFile())))
            qFatal("no shell link could be made");
        QTest::newRow("link to the program") << link << false << "linked program";
        QTest::newRow("text file") << native(env.makeFile(QStringLiteral("notes.txt"))) << false << "type";
        // A missing file still gets the icon of its type, taken from its extension whatever its
        // case.
        QTest::newRow("missing text file")
            << native(env.root() + QStringLiteral("/missing.TXT")) << false << "type";
        QTest::newRow("folder") << native(env.makeFolder(QStringLiteral("文件夹"))) << true << "folder";
        QTest::newRow("drive root") << QStringLiteral("C:\\") << true << "folder";
        QTest::newRow("missing program")
            << native(env.root() + QStringLiteral("/gone.exe")) << false << "none";
        // Rows marked none must give no picture at all: a program without icons, text named .exe,
        // and missing targets.
        QTest::newRow("program without icons")
            << native(QFileInfo(QStringLiteral(KESTRUNE_BATCHWRITER)).absoluteFilePath()) << false << "none";
        QTest::newRow("text named .exe")
            << native(env.makeFile(QStringLiteral("fake.exe"), "not a program")) << false << "none";
        QTest::newRow("missing folder")
            << native(env.root() + QStringLiteral("/no such folder")) << true << "none";
    }
    void iconsAreTheShells()
    {
        QFETCH(QString, path);
        QFETCH(bool, isDir);
        QFETCH(QString, source);
        QImage expected;
        if (source == QLatin1String("program") || source == QLatin1String("linked program")) {
            // A link shows the icon of the program it starts, without the shell's arrow.
            const QString program = source == QLatin1String("program") ? path : programFile();
            HICON icon = nullptr;
            // The expected picture is the program's first large icon; exactly one must be
            // extracted.
            QCOMPARE(::ExtractIconExW(wide(program), 0, &icon, nullptr, 1), UINT(1));
            expected = fromIcon(icon);
        } else if (source != QLatin1String("none")) {
            const bool type = source == QLatin1String("type");
            // For a type, only the extension is asked about, and SHGFI_USEFILEATTRIBUTES lets the
            // shell answer without the file existing.
            const QString asked = type ? QLatin1Char('.') + QFileInfo(path).suffix() : path;
            SHFILEINFOW info = {};
            QVERIFY(::SHGetFileInfoW(wide(asked), type ? FILE_ATTRIBUTE_NORMAL : 0, &info, sizeof(info),
                                     SHGFI_ICON | SHGFI_LARGEICON | (type ? SHGFI_USEFILEATTRIBUTES : 0)));
            expected = fromIcon(info.hIcon);
        }
        // Platform's icon at 32 pixels must match the shell's picture pixel for pixel.
        const QImage image = Platform::targetIcon(path, isDir, 32);
        if (expected.isNull()) {
            QVERIFY(image.isNull());
        } else {
            QCOMPARE(image.size(), QSize(32, 32));
            QCOMPARE(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
        }
        // What the catalogue keeps: the picture on white, and a white square when there is none.
        Shortcut shortcut;
        shortcut.path = path;
        shortcut.isDir = isDir;
        shortcut.captureIcon(Settings(m_env->stateDir()));
        QCOMPARE(shortcut.icon.size(), QSize(32, 32));
        // The catalogue's picture is white all over exactly when the shell has no icon for the
        // target.
        const bool white = shortcut.icon.convertToFormat(QImage::Format_RGB32) == whiteSquare();
        QCOMPARE(white, expected.isNull());
        // The icon is drawn through its mask: what it leaves see-through stays white.
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                // Only fully transparent pixels are checked; for rows with no icon the expected
                // image is empty and this loop does nothing.
                if (qAlpha(expected.pixel(x, y)) == 0)
                    QCOMPARE(QColor(shortcut.icon.pixel(x, y)), QColor(Qt::white));
            }
        }
    }

    // Larger pictures come from the program's own larger icon, not from the 32-pixel one scaled up.
    void programIconAtALargerSize()
    {
        const QImage image = Platform::targetIcon(programFile(), false, 48);
        // Compared against the artwork drawn at 48 pixels, which a scaled-up 32-pixel icon would
        // not match this closely.
        const QImage drawn = Artwork::drawApplicationImage(48).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(48, 48));
        const QImage got = image.convertToFormat(QImage::Format_ARGB32);
        int worst = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 48; ++x) {
                const QRgb a = got.pixel(x, y);
                const QRgb b = drawn.pixel(x, y);
                // worst is the largest difference of any channel at any pixel; alpha values of 255
                // and 253 give 2, which still passes.
                worst = qMax(worst, qMax(qAbs(qAlpha(a) - qAlpha(b)), qAbs(qRed(a) - qRed(b))));
                worst = qMax(worst, qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
            }
        }
        QVERIFY2(worst <= 2, qUtf8Printable(QStringLiteral("pixels differ by up to %1").arg(worst)));
    }

    // The import reads the Start menu's shortcuts, the user's and everyone's (the user's first where both
    // have one by the same name), takes its kind from the folder it is in, and leaves uninstallers out.
    void startMenuListsItsPrograms()
    {
        // A random tag keeps these entries apart from the menu's own and from earlier runs, and
        // lets the listing below pick out only these.
        const QString tag = QString::number(QRandomGenerator::global()->generate());
        const QString user = knownFolder(FOLDERID_Programs);
        const QString common = knownFolder(FOLDERID_CommonPrograms);
        QVERIFY(!user.isEmpty() && !common.isEmpty());
        // The expected kinds follow the folders: Games gives Game, 附件 Utility, System Tools
        // System, and the tagged folder no kind.
        const QStringList folders{user + QStringLiteral("\\Games"), user + QStringLiteral("\\附件"),
                                  user + QStringLiteral("\\Kestrune ") + tag,
                                  common + QStringLiteral("\\System Tools"),
                                  common + QStringLiteral("\\Kestrune ") + tag};
        for (const QString& folder : folders)
            QVERIFY(QDir().mkpath(folder));
        // A failed QVERIFY here returns from the lambda only; the test is still marked failed.
        // Each link is recorded so that cleanup removes it.
        auto link = [&](const QString& file, const QString& program) {
            const QString target = native(m_env->makeProgram(QStringLiteral("programs/") + program));
            QVERIFY(Platform::Win::writeShellLink(file, linkTo(target)));
            m_links << file;
        };
        link(user + QStringLiteral("\\Games\\国际象棋 ") + tag + QStringLiteral(".lnk"),
             QStringLiteral("chess.exe"));
        link(user + QStringLiteral("\\附件\\便笺 ") + tag + QStringLiteral(".lnk"),
             QStringLiteral("notes.exe"));
        link(user + QStringLiteral("\\Kestrune ") + tag + QStringLiteral("\\Tool.lnk"),
             QStringLiteral("tool.exe"));
        // An uninstaller's link, which must be missing from the listing.
        link(user + QStringLiteral("\\Kestrune ") + tag + QStringLiteral("\\Uninstall Tool.lnk"),
             QStringLiteral("unins000.exe"));
        // The same name in everyone's menu; the expected tool.exe shows that the user's link is
        // taken and this one is not.
        link(common + QStringLiteral("\\Kestrune ") + tag + QStringLiteral("\\Tool.lnk"),
             QStringLiteral("other.exe"));
        link(common + QStringLiteral("\\System Tools\\控制面板 ") + tag + QStringLiteral(".lnk"),
             QStringLiteral("panel.exe"));

        QStringList listed;
        for (const Platform::MenuApplication& application : Platform::menuApplications()) {
            if (!application.entryFile.contains(tag))
                continue;
            // Each entry becomes name|kind|program file, with the tag taken out of the name, and
            // sorting makes the comparison independent of order.
            listed << QStringList{QString(application.name).remove(QLatin1Char(' ') + tag),
                                  application.mainCategory, QFileInfo(application.program).fileName()}
                          .join(QLatin1Char('|'));
        }
        listed.sort();
        QCOMPARE(listed,
                 (QStringList{QStringLiteral("Tool||tool.exe"), QStringLiteral("便笺|Utility|notes.exe"),
                              QStringLiteral("国际象棋|Game|chess.exe"),
                              QStringLiteral("控制面板|System|panel.exe")}));
        // What the physical delete takes away is the folder of the program a link starts.
        QCOMPARE(Platform::launcherProgram(user + QStringLiteral("\\Games\\国际象棋 ") + tag +
                                           QStringLiteral(".lnk"))
                     .toLower(),
                 native(QFileInfo(m_env->root() + QStringLiteral("/programs/chess.exe")).canonicalFilePath())
                     .toLower());
        // Only the tagged folders are removed; the shared folders stay, and their links go in
        // cleanup.
        for (const QString& folder : folders) {
            if (folder.contains(tag))
                QDir(folder).removeRecursively();
        }
    }

    void recycleBinKeepsWhatItTakes()
    {
        // Wine keeps deleted files in a trash folder on the Unix side, which the script names in
        // this variable.
        const QString trash = qEnvironmentVariable("KESTRUNE_WINE_TRASH");
        QVERIFY2(!trash.isEmpty(),
                 "KESTRUNE_WINE_TRASH names Wine's trash folder (scripts/windows/test sets it)");
        const QString name = QStringLiteral("回收 %1").arg(QRandomGenerator::global()->generate());
        const QString folder = m_env->makeFolder(name);
        m_env->makeFile(name + QStringLiteral("/内容.txt"), "原来的内容");
        QString error;
        // The folder goes to the recycle bin, so its contents must be found again under files/ in
        // the trash.
        QVERIFY2(deleteToRecycleBin(native(folder), &error), qUtf8Printable(error));
        QVERIFY(!QFileInfo::exists(folder));
        QFile kept(trash + QStringLiteral("/files/") + name + QStringLiteral("/内容.txt"));
        QVERIFY2(kept.open(QIODevice::ReadOnly), qUtf8Printable(kept.fileName()));
        QCOMPARE(kept.readAll(), QByteArray("原来的内容"));
    }

    void recycleBinRefusesWhatWindowsNeeds_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("drive root") << QStringLiteral("C:\\");
        QTest::newRow("Windows") << qEnvironmentVariable("SystemRoot");
        QTest::newRow("program files") << qEnvironmentVariable("ProgramFiles");
        QTest::newRow("user profile") << qEnvironmentVariable("USERPROFILE");
        // The same profile written with slashes and a trailing slash must be recognised as well.
        QTest::newRow("user profile, written with slashes")
            << QDir::fromNativeSeparators(qEnvironmentVariable("USERPROFILE")) + QLatin1Char('/');
    }
    void recycleBinRefusesWhatWindowsNeeds()
    {
        QFETCH(QString, folder);
        // Each row must name a folder that exists, before and after the refused delete.
        QVERIFY(QFileInfo(folder).isDir());
        QString error;
        QVERIFY(!deleteToRecycleBin(folder, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(folder).isDir());
    }

    void autostartIsTheUsersRunValue()
    {
        // A path with a blank and Chinese, which the Run value has to quote.
        const QString program = QStringLiteral("C:\\Program Files\\Kestrune 快捷\\Kestrune.exe");
        Platform::writeAutostartEntry(program);
        // The user's Run value holds the program's path in double quotes.
        QCOMPARE(registryString(HKEY_CURRENT_USER, kRunKey, QStringLiteral("Kestrune")),
                 QLatin1Char('"') + program + QLatin1Char('"'));
        QVERIFY(Platform::autostartEntryExists());
        // Nothing is written for all users.
        QCOMPARE(registryString(HKEY_LOCAL_MACHINE, kRunKey, QStringLiteral("Kestrune")), kNoValue);
        Platform::removeAutostartEntry();
        QCOMPARE(registryString(HKEY_CURRENT_USER, kRunKey, QStringLiteral("Kestrune")), kNoValue);
        QVERIFY(!Platform::autostartEntryExists());
        // Taking away what is not there is no error.
        Platform::removeAutostartEntry();
    }

    void removeDriveGoesToTheUsersEnvironment_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("drive") << QStringLiteral("G:");
        QTest::newRow("Chinese") << QStringLiteral("移动盘");
    }
    void removeDriveGoesToTheUsersEnvironment()
    {
        QFETCH(QString, value);
        Settings settings(m_env->stateDir());
        // One call must reach the user's registry, this process's environment and what the
        // settings report.
        QVERIFY(settings.setEnvironmentValue(QStringLiteral("removedrive"), value));
        QCOMPARE(registryString(HKEY_CURRENT_USER, kEnvironmentKey, QStringLiteral("removedrive")), value);
        QCOMPARE(qEnvironmentVariable("removedrive"), value);
        QCOMPARE(settings.removeDrive(), value);
        // The system's block too, which the programs started from here inherit.
        QCOMPARE(QProcessEnvironment::systemEnvironment().value(QStringLiteral("removedrive")), value);
        // Removing the registry value leaves the persistent read with nothing to find.
        removeRegistryValue(HKEY_CURRENT_USER, kEnvironmentKey, QStringLiteral("removedrive"));
        QVERIFY(!Platform::readPersistentVariable(QStringLiteral("removedrive")));
    }

    // A copy that was not installed keeps its state beside itself; one the installer marked keeps it with
    // the user.
    void stateFolderOfPortableAndInstalledCopies()
    {
        const QString portable = copyProgramTo(m_env->root() + QStringLiteral("/portable"));
        const QString installed = copyProgramTo(m_env->root() + QStringLiteral("/installed"));
        QVERIFY(!portable.isEmpty() && !installed.isEmpty());
        // This marker beside the program marks it as an installed copy.
        m_env->makeFile(QStringLiteral("installed/Kestrune.installed"), "");
        const QString userState = qEnvironmentVariable("APPDATA") + QStringLiteral("\\Kestrune");
        // The user's state folder is cleared first, so its database can only come from the
        // installed copy's run.
        QDir(userState).removeRecursively();

        for (const QString& program : {portable, installed}) {
            QProcess run;
            run.setProcessEnvironment(programEnvironment());
            // --list makes each copy open its state and end.
            run.start(program, {QStringLiteral("--list")});
            QVERIFY(run.waitForFinished(60000));
            QCOMPARE(run.exitCode(), 0);
        }
        // The portable copy keeps its data beside itself, while the installed copy keeps its data
        // under APPDATA and none beside itself.
        QVERIFY(QFileInfo::exists(m_env->root() + QStringLiteral("/portable/data/kestrune.db")));
        QVERIFY(!QFileInfo::exists(m_env->root() + QStringLiteral("/installed/data")));
        QVERIFY(QFileInfo::exists(userState + QStringLiteral("\\data\\kestrune.db")));
        // The user's state folder is shared by every run, so it is removed again.
        QDir(userState).removeRecursively();
    }

    // The program prints on the stream it was given, as a script that reads --version expects.
    void commandLinePrintsToItsCaller()
    {
        QProcess run;
        run.start(programFile(), {QStringLiteral("--version")});
        QVERIFY(run.waitForFinished(60000));
        QCOMPARE(run.exitCode(), 0);
        // The output is decoded in the local code page and trimmed of its line end before the
        // comparison.
        QCOMPARE(QString::fromLocal8Bit(run.readAllStandardOutput()).trimmed(),
                 QStringLiteral("Kestrune %1").arg(QStringLiteral(KESTRUNE_VERSION)));
    }

    // One program per state folder: the lock is the system's, held while its holder lives and let go of
    // with it; the file stays.
    void lockIsHeldWhileItsHolderLives()
    {
        const QString file = m_env->stateDir() + QStringLiteral("/kestrune.lock");
        {
            Platform::FileLock first(file);
            // Asking again from the same holder still succeeds.
            QCOMPARE(first.tryLock(), Platform::FileLock::State::Acquired);
            QCOMPARE(first.tryLock(), Platform::FileLock::State::Acquired);
            Platform::FileLock second(file);
            // A second lock object on the same file is refused even within the same process, which
            // is what the held check further on depends on.
            QCOMPARE(second.tryLock(), Platform::FileLock::State::HeldByOther);
        }
        // The file outlives the lock, and a new lock on it succeeds at once.
        QVERIFY(QFileInfo::exists(file));
        Platform::FileLock after(file);
        QCOMPARE(after.tryLock(), Platform::FileLock::State::Acquired);
    }

    // The real program: a second start on the same catalogue hands its request to the running one over the
    // pipe and ends with its answer; once the first is killed, the next start takes over.
    void secondStartHandsOverToTheFirst()
    {
        {
            // The fixture is closed at the end of the block, before any program opens the
            // catalogue.
            CatalogueFixture fixture(m_env->stateDir());
            storeShortcut({QStringLiteral("工具"), QStringLiteral("notepad"),
                           QStringLiteral("C:\\windows\\notepad.exe"), false, false, QString()});
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KESTRUNE_HOME"), m_env->stateDir());
        environment.insert(QStringLiteral("KESTRUNE_MESSAGES_TO_STDERR"), QStringLiteral("1"));
        const QString lockFile = m_env->stateDir() + QStringLiteral("/kestrune.lock");
        // True while some other holder, the started program here, has the state folder's lock.
        auto held = [&] {
            return Platform::FileLock(lockFile).tryLock() == Platform::FileLock::State::HeldByOther;
        };

        QProcess first;
        first.setProcessEnvironment(environment);
        first.start(programFile(), {});
        // The first start holds the lock before the second one is started.
        QVERIFY(QTest::qWaitFor(held, 60000));

        QProcess second;
        second.setProcessEnvironment(environment);
        second.start(programFile(), {QStringLiteral("--list")});
        QVERIFY2(second.waitForFinished(60000), "the second start kept running beside the first");
        QCOMPARE(second.exitCode(), 0);
        // The listing can only come from the running first start, through the channel between the
        // two.
        QVERIFY2(second.readAllStandardOutput().contains("notepad"), "the running program did not answer");
        // Handing over must not end the first start.
        QCOMPARE(first.state(), QProcess::Running);

        // Killing the first start lets go of its lock, so the third one can take it and answer the
        // fourth.
        first.kill();
        QVERIFY(first.waitForFinished(30000));
        QProcess third;
        third.setProcessEnvironment(environment);
        third.start(programFile(), {});
        QVERIFY(QTest::qWaitFor(held, 60000));
        QProcess fourth;
        fourth.setProcessEnvironment(environment);
        fourth.start(programFile(), {QStringLiteral("--list")});
        QVERIFY(fourth.waitForFinished(60000));
        QCOMPARE(fourth.exitCode(), 0);
        QVERIFY(fourth.readAllStandardOutput().contains("notepad"));
        third.kill();
        third.waitForFinished(30000);
    }

    // The stick: a catalogue and a program on a removable drive that was F: and comes back as G:. The next
    // start finds that %removedrive% no longer leads anywhere, probes the drives, writes G: and starts the
    // program from G:.
    void stickFollowsItsDriveLetter()
    {
        const QString stick = m_env->makeFolder(QStringLiteral("U盘"));
        // The program sits at the stick's root and the recorder in its 工具 folder.
        QVERIFY(!copyProgramTo(stick).isEmpty());
        QVERIFY(QDir().mkpath(stick + QStringLiteral("/工具")));
        QVERIFY(QFile::copy(QStringLiteral(KESTRUNE_RECORDER), stick + QStringLiteral("/工具/recorder.exe")));
        {
            // The catalogue lives on the stick, and the shortcut's path begins with %removedrive%.
            CatalogueFixture fixture(native(stick));
            storeShortcut({QStringLiteral("工具"), QStringLiteral("记录器"),
                           QStringLiteral("%removedrive%\\工具\\recorder.exe"), false, true, QString()});
        }
        // No removedrive is left in the user's environment, so the first start has to find its
        // drive for itself.
        removeRegistryValue(HKEY_CURRENT_USER, kEnvironmentKey, QStringLiteral("removedrive"));
        const StartRecorder recorder(m_env->root());

        // Starts the stick's program from the given drive letter, waits until the recorder has
        // seen that many starts in all, and then kills the program.
        auto startFrom = [&](QChar letter, int starts) {
            QProcess program;
            program.setProcessEnvironment(programEnvironment());
            program.start(QString(letter) + QStringLiteral(":\\Kestrune.exe"), {});
            const bool started = program.waitForStarted(30000) && recorder.waitFor(starts);
            program.kill();
            program.waitForFinished(30000);
            return started;
        };
        {
            // The stick is shown as F: only while this object lives.
            const WineRemovableDrive f(QLatin1Char('F'), stick);
            QVERIFY2(f.ok(), qUtf8Printable(f.reason()));
            QVERIFY(startFrom(QLatin1Char('F'), 1));
            QCOMPARE(registryString(HKEY_CURRENT_USER, kEnvironmentKey, QStringLiteral("removedrive")),
                     QStringLiteral("F:"));
        }
        // With the object gone, F: no longer holds the program.
        QVERIFY(!QFileInfo::exists(QStringLiteral("F:\\Kestrune.exe")));
        {
            const WineRemovableDrive g(QLatin1Char('G'), stick);
            QVERIFY2(g.ok(), qUtf8Printable(g.reason()));
            // The same stick under G:; this start is the second recorded one.
            QVERIFY(startFrom(QLatin1Char('G'), 2));
            QCOMPARE(registryString(HKEY_CURRENT_USER, kEnvironmentKey, QStringLiteral("removedrive")),
                     QStringLiteral("G:"));
        }
        const QList<Start> starts = recorder.starts();
        QCOMPARE(starts.size(), 2);
        // The program each start ran from shows which drive %removedrive% led to.
        QCOMPARE(starts[0].program, QStringLiteral("F:\\工具\\recorder.exe"));
        QCOMPARE(starts[1].program, QStringLiteral("G:\\工具\\recorder.exe"));
        QCOMPARE(QDir::cleanPath(QDir::fromNativeSeparators(starts[1].folder)), QStringLiteral("G:/工具"));
        // The catalogue and the options stayed on the stick.
        QVERIFY(QFileInfo::exists(stick + QStringLiteral("/data/kestrune.db")));
        // The value written for G: is removed from the user's environment again.
        removeRegistryValue(HKEY_CURRENT_USER, kEnvironmentKey, QStringLiteral("removedrive"));
    }

private:
    std::unique_ptr<TestEnvironment> m_files; // for the rows of data functions, which run before init()
    // Created in init() and deleted in cleanup() for every test function.
    std::unique_ptr<TestEnvironment> m_env;
    QStringList m_links; // shell links a test made outside its folder
};

KESTRUNE_TEST_MAIN(QApplication, WindowsTest)
#include "tst_windows.moc"
