#pragma once

// The catalogue commands of the command line (--add, --list, --run, --check, --export, --import), done on
// an open catalogue. The same code serves a start without a window and the running program that a later
// start hands its command to; it needs no widgets and shows nothing.

#include <QString>

class Catalogue;
struct CommandLine;

struct CommandContext
{
    QString workingFolder; // the caller's: relative paths are resolved against it
    QString currentGroup;  // the running window's current group; empty without a window
};

struct CommandOutput
{
    int exitCode = 0;
    QString out; // for standard output, without a final line break
    QString err; // for standard error
};

CommandOutput runCatalogueCommand(Catalogue& catalogue, const CommandLine& line,
                                  const CommandContext& context);

// A field of tab-separated output: tabs, line breaks and backslashes escaped as \t, \n (\r) and \\.
QString escapeField(const QString& text);
