#pragma once

// What the program was asked to do on its command line. Everything but opening the window runs without
// a display.

#include <QString>
#include <QStringList>

class QCoreApplication;

struct CommandLine
{
    enum class Action
    {
        Window, // no arguments: start the window, or show the running one
        Show,   // the same, asked for by name
        Toggle, // show and raise the running window, or put it away when it is the active one
        Add,
        List,
        Run,
        Check,
        Export,
        Import,
        Help,
        Version,
        Invalid
    };
    Action action = Action::Window;
    QString error;     // for Invalid: what was wrong, in a sentence
    QStringList paths; // --add
    QString group;     // --group; empty when not given
    bool groupGiven = false;
    bool json = false; // --list --json
    QString query;     // --run
    QString file;      // --export, --import

    // Whether this works on the catalogue (and so is done by the running program when there is one).
    bool isCatalogueCommand() const;
    // Whether it may change the catalogue.
    bool writes() const { return action == Action::Add || action == Action::Import; }
};

// Whether these arguments need the window (and so a display) before they are even parsed.
bool needsWindow(int argc, char** argv);
// Whether they need the Gui application without the window: pictures are taken, programs launched.
bool needsGui(int argc, char** argv);
// The program's arguments as given, the program's name first. A name may hold bytes that are not UTF-8 (an
// old file system, another locale): each such byte becomes a lone surrogate, U+DC80 to U+DCFF, as Python
// does it, so that the argument is neither lost nor taken for another name, and can be shown as it was.
QStringList commandArguments(int argc, char** argv);
// Whether a text holds a code unit that UTF-8 cannot carry (such as a byte kept that way).
bool hasLoneSurrogate(const QString& text);

// arguments: the program's name first, as commandArguments() gives them.
CommandLine parseCommandLine(const QStringList& arguments);
QString helpText();
QString versionText();

// Qt's own texts (choosers, context menus, the command line's headings) in the program's language.
void loadQtTranslations(QCoreApplication& application);
