#include "base/Exception.h"
#include "platform/Platform.h"
#include "platform/win/WinSupport.h"

#include <QCoreApplication>

// Windows starts the programs named under the user's Run key when the user logs on. The machine-wide key
// would need an administrator, which the people who carry Kestrune on a stick are not; the user's own key
// is the one they can write.

namespace {

// This file's sentences, translated in the context "Autostart" as on Linux.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Autostart)
};

} // namespace

namespace Platform {

namespace {

const QString kRunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString kValueName = QStringLiteral("Kestrune");

} // namespace

AutostartKind autostartKind()
{
    return AutostartKind::SystemStart;
}

QString autostartEntryPath()
{
    return QStringLiteral("HKEY_CURRENT_USER\\") + kRunKey + QLatin1Char('\\') + kValueName;
}

bool autostartEntryExists()
{
    Win::RegistryKey key;
    if (key.open(HKEY_CURRENT_USER, kRunKey, KEY_QUERY_VALUE) != ERROR_SUCCESS)
        return false;
    return key.readString(kValueName).has_value();
}

void writeAutostartEntry(const QString& programPath)
{
    // Quoted, so that a path with blanks (C:\Program Files\...) starts the program and not a piece of it.
    const QString command = QLatin1Char('"') + Win::nativePath(programPath) + QLatin1Char('"');
    Win::RegistryKey key;
    LSTATUS status = key.open(HKEY_CURRENT_USER, kRunKey, KEY_SET_VALUE, true);
    if (status == ERROR_SUCCESS)
        status = key.writeString(kValueName, command);
    if (status != ERROR_SUCCESS)
        throw Exception(Text::tr("无法设置Windows启动时运行：无法写入注册表值 %1\n%2")
                            .arg(autostartEntryPath(), Win::errorText(DWORD(status))));
}

void removeAutostartEntry()
{
    Win::RegistryKey key;
    LSTATUS status = key.open(HKEY_CURRENT_USER, kRunKey, KEY_SET_VALUE);
    if (status == ERROR_FILE_NOT_FOUND)
        return;
    if (status == ERROR_SUCCESS)
        status = key.removeValue(kValueName);
    if (status != ERROR_SUCCESS)
        throw Exception(
            Text::tr("无法删除注册表值 %1\n%2").arg(autostartEntryPath(), Win::errorText(DWORD(status))));
}

} // namespace Platform
