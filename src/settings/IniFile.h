#pragma once

// A plain INI file read at every get and written at every set. Section and key names match without regard
// to case, values are taken as written, and every line the file holds besides the one being set is kept
// byte for byte, so a hand-edited or damaged file loses nothing it had. A file that begins with a
// byte-order mark, or is UTF-16, is read past its mark and written back in its own encoding.

#include <QString>

#include <optional>

class IniFile
{
public:
    explicit IniFile(QString path);

    const QString& fileName() const { return m_path; }

    // The value as written (surrounding blanks removed); nothing when the file, section or key is missing.
    std::optional<QString> readString(const QString& section, const QString& key) const;
    // Raises Exception with a sentence in the user's language naming the file when it cannot be written (full
    // or read-only disk, a line break in the value); the file is then as it was. Blanks around the value are
    // not kept, since reading could not tell them from the blanks around '='.
    void writeString(const QString& section, const QString& key, const QString& value);

private:
    QString m_path;
};
