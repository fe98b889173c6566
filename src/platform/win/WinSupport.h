#pragma once

// What the Windows sources share: wide strings, handles and registry keys that close themselves, and the
// system's own text for an error code.

#include <QString>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <memory>
#include <optional>
#include <windows.h>

namespace Platform::Win {

// The UTF-16 text of a QString as the wide API takes it; valid while the string lives unchanged.
inline const wchar_t* wide(const QString& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

inline QString fromWide(const wchar_t* text, qsizetype length = -1)
{
    return QString::fromWCharArray(text, length);
}

// A path as Windows writes it: backslashes, and a bare drive ("F:") taken as its root ("F:\").
QString nativePath(const QString& path);

// The system's sentence for an error code, in the language of the system, without the line break it ends
// with; the code itself when the system has none.
QString errorText(DWORD code);
// The same for an error in writing a file, with the short Chinese phrases the program uses on every system
// for the usual causes (a full disk, a read-only medium, no permission).
QString fileErrorText(DWORD code);

struct HandleCloser
{
    void operator()(HANDLE handle) const
    {
        if (handle && handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle);
    }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

inline UniqueHandle ownHandle(HANDLE handle)
{
    return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// A registry key, closed when it goes.
class RegistryKey
{
public:
    RegistryKey() = default;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey();

    // The key under root, created when create is true; the system's error code when it cannot be had.
    LSTATUS open(HKEY root, const QString& path, REGSAM access, bool create = false);
    HKEY handle() const { return m_key; }

    // A string value (REG_SZ, or REG_EXPAND_SZ as written); nothing when it is missing or of another kind.
    std::optional<QString> readString(const QString& name) const;
    LSTATUS writeString(const QString& name, const QString& value);
    // ERROR_SUCCESS also when there was no such value.
    LSTATUS removeValue(const QString& name);

private:
    HKEY m_key = nullptr;
};

// COM on the calling thread for as long as the object lives, as shell calls may need it (the shell's
// handlers, image lists, links). The window's thread has it already; a command run from the command line
// may not.
class ComScope
{
public:
    ComScope();
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope();

private:
    HRESULT m_result;
};

// While it lives, the calling thread's file operations on a drive without its medium fail at once instead
// of asking the user to insert one.
class QuietDriveErrors
{
public:
    QuietDriveErrors() { ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &m_previous); }
    QuietDriveErrors(const QuietDriveErrors&) = delete;
    QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;
    ~QuietDriveErrors() { ::SetThreadErrorMode(m_previous, nullptr); }

private:
    DWORD m_previous = 0;
};

// The folder the shell knows by an id (FOLDERID_...), without a trailing backslash; empty when it has none.
QString knownFolder(const GUID& id);

} // namespace Platform::Win
