#include "platform/Platform.h"
#include "platform/xdg/DesktopEntry.h"
#include "platform/xdg/Glib.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// This file's sentences, translated in the context "Launch".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Launch)
};

} // namespace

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
                return Text::tr("程序启动后立即因信号 %1 而终止").arg(WTERMSIG(status));
            return Text::tr("程序未能运行（退出码 %1）").arg(WEXITSTATUS(status));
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
        return fail(error, Text::tr("无法启动 %1：%2").arg(filePath, why));
    const QString absolute = QFileInfo(filePath).absoluteFilePath();
    const Xdg::GObjectPtr<GDesktopAppInfo> info(
        gio->g_desktop_app_info_new_from_filename(QFile::encodeName(absolute).constData()));
    if (!info)
        return fail(error, Text::tr("无法启动 %1：%2").arg(filePath, Xdg::whyEntryCannotStart(absolute)));
    auto* app = reinterpret_cast<GAppInfo*>(info.get());
    if (!gio->g_app_info_get_commandline(app) &&
        !gio->g_desktop_app_info_get_boolean(info.get(), "DBusActivatable"))
        return fail(error, Text::tr("无法启动 %1：%2").arg(filePath, Xdg::whyEntryCannotStart(absolute)));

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
            return fail(
                error,
                Text::tr(
                    "无法启动 %1：它要在终端中运行，但找不到终端程序（如 gnome-terminal、konsole 或 xterm）")
                    .arg(filePath));
        return fail(error, Text::tr("无法启动 %1\n%2").arg(filePath, Xdg::errorMessage(launchError)));
    }
    for (const GPid pid : std::as_const(started)) {
        if (const auto why = startFailure(pid))
            return fail(error, Text::tr("无法启动 %1：%2").arg(filePath, *why));
    }
    return true;
}

// The desktop's default application for the file, as GIO finds it from the same lists the desktop's
// opener reads.
bool openWithDefaultApplication(const QString& path, QString* error)
{
    QString why;
    const Xdg::Gio* gio = Xdg::gio(&why);
    if (!gio)
        return fail(error, Text::tr("无法打开 %1：%2").arg(path, why));
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
    GError* raw = nullptr;
    const bool opened = gio->g_app_info_launch_default_for_uri(uri.constData(), nullptr, &raw);
    const Xdg::GErrorPtr launchError(raw);
    if (!opened)
        return fail(error, Text::tr("无法打开 %1\n%2").arg(path, Xdg::errorMessage(launchError.get())));
    return true;
}

// Qt's warnings and notes dropped for the life of the object; what is worse still goes where it went.
class QuietQtWarnings
{
public:
    QuietQtWarnings() { s_previous = qInstallMessageHandler(&QuietQtWarnings::handle); }
    ~QuietQtWarnings() { qInstallMessageHandler(s_previous); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type != QtCriticalMsg && type != QtFatalMsg)
            return;
        if (s_previous)
            s_previous(type, context, message);
        else
            qt_message_output(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
};

bool openWithDesktop(const QString& path, QString* error)
{
    const QUrl url = QUrl::fromLocalFile(path);
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        if (!QDesktopServices::openUrl(url))
            return fail(error, Text::tr("无法打开 %1").arg(path));
        return true;
    }
    // The commands run on Qt's offscreen platform, which opens a display nowhere and has no opener of its
    // own (it says so in a warning, which the user has no use for): a handler set for files comes first,
    // then the desktop's default application.
    bool opened = false;
    {
        const QuietQtWarnings quiet;
        opened = QDesktopServices::openUrl(url);
    }
    return opened || openWithDefaultApplication(path, error);
}

} // namespace

bool openTarget(const QString& target, const QString& parameters, const QString& workingFolder, int showCmd,
                QString* error)
{
    Q_UNUSED(showCmd);
    const QFileInfo info(target);
    if (!info.exists())
        return fail(error, Text::tr("无法打开 %1：目标不存在").arg(target));
    if (info.isDir())
        return openWithDesktop(target, error);
    // A pipe, a device or a socket is neither a program nor a document, and the desktop's opener would read
    // from it.
    if (!info.isFile())
        return fail(error, Text::tr("无法打开 %1：它不是普通文件，而是管道、设备或套接字").arg(target));
    if (target.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
        return startDesktopEntry(target, error);
    if (isProgramFile(target)) {
        // No shell is involved: the parameters are split as a command line, never interpreted.
        const QStringList args = QProcess::splitCommand(parameters);
        if (!QProcess::startDetached(info.absoluteFilePath(), args, workingFolder))
            return fail(error, Text::tr("无法启动 %1").arg(target));
        return true;
    }
    return openWithDesktop(target, error);
}

bool openFolder(const QString& folder, int showCmd, QString* error)
{
    Q_UNUSED(showCmd);
    if (!QFileInfo(folder).isDir())
        return fail(error, Text::tr("无法打开 %1：文件夹不存在").arg(folder));
    return openWithDesktop(folder, error);
}

bool openWebAddress(const QString& address)
{
    const QUrl url(address);
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace Platform
