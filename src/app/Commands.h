#pragma once

// The starts that open no window: help, version, a mistaken command line, and the catalogue commands,
// which the running program does when there is one and this process does otherwise.

#include "app/SingleInstance.h"

#include <optional>

// How long a start waits for its turn on the state folder (the lock, or the window that holds it), and
// after how long it says that it waits.
constexpr int kClaimWaitMs = 30000;
constexpr int kClaimNoticeMs = 1000;
// How long a second start waits for the window's answer: showing the window is quick, a command may read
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

// Hands a request to the window on a connected channel and prints its answer; nothing when it did not
// answer.
std::optional<int> handOver(Platform::LocalClient& channel, const QStringList& arguments, int timeoutMs);

// What a start says after a second of waiting for its turn, and when the wait ran out.
QString waitingSentence(const QString& obstacle);
QString stillHeldSentence(const Claim& claim);
