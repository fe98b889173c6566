/*
 * Keeps the program's options in section OPTION of config.ini and window places in section
 * WINDOWS, through an IniFile that reads the file at every get and rewrites it at every set. The
 * default constructor picks the state folder with stateFolderFor and creates it first. Booleans
 * are written as "1" or "0" and read back with parseIniBool, each getter falling back to its own
 * default when the key is missing or its text is no integer.
 */
#include "settings/Settings.h"

#include "base/Exception.h"
#include "common/PathNames.h"
#include "platform/Platform.h"
#include "settings/IniFile.h"

#include <QDir>

namespace {

const QString kSection = QStringLiteral("OPTION");
const QString kKeyAutoCorrect = QStringLiteral("AutoCorrectRemoveDriveValue");
const QString kKeySearchDir = QStringLiteral("DefaultSearchDir");
const QString kKeyDisplayMissing = QStringLiteral("DisplayNoExistShortCut");
const QString kKeyMinimize = QStringLiteral("MinimizeToSystemTray");
const QString kKeyOnlyPrograms = QStringLiteral("OnlyPrograms");
// defaultSearchDir cuts a longer stored value to this many characters.
constexpr qsizetype kMaxTextValue = 2047;

QString withTrailingDelimiter(QString folder)
{
    // An empty folder becomes a lone delimiter, and one that already ends in a delimiter is left
    // as it is, so the result always ends in exactly the delimiter it had or one added.
    if (folder.isEmpty() || !Platform::isPathDelimiter(folder.back()))
        folder += Platform::pathDelimiter();
    return folder;
}

QString chooseStateDir()
{
    const QString appDir = Settings::appDir();
    const QString chosen =
        stateFolderFor(qEnvironmentVariable("KESTRUNE_HOME"), appDir, Platform::isFolderWritable(appDir),
                       Platform::installPrefix(), Platform::userDataFolder());
    // The folder is made before the IniFile is built on it, so that a later save of config.ini has
    // a folder to go into.
    QDir().mkpath(chosen);
    return chosen;
}

} // namespace

QString stateFolderFor(const QString& home, const QString& appDir, bool appDirWritable,
                       const QString& installPrefix, const QString& userDir)
{
    if (!home.isEmpty())
        return withTrailingDelimiter(home);
    // An installed program keeps its state with the user, also when root could write beside it; only a
    // program outside the place it was built to be installed in is portable and keeps its catalogue
    // beside itself, so that the catalogue travels with it on a removable medium.
    const QString prefix = withTrailingDelimiter(QDir::cleanPath(installPrefix));
    // Both sides are cleaned and end in a delimiter, so prefix "/usr" matches "/usr/bin" but not
    // "/usrx/bin". The empty-prefix test matters because an empty prefix would become a lone
    // delimiter, which every absolute path starts with.
    const bool installed =
        !installPrefix.isEmpty() && withTrailingDelimiter(QDir::cleanPath(appDir)).startsWith(prefix);
    if (!installed && appDirWritable)
        return withTrailingDelimiter(appDir);
    return withTrailingDelimiter(userDir);
}

std::optional<bool> parseIniBool(const QString& text)
{
    bool ok = false;
    qlonglong value = 0;
    // "0x1F" reads as 31; the size check sends a bare "0x" to decimal parsing, where it fails and
    // gives nothing.
    if (text.size() > 2 && (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X"))))
        value = text.mid(2).toLongLong(&ok, 16);
    else
        value = text.toLongLong(&ok, 10);
    // Only what fits the 32 bits of an integer counts as one.
    if (!ok || value < -2147483648LL || value > 4294967295LL)
        return std::nullopt;
    // The accepted range covers both signed and unsigned 32-bit values, so "4294967296" gives
    // nothing and the caller's fallback applies.
    return value != 0;
}

Settings::Settings() : Settings(chooseStateDir()) {}

Settings::Settings(const QString& stateDir)
    : m_stateDir(withTrailingDelimiter(QDir::toNativeSeparators(stateDir))),
      m_iniFile(std::make_unique<IniFile>(configFileName()))
{}

Settings::~Settings() = default;

QString Settings::appDir()
{
    return folderPart(Platform::programFilePath());
}

QString Settings::configFileName() const
{
    return m_stateDir + QStringLiteral("config.ini");
}

bool Settings::readBool(const QString& key, bool fallback) const
{
    const auto text = m_iniFile->readString(kSection, key);
    if (!text)
        return fallback;
    // A present but unreadable text such as "yes" also gives the fallback.
    return parseIniBool(*text).value_or(fallback);
}

void Settings::writeBool(const QString& key, bool value)
{
    m_iniFile->writeString(kSection, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool Settings::autoCorrectRemoveDrive() const
{
    return readBool(kKeyAutoCorrect, true);
}

void Settings::setAutoCorrectRemoveDrive(bool value)
{
    writeBool(kKeyAutoCorrect, value);
}

QString Settings::defaultSearchDir() const
{
    const auto text = m_iniFile->readString(kSection, kKeySearchDir);
    // Only a missing key gives the platform's folder; a key present with an empty value gives an
    // empty folder.
    return text ? text->left(kMaxTextValue) : Platform::defaultSearchFolder();
}

void Settings::setDefaultSearchDir(const QString& value)
{
    m_iniFile->writeString(kSection, kKeySearchDir, value);
}

bool Settings::displayMissingShortcuts() const
{
    return readBool(kKeyDisplayMissing, true);
}

void Settings::setDisplayMissingShortcuts(bool value)
{
    writeBool(kKeyDisplayMissing, value);
}

bool Settings::minimizeToTray() const
{
    return readBool(kKeyMinimize, false);
}

void Settings::setMinimizeToTray(bool value)
{
    writeBool(kKeyMinimize, value);
}

bool Settings::onlyPrograms() const
{
    return readBool(kKeyOnlyPrograms, true);
}

void Settings::setOnlyPrograms(bool value)
{
    writeBool(kKeyOnlyPrograms, value);
}

LanguageChoice Settings::languageChoice() const
{
    const auto text = m_iniFile->readString(kSection, QStringLiteral("Language"));
    // A missing Language key follows the system, the same as any unknown text.
    return text ? parseLanguageChoice(*text) : LanguageChoice::FollowSystem;
}

void Settings::setLanguageChoice(LanguageChoice choice)
{
    m_iniFile->writeString(kSection, QStringLiteral("Language"), languageChoiceText(choice));
}

namespace {

const QString kWindowsSection = QStringLiteral("WINDOWS");

} // namespace

std::optional<QRect> Settings::windowGeometry(const QString& window) const
{
    const std::optional<QString> text = m_iniFile->readString(kWindowsSection, window);
    if (!text)
        return std::nullopt;
    const QStringList parts = text->split(QLatin1Char(','));
    // "10,20,300" or a line with five parts is refused, as is any part that is no integer.
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // A size no window has is a damaged line, not a wish.
    if (numbers[2] <= 0 || numbers[3] <= 0 || numbers[2] > 100000 || numbers[3] > 100000)
        return std::nullopt;
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

bool Settings::setWindowGeometry(const QString& window, const QRect& geometry)
{
    try {
        // A window at 10,20 of size 800 by 600 is stored as "10,20,800,600", which windowGeometry
        // splits back into the same four numbers.
        m_iniFile->writeString(kWindowsSection, window,
                               QStringLiteral("%1,%2,%3,%4")
                                   .arg(geometry.x())
                                   .arg(geometry.y())
                                   .arg(geometry.width())
                                   .arg(geometry.height()));
        return true;
    } catch (const Exception&) {
        return false;
    }
}
