/*
 * Turns Windows paths, error codes, registry values and shell folders into what the rest of the
 * Windows code takes, and reports a failure as something it can test: an empty string, nothing, or
 * a status code. RegistryKey holds at most one open key; open closes any earlier one first, and
 * until an open succeeds the readers give nothing and the writers ERROR_INVALID_HANDLE. ComScope
 * calls CoUninitialize only after an initialization that succeeded, so a thread whose COM runs in
 * another mode is left as it was.
 */
#include "platform/win/WinSupport.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <objbase.h>
#include <shlobj.h>
#include <string>
#include <string_view>

namespace {

// This file's sentences, translated in the context "Files", where Linux has its own.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Files)
};

} // namespace

namespace Platform::Win {

namespace {

// Registry values longer than this are no paths or drive names of ours; reading them would only cost.
constexpr DWORD kMaxValueBytes = 64 * 1024;

} // namespace

QString nativePath(const QString& path)
{
    QString native = QDir::toNativeSeparators(path);
    // To Windows a bare drive means that drive's current folder, so the backslash makes it the
    // root: "F:" becomes "F:\", while "F:\x" passes unchanged.
    if (native.size() == 2 && native.at(1) == QLatin1Char(':') && native.at(0).isLetter())
        native += QLatin1Char('\\');
    return native;
}

QString errorText(DWORD code)
{
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address through the cast
    // pointer; LocalFree gives it back.
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                              FORMAT_MESSAGE_IGNORE_INSERTS,
                                          nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // The system's sentences end with a line break, which trimmed removes; a code with no text
    // gives length 0 and the numbered phrase below.
    QString text = length > 0 && buffer ? fromWide(buffer, length).trimmed() : QString();
    if (buffer)
        ::LocalFree(buffer);
    if (text.isEmpty())
        text = Text::tr("错误代码 %1").arg(code);
    return text;
}

QString fileErrorText(DWORD code)
{
    // Only the usual causes get the program's own phrase, both disk-full codes sharing one; any
    // other code gets the system's sentence.
    switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return Text::tr("磁盘空间不足");
    case ERROR_FILE_TOO_LARGE:
        return Text::tr("文件超出了允许的大小");
    case ERROR_WRITE_PROTECT:
        return Text::tr("所在的文件系统是只读的");
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return Text::tr("没有写入权限");
    case ERROR_PATH_NOT_FOUND:
        return Text::tr("所在的文件夹不存在");
    case ERROR_NOT_READY:
        return Text::tr("设备未就绪");
    default:
        return errorText(code);
    }
}

RegistryKey::~RegistryKey()
{
    if (m_key)
        ::RegCloseKey(m_key);
}

LSTATUS RegistryKey::open(HKEY root, const QString& path, REGSAM access, bool create)
{
    if (m_key) {
        ::RegCloseKey(m_key);
        m_key = nullptr;
    }
    if (create)
        return ::RegCreateKeyExW(root, wide(path), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                                 &m_key, nullptr);
    return ::RegOpenKeyExW(root, wide(path), 0, access, &m_key);
}

std::optional<QString> RegistryKey::readString(const QString& name) const
{
    if (!m_key)
        return std::nullopt;
    DWORD type = 0;
    DWORD bytes = 0;
    // The first query, with no buffer, asks only for the type and size in bytes, so a value of
    // another kind or over 64 KiB is refused before anything is allocated.
    if (::RegQueryValueExW(m_key, wide(name), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ) || bytes > kMaxValueBytes)
        return std::nullopt;
    // One zeroed wchar_t more than the size, so text stored without its NUL still ends in one.
    std::wstring buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD got = DWORD(buffer.size() * sizeof(wchar_t));
    if (::RegQueryValueExW(m_key, wide(name), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &got) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    // The stored text need not end with its NUL, and may hold one early.
    const std::size_t length = std::min<std::size_t>(got / sizeof(wchar_t), buffer.size());
    // Cut at the first NUL read: 10 bytes holding "ab\0c\0" give length 5 and the result "ab".
    const std::size_t end = std::wstring_view(buffer.data(), length).find(L'\0');
    return fromWide(buffer.data(), qsizetype(end == std::wstring_view::npos ? length : end));
}

LSTATUS RegistryKey::writeString(const QString& name, const QString& value)
{
    if (!m_key)
        return ERROR_INVALID_HANDLE;
    // The size counts the terminating NUL that utf16() supplies: "abc" is stored as 8 bytes.
    const DWORD bytes = DWORD((value.size() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(m_key, wide(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide(value)), bytes);
}

LSTATUS RegistryKey::removeValue(const QString& name)
{
    if (!m_key)
        return ERROR_INVALID_HANDLE;
    const LSTATUS status = ::RegDeleteValueW(m_key, wide(name));
    // A value already gone counts as removed, so removing it twice succeeds.
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

ComScope::ComScope() : m_result(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))
{}

ComScope::~ComScope()
{
    if (SUCCEEDED(m_result))
        ::CoUninitialize();
}

QString knownFolder(const GUID& id)
{
    wchar_t* path = nullptr;
    QString folder;
    // DONT_VERIFY gives the folder's path even when the folder is not on the disk; path is freed
    // whether or not the call succeeded.
    if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path)
        folder = fromWide(path);
    ::CoTaskMemFree(path);
    // A drive root keeps its backslash: "C:\" stays, "D:\Data\" becomes "D:\Data".
    while (folder.size() > 3 && folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    return folder;
}

} // namespace Platform::Win
