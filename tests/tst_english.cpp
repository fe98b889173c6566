// The layers below the window in English: the catalogue's refusals, the system's errors, the command line's
// help and messages come out as the translation words them once the program's English catalogue is
// installed, every sentence whole, and the real program speaks English on the terminal for an English user.
// Every other test reads these texts in Chinese, the program's own language.
#include "TestSupport.h"
#include "app/CatalogueCommands.h"
#include "app/CommandLine.h"
#include "app/Translations.h"
#include "platform/Platform.h"
#include "store/Catalogue.h"
#include "store/CatalogueFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// A catalogue file with these shortcuts ("group/name" each) to targets that do not exist.
QByteArray catalogueFileWith(const QStringList& shortcuts)
{
    QByteArray groups;
    for (const QString& entry : shortcuts) {
        const QString group = entry.section(QLatin1Char('/'), 0, 0);
        const QString name = entry.section(QLatin1Char('/'), 1);
        groups += (groups.isEmpty() ? "" : ",") + QStringLiteral(R"({"name": "%1", "shortcuts": [
                     {"name": "%2", "path": "/nonexistent/%2"}]})")
                                                      .arg(group, name)
                                                      .toUtf8();
    }
    return R"({"format": "kestrune-catalogue", "version": 1, "groups": [)" + groups + "]}";
}

// The text a lower layer gives for one case, and what in it comes from the test (a path), for the
// expected text's %1.
struct Said
{
    QString text;
    QString subject;
};

Said say(const QString& what, const TestEnvironment& env)
{
    CatalogueFixture fixture(env.stateDir());
    Catalogue& catalogue = fixture.catalogue();
    if (what == QLatin1String("unstorable text"))
        return {errorOf([&] { catalogue.addGroup(QStringLiteral("a") + QChar(0) + QStringLiteral("b")); }),
                {}};
    if (what == QLatin1String("read-only catalogue")) {
        catalogue.open(Catalogue::Access::ReadOnly);
        return {errorOf([&] { catalogue.addGroup(QStringLiteral("Tools")); }), catalogue.databaseFileName()};
    }
    if (what == QLatin1String("target gone")) {
        const QString target = env.root() + QStringLiteral("/gone.txt");
        QString error;
        if (Platform::openTarget(target, QString(), env.root(), 1, &error))
            return {QStringLiteral("(opened)"), target};
        return {error, target};
    }
    if (what == QLatin1String("import, a value deep inside")) {
        const QByteArray file = catalogueFileWith({QStringLiteral("Work/Editor")})
                                    .replace(R"("path": "/nonexistent/Editor")", R"("path": 7)");
        return {errorOf([&] { readCatalogueDocument(file); }), {}};
    }
    if (what.startsWith(QLatin1String("import summary, "))) {
        const QStringList shortcuts =
            what.endsWith(QLatin1String("one"))
                ? QStringList{QStringLiteral("Work/Editor")}
                : QStringList{QStringLiteral("Work/Editor"), QStringLiteral("Games/Chess")};
        catalogue.addGroup(QStringLiteral("Work"));
        return {
            importCatalogueDocument(catalogue, readCatalogueDocument(catalogueFileWith(shortcuts))).summary(),
            {}};
    }
    if (what.startsWith(QLatin1String("--check, "))) {
        const int count = what.endsWith(QLatin1String("one")) ? 1 : 3;
        for (int i = 0; i < count; ++i)
            storeShortcut({QStringLiteral("Tools"), QStringLiteral("Gone %1").arg(i),
                           env.root() + QStringLiteral("/gone-%1").arg(i), false, false, QString()});
        CommandLine line;
        line.action = CommandLine::Action::Check;
        return {runCatalogueCommand(catalogue, line, {env.root(), QString()}).err, {}};
    }
    if (what == QLatin1String("command-line mistake"))
        return {parseCommandLine({QStringLiteral("kestrune"), QStringLiteral("--add")}).error, {}};
    return {QStringLiteral("(no such case)"), {}};
}

// The column where the description of an option of --help starts.
qsizetype descriptionColumn(const QString& help, const QString& option, const QString& description)
{
    const QRegularExpression line(
        QStringLiteral("^  %1 +%2")
            .arg(QRegularExpression::escape(option), QRegularExpression::escape(description)),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch found = line.match(help);
    return found.hasMatch() ? found.capturedEnd() - found.capturedStart() - description.size() : -1;
}

} // namespace

class TestEnglish : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { loadTranslations(*QCoreApplication::instance(), InterfaceLanguage::English); }

    void lowerLayersSpeakEnglish_data()
    {
        QTest::addColumn<QString>("expected"); // %1 stands for the path the case works on
        QTest::newRow("unstorable text")
            << "Text the catalogue cannot hold: character 2 of the group name is a null character (U+0000). "
               "Nothing was changed.";
        QTest::newRow("read-only catalogue") << "The catalogue is read-only; nothing was changed: %1";
        QTest::newRow("target gone") << "Cannot open %1: the target does not exist";
        QTest::newRow("import, a value deep inside")
            << "Cannot import this file: “path” of shortcut 1 of group 1 (“Work”) should be text but is a "
               "number. Nothing was written.";
        QTest::newRow("import summary, one") << "Imported 1 shortcut.";
        QTest::newRow("import summary, several") << "Imported 2 shortcuts; new groups: 1.";
        QTest::newRow("--check, one") << "1 broken shortcut (target gone: 1; drive not connected: 0).";
        QTest::newRow("--check, several") << "3 broken shortcuts (target gone: 3; drive not connected: 0).";
        QTest::newRow("command-line mistake") << "--add needs at least one file or folder";
    }

    void lowerLayersSpeakEnglish()
    {
        QFETCH(QString, expected);
        TestEnvironment env;
        const Said said = say(QString::fromLatin1(QTest::currentDataTag()), env);
        QCOMPARE(said.text, expected.contains(QLatin1String("%1")) ? expected.arg(said.subject) : expected);
    }

    // The help is laid out by width in English too: every description starts in one column, the option's
    // value named in English.
    void helpIsLaidOutInEnglish()
    {
        const QString help = helpText();
        QVERIFY2(help.startsWith(QStringLiteral("Usage: ")), qPrintable(help));
        const qsizetype column =
            descriptionColumn(help, QStringLiteral("-h, --help"), QStringLiteral("Show this help."));
        QVERIFY2(column > 0, qPrintable(help));
        QCOMPARE(descriptionColumn(help, QStringLiteral("--json"), QStringLiteral("Make --list write JSON.")),
                 column);
        QCOMPARE(descriptionColumn(help, QStringLiteral("--group <group>"), QStringLiteral("The group that")),
                 column);
        for (const QString& line : help.split(QLatin1Char('\n')))
            QVERIFY2(line.size() <= 80, qPrintable(line));
    }

    // The real program, started by a user whose language is English, on a terminal without a display.
    void programSpeaksEnglishOnTheTerminal_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out"); // how standard output starts
        QTest::addColumn<QString>("err"); // standard error, whole
        // Qt names the program as it was started: kestrune, or Kestrune.exe on Windows.
        const QString program = QFileInfo(QStringLiteral(KESTRUNE_PROGRAM)).fileName();
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0
                                << QStringLiteral(
                                       "Usage: %1 [options] [path...]\nKestrune: a quick-launch catalogue.")
                                       .arg(program)
                                << "";
        QTest::newRow("a mistake") << QStringList{QStringLiteral("--add")} << 2 << ""
                                   << "kestrune: --add needs at least one file or folder\n"
                                      "Run kestrune --help to see the arguments it takes.\n";
        QTest::newRow("two commands")
            << QStringList{QStringLiteral("--list"), QStringLiteral("--check")} << 2 << ""
            << "kestrune: Only one command can be given at a time: --list, --check\n"
               "Run kestrune --help to see the arguments it takes.\n";
        QTest::newRow("nothing to run")
            << QStringList{QStringLiteral("--run"), QStringLiteral("zzz")} << 1 << ""
            << "No shortcut matches “zzz”.\n";
    }

    void programSpeaksEnglishOnTheTerminal()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        TestEnvironment env;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("KESTRUNE_HOME"), env.stateDir());
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
#ifndef KESTRUNE_LINUX_DESKTOP_TESTS
        // Windows takes the user's languages from its own settings, not from the environment: the user chose.
        QFile config(env.stateDir() + QStringLiteral("/config.ini"));
        QVERIFY(config.open(QIODevice::WriteOnly) && config.write("[OPTION]\nLanguage=en\n") > 0);
        config.close();
#endif
        // A session's own folder, so that Qt has nothing to say about a missing one.
        const QString runtime = env.makeFolder(QStringLiteral("runtime"));
        QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KESTRUNE_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(60000));
        const QString said = QString::fromUtf8(program.readAllStandardOutput());
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), err);
        QVERIFY2(out.isEmpty() ? said.isEmpty() : said.startsWith(out), qPrintable(said));
        QCOMPARE(program.exitCode(), code);
    }
};

KESTRUNE_TEST_MAIN(QGuiApplication, TestEnglish)
#include "tst_english.moc"
