// The program entry: the application, then the settings and the catalogue, then the main window, then the
// message loop; at exit they go in reverse order, so the catalogue outlives every window.
#include "app/CommandLine.h"
#include "app/FirstPaintReporter.h"
#include "app/SingleInstance.h"
#include "app/StartUp.h"
#include "app/Translations.h"
#include "app/WindowRequests.h"
#include "app/WindowlessStart.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "store/Catalogue.h"
#include "ui/art/Artwork.h"
#include "ui/common/ApplicationStyle.h"
#include "ui/common/Guard.h"
#include "ui/common/InterfaceFont.h"
#include "ui/common/MessageBox.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSystemTrayIcon>

namespace {

// This file's sentences, translated in the context "Commands".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Commands)
};

// Where messages go when nobody is there to answer a box (scripts, the tests of second starts).
void sendMessagesToStandardError()
{
    MessageBox::setResponder([](const MessageBox::Message& message) {
        Platform::writeStandardError(message.text.toUtf8() + '\n');
        return false;
    });
}

} // namespace

int main(int argc, char** argv)
{
    Platform::attachCallersConsole();
    if (!needsWindow(argc, argv) || !displayAvailable())
        return runWithoutWindow(argc, argv);

    QApplication app(argc, argv);
    QApplication::setStyle(new ApplicationStyle);
    const InterfaceLanguage language = loadTranslations(app);
    const CommandLine line = parseCommandLine(QCoreApplication::arguments());
    if (line.action != CommandLine::Action::Window && line.action != CommandLine::Action::Show &&
        line.action != CommandLine::Action::Toggle)
        return commandLineMistake(line.error);
    QApplication::setApplicationName(QStringLiteral("kestrune"));
    // The installed desktop entry, which desktops match the window with (the app id on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kestrune.Kestrune"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kestrune"));
    QApplication::setApplicationVersion(QStringLiteral(KESTRUNE_VERSION));
    QApplication::setWindowIcon(Artwork::applicationIcon());
    // The window lives on in the tray and dialogs may be the only visible window; leaving is explicit.
    QApplication::setQuitOnLastWindowClosed(false);
    chooseIconTheme();
    if (qEnvironmentVariableIsSet("KESTRUNE_MESSAGES_TO_STDERR"))
        sendMessagesToStandardError();

    // The settings and the catalogue live longer than every window, and go in reverse order at exit.
    Settings settings;
    InstanceLock lock(settings.stateDir());
    // A second start on the same state folder hands its request to the running program and ends with its
    // answer; a command that holds the catalogue for a while (an import) is waited for as a command would.
    const Turn turn = takeTurn(
        lock,
        {{line.action == CommandLine::Action::Toggle ? QStringLiteral("toggle") : QStringLiteral("show")},
         kHandOverTimeoutMs,
         Text::tr("Kestrune已经在使用这个快捷方式库，但它在%1秒内没有回应。"
                  "请稍后再试，或者结束那个Kestrune后重新启动。")
             .arg(kHandOverTimeoutMs / 1000),
         [](const QString& waiting) { Platform::writeStandardError("kestrune: " + waiting.toUtf8() + '\n'); },
         [](const QString& failure) { MessageBox::error(nullptr, failure); }});
    if (turn.exitCode)
        return *turn.exitCode;
    // Set up only here: a second start that hands over would spend milliseconds on fonts it never shows.
    useInterfaceFont(language);

    settings.importPersistedVariables();
    Catalogue catalogue(settings);
    runGuarded(nullptr, [&] { catalogue.open(turn.access); });

    int result = 0;
    {
        MainWindow window(catalogue, settings);
        InstanceServer server([&window, &catalogue](const InstanceRequest& request) {
            return answerRequest(window, catalogue, request);
        });
        QString channelError = lock.channelError();
        if (!lock.channelAddress().isEmpty())
            server.listen(lock.channelAddress(), &channelError);
        window.start();
        // Said where the user looks, not only to a terminal that a window started from a menu does not have.
        if (!channelError.isEmpty()) {
            const QString sentence = Text::tr("以后的启动和命令无法转交给这个窗口。%1").arg(channelError);
            Platform::writeStandardError("kestrune: " + sentence.toUtf8() + '\n');
            window.setStatusText(sentence);
        }
        if (qEnvironmentVariableIsSet("KESTRUNE_BENCH_EXIT_AFTER_PAINT"))
            FirstPaintReporter::watch(&window);
        // Asked for by name, the window shows even where it would start in the tray.
        if (line.action != CommandLine::Action::Window)
            window.restoreFromTray();
        else if (!(window.isMinimized() && QSystemTrayIcon::isSystemTrayAvailable()))
            window.show();
        result = app.exec();
    }
    runGuarded(nullptr, [&] { catalogue.close(); });
    return result;
}
