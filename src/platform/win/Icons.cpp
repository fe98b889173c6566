#include "platform/Platform.h"
#include "platform/win/ShellLink.h"
#include "platform/win/WinSupport.h"

#include <QFileInfo>
#include <QPainter>

#include <commctrl.h>
#include <commoncontrols.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

// The pictures Explorer shows: a folder its own shell icon (a drive's for a drive root, a custom one where
// the folder sets it), a program its first embedded icon, any other file the icon registered for its
// extension, whether or not the file exists. Every failure gives no picture, and the caller shows its white
// square. Each picture is taken at the size asked where the shell has it, and only ever scaled down.

namespace Platform {

namespace {

struct IconDeleter
{
    void operator()(HICON icon) const { ::DestroyIcon(icon); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// The whole picture at size x size: scaled down to fit when the shell's is larger, centred when smaller.
QImage fitted(QImage image, int size)
{
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(1.0);
    if (image.width() > size || image.height() > size)
        image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.size() == QSize(size, size))
        return image;
    QImage square(size, size, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawImage((size - image.width()) / 2, (size - image.height()) / 2, image);
    return square;
}

QImage imageOf(UniqueIcon icon, int size)
{
    return icon ? fitted(QImage::fromHICON(icon.get()), size) : QImage();
}

// The shell's image lists hold its icons at 16, 32, 48 and 256 pixels; the smallest that is not smaller
// than the size asked.
int imageListFor(int size)
{
    if (size <= 16)
        return SHIL_SMALL;
    if (size <= 32)
        return SHIL_LARGE;
    if (size <= 48)
        return SHIL_EXTRALARGE;
    return SHIL_JUMBO;
}

// The icon the shell has for a path (or, with useAttributes, for its name alone) at about the size asked.
UniqueIcon shellIcon(const QString& path, DWORD attributes, UINT flags, int size)
{
    SHFILEINFOW info = {};
    if (size <= 32) {
        const UINT sizeFlag = size <= 16 ? SHGFI_SMALLICON : SHGFI_LARGEICON;
        if (!::SHGetFileInfoW(Win::wide(path), attributes, &info, sizeof(info),
                              flags | SHGFI_ICON | sizeFlag))
            return nullptr;
        return UniqueIcon(info.hIcon);
    }
    if (!::SHGetFileInfoW(Win::wide(path), attributes, &info, sizeof(info), flags | SHGFI_SYSICONINDEX))
        return nullptr;
    IImageList* list = nullptr;
    if (FAILED(::SHGetImageList(imageListFor(size), __uuidof(IImageList), reinterpret_cast<void**>(&list))) ||
        !list)
        return nullptr;
    HICON icon = nullptr;
    const HRESULT got = list->GetIcon(info.iIcon, ILD_TRANSPARENT, &icon);
    list->Release();
    return SUCCEEDED(got) ? UniqueIcon(icon) : nullptr;
}

// An icon of a file's icon resources, the first unless told. At the system's large-icon size as Windows has
// always taken it; at other sizes the resource's own image nearest to the size asked.
UniqueIcon programIcon(const QString& path, int size, int index = 0)
{
    HICON icon = nullptr;
    if (size == ::GetSystemMetrics(SM_CXICON)) {
        if (::ExtractIconExW(Win::wide(path), index, &icon, nullptr, 1) == 0)
            return nullptr;
        return UniqueIcon(icon);
    }
    if (::SHDefExtractIconW(Win::wide(path), index, 0, &icon, nullptr, UINT(size)) != S_OK)
        return nullptr;
    return UniqueIcon(icon);
}

// The file name's extension, with its dot, as written; empty when it has none.
QString extensionOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

} // namespace

QImage targetIcon(const QString& path, bool isDir, int size)
{
    if (size < 1)
        return {};
    const Win::ComScope com;
    const QString native = Win::nativePath(path);
    if (isDir) {
        if (!isExistingFolder(native))
            return {};
        return imageOf(shellIcon(native, 0, 0, size), size);
    }
    const QString extension = extensionOf(native);
    if (extension.compare(QLatin1String(".exe"), Qt::CaseInsensitive) == 0)
        return isExistingFile(native) ? imageOf(programIcon(native, size), size) : QImage();
    // A shell link shows its own icon where it names one, else what it points at, as the Start menu shows
    // it (without the arrow Explorer adds to links).
    if (extension.compare(QLatin1String(".lnk"), Qt::CaseInsensitive) == 0 && isExistingFile(native)) {
        const std::optional<Win::ShellLink> link = Win::readShellLink(native);
        if (link && !link->iconFile.isEmpty() && isExistingFile(link->iconFile)) {
            if (QImage image = imageOf(programIcon(link->iconFile, size, link->iconIndex), size);
                !image.isNull())
                return image;
        }
        if (link && !link->target.isEmpty() &&
            !link->target.endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive) &&
            (isExistingFile(link->target) || isExistingFolder(link->target)))
            return targetIcon(link->target, isExistingFolder(link->target), size);
        return imageOf(shellIcon(native, 0, 0, size), size);
    }
    // The icon of the type alone: no file is opened, and none need exist.
    return imageOf(shellIcon(extension, FILE_ATTRIBUTE_NORMAL, SHGFI_USEFILEATTRIBUTES, size), size);
}

} // namespace Platform
