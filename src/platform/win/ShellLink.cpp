#include "platform/win/ShellLink.h"

#include "platform/win/WinSupport.h"

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <vector>

namespace Platform::Win {

namespace {

template <typename T> struct ComReleaser
{
    void operator()(T* object) const { object->Release(); }
};
template <typename T> using ComPtr = std::unique_ptr<T, ComReleaser<T>>;

ComPtr<IShellLinkW> newShellLink()
{
    IShellLinkW* link = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&link))))
        return nullptr;
    return ComPtr<IShellLinkW>(link);
}

ComPtr<IPersistFile> persistOf(IShellLinkW* link)
{
    IPersistFile* file = nullptr;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))))
        return nullptr;
    return ComPtr<IPersistFile>(file);
}

// The longest path Windows knows, in characters.
constexpr int kMaxText = 32768;

QString expanded(const wchar_t* text)
{
    std::vector<wchar_t> buffer(kMaxText);
    const DWORD length = ::ExpandEnvironmentStringsW(text, buffer.data(), DWORD(buffer.size()));
    return length > 0 && length <= buffer.size() ? fromWide(buffer.data()) : fromWide(text);
}

} // namespace

std::optional<ShellLink> readShellLink(const QString& path)
{
    const ComScope com;
    const ComPtr<IShellLinkW> link = newShellLink();
    if (!link)
        return std::nullopt;
    const ComPtr<IPersistFile> file = persistOf(link.get());
    const QString native = nativePath(path);
    if (!file || FAILED(file->Load(wide(native), STGM_READ)))
        return std::nullopt;
    ShellLink result;
    std::vector<wchar_t> buffer(kMaxText, L'\0');
    // The item the link holds, whose names are kept in UTF-16. The path written beside it is kept in the
    // code page as well, where a name the code page cannot hold is lost (Wine reads that one back), so it
    // serves only where the link holds no item of the file system. Neither asks the link to search the
    // disks for a target that moved.
    PIDLIST_ABSOLUTE item = nullptr;
    if (link->GetIDList(&item) == S_OK && item) {
        if (::SHGetPathFromIDListEx(item, buffer.data(), kMaxText, GPFIDL_DEFAULT))
            result.target = fromWide(buffer.data());
        ::CoTaskMemFree(item);
    }
    buffer[0] = L'\0';
    if (result.target.isEmpty() && link->GetPath(buffer.data(), kMaxText, nullptr, SLGP_RAWPATH) == S_OK)
        result.target = expanded(buffer.data());
    buffer[0] = L'\0';
    if (SUCCEEDED(link->GetArguments(buffer.data(), kMaxText)))
        result.arguments = fromWide(buffer.data());
    buffer[0] = L'\0';
    if (SUCCEEDED(link->GetWorkingDirectory(buffer.data(), kMaxText)))
        result.workingFolder = expanded(buffer.data());
    buffer[0] = L'\0';
    int index = 0;
    if (SUCCEEDED(link->GetIconLocation(buffer.data(), kMaxText, &index)) && buffer[0]) {
        result.iconFile = expanded(buffer.data());
        result.iconIndex = index;
    }
    return result;
}

bool writeShellLink(const QString& path, const ShellLink& link)
{
    const ComScope com;
    const ComPtr<IShellLinkW> shellLink = newShellLink();
    if (!shellLink)
        return false;
    const QString target = nativePath(link.target);
    const QString folder = nativePath(link.workingFolder);
    if (FAILED(shellLink->SetPath(wide(target))) || FAILED(shellLink->SetArguments(wide(link.arguments))) ||
        (!folder.isEmpty() && FAILED(shellLink->SetWorkingDirectory(wide(folder)))))
        return false;
    const ComPtr<IPersistFile> file = persistOf(shellLink.get());
    const QString native = nativePath(path);
    return file && SUCCEEDED(file->Save(wide(native), TRUE));
}

} // namespace Platform::Win
