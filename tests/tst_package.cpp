// The Debian package that CPack makes from this build: named for its version and architecture, holding the
// listed files and no others, depending on the system's Qt (and whatever else the program links) instead of
// bundling it, and holding a program that runs once unpacked.
#include "TestSupport.h"
#include "package/PackageTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The package names a Depends field allows, alternatives included, without their versions.
QStringList dependencyNames(const QString& field)
{
    QStringList names;
    for (const QString& clause : field.split(QLatin1Char(',')))
        for (const QString& alternative : clause.split(QLatin1Char('|')))
            names << alternative.trimmed().section(QLatin1Char(' '), 0, 0).section(QLatin1Char(':'), 0, 0);
    return names;
}

// The installed package that holds a file; empty when none does.
QString owningPackage(const QString& path)
{
    // Debian lists some libraries under /lib and some under /usr/lib, whichever way the loader found them.
    for (const QString& candidate : {path, QFileInfo(path).canonicalFilePath()}) {
        const ToolRun query = runTool(QStringLiteral("dpkg-query"), {QStringLiteral("-S"), candidate});
        if (query.exitCode == 0)
            return query.output.section(QLatin1Char(':'), 0, 0).trimmed();
    }
    return {};
}

} // namespace

class TestPackage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work;
    QString m_package;

    QString unpacked(const QString& path) const { return m_work.path() + QStringLiteral("/root") + path; }
    QString program() const { return unpacked(QStringLiteral("/usr/bin/kestrune")); }

    QString field(const QString& name) const
    {
        const ToolRun run = runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_package, name});
        return run.exitCode == 0 ? run.output.trimmed() : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_work.isValid());
        const QString out = m_work.path() + QStringLiteral("/out");
        const ToolRun cpack =
            runTool(QStringLiteral(KESTRUNE_CPACK),
                    {QStringLiteral("--config"), QStringLiteral(KESTRUNE_BUILD_DIR "/CPackConfig.cmake"),
                     QStringLiteral("-B"), out},
                    QProcessEnvironment::systemEnvironment(), 240000);
        QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.output));
        const QStringList packages = QDir(out).entryList({QStringLiteral("*.deb")}, QDir::Files);
        QVERIFY2(packages.size() == 1, qPrintable(cpack.output));
        m_package = out + QLatin1Char('/') + packages.first();
        const ToolRun extract =
            runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_package, unpacked(QString())});
        QVERIFY2(extract.exitCode == 0, qPrintable(extract.output));
    }

    // The README tells people to install the file by this name.
    void namedForItsVersionAndArchitecture()
    {
        const ToolRun architecture =
            runTool(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")});
        QCOMPARE(architecture.exitCode, 0);
        const QString arch = architecture.output.trimmed();
        QCOMPARE(field(QStringLiteral("Package")), QStringLiteral("kestrune"));
        QCOMPARE(field(QStringLiteral("Version")), QStringLiteral(KESTRUNE_VERSION));
        QCOMPARE(field(QStringLiteral("Architecture")), arch);
        QCOMPARE(QFileInfo(m_package).fileName(),
                 QStringLiteral("kestrune_%1_%2.deb").arg(QStringLiteral(KESTRUNE_VERSION), arch));
    }

    void holdsTheListedFilesAndNoOthers()
    {
        const ToolRun contents =
            runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), m_package});
        QCOMPARE(contents.exitCode, 0);
        QStringList files;
        // "-rwxr-xr-x root/root 123 2024-01-01 00:00 ./usr/bin/kestrune": folders start with d.
        for (const QString& line : contents.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!line.startsWith(QLatin1Char('d')))
                files << line.section(QLatin1Char(' '), -1).mid(1);
        }
        std::sort(files.begin(), files.end());
        QCOMPARE(files, listedFiles());
    }

    void dependsOnTheSystemsQt_data()
    {
        QTest::addColumn<QString>("package");
        // The libraries the program links, and the SQLite driver that Qt loads only once the catalogue opens.
        for (const char* name :
             {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6sql6", "libqt6sql6-sqlite"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void dependsOnTheSystemsQt()
    {
        QFETCH(QString, package);
        const QString depends = field(QStringLiteral("Depends"));
        QVERIFY2(dependencyNames(depends).contains(package), qPrintable(depends));
    }

    // What a desktop needs for the program to work there, recommended rather than required: Qt's Wayland
    // plugin, and an input method's Qt 6 frontend for typing Chinese (either of the two common ones).
    void recommendsWhatEveryDesktopNeeds_data()
    {
        QTest::addColumn<QString>("alternatives");
        QTest::newRow("Wayland") << "qt6-wayland";
        QTest::newRow("input method") << "fcitx5-frontend-qt6 | ibus";
    }
    void recommendsWhatEveryDesktopNeeds()
    {
        QFETCH(QString, alternatives);
        const QString recommends = field(QStringLiteral("Recommends"));
        QStringList entries;
        for (const QString& entry : recommends.split(QLatin1Char(',')))
            entries << entry.simplified();
        QVERIFY2(entries.contains(alternatives), qPrintable(recommends));
    }

    // Whatever the program comes to link (GLib and GIO among them), the package depends on what holds it.
    void dependsOnEveryLinkedLibrary()
    {
        const QStringList depends = dependencyNames(field(QStringLiteral("Depends")));
        const ToolRun dynamic = runTool(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), program()});
        QCOMPARE(dynamic.exitCode, 0);
        const ToolRun loader = runTool(QStringLiteral("ldd"), {program()});
        QVERIFY2(loader.exitCode == 0, qPrintable(loader.output));

        static const QRegularExpression needed(
            QStringLiteral(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])"));
        int libraries = 0;
        for (auto it = needed.globalMatch(dynamic.output); it.hasNext(); ++libraries) {
            const QString library = it.next().captured(1);
            // "libQt6Core.so.6 => /lib/x86_64-linux-gnu/libQt6Core.so.6 (0x...)", or the loader's own path.
            const QRegularExpression resolved(
                QStringLiteral(R"((?:^|\s)(?:%1 => )?(/\S*%1)\s)").arg(QRegularExpression::escape(library)),
                QRegularExpression::MultilineOption);
            const QString path = resolved.match(loader.output).captured(1);
            QVERIFY2(!path.isEmpty(), qPrintable(library + QLatin1Char('\n') + loader.output));
            const QString owner = owningPackage(path);
            QVERIFY2(!owner.isEmpty(), qPrintable(path));
            QVERIFY2(depends.contains(owner),
                     qPrintable(QStringLiteral("%1 (%2) is not among %3")
                                    .arg(library, owner, depends.join(QStringLiteral(", ")))));
        }
        QVERIFY(libraries > 0);
        // Qt's network library, with the Kerberos, proxy and resolver libraries behind it, and GIO, with its
        // half-dozen, would cost every start their loading; the channel between two starts needs none of it,
        // and GIO is loaded when a desktop entry, the trash or the applications menu first needs it.
        for (const char* library : {"libQt6Network", "libgio-2.0"})
            QVERIFY2(!dynamic.output.contains(QLatin1String(library)), qPrintable(dynamic.output));
        // A search path into the build tree would let the unpacked program find libraries no package brings.
        QVERIFY2(!dynamic.output.contains(QLatin1String("RPATH")) &&
                     !dynamic.output.contains(QLatin1String("RUNPATH")),
                 qPrintable(dynamic.output));
    }

    void unpackedProgramAnswersWithItsVersion()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        const ToolRun version = runTool(program(), {QStringLiteral("--version")}, environment);
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.output.trimmed(), QStringLiteral("Kestrune " KESTRUNE_VERSION));
    }
};

KESTRUNE_TEST_MAIN(QCoreApplication, TestPackage)
#include "tst_package.moc"
