#pragma once

// What the tests share: temporary XDG folders, a store on a real database file, the launch recorder.

#include "settings/Settings.h"
#include "store/Catalogue.h"

#include <QDir>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>

// Points the XDG folders and the state folder at a fresh temporary tree for the life of the object, and
// keeps the tests away from any running session manager. Create it before the application object, in
// main() through KESTRUNE_TEST_MAIN, and again per test where a clean tree matters.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    QString root() const { return m_dir.path(); }
    QString configHome() const { return m_dir.path() + QStringLiteral("/config"); }
    QString dataHome() const { return m_dir.path() + QStringLiteral("/data"); }
    QString stateDir() const { return m_dir.path() + QStringLiteral("/state"); }
    // Makes a file (and its folders) under the root; returns its full path.
    QString makeFile(const QString& relative, const QByteArray& content = "x") const;
    QString makeFolder(const QString& relative) const;
    QString makeProgram(const QString& relative) const; // an executable copy of the recorder

private:
    QTemporaryDir m_dir;
};

// A path written the Linux way in the system's own separators: the program names paths as the system does,
// so a test that writes "/opt/a" expects "\opt\a" on Windows.
inline QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// What the program keeps of the user outside its state folder starts empty. On Linux the desktop's
// configuration and data folders (XDG_CONFIG_HOME, XDG_DATA_HOME) point at the given ones. On Windows the
// user's Run value and removedrive are taken out of the registry (the Wine prefix is the test run's own),
// and Wine's XDG folders stay as the run set them, since Wine finds its trash by them.
void startAsAFreshUser(const QString& config, const QString& data);

// Settings and an open catalogue on a real database file in a temporary state folder.
class CatalogueFixture
{
public:
    explicit CatalogueFixture(const QString& stateDir);
    ~CatalogueFixture();
    Catalogue& catalogue() { return *m_catalogue; }
    Settings& settings() { return *m_settings; }

private:
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<Catalogue> m_catalogue;
    CatalogueFixture* m_previous;
};

// The catalogue and settings of the newest fixture still alive. Tests work on one catalogue at a time, and
// their helpers reach it here rather than each taking it as an argument.
Catalogue& testCatalogue();
Settings& testSettings();

// What a test stores as a shortcut; the rest keeps the record's defaults.
struct ShortcutSpec
{
    QString group;
    QString name;
    QString path;
    bool isDir = false;
    bool autoRun = false;
    QString parameters;
};
// Stores it in the catalogue and returns the index it was given.
int storeShortcut(const ShortcutSpec& spec);
// The names of the stored shortcuts of a group (of every group for an empty name), in their order.
QStringList storedNames(const QString& group = QString());

// The launches recorded by the recorder program since the last Reset.
class LaunchRecorder
{
public:
    explicit LaunchRecorder(const QString& folder);
    void reset();
    QStringList lines() const;
    // Waits until at least count launches were recorded.
    bool waitFor(int count, int timeoutMs = 10000) const;
    QString file() const { return m_file; }

private:
    QString m_file;
};

// Takes the addresses handed to the desktop (install it with QDesktopServices::setUrlHandler), so that
// what would open a browser, a document or a folder can be seen instead.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }
};

// A folder made read-only the way a write-protected medium is: a read-only bind mount over it, which stops
// root too (chmod does not). Needs root; ok() is false, with the reason, where it cannot be had.
class ReadOnlyMount
{
public:
    explicit ReadOnlyMount(const QString& folder);
    ~ReadOnlyMount();
    bool ok() const { return m_mounted; }
    const QString& reason() const { return m_reason; }

private:
    QString m_folder;
    QString m_reason;
    bool m_mounted = false;
};

// Every file under a folder with its size, time and contents, to show that nothing was written there.
QStringList snapshotOf(const QString& folder);

// The message of the Exception an operation raises; empty when it raises none.
QString errorOf(const std::function<void()>& operation);

// Sets the icon theme that the test set-up installs, since offscreen Qt has none.
void useTestIconTheme();

// Sets up the test environment before the application exists, then runs the test object.
#define KESTRUNE_TEST_MAIN(AppClass, TestObject)                                                             \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        TestEnvironment environment;                                                                         \
        AppClass app(argc, argv);                                                                            \
        app.setApplicationName(QStringLiteral("kestrune-tests"));                                            \
        useTestIconTheme();                                                                                  \
        TestObject test;                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
