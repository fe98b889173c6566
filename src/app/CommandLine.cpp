/*
 * Turns the raw argv into strings that keep bytes which are not UTF-8, and decides from the raw
 * argv, before any application object exists, whether a window or GUI is needed. It then parses
 * the arguments into a CommandLine, refusing conflicting or misplaced options, and writes the help
 * and version texts. Parser is built anew by both parseCommandLine and helpText, so the options
 * the parser accepts are the ones the help describes. The surrogates commandArguments makes from
 * undecodable bytes are what hasLoneSurrogate looks for.
 */
#include "app/CommandLine.h"

#include "app/HelpLayout.h"
#include "platform/Platform.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>
#include <utility>

namespace {

// This file's sentences, translated in the context "CommandLine".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// The order of options sets the order help lists them in, as helpText walks that list.
struct Parser
{
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, Text::tr("显示这份说明。")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}, Text::tr("显示版本号。")};
    QCommandLineOption show{QStringLiteral("show"),
                            Text::tr("显示正在运行的Kestrune窗口；没有在运行时启动它。")};
    QCommandLineOption toggle{QStringLiteral("toggle"),
                              Text::tr("显示并切换到正在运行的Kestrune窗口；它已是当前窗口时把它"
                                       "收起（到托盘，没有托盘时最小化）；没有在运行时启动它。"
                                       "适合绑定到快捷键。")};
    QCommandLineOption add{QStringLiteral("add"),
                           Text::tr("把给出的文件或文件夹添加为快捷方式（同拖放进窗口）。")};
    QCommandLineOption group{QStringLiteral("group"),
                             Text::tr("--add、--list、--export所针对的类别；--add时不存在则新建。"),
                             Text::tr("类别")};
    QCommandLineOption list{QStringLiteral("list"),
                            Text::tr("列出快捷方式：类别、序号、名称、目标、参数、目标是否存在，"
                                     "以制表符分隔（字段中的制表符、换行和反斜杠写作\\t、\\n、\\\\）。")};
    QCommandLineOption json{QStringLiteral("json"), Text::tr("--list以JSON输出。")};
    QCommandLineOption run{QStringLiteral("run"),
                           Text::tr("运行与查找最匹配的快捷方式（与窗口中边输入边查找相同）；没有匹配，"
                                    "或有几个同样好的匹配时，列出相近的快捷方式，退出码为1。"),
                           Text::tr("查找")};
    QCommandLineOption check{QStringLiteral("check"),
                             Text::tr("列出失效的快捷方式及原因（目标已不存在，或所在介质未连接）；"
                                      "有失效的快捷方式时退出码为1。")};
    QCommandLineOption exportFile{QStringLiteral("export"),
                                  Text::tr("把快捷方式库（或--group给出的类别）导出为JSON文件；"
                                           "文件为 - 时写到标准输出。"),
                                  Text::tr("文件")};
    QCommandLineOption importFile{QStringLiteral("import"),
                                  Text::tr("合并导出的JSON文件：缺少的类别会新建，快捷方式追加在后，"
                                           "完全相同的（类别、目标、参数都相同）跳过。"),
                                  Text::tr("文件")};

    Parser()
    {
        parser.setApplicationDescription(
            Text::tr("Kestrune：快速启动目录。不带参数时打开主窗口；同一个快捷方式库已有Kestrune在运行时，"
                     "显示那个窗口。\n"
                     "--add、--list、--run、--check、--export、--import不需要图形界面；有Kestrune在运行时"
                     "由它完成并刷新窗口。相对路径相对于当前目录。\n\n"
                     "退出码：0 成功；1 失败（如正在运行的Kestrune没有回应、没有添加任何快捷方式、"
                     "--run没有唯一的最佳匹配、--check发现失效的快捷方式、快捷方式库只读或文件有误）；"
                     "2 命令行有误。"));
        options = {help, version, show, toggle, add, group, list, json, run, check, exportFile, importFile};
        parser.addOptions(options);
        // paths is declared after options but is initialised before this body runs, so its texts
        // are ready here.
        parser.addPositionalArgument(paths.names, paths.description, paths.syntax);
    }

    QList<QCommandLineOption> options;
    struct
    {
        QString names = Text::tr("路径");
        QString description = Text::tr("--add要添加的文件或文件夹。");
        QString syntax = Text::tr("[路径...]");
    } paths;
};

// Exact comparison: --toggle=x, or a prefix of an option, does not count.
bool isOneOf(const char* argument, std::initializer_list<const char*> known)
{
    for (const char* k : known) {
        if (std::strcmp(argument, k) == 0)
            return true;
    }
    return false;
}

} // namespace

namespace {

// The code point of the UTF-8 sequence at bytes[at], and its length; a length of 0 where the bytes there
// are not UTF-8 (overlong forms, surrogates and code points past U+10FFFF included).
std::pair<char32_t, int> utf8At(const QByteArray& bytes, qsizetype at)
{
    // Past the end a byte reads as 0, which fails every continuation test, so a sequence cut short
    // by the end gives length 0.
    const auto byte = [&](qsizetype i) { return i < bytes.size() ? uchar(bytes[i]) : 0u; };
    const uint first = byte(at);
    int length = 0;
    char32_t code = 0;
    uint low = 0x80;
    uint high = 0xbf;
    if (first < 0x80)
        return {first, 1};
    // C0 and C1 are left out as first bytes because they could only begin overlong two-byte forms.
    if (first >= 0xc2 && first <= 0xdf) {
        length = 2;
        code = first & 0x1f;
    } else if (first >= 0xe0 && first <= 0xef) {
        length = 3;
        code = first & 0x0f;
        // After E0 the second byte must be A0 to BF, refusing overlong forms. After ED it must be
        // 80 to 9F, refusing U+D800 to U+DFFF.
        low = first == 0xe0 ? 0xa0 : 0x80;
        high = first == 0xed ? 0x9f : 0xbf;
    } else if (first >= 0xf0 && first <= 0xf4) {
        length = 4;
        code = first & 0x07;
        // After F0 the second byte starts at 90, and after F4 it ends at 8F, keeping four-byte
        // forms within U+10000 to U+10FFFF. F5 and above fall to the else.
        low = first == 0xf0 ? 0x90 : 0x80;
        high = first == 0xf4 ? 0x8f : 0xbf;
    } else {
        return {0, 0};
    }
    for (int i = 1; i < length; ++i) {
        const uint next = byte(at + i);
        // Only the second byte has a narrowed range; later ones may be any continuation byte. E2
        // 82 AC gives code 2, then 0x82, then 0x20AC.
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xbf))
            return {0, 0};
        code = (code << 6) | (next & 0x3f);
    }
    return {code, length};
}

} // namespace

// Decodes each argv entry byte by byte rather than through the locale, so bytes that are not UTF-8
// survive. Each becomes U+DC00 plus the byte, 0xff giving U+DCFF, which hasLoneSurrogate detects
// and printable shows again as \xff.
QStringList commandArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        QString argument;
        argument.reserve(bytes.size());
        for (qsizetype at = 0; at < bytes.size();) {
            const auto [code, length] = utf8At(bytes, at);
            if (length == 0) {
                // Only bytes of 0x80 and above get here, since ASCII always decodes, so these land
                // in U+DC80 to U+DCFF.
                argument += QChar(char16_t(0xdc00 + uchar(bytes[at])));
                ++at;
                continue;
            }
            const char32_t one[1] = {code};
            argument += QString::fromUcs4(one, 1);
            at += length;
        }
        arguments << argument;
    }
    return arguments;
}

// A valid pair is stepped over whole; any surrogate left over answers true, including those
// commandArguments made from undecodable bytes.
bool hasLoneSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

bool CommandLine::isCatalogueCommand() const
{
    switch (action) {
    case Action::Add:
    case Action::List:
    case Action::Run:
    case Action::Check:
    case Action::Export:
    case Action::Import:
        return true;
    case Action::Window:
    case Action::Show:
    case Action::Toggle:
    case Action::Help:
    case Action::Version:
    case Action::Invalid:
        break;
    }
    return false;
}

// With no arguments after the program the loop never runs, so a bare start needs a window. --show
// --list does not, and neither does --show=x.
bool needsWindow(int argc, char** argv)
{
    // Only the arguments that bring up a window need a display; anything else, a mistake included, is
    // answered on the terminal.
    for (int i = 1; i < argc; ++i) {
        if (!isOneOf(argv[i], {"--show", "--toggle"}))
            return false;
    }
    return true;
}

bool needsGui(int argc, char** argv)
{
    // True as soon as --add, --run or --run=... appears anywhere, whether or not the rest of the
    // line parses.
    for (int i = 1; i < argc; ++i) {
        if (isOneOf(argv[i], {"--add", "--run"}) || std::strncmp(argv[i], "--run=", 6) == 0)
            return true;
    }
    return false;
}

CommandLine parseCommandLine(const QStringList& arguments)
{
    Parser p;
    CommandLine line;
    auto invalid = [&line](const QString& error) {
        line.action = CommandLine::Action::Invalid;
        line.error = error;
        return line;
    };
    // Qt's own parse errors, such as an unknown option, come back in Qt's text.
    if (!p.parser.parse(arguments))
        return invalid(p.parser.errorText());
    // --help wins over --version, and both win over any commands, conflicting ones included, since
    // they return before the count below.
    if (p.parser.isSet(p.help)) {
        line.action = CommandLine::Action::Help;
        return line;
    }
    if (p.parser.isSet(p.version)) {
        line.action = CommandLine::Action::Version;
        return line;
    }
    const std::pair<const QCommandLineOption*, CommandLine::Action> commands[] = {
        {&p.show, CommandLine::Action::Show},         {&p.toggle, CommandLine::Action::Toggle},
        {&p.add, CommandLine::Action::Add},           {&p.list, CommandLine::Action::List},
        {&p.run, CommandLine::Action::Run},           {&p.check, CommandLine::Action::Check},
        {&p.exportFile, CommandLine::Action::Export}, {&p.importFile, CommandLine::Action::Import}};
    QStringList given;
    // Every command given is collected, so the refusal can name them all, as with --list --check.
    // When none is given, line keeps its default action.
    for (const auto& [option, action] : commands) {
        if (p.parser.isSet(*option)) {
            given << QStringLiteral("--") + option->names().constFirst();
            line.action = action;
        }
    }
    if (given.size() > 1)
        return invalid(Text::tr("一次只能给出一个命令：%1")
                           .arg(given.join(Text::tr("、", "between the names of a list"))));
    // --run a --run b is refused rather than letting one value silently win.
    for (const QCommandLineOption* option : {&p.run, &p.exportFile, &p.importFile, &p.group}) {
        if (p.parser.values(*option).size() > 1)
            return invalid(Text::tr("--%1只能给出一次").arg(option->names().constFirst()));
    }

    const QStringList positional = p.parser.positionalArguments();
    // Only --add takes paths; any positional argument with another command is refused, and named
    // in the sentence.
    if (line.action == CommandLine::Action::Add) {
        if (positional.isEmpty())
            return invalid(Text::tr("--add需要至少一个文件或文件夹"));
        line.paths = positional;
    } else if (!positional.isEmpty()) {
        return invalid(Text::tr("不认识的参数：%1").arg(positional.join(QLatin1Char(' '))));
    }
    const bool takesGroup = line.action == CommandLine::Action::Add ||
                            line.action == CommandLine::Action::List ||
                            line.action == CommandLine::Action::Export;
    // Checked once the command is known. A value of only spaces is refused, but the value itself
    // is kept untrimmed.
    if (p.parser.isSet(p.group)) {
        if (!takesGroup)
            return invalid(Text::tr("--group只能与--add、--list或--export一起使用"));
        line.group = p.parser.value(p.group);
        line.groupGiven = true;
        if (line.group.trimmed().isEmpty())
            return invalid(Text::tr("--group需要一个类别名称"));
    }
    if (p.parser.isSet(p.json)) {
        if (line.action != CommandLine::Action::List)
            return invalid(Text::tr("--json只能与--list一起使用"));
        line.json = true;
    }
    if (line.action == CommandLine::Action::Run) {
        line.query = p.parser.value(p.run);
        if (line.query.trimmed().isEmpty())
            return invalid(Text::tr("--run需要要查找的文字"));
    }
    // Export and import share the file field. An empty name is refused here, while "-" passes
    // through for exportTo to send to standard output.
    if (line.action == CommandLine::Action::Export || line.action == CommandLine::Action::Import) {
        line.file = p.parser.value(line.action == CommandLine::Action::Export ? p.exportFile : p.importFile);
        if (line.file.isEmpty())
            return invalid(Text::tr("需要一个文件名"));
    }
    return line;
}

QString helpText()
{
    Parser p;
    // Qt's own headings, in the language Qt's texts speak; the rest is laid out here, since Qt counts
    // characters where a terminal counts columns and breaks lines inside words.
    const auto qt = [](const char* text) { return QCoreApplication::translate("QCommandLineParser", text); };
    // The program name is argv[0]'s file name; without an application object or arguments, it is
    // kestrune.
    const QStringList invoked = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    const QString program =
        invoked.isEmpty() ? QStringLiteral("kestrune") : QFileInfo(invoked.constFirst()).fileName();
    const QString usage =
        qt("Usage: %1").arg(program) + QLatin1Char(' ') + qt("[options]") + QLatin1Char(' ') + p.paths.syntax;
    HelpSection options{qt("Options:"), {}};
    // Options appear in the Parser's order with hidden ones skipped. One-letter names get a single
    // dash, so help shows -h, --help, and --group followed by its value name in angle brackets.
    for (const QCommandLineOption& option : std::as_const(p.options)) {
        if (option.flags() & QCommandLineOption::HiddenFromHelp)
            continue;
        QStringList names;
        for (const QString& name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString shown = names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            shown += QStringLiteral(" <%1>").arg(option.valueName());
        options.entries.append({shown, option.description()});
    }
    const HelpSection positional{qt("Arguments:"), {{p.paths.names, p.paths.description}}};
    return layOutHelp(usage, p.parser.applicationDescription(), {options, positional});
}

QString versionText()
{
    return QStringLiteral("Kestrune %1").arg(QStringLiteral(KESTRUNE_VERSION));
}

void loadQtTranslations(QCoreApplication& application)
{
    // The translator is parented to the application, so it lives as long as the application does.
    // It asks for Qt's Chinese (China) texts whatever the system's locale. When they cannot be
    // loaded from the platform's folder, it is deleted and nothing is installed.
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                         QStringLiteral("_"), Platform::qtTranslationsFolder()))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
