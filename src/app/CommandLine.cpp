#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstring>

namespace {

struct Parser
{
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("显示这份说明。")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("显示版本号。")};

    Parser()
    {
        parser.setApplicationDescription(QStringLiteral(
            "Kestrune：快速启动目录。不带参数时打开主窗口；同一个快捷方式库已有Kestrune在运行时，"
            "显示那个窗口。\n\n退出码：0 成功；1 失败（如正在运行的Kestrune没有回应）；2 命令行有误。"));
        parser.addOption(help);
        parser.addOption(version);
    }
};

} // namespace

bool needsWindow(int argc, char** argv)
{
    // Only the arguments that bring up a window need a display; anything else, a mistake included, is
    // answered on the terminal.
    static const char* const windowArguments[] = {"--show", "--toggle"};
    for (int i = 1; i < argc; ++i) {
        bool window = false;
        for (const char* known : windowArguments)
            window = window || std::strcmp(argv[i], known) == 0;
        if (!window)
            return false;
    }
    return true;
}

CommandLine parseCommandLine(const QStringList& arguments)
{
    Parser p;
    CommandLine line;
    if (!p.parser.parse(arguments)) {
        line.action = CommandLine::Action::Invalid;
        line.error = p.parser.errorText();
        return line;
    }
    if (!p.parser.positionalArguments().isEmpty()) {
        line.action = CommandLine::Action::Invalid;
        line.error =
            QStringLiteral("不认识的参数：%1").arg(p.parser.positionalArguments().join(QLatin1Char(' ')));
        return line;
    }
    if (p.parser.isSet(p.help))
        line.action = CommandLine::Action::Help;
    else if (p.parser.isSet(p.version))
        line.action = CommandLine::Action::Version;
    return line;
}

QString helpText()
{
    Parser p;
    return p.parser.helpText();
}

QString versionText()
{
    return QStringLiteral("Kestrune %1").arg(QStringLiteral(KESTRUNE_VERSION));
}

void loadQtTranslations(QCoreApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
