#pragma once

// What went wrong with the catalogue, said in a sentence a user can act on, with the file it concerns and
// the engine's own text as a detail line.

#include "base/Exception.h"

class QSqlError;

class CatalogueError : public Exception
{
public:
    enum class Kind
    {
        Damaged,      // pages of the file cannot be read
        NotADatabase, // the file is something else
        CannotOpen,
        CannotCreateFolder,
        ReadOnly, // the file, its folder or the medium cannot be written
        DiskFull,
        Busy,    // another program holds the file
        Refused, // a value the tables do not take
        Io,
        DriverMissing,
        Full,         // every index up to 32767 is in use
        NewerVersion, // made by a newer Kestrune, opened read-only
        NotWritten,   // this run does not write to the file any more (it is damaged or read-only)
        Other
    };

    CatalogueError(Kind kind, const QString& file, const QString& detail = {});

    // The kind the engine's error stands for.
    static Kind kindOf(const QSqlError& error);

    Kind kind() const { return m_kind; }
    const QString& file() const { return m_file; }
    const QString& detail() const { return m_detail; }

    // The first line of the message: what failed, on which file.
    static QString sentence(Kind kind, const QString& file);

private:
    Kind m_kind;
    QString m_file;
    QString m_detail;
};
