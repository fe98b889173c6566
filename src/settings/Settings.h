#pragma once

// The settings: the four options of config.ini, the program's folders, and the path variables that
// let a catalogue on a removable medium follow the medium from one mount point to the next.

#include "settings/InterfaceLanguage.h"

#include <QRect>
#include <QString>

#include <memory>
#include <optional>

class IniFile;

class Settings
{
public:
    // The state folder by the program's rule: KESTRUNE_HOME when set, else the program's own folder when
    // it can be written, else the per-user data folder.
    Settings();
    // A settings object for one given state folder (tests hand in a temporary one).
    explicit Settings(const QString& stateDir);
    ~Settings();

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The folder of the running program file, with its trailing separator.
    static QString appDir();
    // The folder that holds data/ and config.ini, with its trailing separator.
    const QString& stateDir() const { return m_stateDir; }
    QString configFileName() const;

    bool autoCorrectRemoveDrive() const;
    void setAutoCorrectRemoveDrive(bool value);
    QString defaultSearchDir() const;
    // Raises Exception with a sentence naming config.ini for a folder with a line break, and
    // whenever config.ini cannot be written; nothing is stored then. Surrounding blanks are not kept.
    void setDefaultSearchDir(const QString& value);
    bool displayMissingShortcuts() const;
    void setDisplayMissingShortcuts(bool value);
    bool minimizeToTray() const;
    void setMinimizeToTray(bool value);
    // Whether a batch search keeps programs only (the files a Linux folder holds beside them are many).
    bool onlyPrograms() const;
    void setOnlyPrograms(bool value);
    // The language of the interface, read once at start: a change takes effect at the next start.
    LanguageChoice languageChoice() const;
    void setLanguageChoice(LanguageChoice choice);

    // Where a window was last left, in section [WINDOWS] of config.ini under the window's name, as
    // "x,y,width,height"; nothing when it was never kept or cannot be read. A dialog keeps only its size.
    std::optional<QRect> windowGeometry(const QString& window) const;
    // Keeps it; false, with nothing changed, when config.ini cannot be written (a read-only medium): where a
    // window stood is not worth a message.
    bool setWindowGeometry(const QString& window, const QRect& geometry);

    QString expandVariable(const QString& text) const;
    // Expands a leading %name% reference only; every test and launch of a stored target goes through here.
    QString expandPath(const QString& path) const;
    QString removeDrive() const;
    // Stores a variable for the user's later sessions, sets it in this process and tells the running
    // session; false when it could not be stored (a full or read-only disk, a value with a line break or
    // another control character, an empty value), and then nothing changes. error, when given, gets a
    // sentence that says why.
    bool setEnvironmentValue(const QString& name, const QString& value);
    bool setEnvironmentValue(const QString& name, const QString& value, QString* error);
    // Takes a persisted removedrive into the process when the process was started without one.
    void importPersistedVariables();

private:
    bool readBool(const QString& key, bool fallback) const;
    void writeBool(const QString& key, bool value);

    QString m_stateDir;
    std::unique_ptr<IniFile> m_iniFile;
};

// The state folder by the program's rule: KESTRUNE_HOME when set; else the program's own folder when the
// program is not installed under installPrefix and its folder can be written (a portable program); else
// the per-user data folder.
QString stateFolderFor(const QString& home, const QString& appDir, bool appDirWritable,
                       const QString& installPrefix, const QString& userDir);

// Reads a Boolean option text: decimal, or hexadecimal after 0x; 0 is false, any other integer true.
// Nothing for a text that is no integer.
std::optional<bool> parseIniBool(const QString& text);
