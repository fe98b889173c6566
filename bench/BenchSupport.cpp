/*
 * Shared helpers for the benchmarks: medians over repeated timings, interleaved paired runs of
 * Kestrune against its baseline, the printed table, dropping a file from the page cache and
 * choosing which program to run.
 */
#include "BenchSupport.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

// Takes its copy by value so sorting leaves the caller's vector alone; empty gives 0, {3,1,2}
// gives 2, {4,1,3,2} gives 2.5.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

Pair measureSideBySide(int reps, const std::function<double()>& kestrune,
                       const std::function<double()>& baseline)
{
    std::vector<double> k;
    std::vector<double> b;
    for (int i = 0; i < reps; ++i) {
        // Alternating who runs first splits order effects, such as warmed caches, evenly: with 3
        // reps the order is k,b then b,k then k,b.
        if (i % 2) {
            b.push_back(baseline());
            k.push_back(kestrune());
        } else {
            k.push_back(kestrune());
            b.push_back(baseline());
        }
    }
    return {median(k), median(b)};
}

void printTable(const std::vector<Row>& rows)
{
    std::printf("\n%-62s %14s %14s %7s  %-26s %s\n", "operation", "Kestrune", "baseline", "ratio", "target",
                "");
    std::printf("%s\n", QString(136, QLatin1Char('-')).toUtf8().constData());
    for (const Row& row : rows) {
        // A failed run reports -1, so a baseline at or below zero shows ratio 0.
        const double ratio = row.baseline > 0 ? row.kestrune / row.baseline : 0;
        std::printf("%-62s %10.2f %-3s %10.2f %-3s %7.2f  %-26s %s\n", row.operation.toUtf8().constData(),
                    row.kestrune, row.unit.toUtf8().constData(), row.baseline, row.unit.toUtf8().constData(),
                    ratio, row.target.toUtf8().constData(),
                    row.target.isEmpty() ? "(for reference)"
                    : row.met            ? "met"
                                         : "MISSED");
    }
    std::fflush(stdout);
}

void evictFromCache(const QString& file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened has nothing to evict, so it is passed over silently.
    if (fd < 0)
        return;
    // Dirty pages cannot be dropped: they are written out first.
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

QString kestruneProgram()
{
    // KESTRUNE_BENCH_PROGRAM, when set, replaces the built-in program path.
    const QString other = qEnvironmentVariable("KESTRUNE_BENCH_PROGRAM");
    return other.isEmpty() ? QStringLiteral(KESTRUNE_PROGRAM) : other;
}
