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
        Window, // start the window, or show the running one
        Help,
        Version,
        Invalid
    };
    Action action = Action::Window;
    QString error; // for Invalid: what was wrong, in a sentence
};

// Whether these arguments need the window (and so a display) before they are even parsed.
bool needsWindow(int argc, char** argv);
CommandLine parseCommandLine(const QStringList& arguments);
QString helpText();
QString versionText();

// Qt's own texts (choosers, context menus, the command line's headings) in the program's language.
void loadQtTranslations(QCoreApplication& application);
