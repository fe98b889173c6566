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

// Text from the catalogue or the command line, fit to be shown on a terminal: tabs and line breaks as \t, \n
// and \r, other control characters (NUL, ESC, DEL, C1) as \xHH or \uHHHH, a byte that was not UTF-8 (see
// commandArguments) as \xHH and any other lone surrogate as \uHHHH, so that nothing a name holds can end,
// break or steer the output.
QString printable(const QString& text);
// The same for each line of a text of several.
QString printableLines(const QString& text);
// A field of tab-separated output: printable, with backslashes doubled, so that the escapes read back
// unambiguously.
QString escapeField(const QString& text);
// JSON for a terminal: DEL and the C1 controls, which JSON may carry raw, written as \u escapes (the rest
// of the control characters JSON escapes itself).
QByteArray jsonForTerminal(const QByteArray& json);
