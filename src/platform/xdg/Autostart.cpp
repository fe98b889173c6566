#include "base/Exception.h"
#include "platform/Platform.h"
#include "platform/xdg/DesktopEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// This file's sentences, translated in the context "Autostart".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Autostart)
};

} // namespace

namespace Platform {

AutostartKind autostartKind()
{
    return AutostartKind::LoginSession;
}

QString autostartEntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/kestrune.desktop");
}

bool autostartEntryExists()
{
    return QFileInfo::exists(autostartEntryPath());
}

void writeAutostartEntry(const QString& programPath)
{
    // The session starts the entry through GLib or through systemd's autostart generator; a path that one
    // of them would read differently starts nothing, so it is refused here, where it can still be said.
    QString why;
    const std::optional<QString> exec = Xdg::execValueForProgram(programPath, &why);
    if (!exec)
        throw Exception(Text::tr("无法设置登录时运行：%1，登录时无法据此启动程序").arg(why));
    const QString path = autostartEntryPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw Exception(Text::tr("无法写入自动启动项 %1：无法建立它所在的文件夹").arg(path));
    const QString text =
        QStringLiteral("[Desktop Entry]\nType=Application\nName=Kestrune\nExec=") + *exec + QLatin1Char('\n');
    QString error;
    if (!saveFile(path, text.toUtf8(), &error))
        throw Exception(error);
}

void removeAutostartEntry()
{
    QFile file(autostartEntryPath());
    if (file.exists() && !file.remove())
        throw Exception(Text::tr("无法删除自动启动项 %1：%2").arg(file.fileName(), file.errorString()));
}

} // namespace Platform
