#include "app/WindowRequests.h"

#include "app/CatalogueCommands.h"
#include "app/CommandLine.h"
#include "ui/main/MainWindow.h"

#include <QCoreApplication>

namespace {

// This file's sentences, translated in the context "WindowRequests".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(WindowRequests)
};

} // namespace

InstanceReply answerRequest(MainWindow& window, Catalogue& catalogue, const InstanceRequest& request)
{
    const QString first = request.arguments.value(0);
    if (request.arguments.size() == 1 && first == QLatin1String("show")) {
        window.restoreFromTray(request.activationToken);
        return {};
    }
    if (request.arguments.size() == 1 && first == QLatin1String("toggle")) {
        window.toggleShown(request.activationToken);
        return {};
    }
    const CommandLine line = parseCommandLine(QStringList{QStringLiteral("kestrune")} + request.arguments);
    if (!line.isCatalogueCommand())
        return {2, QString(), Text::tr("未知的请求：%1").arg(request.arguments.join(QLatin1Char(' ')))};
    const CommandOutput output =
        runCatalogueCommand(catalogue, line, {request.workingFolder, window.currentGroupName()});
    // A command may have added groups and shortcuts, or counted a run: the window shows what is stored now.
    if (line.writes() || line.action == CommandLine::Action::Run)
        window.reloadCatalogue();
    return {output.exitCode, output.out, output.err};
}
