// Which language the program speaks, where the choice is kept, and whether the English translation is whole:
// every text of translations/kestrune_en.ts translated, its numbers and placeholders kept, and carried in the
// program.
#include "TestSupport.h"
#include "app/Translations.h"
#include "settings/InterfaceLanguage.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

Q_DECLARE_METATYPE(LanguageChoice)
Q_DECLARE_METATYPE(InterfaceLanguage)

namespace {

// One message of a .ts file, as the translator left it.
struct TsMessage
{
    QString context;
    QString source;
    QString disambiguation;
    bool numerus = false;
    QString type;             // "unfinished", "vanished", "obsolete", or empty when finished
    QStringList translations; // the one translation, or the plural forms
    bool hasTranslation = false;
};

// Reads every message of a Qt .ts file in document order; if the file cannot be opened, error gets
// its reason and the list is empty, and on malformed XML the messages read before the fault are
// kept and error gets the parser's message.
QList<TsMessage> readTs(const QString& path, QString* error)
{
    QList<TsMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        // Only start elements matter; end tags and text between elements are passed over here.
        if (!xml.isStartElement())
            continue;
        // The name element of a context sets the context for every message that follows it, until
        // the next one.
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            TsMessage message;
            message.context = context;
            message.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            // readNextStartElement returns false at the message's end tag, so this loop reads the
            // children of one message and no further.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    message.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("comment")) {
                    message.disambiguation = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    message.hasTranslation = true;
                    // The type attribute is empty for a finished translation, which is what
                    // everyTextHasItsEnglish checks for.
                    message.type = xml.attributes().value(QLatin1String("type")).toString();
                    if (message.numerus) {
                        // A plural message holds one numerusform child per form, read here in
                        // order.
                        while (xml.readNextStartElement())
                            message.translations << xml.readElementText();
                    } else {
                        message.translations << xml.readElementText();
                    }
                } else {
                    // Other children such as location are skipped whole so their contents are not
                    // mistaken for the message's own elements.
                    xml.skipCurrentElement();
                }
            }
            messages << message;
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

// The placeholders a text fills in, each once: "%1", "%2", "%n".
QStringList placeholders(const QString& text)
{
    // Digits are taken greedily, so "%12" counts as one placeholder and not as "%1" followed by
    // "2".
    static const QRegularExpression placeholder(QStringLiteral("%(\\d+|n)"));
    QStringList found;
    for (const auto& match : placeholder.globalMatch(text))
        found << match.captured();
    // Duplicates are dropped and the rest sorted so order and repetition do not matter: "%2 of %1,
    // %1" gives ["%1", "%2"], the same as "%1 %2". The sort is by text, which is harmless because
    // both sides of a comparison are sorted alike.
    found.removeDuplicates();
    found.sort();
    return found;
}

// Names a message in failure reports as its context and source text.
QString describe(const TsMessage& message)
{
    return message.context + QStringLiteral(": ") + message.source;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows expect that under FollowSystem the first language that is neither C nor POSIX
    // decides: Chinese of any form gives Chinese and anything else gives English, while C, POSIX
    // or no language at all give Chinese. An explicit choice wins over the user's languages.
    void languageFollowsTheUser_data()
    {
        QTest::addColumn<LanguageChoice>("choice");
        QTest::addColumn<QStringList>("userLanguages");
        QTest::addColumn<InterfaceLanguage>("expected");
        const auto system = LanguageChoice::FollowSystem;
        const auto zh = InterfaceLanguage::Chinese;
        const auto en = InterfaceLanguage::English;
        QTest::newRow("Chinese user")
            << system
            << QStringList{QStringLiteral("zh-CN"), QStringLiteral("zh-Hans-CN"), QStringLiteral("zh")} << zh;
        QTest::newRow("traditional Chinese")
            << system << QStringList{QStringLiteral("zh-TW"), QStringLiteral("zh-Hant-TW")} << zh;
        QTest::newRow("English user")
            << system << QStringList{QStringLiteral("en-GB"), QStringLiteral("en-Latn-GB")} << en;
        QTest::newRow("a language Kestrune lacks")
            << system << QStringList{QStringLiteral("de-DE"), QStringLiteral("de")} << en;
        QTest::newRow("English before Chinese")
            << system << QStringList{QStringLiteral("en-US"), QStringLiteral("zh-CN")} << en;
        QTest::newRow("French before Chinese")
            << system << QStringList{QStringLiteral("fr"), QStringLiteral("zh")} << en;
        QTest::newRow("Chinese before English")
            << system << QStringList{QStringLiteral("zh-CN"), QStringLiteral("en")} << zh;
        QTest::newRow("C locale") << system << QStringList{QStringLiteral("C")} << zh;
        QTest::newRow("POSIX locale") << system << QStringList{QStringLiteral("POSIX")} << zh;
        QTest::newRow("nothing named") << system << QStringList{} << zh;
        QTest::newRow("C, then English")
            << system << QStringList{QStringLiteral("C"), QStringLiteral("en")} << en;
        // Environment-style names with an underscore and a codeset must be read the same as tags
        // with a dash.
        QTest::newRow("locale names as the environment writes them")
            << system << QStringList{QStringLiteral("zh_CN.UTF-8"), QStringLiteral("en_US")} << zh;
        QTest::newRow("Chinese chosen by an English user")
            << LanguageChoice::Chinese << QStringList{QStringLiteral("en-US")} << zh;
        QTest::newRow("English chosen by a Chinese user")
            << LanguageChoice::English << QStringList{QStringLiteral("zh-CN")} << en;
    }

    void languageFollowsTheUser()
    {
        QFETCH(LanguageChoice, choice);
        QFETCH(QStringList, userLanguages);
        QFETCH(InterfaceLanguage, expected);
        QCOMPARE(interfaceLanguageFor(choice, userLanguages), expected);
    }

    // Each row states what Settings reads back from a hand-written config.ini: the value is read
    // ignoring case and surrounding blanks, a dash counts as an underscore, and an unknown or
    // empty value falls back to FollowSystem.
    void choiceIsKeptInConfigIni_data()
    {
        QTest::addColumn<QByteArray>("written"); // the value in config.ini; null for no key at all
        QTest::addColumn<LanguageChoice>("expected");
        QTest::newRow("no key") << QByteArray() << LanguageChoice::FollowSystem;
        QTest::newRow("auto") << QByteArray("auto") << LanguageChoice::FollowSystem;
        QTest::newRow("zh_CN") << QByteArray("zh_CN") << LanguageChoice::Chinese;
        QTest::newRow("en") << QByteArray("en") << LanguageChoice::English;
        QTest::newRow("by hand, other case and dash") << QByteArray("ZH-cn") << LanguageChoice::Chinese;
        QTest::newRow("by hand, blanks") << QByteArray("  EN  ") << LanguageChoice::English;
        QTest::newRow("a language Kestrune lacks") << QByteArray("fr") << LanguageChoice::FollowSystem;
        QTest::newRow("empty") << QByteArray("") << LanguageChoice::FollowSystem;
    }

    void choiceIsKeptInConfigIni()
    {
        QFETCH(QByteArray, written);
        QFETCH(LanguageChoice, expected);
        TestEnvironment env;
        Settings settings(env.stateDir());
        // A null value means no file is written at all, which differs from the empty row, where
        // the key is present with no value.
        if (!written.isNull()) {
            QFile file(settings.configFileName());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[OPTION]\nLanguage=" + written + "\n");
        }
        QCOMPARE(settings.languageChoice(), expected);
    }

    // The exact bytes show that the language key sits in the same OPTION group as the other
    // options, after those already set, and that FollowSystem is written as "auto" rather than the
    // key being removed.
    void choiceIsWrittenAsTheOtherOptions()
    {
        TestEnvironment env;
        Settings settings(env.stateDir());
        settings.setMinimizeToTray(true);
        settings.setLanguageChoice(LanguageChoice::English);
        QFile file(settings.configFileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[OPTION]\nMinimizeToSystemTray=1\nLanguage=en\n"));
        file.close();
        // Reading back right after the write shows that the setter and getter agree without a new
        // Settings object.
        settings.setLanguageChoice(LanguageChoice::Chinese);
        QCOMPARE(settings.languageChoice(), LanguageChoice::Chinese);
        settings.setLanguageChoice(LanguageChoice::FollowSystem);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[OPTION]\nMinimizeToSystemTray=1\nLanguage=auto\n"));
    }

    // The real program, started as a user starts it: Qt's own texts (here the heading of --help) are
    // Chinese exactly when the program speaks Chinese.
    void programSpeaksTheChosenLanguage_data()
    {
        QTest::addColumn<QString>("languages"); // LANGUAGE, the user's languages in order; empty for none
        QTest::addColumn<QByteArray>("option"); // Language in config.ini; null for none
        // True when the help heading must be English, false when it must be Chinese.
        QTest::addColumn<bool>("english");
#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
        // An empty LANGUAGE here stands for the C locale, which the program treats as Chinese.
        QTest::newRow("C locale") << "" << QByteArray() << false;
        QTest::newRow("English user") << "en_GB:en" << QByteArray() << true;
        QTest::newRow("a language Kestrune lacks") << "de_DE" << QByteArray() << true;
        QTest::newRow("Chinese before English") << "zh_CN:en" << QByteArray() << false;
        QTest::newRow("English user who chose Chinese") << "en_US" << QByteArray("zh_CN") << false;
        QTest::newRow("C locale, English chosen") << "" << QByteArray("en") << true;
        QTest::newRow("English user, following the system") << "en_US" << QByteArray("auto") << true;
#else
        // Windows gives the user's languages from its own settings, not from the environment: the program
        // follows the ones this test is given, or what the user chose.
        const bool systemEnglish =
            interfaceLanguageFor(LanguageChoice::FollowSystem, QLocale::system().uiLanguages()) ==
            InterfaceLanguage::English;
        // On this branch the expectation follows whatever the machine's own languages give through
        // the same function the program uses, so the test holds on an English or a Chinese system
        // alike.
        QTest::newRow("the system's language") << "" << QByteArray() << systemEnglish;
        QTest::newRow("following the system") << "" << QByteArray("auto") << systemEnglish;
        QTest::newRow("Chinese chosen") << "" << QByteArray("zh_CN") << false;
        QTest::newRow("English chosen") << "" << QByteArray("en") << true;
#endif
    }

    void programSpeaksTheChosenLanguage()
    {
        QFETCH(QString, languages);
        QFETCH(QByteArray, option);
        QFETCH(bool, english);
        TestEnvironment env;
        if (!option.isNull()) {
            // The directory is created here because no Settings object is made in this test to
            // create it.
            QDir().mkpath(env.stateDir());
            QFile config(env.stateDir() + QStringLiteral("/config.ini"));
            QVERIFY(config.open(QIODevice::WriteOnly));
            config.write("[OPTION]\nLanguage=" + option + "\n");
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // KESTRUNE_HOME points the started program at this test's own state directory, so it reads
        // the config.ini just written.
        environment.insert(QStringLiteral("KESTRUNE_HOME"), env.stateDir());
        // LC_ALL is fixed to C.UTF-8 so only LANGUAGE and the config option decide the language,
        // and the output is decoded as UTF-8 below.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // An empty value removes LANGUAGE from the inherited environment instead of setting it to
        // an empty string.
        if (languages.isEmpty())
            environment.remove(QStringLiteral("LANGUAGE"));
        else
            environment.insert(QStringLiteral("LANGUAGE"), languages);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KESTRUNE_PROGRAM), {QStringLiteral("--help")});
        // The program is given ten seconds to print its help and exit; its output is shown if the
        // heading is wrong.
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        QVERIFY2(out.startsWith(english ? QStringLiteral("Usage:") : QStringLiteral("用法")),
                 qPrintable(out));
    }

    // Checks the English .ts file and also the compiled catalogue built into the program, since
    // the two can differ.
    void everyTextHasItsEnglish()
    {
        QString error;
        const QList<TsMessage> messages =
            readTs(QStringLiteral(KESTRUNE_TRANSLATIONS_DIR "/kestrune_en.ts"), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!messages.isEmpty());
        QTranslator carried;
        // The .qm is loaded from the resources compiled into this test, which are the texts the
        // program carries.
        QVERIFY(carried.load(QStringLiteral(":/i18n/kestrune_en.qm")));

        QStringList faults;
        for (const TsMessage& m : messages) {
            // A missing translation or one still marked unfinished, vanished or obsolete is
            // reported with its state, and the message is not checked further.
            if (!m.hasTranslation || !m.type.isEmpty()) {
                faults << QStringLiteral("%1 (%2)").arg(
                    describe(m), m.hasTranslation ? m.type : QStringLiteral("missing"));
                continue;
            }
            // English has two forms: one, and every other number.
            if (m.numerus && m.translations.size() != 2)
                faults << QStringLiteral("%1: %2 plural forms").arg(describe(m)).arg(m.translations.size());
            // Each form must be non-blank, use the same placeholders as the source, and keep an
            // ampersand exactly when the source has one; only the first of these faults is
            // reported per form.
            for (const QString& text : m.translations) {
                if (text.trimmed().isEmpty())
                    faults << describe(m) + QStringLiteral(": empty");
                else if (placeholders(text) != placeholders(m.source))
                    faults << describe(m) + QStringLiteral(": placeholders differ in ") + text;
                else if (m.source.contains(QLatin1Char('&')) != text.contains(QLatin1Char('&')))
                    faults << describe(m) + QStringLiteral(": the key letter (&) is lost or added in ") +
                                  text;
            }
            // What the program carries says the same: a text left out of it would show in Chinese.
            for (const int n : m.numerus ? QList<int>{1, 2} : QList<int>{-1}) {
                // QTranslator returns an empty string when the catalogue holds no entry for the
                // context, source, comment and number given.
                const QString shown = carried.translate(
                    m.context.toUtf8().constData(), m.source.toUtf8().constData(),
                    m.disambiguation.isEmpty() ? nullptr : m.disambiguation.toUtf8().constData(), n);
                if (shown.isEmpty())
                    faults << describe(m) + QStringLiteral(": not in the program's catalogue");
            }
        }
        // All faults are gathered and reported together, one per line, so a single run lists every
        // text that needs work.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

KESTRUNE_TEST_MAIN(QCoreApplication, TestTranslations)
#include "tst_translations.moc"
