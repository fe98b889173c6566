// Runs every benchmark on data it makes in a temporary folder and prints one table: Kestrune's median, the
// baseline's median measured in the same run, their ratio and the target.
#include "BenchData.h"
#include "BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTemporaryDir>

#include <cstdio>

void benchSimilarity(std::vector<Row>& rows);
void benchScan(std::vector<Row>& rows, const QString& tree, int files);
void benchClassify(std::vector<Row>& rows, const QString& tree);
void benchBatchCreation(std::vector<Row>& rows, const QString& tree);
void benchRun(std::vector<Row>& rows);
void benchLoadShortcutList(std::vector<Row>& rows, const QString& stateDir);
void benchStartUpAndMemory(std::vector<Row>& rows, const QString& stateDir, const QString& emptyStateDir);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    QTemporaryDir work;
    const QString tree = work.path() + QStringLiteral("/tree");
    std::printf("== making the data in %s\n", qPrintable(work.path()));
    std::fflush(stdout);
    const int files = makeTree(tree, 5000, 20);
    const QString catalogue = work.path() + QStringLiteral("/catalogue");
    QDir().mkpath(catalogue);
    makeCatalogue(catalogue, tree, 5000);
    const QString empty = work.path() + QStringLiteral("/empty");
    QDir().mkpath(empty);

    std::vector<Row> rows;
    auto step = [](const char* what) {
        std::printf("== %s\n", what);
        std::fflush(stdout);
    };
    step("similarity");
    benchSimilarity(rows);
    step("findFiles");
    benchScan(rows, tree, files);
    step("classifySearchResults");
    benchClassify(rows, tree);
    step("batch creation");
    benchBatchCreation(rows, tree);
    step("fill of the list");
    benchLoadShortcutList(rows, catalogue);
    step("start-up and memory");
    benchStartUpAndMemory(rows, catalogue, empty);
    step("run");
    benchRun(rows);
    printTable(rows);
    return 0;
}
