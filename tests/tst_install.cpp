// What `cmake --install` puts in place: the listed files and no others, accepted by the desktop's own
// validators, icons of their stated sizes that are the program's drawing, and a desktop entry, icon names
// and AppStream description that name each other and the program as it really runs.
#include "TestSupport.h"
#include "package/PackageTestSupport.h"
#include "ui/art/Artwork.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cstdlib>

namespace {

const QString kAppId = QStringLiteral(KESTRUNE_APP_ID);

// The keys of a desktop entry's main group, as written (no locale fallback, no unescaping).
QMap<QString, QString> desktopEntryKeys(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QMap<QString, QString> keys;
    bool mainGroup = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            mainGroup = line == QLatin1String("[Desktop Entry]");
        else if (mainGroup && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#')))
            keys.insert(line.section(QLatin1Char('='), 0, 0).trimmed(),
                        line.section(QLatin1Char('='), 1).trimmed());
    }
    return keys;
}

// What the AppStream description says of the component, by element name ("launchable", "binary" and so
// on); attributes as "release@version".
QMap<QString, QString> metainfoFacts(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QMap<QString, QString> facts;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        if (name == QLatin1String("release")) {
            facts.insert(QStringLiteral("release@version"),
                         xml.attributes().value(QLatin1String("version")).toString());
            facts.insert(QStringLiteral("release@date"),
                         xml.attributes().value(QLatin1String("date")).toString());
        }
        if (name == QLatin1String("launchable"))
            facts.insert(QStringLiteral("launchable@type"),
                         xml.attributes().value(QLatin1String("type")).toString());
        if ((name == QLatin1String("id") || name == QLatin1String("launchable") ||
             name == QLatin1String("binary")) &&
            xml.attributes().value(QLatin1String("xml:lang")).isEmpty())
            facts.insert(name, xml.readElementText().trimmed());
    }
    if (xml.hasError())
        facts.insert(QStringLiteral("error"), xml.errorString());
    return facts;
}

// The width and height a PNG file states in its header; {0, 0} for anything that is not a PNG.
QSize pngHeaderSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(24);
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (head.size() < 24 || !head.startsWith(signature) || head.mid(12, 4) != "IHDR")
        return {};
    const auto bigEndian = [&head](int at) {
        int value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char>(head.at(at + i));
        return value;
    };
    return {bigEndian(16), bigEndian(20)};
}

// The mean difference of two pictures of one size over every channel of every pixel, 0 to 255.
double meanDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    double total = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return total / (4.0 * x.width() * x.height());
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

    QTemporaryDir m_destDir;

    QString installed(const QString& path) const { return m_destDir.path() + path; }
    QString desktopEntry() const
    {
        return installed(QStringLiteral("/usr/share/applications/%1.desktop").arg(kAppId));
    }
    QString metainfo() const
    {
        return installed(QStringLiteral("/usr/share/metainfo/%1.metainfo.xml").arg(kAppId));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_destDir.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DESTDIR"), m_destDir.path());
        const ToolRun install = runTool(QStringLiteral(KESTRUNE_CMAKE),
                                        {QStringLiteral("--install"), QStringLiteral(KESTRUNE_BUILD_DIR),
                                         QStringLiteral("--prefix"), QStringLiteral("/usr")},
                                        environment);
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
    }

    void installsTheListedFilesAndNoOthers()
    {
        QStringList files;
        for (QDirIterator it(m_destDir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();)
            files << it.next().mid(m_destDir.path().size());
        std::sort(files.begin(), files.end());
        QCOMPARE(files, listedFiles());
    }

    void validatorsAcceptTheInstalledFiles_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        // desktop-file-validate fails only on errors; what it merely warns of is a fault here too.
        QTest::addColumn<bool>("silent");
        QTest::newRow("desktop entry")
            << QStringLiteral("desktop-file-validate") << QStringList{desktopEntry()} << true;
        QTest::newRow("metainfo") << QStringLiteral("appstreamcli")
                                  << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"),
                                                 metainfo()}
                                  << false;
        // The tree's check also looks for the desktop entry that the metainfo names as its launchable.
        QTest::newRow("installed tree")
            << QStringLiteral("appstreamcli")
            << QStringList{QStringLiteral("validate-tree"), QStringLiteral("--no-net"), m_destDir.path()}
            << false;
    }

    void validatorsAcceptTheInstalledFiles()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(bool, silent);
        const ToolRun run = runTool(program, arguments);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        if (silent)
            QVERIFY2(run.output.trimmed().isEmpty(), qPrintable(run.output));
    }

    void iconsAreTheEmblemAtTheirSizes_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 32, 48, 64, 128, 256})
            QTest::addRow("%dx%d", size, size) << size;
    }

    void iconsAreTheEmblemAtTheirSizes()
    {
        QFETCH(int, size);
        const QString file =
            installed(QStringLiteral("/usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId));
        QCOMPARE(pngHeaderSize(file), QSize(size, size));
        const QImage image(file);
        QCOMPARE(image.convertToFormat(QImage::Format_ARGB32),
                 Artwork::applicationImage(size).convertToFormat(QImage::Format_ARGB32));
    }

    // The SVG is written by hand after the drawing in code; where they part, the desktop and the program's
    // window show different emblems. They are drawn to agree at 64 pixels, where the SVG's outline is one
    // pixel wide as the code's always is; a tile moved or a curve bent by one unit of the 32 grid already
    // costs several times the allowance.
    void scalableIconIsTheDrawnEmblem()
    {
        QSvgRenderer svg(
            installed(QStringLiteral("/usr/share/icons/hicolor/scalable/apps/%1.svg").arg(kAppId)));
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBoxF(), QRectF(0, 0, 32, 32));
        QImage rendered(64, 64, QImage::Format_ARGB32_Premultiplied);
        rendered.fill(Qt::transparent);
        QPainter painter(&rendered);
        svg.render(&painter);
        painter.end();
        const double difference = meanDifference(rendered, Artwork::applicationImage(64));
        QVERIFY2(difference < 0.75,
                 qPrintable(QStringLiteral("the SVG differs by %1 on average").arg(difference)));
    }

    // The desktop finds the program, its icon and its description through names written in three files;
    // one renamed alone breaks the chain without any validator noticing.
    void entriesNameEachOtherAndTheProgram()
    {
        const QMap<QString, QString> entry = desktopEntryKeys(desktopEntry());
        const QMap<QString, QString> facts = metainfoFacts(metainfo());
        QVERIFY2(!facts.contains(QStringLiteral("error")), qPrintable(facts.value(QStringLiteral("error"))));

        const QString program = entry.value(QStringLiteral("Exec"));
        QVERIFY2(QFileInfo(installed(QStringLiteral("/usr/bin/") + program)).isExecutable(),
                 qPrintable(program));
        QCOMPARE(entry.value(QStringLiteral("TryExec")), program);
        QCOMPARE(facts.value(QStringLiteral("binary")), program);
        const QString icon = entry.value(QStringLiteral("Icon"));
        QVERIFY2(QFileInfo::exists(
                     installed(QStringLiteral("/usr/share/icons/hicolor/scalable/apps/%1.svg").arg(icon))),
                 qPrintable(icon));
        // AppStream ties a component to its desktop entry by the entry's file name.
        QCOMPARE(facts.value(QStringLiteral("id")), QFileInfo(desktopEntry()).completeBaseName());
        QCOMPARE(facts.value(QStringLiteral("launchable@type")), QStringLiteral("desktop-id"));
        QCOMPARE(facts.value(QStringLiteral("launchable")), QFileInfo(desktopEntry()).fileName());

        // The release described is the one installed.
        QCOMPARE(facts.value(QStringLiteral("release@version")), QStringLiteral(KESTRUNE_VERSION));
        const ToolRun version =
            runTool(installed(QStringLiteral("/usr/bin/") + program), {QStringLiteral("--version")});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.output.trimmed(),
                 QStringLiteral("Kestrune ") + facts.value(QStringLiteral("release@version")));
    }

    // Docks group a window under its launcher by the class of WM_CLASS, which Qt takes from the application
    // name; the entry's StartupWMClass has to say the same, so the installed program runs on a real X server.
    void windowClassIsTheEntrysStartupClass()
    {
        const QString startupClass = desktopEntryKeys(desktopEntry()).value(QStringLiteral("StartupWMClass"));
        QVERIFY(!startupClass.isEmpty());

        QProcess server;
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                      QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("800x600x24")});
        QVERIFY2(server.waitForReadyRead(20000),
                 qPrintable(QString::fromUtf8(server.readAllStandardError())));
        const QString display =
            QLatin1Char(':') + QString::fromUtf8(server.readAllStandardOutput()).trimmed();
        const auto stopServer = qScopeGuard([&server] {
            server.terminate();
            server.waitForFinished();
        });

        TestEnvironment env;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("KESTRUNE_HOME"), env.stateDir());
        // In the sanitizer build: libxkbcommon-x11 hands strndup atom names that end at their length, not at
        // a NUL, as strndup allows; strict string checks take that for an overflow in Qt's X connection.
        if (QString options = environment.value(QStringLiteral("ASAN_OPTIONS")); !options.isEmpty())
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               options.replace(QLatin1String("strict_string_checks=1"),
                                               QLatin1String("strict_string_checks=0")));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(installed(QStringLiteral("/usr/bin/kestrune")));
        QVERIFY(program.waitForStarted());
        const auto stopProgram = qScopeGuard([&program] {
            program.terminate();
            if (!program.waitForFinished(10000)) {
                program.kill();
                program.waitForFinished();
            }
        });

        QString window;
        for (QDeadlineTimer deadline(60000);
             window.isEmpty() && program.state() == QProcess::Running && !deadline.hasExpired();) {
            const ToolRun search = runTool(QStringLiteral("xdotool"),
                                           {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                            QStringLiteral("--pid"), QString::number(program.processId())},
                                           environment);
            // Window ids alone on their lines; anything else is what xdotool says besides.
            for (const QString& line : search.output.split(QLatin1Char('\n'))) {
                bool id = false;
                line.trimmed().toULong(&id);
                if (id && window.isEmpty())
                    window = line.trimmed();
            }
            if (window.isEmpty())
                QTest::qWait(200);
        }
        QVERIFY2(!window.isEmpty(), program.state() == QProcess::Running
                                        ? "the program showed no window"
                                        : "the program ended without a window");
        const ToolRun property =
            runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("WM_CLASS")},
                    environment);
        QVERIFY2(property.exitCode == 0, qPrintable(property.output));
        // WM_CLASS(STRING) = "instance", "class"
        const QStringList quoted = property.output.split(QLatin1Char('"'));
        QVERIFY2(quoted.size() >= 5, qPrintable(property.output));
        QCOMPARE(quoted.at(3), startupClass);
    }
};

KESTRUNE_TEST_MAIN(QGuiApplication, TestInstall)
#include "tst_install.moc"
