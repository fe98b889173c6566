#include "platform/Platform.h"
#include "platform/win/WinSupport.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <shellapi.h>

// The shell's own file operation, as Explorer deletes: into the recycle bin, with no question of its own
// (the command has asked already) except the shell's warning when something is too large for the bin and
// would be destroyed for good.

namespace {

// This file's sentences, translated in the context "Trash" as on Linux.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Trash)
};

} // namespace

namespace Platform {

namespace {

// SHFileOperation still answers with the codes of the shell it replaced for some failures; those have no
// system text of their own.
QString operationErrorText(int code)
{
    if ((code >= 0x71 && code <= 0x88) || code == 0x402 || code == 0x10000 || code == 0x10074)
        return Text::tr("资源管理器的错误代码 0x%1").arg(code, 0, 16);
    return Win::errorText(DWORD(code));
}

} // namespace

bool moveToTrash(const QString& path, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = Text::tr("无法将 %1 移到回收站\n%2").arg(path, why);
        return false;
    };
    const QString native = Win::nativePath(QFileInfo(path).absoluteFilePath());
    if (!isExistingFile(native) && !isExistingFolder(native))
        return fail(Text::tr("它不存在"));
    // The command refused these already; nothing else may take them either.
    if (isExistingFolder(native) && neededFolder(native) != NeededFolder::None)
        return fail(Text::tr("这是驱动器的根目录、系统文件夹或用户的文件夹，不能删除"));

    // A list of names, each ending with a NUL, the list itself with a second one.
    std::wstring from(Win::wide(native), std::size_t(native.size()));
    from.push_back(L'\0');
    from.push_back(L'\0');
    SHFILEOPSTRUCTW operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_WANTNUKEWARNING | FOF_NOERRORUI;
    const int result = ::SHFileOperationW(&operation);
    if (result != 0)
        return fail(operationErrorText(result));
    if (operation.fAnyOperationsAborted)
        return fail(Text::tr("删除已取消"));
    if (isExistingFile(native) || isExistingFolder(native))
        return fail(Text::tr("有文件正在使用，未能全部移走"));
    return true;
}

} // namespace Platform
