#include "platform/Platform.h"
#include "platform/win/WinSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <knownfolders.h>
#include <vector>

namespace Platform {

namespace {

// The file beside Kestrune.exe that the installer leaves: an installed program keeps its state with the
// user. Under Wine, and on a stick, every folder can be written, so writability cannot tell the two apart.
const QString kInstalledMarker = QStringLiteral("Kestrune.installed");

// What a path names now, links and junctions followed to what they point at.
std::optional<DWORD> attributesOf(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QString native = Win::nativePath(path);
    // A drive without its medium answers "not there" instead of asking the user to insert one.
    const Win::QuietDriveErrors quiet;
    const DWORD attributes = ::GetFileAttributesW(Win::wide(native));
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return attributes;
    const Win::UniqueHandle handle = Win::ownHandle(
        ::CreateFileW(Win::wide(native), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!handle || !::GetFileInformationByHandle(handle.get(), &info))
        return std::nullopt;
    return info.dwFileAttributes;
}

} // namespace

QChar pathDelimiter()
{
    return QLatin1Char('\\');
}

bool isPathDelimiter(QChar c)
{
    // The helpers split at '\' and ':' as Windows names paths; '/' is taken as a '\' where a path was
    // written the other way.
    return c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('/');
}

bool fileNamesIgnoreCase()
{
    return true;
}

QString programFilePath()
{
    const QString path = QCoreApplication::applicationFilePath();
    if (!path.isEmpty())
        return QDir::toNativeSeparators(path);
    // Before the application object exists Qt cannot tell; the system can.
    std::vector<wchar_t> buffer(MAX_PATH);
    while (true) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size())
            return Win::fromWide(buffer.data(), length);
        if (buffer.size() >= 32768)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

QString homeFolder()
{
    return QDir::toNativeSeparators(QDir::homePath());
}

QString userDataFolder()
{
    const QString roaming = Win::knownFolder(FOLDERID_RoamingAppData);
    if (roaming.isEmpty())
        return {};
    return roaming + QStringLiteral("\\Kestrune");
}

bool isFolderWritable(const QString& folder)
{
    // Permissions on Windows are lists of rules that only the attempt itself evaluates truly, so a file is
    // made there and goes again with its handle.
    if (!isExistingFolder(folder))
        return false;
    QString base = Win::nativePath(folder);
    if (!base.endsWith(QLatin1Char('\\')))
        base += QLatin1Char('\\');
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QString probe = base + QStringLiteral(".kestrune-write-test-") +
                              QString::number(QRandomGenerator::global()->generate(), 36);
        const HANDLE handle = ::CreateFileW(
            Win::wide(probe), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle);
            return true;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    return false;
}

QString installPrefix()
{
    const QString appDir = QFileInfo(programFilePath()).absolutePath();
    if (appDir.isEmpty() || !isExistingFile(appDir + QLatin1Char('/') + kInstalledMarker))
        return {};
    return QDir::toNativeSeparators(appDir);
}

bool isExistingFile(const QString& path)
{
    const std::optional<DWORD> attributes = attributesOf(path);
    return attributes && !(*attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isExistingFolder(const QString& path)
{
    const std::optional<DWORD> attributes = attributesOf(path);
    return attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool listDirectory(const QByteArray& nativeFolder, const EntryVisitor& visit)
{
    QString pattern = Win::nativePath(QString::fromUtf8(nativeFolder.isEmpty() ? "." : nativeFolder));
    if (!pattern.endsWith(QLatin1Char('\\')))
        pattern += QLatin1Char('\\');
    pattern += QLatin1Char('*');
    WIN32_FIND_DATAW found;
    const Win::QuietDriveErrors quiet;
    const HANDLE search = ::FindFirstFileExW(Win::wide(pattern), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_FILE_NOT_FOUND; // an empty drive root has not even "."
    QByteArray name;
    do {
        const wchar_t* wideName = found.cFileName;
        if (wideName[0] == L'.' && (wideName[1] == L'\0' || (wideName[1] == L'.' && wideName[2] == L'\0')))
            continue;
        const DWORD attributes = found.dwFileAttributes;
        EntryKind kind = EntryKind::File;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Hidden and system folders are never entered, nor links and junctions to folders.
            const bool skipped =
                attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_REPARSE_POINT);
            kind = skipped ? EntryKind::Other : EntryKind::Folder;
        } else if (attributes & FILE_ATTRIBUTE_DEVICE) {
            kind = EntryKind::Other;
        }
        name = Win::fromWide(wideName).toUtf8();
        visit(name.constData(), std::size_t(name.size()), kind);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return true;
}

} // namespace Platform
