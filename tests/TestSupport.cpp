/*
 * Implements the helpers the tests share. It sets up a temporary tree whose config, data and state
 * folders are announced through environment variables, and it makes files and recorder programs
 * inside that tree. Catalogue fixtures form a stack: the newest live one serves testCatalogue()
 * and testSettings(), and through them storeShortcut() and storedNames(). When no fixture is
 * alive, these calls end the process through qFatal. The launch recorder reads its launches back
 * from a file, and the snapshot and error helpers capture results for the tests to compare.
 */
#include "TestSupport.h"

#include "settings/Settings.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

TestEnvironment::TestEnvironment()
{
    // The folders must exist before the environment variables point at them.
    QDir().mkpath(configHome());
    QDir().mkpath(dataHome());
    QDir().mkpath(stateDir());
    startAsAFreshUser(configHome(), dataHome());
    qputenv("KESTRUNE_HOME", QFile::encodeName(stateDir()));
    // With no runtime folder and no session bus address, what the tests start does not reach the
    // session of the user running them.
    qunsetenv("XDG_RUNTIME_DIR");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("removedrive");
}

TestEnvironment::~TestEnvironment() = default;

QString TestEnvironment::makeFile(const QString& relative, const QByteArray& content) const
{
    const QString path = m_dir.path() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // When the file cannot be opened, nothing is written, yet the path is still returned.
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QString TestEnvironment::makeFolder(const QString& relative) const
{
    const QString path = m_dir.path() + QLatin1Char('/') + relative;
    QDir().mkpath(path);
    return path;
}

QString TestEnvironment::makeProgram(const QString& relative) const
{
    const QString path = m_dir.path() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QFile::copy does not overwrite an existing file, so a program made twice at the same path
    // needs the old copy removed first.
    QFile::remove(path);
    QFile::copy(QStringLiteral(KESTRUNE_RECORDER), path);
    // The owner's execute bits are added to whatever permissions the copy came out with.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    return path;
}

namespace {

// A function-local static, so the pointer exists before any fixture is built. Each fixture keeps
// the one before it in m_previous.
CatalogueFixture*& newestFixture()
{
    static CatalogueFixture* fixture = nullptr;
    return fixture;
}

} // namespace

// Members are built in the order they are declared, so Settings exists before the Catalogue that
// takes it.
CatalogueFixture::CatalogueFixture(const QString& stateDir)
    : m_settings(std::make_unique<Settings>(stateDir)), m_catalogue(std::make_unique<Catalogue>(*m_settings)),
      m_previous(newestFixture())
{
    m_catalogue->open();
    // The fixture becomes the newest only once open() has returned.
    newestFixture() = this;
}

CatalogueFixture::~CatalogueFixture()
{
    // Fixtures destroyed in reverse order of creation each hand back the one before them. A
    // fixture that is no longer the newest leaves the newest one in place.
    if (newestFixture() == this)
        newestFixture() = m_previous;
}

Catalogue& testCatalogue()
{
    if (!newestFixture())
        qFatal("no catalogue fixture is alive");
    return newestFixture()->catalogue();
}

Settings& testSettings()
{
    if (!newestFixture())
        qFatal("no catalogue fixture is alive");
    return newestFixture()->settings();
}

QStringList storedNames(const QString& group)
{
    QStringList names;
    for (const auto& s : testCatalogue().loadShortcuts(group))
        names << s->name;
    return names;
}

int storeShortcut(const ShortcutSpec& spec)
{
    Shortcut shortcut;
    shortcut.groupName = spec.group;
    shortcut.name = spec.name;
    shortcut.path = spec.path;
    shortcut.isDir = spec.isDir;
    shortcut.autoRun = spec.autoRun;
    shortcut.parameters = spec.parameters;
    testCatalogue().addShortcut(shortcut);
    // Returns whatever index the record holds after addShortcut has been called on it.
    return shortcut.index;
}

LaunchRecorder::LaunchRecorder(const QString& folder) : m_file(folder + QStringLiteral("/launches.txt"))
{
    // Programs started after this point inherit the variable and write their launches to this
    // file. reset() then removes any file left from earlier.
    qputenv("KESTRUNE_RECORD_FILE", QFile::encodeName(m_file));
    reset();
}

void LaunchRecorder::reset()
{
    QFile::remove(m_file);
}

QStringList LaunchRecorder::lines() const
{
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Dropping the empty strings keeps a trailing newline from counting as a launch: "a\nb\n"
    // splits into three strings and counts as two lines.
    lines.removeAll(QString());
    return lines;
}

bool LaunchRecorder::waitFor(int count, int timeoutMs) const
{
    // lines() reads the file again on every poll. The result is true as soon as count is reached
    // and false once timeoutMs passes.
    return QTest::qWaitFor([&] { return lines().size() >= count; }, timeoutMs);
}

QStringList snapshotOf(const QString& folder)
{
    QStringList lines;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be read is hashed as if it were empty.
        const QByteArray contents = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(path)
                     .arg(it.fileInfo().size())
                     .arg(it.fileInfo().lastModified().toMSecsSinceEpoch())
                     .arg(QString::fromLatin1(
                         QCryptographicHash::hash(contents, QCryptographicHash::Sha1).toHex()));
    }
    // Sorting makes the result independent of the order of iteration, so two snapshots of an
    // untouched folder compare equal.
    lines.sort();
    return lines;
}

QString errorOf(const std::function<void()>& operation)
{
    // Only Exception is caught; any other exception passes through to the caller.
    try {
        operation();
    } catch (const Exception& e) {
        return e.message();
    }
    return {};
}

void useTestIconTheme()
{
    // This replaces the theme search paths rather than adding to them.
    QIcon::setThemeSearchPaths({QStringLiteral(KESTRUNE_THEME_DIR)});
    QIcon::setThemeName(QStringLiteral("Adwaita"));
}
