#pragma once

// How a start takes its turn on the state folder, the same for the window and for every command: it waits
// for the lock (saying so after a second), hands its request to a window that holds the lock, or else opens
// the catalogue itself, read-write with the lock and read-only without one.

#include "app/SingleInstance.h"
#include "store/Catalogue.h"

#include <functional>
#include <optional>

// How long a start waits for its turn on the state folder (the lock, or the window that holds it), and
// after how long it says that it waits.
constexpr int kClaimWaitMs = 30000;
constexpr int kClaimNoticeMs = 1000;
// How long a second start waits for the window's answer: showing the window is quick, a command may read
// or write the whole catalogue.
constexpr int kHandOverTimeoutMs = 2000;
constexpr int kCommandTimeoutMs = 60000;

struct TurnRequest
{
    QStringList arguments; // what a window that holds the lock is asked to do
    int timeoutMs;         // how long its answer may take
    QString noAnswer;      // what is said when it gives none
    // Where the start speaks: the notice that it waits, and the sentence that ends it.
    std::function<void(const QString&)> notice;
    std::function<void(const QString&)> failure;
};

struct Turn
{
    // Set when the start ends here: the window's answer, or 1 when it gave none or the wait ran out.
    std::optional<int> exitCode;
    // Otherwise the catalogue is this start's to open, this way.
    Catalogue::Access access = Catalogue::Access::ReadOnly;
};

Turn takeTurn(InstanceLock& lock, const TurnRequest& request);

// Hands a request to the window on a connected channel and prints its answer; nothing when it did not
// answer.
std::optional<int> handOver(Platform::LocalClient& channel, const QStringList& arguments, int timeoutMs);

// A text and its line break on standard output; false when it could not be written (a reader that went
// away is no failure). Errors go to standard error, also with their line break.
bool printOut(const QString& text);
void printError(const QString& text);
