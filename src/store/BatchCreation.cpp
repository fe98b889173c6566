/*
 * Filters found paths down to those the catalogue can store, and creates one shortcut per found
 * program in a group, committing kBatchChunk entries per catalogue transaction. The group is
 * ensured inside the first transaction. Created counts and indexes are added to the outcome only
 * after their transaction commits. A full or refusing catalogue ends the run and keeps that
 * chunk's earlier rows, while any other error rolls its chunk back and is reported in the outcome.
 */
#include "store/BatchCreation.h"

#include "common/PathNames.h"
#include "model/Limits.h"
#include "store/Catalogue.h"
#include "store/StorableText.h"

#include <algorithm>

namespace {

constexpr qsizetype kMaxPath = Limits::kText; // the width of the catalogue's text columns

} // namespace

bool fitsCatalogue(const QString& path)
{
    // size() counts UTF-16 units, never fewer than characters, so a path within kMaxPath units
    // needs no character count.
    return path.size() <= kMaxPath || characterCount(path) <= kMaxPath;
}

QStringList storablePaths(const QStringList& found, int& skipped)
{
    QStringList kept;
    kept.reserve(found.size());
    skipped = 0;
    for (const QString& path : found) {
        if (fitsCatalogue(path) && unstorableAt(path) < 0)
            kept.append(path);
        else
            ++skipped;
    }
    return kept;
}

BatchOutcome createBatch(Catalogue& catalogue, const QString& group, const std::vector<FoundProgram>& entries,
                         const std::function<void(int done)>& progress)
{
    BatchOutcome outcome;
    int done = 0;
    try {
        bool first = true;
        // The || first runs one pass for an empty list so the group is still ensured; 450 entries
        // give chunks starting at 0, 200 and 400.
        for (std::size_t start = 0; start < entries.size() || first; start += kBatchChunk) {
            int inChunk = 0;
            QList<int> chunkIndexes;
            catalogue.transaction([&] {
                // With the first shortcuts, or on its own when there are none: never shortcuts without it.
                if (first)
                    outcome.groupAdded = catalogue.ensureGroup(group);
                for (std::size_t i = start; i < std::min(entries.size(), start + kBatchChunk); ++i) {
                    Shortcut shortcut;
                    shortcut.groupName = group;
                    shortcut.path = entries[i].fileName;
                    shortcut.name = fileNameNoExt(entries[i].fileName);
                    if (!shortcut.pathIsEmpty() && unstorableAt(shortcut.path) < 0) {
                        // A row the catalogue refuses (it is full, or a value does not fit) ends the run;
                        // the rows of this chunk before it are still committed.
                        try {
                            catalogue.addShortcut(shortcut);
                        } catch (const CatalogueError& e) {
                            if (e.kind() != CatalogueError::Kind::Full &&
                                e.kind() != CatalogueError::Kind::Refused)
                                throw;
                            outcome.failure = e.message();
                            outcome.catalogueFull = e.kind() == CatalogueError::Kind::Full;
                            // Returning from the body commits the rows added so far; the break
                            // below then ends the run.
                            return;
                        }
                        ++inChunk;
                        chunkIndexes << shortcut.index;
                    }
                    // Called for skipped entries too: at start 200, entry 205 reports 206.
                    if (progress)
                        progress(done + int(i - start) + 1);
                }
            });
            first = false;
            outcome.created += inChunk;
            outcome.indexes += chunkIndexes;
            if (!outcome.failure.isEmpty())
                break;
            // done counts only entries of committed chunks.
            done = int(std::min(entries.size(), start + kBatchChunk));
        }
    } catch (const CatalogueError& e) {
        outcome.failure = e.message();
        outcome.catalogueFull = e.kind() == CatalogueError::Kind::Full;
    } catch (const Exception& e) {
        outcome.failure = e.message();
    }
    return outcome;
}
