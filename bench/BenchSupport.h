#pragma once

// Timing, medians and the result table of the benchmark runner.

#include <QString>

#include <chrono>
#include <functional>
#include <vector>

using Clock = std::chrono::steady_clock;

inline double elapsedMs(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

double median(std::vector<double> values);

// Runs each body reps times, the two interleaved, so that a machine that slows down slows both alike.
// Each body returns its own measurement (whatever unit the row uses).
struct Pair
{
    double kestrune;
    double baseline;
};
Pair measureSideBySide(int reps, const std::function<double()>& kestrune,
                       const std::function<double()>& baseline);

struct Row
{
    QString operation;
    QString unit;
    double kestrune;
    double baseline;
    QString target; // empty: a row for reference, with no target of its own
    bool met;
};

void printTable(const std::vector<Row>& rows);

// The program the rows on large catalogues run: KESTRUNE_BENCH_PROGRAM names another build's (to compare it
// with this one on the same data), else this build's.
QString kestruneProgram();

// Drops a file's pages from the page cache, so that the next reader finds it as after a reboot.
void evictFromCache(const QString& file);
