#pragma once

// The starts that open no window: help, version, a mistaken command line, and the catalogue commands,
// which the running program does when there is one and this process does otherwise.

#include "app/SingleInstance.h"

#include <optional>

// How long a second start waits for the running program: showing the window is quick, a command may read
// or write the whole catalogue.
constexpr int kHandOverTimeoutMs = 2000;
constexpr int kCommandTimeoutMs = 60000;

int runWithoutWindow(int argc, char** argv);
// Whether a window could be shown: a display, or a Qt platform chosen on purpose (offscreen in tests).
bool displayAvailable();

// Says what was wrong with the command line and where help is; the exit code for it.
int commandLineMistake(const QString& error);
// File and folder pictures come from the user's icon theme, or Adwaita where a plain X server has none.
void chooseIconTheme();

// Hands a request to the program that holds the lock and prints its answer; nothing when it did not answer.
std::optional<int> handOver(const InstanceLock& lock, const QStringList& arguments, int timeoutMs);
