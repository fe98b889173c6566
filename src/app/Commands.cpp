#include "app/Commands.h"

#include "app/CatalogueCommands.h"
#include "app/CommandLine.h"
#include "app/Translations.h"
#include "base/Exception.h"
#include "settings/Settings.h"
#include "store/Catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>

#include <cstdio>
#include <memory>

namespace {

void print(FILE* stream, const QString& text)
{
    if (text.isEmpty())
        return;
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

int runCommand(const CommandLine& line)
{
    Settings settings;
    InstanceLock lock(settings.stateDir());
    const InstanceLock::State state = lock.acquire();
    if (state == InstanceLock::State::HeldByRunning) {
        if (const std::optional<int> code =
                handOver(lock, QCoreApplication::arguments().mid(1), kCommandTimeoutMs))
            return *code;
        print(stderr, QStringLiteral("Kestrune已经在使用这个快捷方式库，但它在%1秒内没有回应。"
                                     "请稍后再试，或者结束那个Kestrune后重新运行这个命令。")
                          .arg(kCommandTimeoutMs / 1000));
        return 1;
    }
    settings.importPersistedVariables();
    Catalogue catalogue(settings);
    try {
        // Without the lock another program may be writing; on a medium that cannot be written there is
        // nothing to lose by reading.
        catalogue.open(state == InstanceLock::State::Acquired ? Catalogue::Access::ReadWrite
                                                              : Catalogue::Access::ReadOnly);
    } catch (const Exception& e) {
        print(stderr, e.message());
        return 1;
    }
    const CommandOutput output = runCatalogueCommand(catalogue, line, {QDir::currentPath(), QString()});
    print(stdout, output.out);
    print(stderr, output.err);
    try {
        catalogue.close();
    } catch (const Exception& e) {
        print(stderr, e.message());
        return 1;
    }
    return output.exitCode;
}

// Without a display the window cannot open here, but the running program, which has one, can show itself.
int showWithoutDisplay(const CommandLine& line)
{
    Settings settings;
    InstanceLock lock(settings.stateDir());
    if (lock.acquire() == InstanceLock::State::HeldByRunning) {
        const QString request =
            line.action == CommandLine::Action::Toggle ? QStringLiteral("toggle") : QStringLiteral("show");
        if (const std::optional<int> code = handOver(lock, {request}, kHandOverTimeoutMs))
            return *code;
        print(stderr, QStringLiteral("Kestrune已经在使用这个快捷方式库，但它在%1秒内没有回应。")
                          .arg(kHandOverTimeoutMs / 1000));
        return 1;
    }
    print(stderr, QStringLiteral("没有图形界面（DISPLAY和WAYLAND_DISPLAY都没有设置），无法打开窗口。"));
    return 1;
}

} // namespace

int commandLineMistake(const QString& error)
{
    std::fprintf(stderr, "kestrune: %s\n%s\n", error.toLocal8Bit().constData(),
                 QStringLiteral("用 kestrune --help 查看可用的参数。").toLocal8Bit().constData());
    return 2;
}

void chooseIconTheme()
{
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

bool displayAvailable()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

std::optional<int> handOver(const InstanceLock& lock, const QStringList& arguments, int timeoutMs)
{
    const std::optional<InstanceReply> reply =
        sendToRunningInstance(lock.socketPath(), {arguments, QDir::currentPath()}, timeoutMs);
    if (!reply)
        return std::nullopt;
    print(stdout, reply->text);
    print(stderr, reply->errorText);
    return reply->exitCode;
}

int runWithoutWindow(int argc, char** argv)
{
    // Pictures of added files and launched documents need the Gui application; a terminal without a
    // display gets the platform that needs none.
    std::unique_ptr<QCoreApplication> app;
    if (needsGui(argc, argv)) {
        if (!displayAvailable())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        chooseIconTheme(); // the pictures come from the same theme as the window's
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("kestrune"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRUNE_VERSION));
    loadTranslations(*app);
    const CommandLine line = parseCommandLine(QCoreApplication::arguments());
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(helpText().toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::printf("%s\n", versionText().toLocal8Bit().constData());
        return 0;
    case CommandLine::Action::Invalid:
        return commandLineMistake(line.error);
    case CommandLine::Action::Window:
    case CommandLine::Action::Show:
    case CommandLine::Action::Toggle:
        return showWithoutDisplay(line);
    case CommandLine::Action::Add:
    case CommandLine::Action::List:
    case CommandLine::Action::Run:
    case CommandLine::Action::Check:
    case CommandLine::Action::Export:
    case CommandLine::Action::Import:
        break;
    }
    return runCommand(line);
}
