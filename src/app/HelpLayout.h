#pragma once

// Text laid out for a terminal, where a Chinese character takes two columns and a Latin one one: the
// --help page with its descriptions in one column, wrapped between characters or at blanks, never inside
// a word such as --export.

#include <QList>
#include <QString>
#include <QStringList>

// The columns a text takes in a terminal: two for a wide (East Asian) character, none for a combining
// mark, one for the rest.
int displayWidth(const QString& text);

// Breaks a paragraph into lines of at most width columns. A line may break at a blank (which goes) or
// beside a Chinese character, but not before a closing mark such as ，or ） nor after an opening one such
// as （; a run of other characters (a word, an option, a path) stays whole unless it alone is wider than a
// line.
QStringList wrapToWidth(const QString& paragraph, int width);

struct HelpEntry
{
    QString names; // "-h, --help", "--group <类别>"
    QString description;
};

struct HelpSection
{
    QString heading; // "选项："
    QList<HelpEntry> entries;
};

// The page: the usage line, the description (its lines are paragraphs), then each section with its
// entries' names indented by two and every description starting in one column, all within width columns.
QString layOutHelp(const QString& usage, const QString& description, const QList<HelpSection>& sections,
                   int width = 80);
