#include "app/Commands.h"

#include "app/CatalogueCommands.h"
#include "app/CommandLine.h"
#include "app/Translations.h"
#include "base/Exception.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "store/Catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QStandardPaths>

#include <memory>
#include <vector>

// The program holding the lock may be another command (which never answers) or a window still starting:
// the sentences say only that it is in use.
QString waitingSentence(const QString& obstacle)
{
    const QString sentence = QStringLiteral("另一个Kestrune正在使用这个快捷方式库，等它用完……");
    return obstacle.isEmpty() ? sentence : sentence + QLatin1Char('\n') + obstacle;
}

QString stillHeldSentence(const Claim& claim)
{
    const QString sentence =
        QStringLiteral("另一个Kestrune一直在使用这个快捷方式库，等了%1秒仍未用完。请稍后再试。")
            .arg(kClaimWaitMs / 1000);
    return claim.obstacle.isEmpty() ? sentence : claim.obstacle + QLatin1Char('\n') + sentence;
}

namespace {

// A text and its line break, written by length. A reader that has gone is no failure of the command: it
// ends quietly with its own exit code. A write that failed is, and says so.
bool printOut(const QString& text)
{
    if (text.isEmpty())
        return true;
    QString error;
    if (Platform::writeStandardOutput(text.toUtf8() + '\n', &error) != Platform::OutputResult::Failed)
        return true;
    Platform::writeStandardError(error.toUtf8() + '\n');
    return false;
}

void printError(const QString& text)
{
    if (!text.isEmpty())
        Platform::writeStandardError(text.toUtf8() + '\n');
}

int runCommand(const CommandLine& line, const QStringList& arguments)
{
    Settings settings;
    InstanceLock lock(settings.stateDir());
    const Claim claim = claimStateFolder(lock, kClaimWaitMs, kClaimNoticeMs, [](const QString& obstacle) {
        printError(waitingSentence(obstacle));
    });
    switch (claim.outcome) {
    case Claim::Outcome::WindowListens:
        if (const std::optional<int> code = handOver(*claim.channel, arguments.mid(1), kCommandTimeoutMs))
            return *code;
        printError(QStringLiteral("Kestrune已经在使用这个快捷方式库，但它在%1秒内没有回应。"
                                  "请稍后再试，或者结束那个Kestrune后重新运行这个命令。")
                       .arg(kCommandTimeoutMs / 1000));
        return 1;
    case Claim::Outcome::StillHeld:
        printError(stillHeldSentence(claim));
        return 1;
    case Claim::Outcome::Locked:
    case Claim::Outcome::Unavailable:
        break;
    }
    settings.importPersistedVariables();
    Catalogue catalogue(settings);
    try {
        // Without the lock another program may be writing; on a medium that cannot be written there is
        // nothing to lose by reading.
        catalogue.open(claim.outcome == Claim::Outcome::Locked ? Catalogue::Access::ReadWrite
                                                               : Catalogue::Access::ReadOnly);
    } catch (const Exception& e) {
        printError(e.message());
        return 1;
    }
    const CommandOutput output = runCatalogueCommand(catalogue, line, {QDir::currentPath(), QString()});
    const bool written = printOut(output.out);
    printError(output.err);
    try {
        catalogue.close();
    } catch (const Exception& e) {
        printError(e.message());
        return 1;
    }
    return written ? output.exitCode : 1;
}

// Without a display the window cannot open here, but the running program, which has one, can show itself.
int showWithoutDisplay(const CommandLine& line)
{
    Settings settings;
    InstanceLock lock(settings.stateDir());
    const Claim claim = claimStateFolder(lock, kClaimWaitMs, kClaimNoticeMs, [](const QString& obstacle) {
        printError(waitingSentence(obstacle));
    });
    if (claim.outcome == Claim::Outcome::WindowListens) {
        const QString request =
            line.action == CommandLine::Action::Toggle ? QStringLiteral("toggle") : QStringLiteral("show");
        if (const std::optional<int> code = handOver(*claim.channel, {request}, kHandOverTimeoutMs))
            return *code;
        printError(QStringLiteral("Kestrune已经在使用这个快捷方式库，但它在%1秒内没有回应。")
                       .arg(kHandOverTimeoutMs / 1000));
        return 1;
    }
    if (claim.outcome == Claim::Outcome::StillHeld) {
        printError(stillHeldSentence(claim));
        return 1;
    }
    printError(QStringLiteral("没有图形界面（DISPLAY和WAYLAND_DISPLAY都没有设置），无法打开窗口。"));
    return 1;
}

} // namespace

int commandLineMistake(const QString& error)
{
    printError(
        QStringLiteral("kestrune: %1\n用 kestrune --help 查看可用的参数。").arg(printableLines(error)));
    return 2;
}

void chooseIconTheme()
{
    // Qt learns where icon themes lie from the desktop's platform theme; the commands' offscreen platform
    // has none, and would then find no theme at all and picture every folder and document as a white
    // square.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder : QStandardPaths::locateAll(
             QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory)) {
        if (!paths.contains(folder))
            paths << folder;
    }
    QIcon::setThemeSearchPaths(paths);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

bool displayAvailable()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

std::optional<int> handOver(Platform::LocalClient& channel, const QStringList& arguments, int timeoutMs)
{
    // The desktop gives the start it launched a token that lets a window of it take the focus; the window
    // that shows is the running program's, so the token goes there.
    QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    if (token.isEmpty())
        token = qEnvironmentVariable("DESKTOP_STARTUP_ID");
    const std::optional<InstanceReply> reply =
        exchangeWith(channel, {arguments, QDir::currentPath(), token}, timeoutMs);
    if (!reply)
        return std::nullopt;
    const bool written = printOut(reply->text);
    printError(reply->errorText);
    return written ? reply->exitCode : 1;
}

int runWithoutWindow(int argc, char** argv)
{
    // Taken before Qt sees them: Qt would turn bytes that are not UTF-8 into replacement characters.
    const QStringList arguments = commandArguments(argc, argv);
    // Pictures of added files and launched documents need the Gui application, but no command needs a
    // display: a stale DISPLAY (a closed ssh session, a cron job) would abort the program, a remote one would
    // cost a round trip. They run on the platform that opens none. It is chosen on the command line, not in
    // the environment, so that the programs --run starts do not inherit it.
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    std::vector<char*> guiArguments{argv[0], platformOption, offscreen};
    for (int i = 1; i < argc; ++i)
        guiArguments.push_back(argv[i]);
    int guiCount = int(guiArguments.size());
    guiArguments.push_back(nullptr);
    std::unique_ptr<QCoreApplication> app;
    if (needsGui(argc, argv)) {
        app = std::make_unique<QGuiApplication>(guiCount, guiArguments.data());
        chooseIconTheme(); // the pictures come from the same theme as the window's
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("kestrune"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRUNE_VERSION));
    loadTranslations(*app);
    const CommandLine line = parseCommandLine(arguments);
    switch (line.action) {
    case CommandLine::Action::Help: {
        const QString help = helpText();
        return printOut(help.endsWith(QLatin1Char('\n')) ? help.chopped(1) : help) ? 0 : 1;
    }
    case CommandLine::Action::Version:
        return printOut(versionText()) ? 0 : 1;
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
    return runCommand(line, arguments);
}
