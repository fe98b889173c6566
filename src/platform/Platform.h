#pragma once

// The one door to the operating system. Everything above this layer asks here for launching, the trash,
// icons, autostart, the user's environment, drives and directory listings, so that another system's
// implementation can stand beside this one without touching the callers.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace Platform {

// The process
// Lets a program without a console of its own (a Windows GUI program) print to the console it was started
// from, so that --help and --list show where they were typed. Call first thing; does nothing where
// programs always have their caller's streams.
void attachCallersConsole();
// Whether windows can be shown at all: a display to connect to (or a platform plugin chosen outright).
bool displayAvailable();
// The program's arguments as the system keeps them, where it keeps them as text (Windows' command line in
// UTF-16); nothing where they are bytes (Linux), which the caller decodes itself.
std::optional<QStringList> systemArguments();
// The Qt platform the command line runs on, which opens no window: "offscreen" on Linux, where a stale
// DISPLAY must not stop a command; on Windows the system's own, as every session has its desktop.
QByteArray windowlessQtPlatform();
// The folder holding Qt's own translations (qtbase_*.qm), a resource folder where the system keeps none.
QString qtTranslationsFolder();

// Paths
QChar pathDelimiter();
bool isPathDelimiter(QChar c);
// Whether the file system takes "A.EXE" and "a.exe" for the same name, so that a file mask ignores case.
bool fileNamesIgnoreCase();
QString programFilePath();
QString homeFolder();
QString userDataFolder();
bool isFolderWritable(const QString& folder);
// Where an installed Kestrune lives: a program under this folder keeps its state with the user, not beside
// itself. Empty when this copy is not installed (a portable one).
QString installPrefix();
// Whether a path names an existing regular file / folder now (links followed). Every fill asks this of
// every shown target, so it is a single system call.
bool isExistingFile(const QString& path);
bool isExistingFolder(const QString& path);
// Whether a file is a program the system can start: a regular file we may execute that is an ELF executable
// (type EXEC, or DYN with a program interpreter, so that shared libraries are not programs) or a script
// starting with "#!". Its first bytes are read without ever opening a pipe, a device or a socket. On
// Windows: an existing file named .exe, .com, .bat or .cmd, or a shell link (.lnk).
bool isProgramFile(const QString& path);

// Where batch creation looks by default, and for which names: "/opt" and "*" on Linux, "C:\Program Files"
// and "*.exe" on Windows.
QString defaultSearchFolder();
QString defaultSearchMask();

/// Saves a file whole or not at all: the bytes go to a new file beside it, every write and the flush are
/// checked, and only then does the new file take the name, so a full or read-only disk leaves the old file
/// as it was. False, with a sentence in the user's language naming the file in error, when it could not be
/// saved. Every file Kestrune writes goes through here.
bool saveFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// What a path names now, links followed, so that a message can say what is wrong with it.
enum class PathKind
{
    File,
    Folder,
    Special,  // a pipe, a socket or a device
    Missing,  // nothing by that name, or a part of the path that is not a folder
    LinkLoop, // symbolic links that lead round in a circle (or too many of them)
    NoAccess, // a folder on the way may not be searched
    TooLong   // the name or the path is longer than the system allows
};
PathKind pathKind(const QString& path);

// The command line's own output, to standard output or standard error. Written whole and by length (a NUL
// is a byte like any other) and never raising SIGPIPE: a reader that has gone (a closed pipe) is told from
// a write that failed, which error (when given) says in the user's language.
enum class OutputResult
{
    Written,
    ReaderGone,
    Failed
};
OutputResult writeStandardOutput(const QByteArray& bytes, QString* error = nullptr);
OutputResult writeStandardError(const QByteArray& bytes);

/// saveFile for a file written a piece at a time, so that a large one is never held whole: the pieces go to
/// the new file beside the old one, and commit() flushes it and only then gives it the name. Destroyed
/// without a commit (a failure on the way, an exception), it removes the new file and the old one stays as
/// it was. Each system implements it beside saveFile.
class FileSave
{
public:
    explicit FileSave(const QString& path);
    ~FileSave();
    FileSave(const FileSave&) = delete;
    FileSave& operator=(const FileSave&) = delete;

    /// False once anything has failed; the first failure is kept for commit(), and later writes do nothing.
    bool write(const QByteArray& bytes);
    /// False, with a sentence in the user's language naming the file in error, when the file could not be
    /// saved.
    bool commit(QString* error = nullptr);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Directory listing. Links to folders are reported as EntryKind::Other, so that a scan never follows one.
enum class EntryKind
{
    File,
    Folder,
    Other
};
using EntryVisitor = std::function<void(const char* name, std::size_t length, EntryKind kind)>;
// Calls visit for every entry of the folder (named in UTF-8) except "." and "..", with names in UTF-8;
// false when the folder cannot be read. On Windows hidden and system folders are reported as Other too.
bool listDirectory(const QByteArray& nativeFolder, const EntryVisitor& visit);

// Shell services. Each returns false and fills error (when given) with a sentence naming the target.
// openTarget starts a program (see isProgramFile) with its parameters, launches a desktop entry as the
// desktop does (GIO: its quoting, field codes, translations, Terminal=, Path=, TryExec; a start that fails
// at once is reported), hands documents and folders to the desktop's opener, and refuses pipes, devices
// and sockets. moveToTrash uses the desktop's trash and gives GIO's reason on a second line.
bool openTarget(const QString& target, const QString& parameters, const QString& workingFolder, int showCmd,
                QString* error = nullptr);
bool openFolder(const QString& folder, int showCmd, QString* error = nullptr);
bool moveToTrash(const QString& path, QString* error = nullptr);
bool openWebAddress(const QString& address);

// Folders the system or the user's desktop cannot do without. Whatever a shortcut points at, no folder that
// is one of these, or holds one, may go to the trash with it.
enum class NeededFolder
{
    None,
    SystemRoot, // the root, or a folder right under it (on Windows a drive's root)
    System, // the system's own files: /usr, /etc, /var, /boot and all under them; /opt and /srv themselves
    UserFolder, // the home, or a folder of the user's desktop: data and configuration, applications,
                // Desktop, Documents, Downloads and the like
    MountPoint  // where a volume is mounted
};
// What the system or the desktop needs this folder for; None when it may go. The folder is taken with its
// links resolved.
NeededFolder neededFolder(const QString& folder);
// The program a launcher file starts (a desktop entry's Exec, found in PATH as the desktop finds it), links
// resolved; empty for any other file, or when it cannot be told.
QString launcherProgram(const QString& path);
// The name a launcher file gives what it starts, as the applications menu shows it in Chinese (a desktop
// entry's Name[zh_CN], else Name[zh], else Name); empty for any other file.
QString launcherName(const QString& path);

// The icon the desktop shows for a file, a program or a folder, as the whole picture at size x size pixels
// whatever the screen's device pixel ratio, with its transparency kept. A program or a desktop entry always
// gets a picture: its own, else the theme's program icon, else a drawn one. Other targets give a null image
// when there is none (a missing folder). Only regular files are ever read.
QImage targetIcon(const QString& path, bool isDir, int size);

// The font family the desktop's font configuration chooses for sans-serif text in a language ("zh-cn"),
// which may differ from its general choice when the user's own language is another. Empty when no font
// installed covers that language.
QString sansSerifFamilyFor(const QString& language);

// An application of the desktop's applications menu.
struct MenuApplication
{
    QString entryFile;    // its desktop entry file
    QString name;         // Name[zh_CN], else Name[zh], else Name
    QString icon;         // a theme icon name or a picture file; empty when it names none
    QString mainCategory; // its first registered main category (Office, AudioVideo ...); empty when none
    QString program;      // the program file its Exec starts, links resolved; empty when not found
};
// The applications the desktop's menu shows, as GIO lists them for the current desktop, in no set order.
// Raises Exception when GIO cannot be loaded.
QList<MenuApplication> menuApplications();

// How the system starts programs by itself: with the user's login session (Linux), or with Windows.
enum class AutostartKind
{
    LoginSession,
    SystemStart
};
AutostartKind autostartKind();

// The autostart entry that starts the program at login (on Windows, the user's Run value "Kestrune"). Writing
// and removing raise Exception on failure; writing also refuses, with a sentence in the user's language, a
// program path that GLib and systemd would not both read as written (one with '%', '\\' or a control
// character).
bool autostartEntryExists();
void writeAutostartEntry(const QString& programPath);
void removeAutostartEntry();
QString autostartEntryPath();

// The user's persistent environment, read by the session at login, written and read by systemd's rules.
// A value with a line break or another control character, or an empty one, cannot be carried and is
// refused; error (when given) says why in the user's language.
bool writePersistentVariable(const QString& name, const QString& value);
bool writePersistentVariable(const QString& name, const QString& value, QString* error);
std::optional<QString> readPersistentVariable(const QString& name);
// Tells a running session manager about a new value; never waits for it. On Windows: every top-level window,
// none of them waited for long.
void announceVariable(const QString& name, const QString& value);
// Sets a variable of this process's own environment, every character kept, so that later expansions and the
// programs it starts see it.
void setProcessVariable(const QString& name, const QString& value);

// Drives: mounted, ready volumes of real file systems other than the root, named by their mount point
// without a trailing '/', sorted by name.
QStringList driveList();
// One line of the mount table, as much of it as the drive rule looks at.
struct MountRecord
{
    QString rootPath;
    QByteArray fileSystemType;
    bool ready = true;
    bool valid = true;
};
// The drive rule itself, which driveList() applies to the system's mounts.
QStringList drivesFromMounts(const QList<MountRecord>& mounts);
using DriveLister = std::function<QStringList()>;
// Tests cannot mount volumes, so they hand in their own list; an empty function restores the system's.
void setDriveLister(DriveLister lister);

// Removable media and mount points, to tell a target that is gone from one whose medium is not plugged in.
// The folders removable media are mounted under: /media/$USER, /run/media/$USER and /mnt, or the
// ':'-separated list of KESTRUNE_MEDIA_ROOTS (tests).
QStringList removableMediaRoots();
// The mount points /etc/fstab declares (or the table KESTRUNE_FSTAB names), the root left out.
QStringList declaredMountPoints();
// Where something is mounted now, without trailing '/'; the root always.
QStringList mountedPoints();
// Whether a path lies on a drive letter that is not there now, or on a removable drive without its medium
// (Windows); false for every path where media are told apart by the mount table instead.
bool isOnAbsentDrive(const QString& path);

} // namespace Platform
