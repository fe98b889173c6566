#pragma once

// Reading files the window can afford to wait for: only regular files are ever opened, so that a pipe, a
// device or a socket given as a target or a picture cannot stop the program.

#include <QByteArray>
#include <QString>

#include <optional>

namespace Platform::Xdg {

class RegularFile
{
public:
    RegularFile() = default;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // False for anything but an existing regular file (links followed) that can be read.
    bool open(const QString& path);
    qint64 size() const { return m_size; }
    // Up to length bytes from offset; fewer at the end of the file or on a read error.
    QByteArray read(qint64 offset, qint64 length) const;

private:
    int m_fd = -1;
    qint64 m_size = 0;
};

// The whole file, when it is a regular file of at most maxBytes.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes);

// A system error number as a short phrase in the user's language, for the end of a sentence that names the
// file.
QString errorText(int errnum);

} // namespace Platform::Xdg
