// Runs the benchmarks (every one, or those named on the command line) on data it makes in a temporary
// folder and prints one table: Kestrune's median, the baseline's median measured in the same run, their
// ratio and the target.
#include "BenchData.h"
#include "BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

void benchSimilarity(std::vector<Row>& rows);
void benchScan(std::vector<Row>& rows, const QString& tree, int files);
void benchClassify(std::vector<Row>& rows, const QString& tree);
void benchBatchCreation(std::vector<Row>& rows, const QString& tree);
void benchRun(std::vector<Row>& rows);
void benchLoadShortcutList(std::vector<Row>& rows, const QString& stateDir, int count);
// A count of 0 measures a catalogue without shortcuts, for reference.
void benchStartUpAndMemory(std::vector<Row>& rows, const QString& stateDir, const QString& emptyStateDir,
                           int count);
void benchStartUpWide(std::vector<Row>& rows, const QString& wideStateDir, const QString& referenceStateDir);
void benchStartReads(std::vector<Row>& rows, const QString& wideStateDir, const QString& referenceStateDir);
void benchListWide(std::vector<Row>& rows, const QString& wideStateDir, const QString& oneGroupStateDir,
                   const QString& referenceStateDir);
void benchLargeExport(std::vector<Row>& rows, const QString& stateDir, const QString& group, int groups,
                      int shortcuts);
void benchLargeImport(std::vector<Row>& rows, const QString& importFile, int shortcuts, int side);
void benchFindAsYouType(std::vector<Row>& rows);
void benchFindInTheWindow(std::vector<Row>& rows);

namespace {

int countFiles(const QString& root)
{
    int files = 0;
    for (QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++files;
    return files;
}

} // namespace
void benchHandOver(std::vector<Row>& rows);

int main(int argc, char** argv)
{
    // The table is the output: Qt's notes about the tray, the runtime folder and size hints stay out of it.
    qputenv("QT_LOGGING_RULES", "*.warning=false;*.info=false;*.debug=false");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    // Words on the command line choose the benchmarks that have one of them in their names
    // ("kestrune_bench find run"); without any, all run.
    const QStringList wanted = app.arguments().mid(1);
    auto chosen = [&](const char* name) {
        if (wanted.isEmpty())
            return true;
        const QStringList words = QString::fromUtf8(name).split(QLatin1Char(' '));
        return std::any_of(wanted.begin(), wanted.end(),
                           [&](const QString& word) { return words.contains(word, Qt::CaseInsensitive); });
    };

    // KESTRUNE_BENCH_DATA names a folder that keeps the data for the next run (and for a profiler);
    // otherwise it is made in a temporary folder and removed at the end.
    QTemporaryDir work;
    const QString kept = qEnvironmentVariable("KESTRUNE_BENCH_DATA");
    const QString base = kept.isEmpty() ? work.path() : QDir(kept).absolutePath();
    const QString tree = base + QStringLiteral("/tree");
    const QString catalogue = base + QStringLiteral("/catalogue");
    const QString largest = base + QStringLiteral("/largest");
    const QString empty = base + QStringLiteral("/empty");
    const QString emptyCatalogue = base + QStringLiteral("/empty-catalogue");
    const QString madeMark = base + QStringLiteral("/made");
    const QString wide = base + QStringLiteral("/wide");
    const QString wideMadeMark = base + QStringLiteral("/wide-made");
    const QString importFile = base + QStringLiteral("/import-1024.json");
    constexpr int kWideGroups = 10000;
    constexpr int kWideShortcuts = 32767;
    constexpr int kImportShortcuts = 2000;
    constexpr int kImportSide = 1024;
    int files = 0;
    // The folder tree and the catalogue, made the first time a benchmark needs them.
    auto makeData = [&, made = false]() mutable {
        if (made)
            return;
        made = true;
        if (!kept.isEmpty() && QFile::exists(madeMark)) {
            files = countFiles(tree);
            return;
        }
        std::printf("== making the data in %s\n", qPrintable(base));
        std::fflush(stdout);
        files = makeTree(tree, 5000, 20);
        QDir().mkpath(catalogue);
        makeCatalogue(catalogue, tree, 5000);
        // As many shortcuts as the catalogue holds, in one group.
        QDir().mkpath(largest);
        makeCatalogue(largest, tree, 32767);
        QDir().mkpath(empty);
        // One group and no shortcut: the window as it is with nothing to show.
        QDir().mkpath(emptyCatalogue);
        makeCatalogue(emptyCatalogue, tree, 0);
        QFile mark(madeMark);
        if (!mark.open(QIODevice::WriteOnly))
            std::fprintf(stderr, "cannot mark the data as made: %s\n", qPrintable(mark.errorString()));
    };

    // A catalogue of 2 GB and an import file of big pictures, made only for the benchmarks that use them.
    auto makeLargeData = [&, made = false]() mutable {
        if (made)
            return;
        made = true;
        makeData();
        if (!QFile::exists(wideMadeMark)) {
            std::printf("== making a catalogue of %d groups and %d shortcuts with 64 KB pictures in %s\n",
                        kWideGroups, kWideShortcuts, qPrintable(wide));
            std::fflush(stdout);
            QDir(wide).removeRecursively();
            QDir().mkpath(wide);
            makeWideCatalogue(wide, tree, kWideGroups, kWideShortcuts);
            QFile mark(wideMadeMark);
            if (!mark.open(QIODevice::WriteOnly))
                std::fprintf(stderr, "cannot mark the data as made: %s\n", qPrintable(mark.errorString()));
        }
        if (!QFile::exists(importFile)) {
            std::printf("== making an import file of %d shortcuts with %dx%d pictures\n", kImportShortcuts,
                        kImportSide, kImportSide);
            std::fflush(stdout);
            const QString part = importFile + QStringLiteral(".part");
            makeImportFile(part, kImportShortcuts, kImportSide);
            QFile::rename(part, importFile);
        }
    };

    std::vector<Row> rows;
    struct Benchmark
    {
        const char* name;
        bool needsData;
        std::function<void()> run;
    };
    const Benchmark benchmarks[] = {
        {"similarity", false, [&] { benchSimilarity(rows); }},
        {"findFiles", true, [&] { benchScan(rows, tree, files); }},
        {"classifySearchResults", true, [&] { benchClassify(rows, tree); }},
        {"batch creation", true, [&] { benchBatchCreation(rows, tree); }},
        {"fill of the list", true,
         [&] {
             benchLoadShortcutList(rows, catalogue, 5000);
             benchLoadShortcutList(rows, largest, 32767);
         }},
        {"start-up and memory", true,
         [&] {
             benchStartUpAndMemory(rows, emptyCatalogue, empty, 0);
             benchStartUpAndMemory(rows, catalogue, empty, 5000);
             benchStartUpAndMemory(rows, largest, empty, 32767);
         }},
        {"large export", true,
         [&] {
             makeLargeData();
             benchLargeExport(rows, wide, QStringLiteral("G%1").arg(kWideGroups - 1, 5, 10, QLatin1Char('0')),
                              kWideGroups, kWideShortcuts);
         }},
        {"wide start", true,
         [&] {
             makeLargeData();
             benchStartUpWide(rows, wide, catalogue);
             benchStartReads(rows, wide, catalogue);
         }},
        {"wide list", true,
         [&] {
             makeLargeData();
             benchListWide(rows, wide, largest, catalogue);
         }},
        {"large import", true,
         [&] {
             makeLargeData();
             benchLargeImport(rows, importFile, kImportShortcuts, kImportSide);
         }},
        {"run", false, [&] { benchRun(rows); }},
        {"find as you type", false,
         [&] {
             benchFindAsYouType(rows);
             benchFindInTheWindow(rows);
         }},
        {"toggle hand-over", false, [&] { benchHandOver(rows); }},
    };
    for (const Benchmark& benchmark : benchmarks) {
        if (!chosen(benchmark.name))
            continue;
        if (benchmark.needsData)
            makeData();
        std::printf("== %s\n", benchmark.name);
        std::fflush(stdout);
        benchmark.run();
    }
    printTable(rows);
    return 0;
}
