#pragma once

// The starts that open no window: help, version, a mistaken command line, and the catalogue commands,
// which the running program does when there is one and this process does otherwise.

#include <QString>

int runWithoutWindow(int argc, char** argv);
// Whether a window could be shown: a display, or a Qt platform chosen on purpose (offscreen in tests).
bool displayAvailable();

// Says what was wrong with the command line and where help is; the exit code for it.
int commandLineMistake(const QString& error);
// File and folder pictures come from the user's icon theme, or Adwaita where a plain X server has none.
void chooseIconTheme();
