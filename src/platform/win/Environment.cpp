#include "platform/Platform.h"
#include "platform/win/WinSupport.h"

#include <QCoreApplication>

#include <cstdlib>

// The user's persistent environment is the registry key Environment under HKEY_CURRENT_USER, which Windows
// reads at logon and Explorer again when it is told of a change.

namespace {

// This file's sentences, translated in the context "Environment" as on Linux.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Environment)
};

} // namespace

namespace Platform {

namespace {

const QString kEnvironmentKey = QStringLiteral("Environment");
// A window that answers in none of this is taken as hung, and the broadcast goes on without it.
constexpr UINT kAnnounceTimeoutMs = 2000;

bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> readPersistentVariable(const QString& name)
{
    Win::RegistryKey key;
    if (key.open(HKEY_CURRENT_USER, kEnvironmentKey, KEY_QUERY_VALUE) != ERROR_SUCCESS)
        return std::nullopt;
    return key.readString(name);
}

bool writePersistentVariable(const QString& name, const QString& value)
{
    return writePersistentVariable(name, value, nullptr);
}

bool writePersistentVariable(const QString& name, const QString& value, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = Text::tr("无法保存变量 %1：%2").arg(name, why);
        return false;
    };
    // The same values are refused on every system, so that a catalogue behaves alike wherever it goes.
    if (name.isEmpty() || name.contains(QLatin1Char('=')) || hasControlCharacter(name))
        return fail(Text::tr("变量名无效"));
    if (value.isEmpty())
        return fail(Text::tr("值为空"));
    if (hasControlCharacter(value))
        return fail(Text::tr("值中含有换行符或其他控制字符"));
    Win::RegistryKey key;
    LSTATUS status = key.open(HKEY_CURRENT_USER, kEnvironmentKey, KEY_QUERY_VALUE | KEY_SET_VALUE, true);
    if (status == ERROR_SUCCESS)
        status = key.writeString(name, value);
    if (status != ERROR_SUCCESS)
        return fail(
            Text::tr("无法写入注册表 HKEY_CURRENT_USER\\Environment\n%1").arg(Win::errorText(DWORD(status))));
    return true;
}

void setProcessVariable(const QString& name, const QString& value)
{
    // The system's block, which the programs started from here inherit, and the C library's copy, which
    // Qt reads: both in UTF-16, so that no character goes through the code page.
    ::SetEnvironmentVariableW(Win::wide(name), Win::wide(value));
    ::_wputenv_s(Win::wide(name), Win::wide(value));
}

void announceVariable(const QString&, const QString&)
{
    // Every top-level window hears of it, Explorer among them, so that programs started from now on get the
    // new value. A window that does not answer is passed over rather than waited for.
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"),
                          SMTO_ABORTIFHUNG, kAnnounceTimeoutMs, &result);
}

} // namespace Platform
