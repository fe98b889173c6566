#include "app/WindowlessStart.h"

#include "app/CatalogueCommands.h"
#include "app/CommandLine.h"
#include "app/StartUp.h"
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

namespace {

// This file's sentences, translated in the context "Commands".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Commands)
};

int runCommand(const CommandLine& line, const QStringList& arguments)
{
    Settings settings;
    InstanceLock lock(settings.stateDir());
    const Turn turn = takeTurn(lock, {arguments.mid(1), kCommandTimeoutMs,
                                      Text::tr("Kestrune已经在使用这个快捷方式库，但它在%1秒内没有回应。"
                                               "请稍后再试，或者结束那个Kestrune后重新运行这个命令。")
                                          .arg(kCommandTimeoutMs / 1000),
                                      printError, printError});
    if (turn.exitCode)
        return *turn.exitCode;
    settings.importPersistedVariables();
    Catalogue catalogue(settings);
    try {
        catalogue.open(turn.access);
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
    const QString request =
        line.action == CommandLine::Action::Toggle ? QStringLiteral("toggle") : QStringLiteral("show");
    const Turn turn = takeTurn(
        lock,
        {{request},
         kHandOverTimeoutMs,
         Text::tr("Kestrune已经在使用这个快捷方式库，但它在%1秒内没有回应。").arg(kHandOverTimeoutMs / 1000),
         printError,
         printError});
    if (turn.exitCode)
        return *turn.exitCode;
    printError(Text::tr("没有图形界面（DISPLAY和WAYLAND_DISPLAY都没有设置），无法打开窗口。"));
    return 1;
}

} // namespace

int commandLineMistake(const QString& error)
{
    printError(Text::tr("kestrune: %1\n用 kestrune --help 查看可用的参数。").arg(printableLines(error)));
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
    return Platform::displayAvailable();
}

int runWithoutWindow(int argc, char** argv)
{
    // Taken before Qt sees them: Qt would turn bytes that are not UTF-8 into replacement characters.
    const QStringList arguments = Platform::systemArguments().value_or(commandArguments(argc, argv));
    // Pictures of added files and launched documents need the Gui application, but no command needs a
    // display: a stale DISPLAY (a closed ssh session, a cron job) would abort the program, a remote one would
    // cost a round trip. They run on the platform that opens none. It is chosen on the command line, not in
    // the environment, so that the programs --run starts do not inherit it.
    static char platformOption[] = "-platform";
    static QByteArray windowless = Platform::windowlessQtPlatform();
    std::vector<char*> guiArguments{argv[0], platformOption, windowless.data()};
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
