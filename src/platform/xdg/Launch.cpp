#include "platform/Platform.h"
#include "platform/xdg/DesktopEntry.h"
#include "platform/xdg/Glib.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The show-window code has no general meaning for another program's windows here, so it is accepted and
// not applied.

namespace Platform {

namespace {

// GLib starts an entry through a small wrapper that then runs the entry's program (or its terminal). The
// wrapper is found running within milliseconds; past this the child is taken as started.
constexpr int kStartWatchMs = 1000;

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

bool isLaunchWrapper(pid_t pid)
{
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    return exe.isEmpty() || exe.endsWith(QLatin1String("/gio-launch-desktop"));
}

// Our child until it ends; a thread of its own waits for it, so that it never lingers as a zombie.
void reapWhenItEnds(pid_t pid)
{
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

// Watches a child GLib has just started: the wrapper ending before it ran the program, or the program
// ending at once with a failure, is a start that did not happen, which GLib alone would call a success.
std::optional<QString> startFailure(pid_t pid)
{
    QElapsedTimer clock;
    clock.start();
    while (true) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended < 0 && errno == EINTR)
            continue;
        if (ended < 0)
            return std::nullopt; // not ours to watch
        if (ended == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
                return std::nullopt;
            if (WIFSIGNALED(status))
                return QStringLiteral("程序启动后立即因信号 %1 而终止").arg(WTERMSIG(status));
            return QStringLiteral("程序未能运行（退出码 %1）").arg(WEXITSTATUS(status));
        }
        if (!isLaunchWrapper(pid) || clock.elapsed() > kStartWatchMs) {
            reapWhenItEnds(pid);
            return std::nullopt;
        }
        QThread::usleep(500);
    }
}

void notePid(GDesktopAppInfo*, GPid pid, gpointer started)
{
    static_cast<QList<GPid>*>(started)->append(pid);
}

bool startDesktopEntry(const QString& filePath, QString* error)
{
    QString why;
    const Xdg::Gio* gio = Xdg::gio(&why);
    if (!gio)
        return fail(error, QStringLiteral("无法启动 %1：%2").arg(filePath, why));
    const QString absolute = QFileInfo(filePath).absoluteFilePath();
    const Xdg::GObjectPtr<GDesktopAppInfo> info(
        gio->g_desktop_app_info_new_from_filename(QFile::encodeName(absolute).constData()));
    if (!info)
        return fail(error,
                    QStringLiteral("无法启动 %1：%2").arg(filePath, Xdg::whyEntryCannotStart(absolute)));
    auto* app = reinterpret_cast<GAppInfo*>(info.get());
    if (!gio->g_app_info_get_commandline(app) &&
        !gio->g_desktop_app_info_get_boolean(info.get(), "DBusActivatable"))
        return fail(error,
                    QStringLiteral("无法启动 %1：%2").arg(filePath, Xdg::whyEntryCannotStart(absolute)));

    QList<GPid> started;
    GError* launchError = nullptr;
    const bool launched = gio->g_desktop_app_info_launch_uris_as_manager(
        info.get(), nullptr, nullptr, GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr,
        nullptr, notePid, &started, &launchError);
    const Xdg::GErrorPtr owned(launchError);
    if (!launched) {
        // GLib says only in English that it found none of the terminals it knows.
        if (gio->g_desktop_app_info_get_boolean(info.get(), "Terminal") && launchError &&
            launchError->domain == gio->g_io_error_quark())
            return fail(error, QStringLiteral("无法启动 %1：它要在终端中运行，但找不到终端程序"
                                              "（如 gnome-terminal、konsole 或 xterm）")
                                   .arg(filePath));
        return fail(error, QStringLiteral("无法启动 %1\n%2").arg(filePath, Xdg::errorMessage(launchError)));
    }
    for (const GPid pid : std::as_const(started)) {
        if (const auto why = startFailure(pid))
            return fail(error, QStringLiteral("无法启动 %1：%2").arg(filePath, *why));
    }
    return true;
}

bool openWithDesktop(const QString& path, QString* error)
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return fail(error, QStringLiteral("无法打开 %1").arg(path));
    return true;
}

} // namespace

bool openTarget(const QString& target, const QString& parameters, const QString& workingFolder, int showCmd,
                QString* error)
{
    Q_UNUSED(showCmd);
    const QFileInfo info(target);
    if (!info.exists())
        return fail(error, QStringLiteral("无法打开 %1：目标不存在").arg(target));
    if (info.isDir())
        return openWithDesktop(target, error);
    // A pipe, a device or a socket is neither a program nor a document, and the desktop's opener would read
    // from it.
    if (!info.isFile())
        return fail(error, QStringLiteral("无法打开 %1：它不是普通文件，而是管道、设备或套接字").arg(target));
    if (target.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
        return startDesktopEntry(target, error);
    if (isProgramFile(target)) {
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
