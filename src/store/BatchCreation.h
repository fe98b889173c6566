#pragma once

// Creating the shortcuts of a batch search: the group row goes in with the first shortcuts, and the rows
// are committed in chunks, so that a run killed at any moment leaves whole chunks that a tab shows, or
// nothing.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Catalogue;
struct FoundProgram;

// Whether the catalogue can hold this path (it counts characters, not UTF-16 units).
bool fitsCatalogue(const QString& path);
// The found paths the catalogue can hold, neither too long nor with a character it cannot store; skipped
// counts the others.
QStringList storablePaths(const QStringList& found, int& skipped);

struct BatchOutcome
{
    int created = 0;
    QList<int> indexes;      // of the shortcuts created, in order
    bool groupAdded = false; // the group was not there before
    QString failure;         // the error that ended the run early; empty when every entry was stored
    bool catalogueFull = false;
};

// The shortcuts per transaction: small enough that a kill loses little, large enough to stay fast.
constexpr int kBatchChunk = 200;

// One shortcut per entry into group, in entry order; an entry whose name the catalogue cannot hold is passed
// over. progress is told how many entries are done after each one. A refused row ends the run: the chunks
// committed before it stay.
BatchOutcome createBatch(Catalogue& catalogue, const QString& group, const std::vector<FoundProgram>& entries,
                         const std::function<void(int done)>& progress = {});
