#include "platform/Platform.h"
#include "platform/xdg/DesktopEntry.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

// The show-window code has no general meaning for another program's windows here, so it is accepted and
// not applied.

namespace Platform {

static bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

static bool startDesktopEntry(const QString& filePath, QString* error)
{
    const Xdg::DesktopEntry entry = Xdg::readDesktopEntry(filePath);
    QStringList args = Xdg::splitExec(entry);
    if (args.isEmpty())
        return fail(error, QStringLiteral("无法启动 %1：没有可执行的命令").arg(filePath));
    const QString program = args.takeFirst();
    if (!QProcess::startDetached(program, args, entry.path))
        return fail(error, QStringLiteral("无法启动 %1").arg(filePath));
    return true;
}

static bool openWithDesktop(const QString& path, QString* error)
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return fail(error, QStringLiteral("无法打开 %1").arg(path));
    return true;
}

bool openTarget(const QString& target, const QString& parameters, const QString& workingFolder, int showCmd,
                QString* error)
{
    Q_UNUSED(showCmd);
    const QFileInfo info(target);
    if (!info.exists())
        return fail(error, QStringLiteral("无法打开 %1：目标不存在").arg(target));
    if (info.isDir())
        return openWithDesktop(target, error);
    if (target.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
        return startDesktopEntry(target, error);
    if (info.isFile() && info.isExecutable()) {
        // No shell is involved: the parameters are split as a command line, never interpreted.
        const QStringList args = QProcess::splitCommand(parameters);
        if (!QProcess::startDetached(info.absoluteFilePath(), args, workingFolder))
            return fail(error, QStringLiteral("无法启动 %1").arg(target));
        return true;
    }
    return openWithDesktop(target, error);
}

bool openFolder(const QString& folder, int showCmd, QString* error)
{
    Q_UNUSED(showCmd);
    if (!QFileInfo(folder).isDir())
        return fail(error, QStringLiteral("无法打开 %1：文件夹不存在").arg(folder));
    return openWithDesktop(folder, error);
}

bool openWebAddress(const QString& address)
{
    const QUrl url(address);
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace Platform
