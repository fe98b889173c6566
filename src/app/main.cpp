// The program entry: the application, then the settings and the catalogue, then the main window, then the
// message loop; at exit they go in reverse order, so the catalogue outlives every window.
#include "app/CommandLine.h"
#include "app/Commands.h"
#include "app/SingleInstance.h"
#include "app/Translations.h"
#include "app/WindowRequests.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "store/Catalogue.h"
#include "ui/art/Artwork.h"
#include "ui/common/ApplicationStyle.h"
#include "ui/common/Guard.h"
#include "ui/common/InterfaceFont.h"
#include "ui/common/MessageBox.h"
#include "ui/main/MainWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QSystemTrayIcon>

#include <cstdio>
#include <optional>

namespace {

// This file's sentences, translated in the context "Commands".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Commands)
};

// For the start-up benchmark: says "painted" once the list has painted for the first time, then "filled"
// once it holds the whole group, and leaves.
class FirstPaintReporter : public QObject
{
public:
    explicit FirstPaintReporter(MainWindow* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    say("painted");
                    if (m_window->isFillComplete())
                        leave();
                    else
                        connect(m_window, &MainWindow::fillCompleted, this, [this] { leave(); });
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void say(const char* what)
    {
        std::puts(what);
        std::fflush(stdout);
    }
    static void leave()
    {
        say("filled");
        QApplication::quit();
    }

    MainWindow* m_window;
    bool m_done = false;
};

// Where messages go when nobody is there to answer a box (scripts, the tests of second starts).
void sendMessagesToStandardError()
{
    MessageBox::setResponder([](const MessageBox::Message& message) {
        Platform::writeStandardError(message.text.toUtf8() + '\n');
        return false;
    });
}

// A second start on the same state folder hands its request to the running program and ends with its
// answer; it writes nothing of its own.
int handOverToWindow(Platform::LocalClient& channel, const QString& request)
{
    if (const std::optional<int> code = handOver(channel, {request}, kHandOverTimeoutMs))
        return *code;
    MessageBox::error(nullptr, Text::tr("Kestrune已经在使用这个快捷方式库，但它在%1秒内没有回应。"
                                        "请稍后再试，或者结束那个Kestrune后重新启动。")
                                   .arg(kHandOverTimeoutMs / 1000));
    return 1;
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
    // A command may hold the catalogue for a while (an import): the window waits for it as a command would.
    const Claim claim = claimStateFolder(lock, kClaimWaitMs, kClaimNoticeMs, [](const QString& obstacle) {
        Platform::writeStandardError("kestrune: " + waitingSentence(obstacle).toUtf8() + '\n');
    });
    if (claim.outcome == Claim::Outcome::WindowListens)
        return handOverToWindow(*claim.channel, line.action == CommandLine::Action::Toggle
                                                    ? QStringLiteral("toggle")
                                                    : QStringLiteral("show"));
    if (claim.outcome == Claim::Outcome::StillHeld) {
        MessageBox::error(nullptr, stillHeldSentence(claim));
        return 1;
    }
    // Set up only here: a second start that hands over would spend milliseconds on fonts it never shows.
    useInterfaceFont(language);

    settings.importPersistedVariables();
    Catalogue catalogue(settings);
    // Without the lock another program may be writing; on a medium that cannot be written there is
    // nothing to lose by reading.
    const Catalogue::Access access =
        claim.outcome == Claim::Outcome::Locked ? Catalogue::Access::ReadWrite : Catalogue::Access::ReadOnly;
    runGuarded(nullptr, [&] { catalogue.open(access); });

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
        if (qEnvironmentVariableIsSet("KESTRUNE_BENCH_EXIT_AFTER_PAINT")) {
            auto* list = window.findChild<QAbstractItemView*>(QStringLiteral("shortcutList"));
            list->viewport()->installEventFilter(new FirstPaintReporter(&window));
        }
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
