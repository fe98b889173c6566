// Whole-program measurements: start-up to the first painted list, and the memory it holds once the whole
// group is in the list, against a Qt program that shows an empty window.
#include "BenchSupport.h"

#include <QByteArray>
#include <QFile>
#include <QLocale>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Launch
{
    double msToPaint = -1;
    double peakRssMb = -1;
};

// The high-water mark of the process's own memory; the kernel's child accounting would count the
// runner's memory too, since a spawned child starts as a copy of it.
double peakRssMb(pid_t pid)
{
    FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!status)
        return -1;
    char line[256];
    double kb = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kb = std::atof(line + 6);
    }
    std::fclose(status);
    return kb / 1024.0;
}

Launch startAndWaitForPaint(const char* program, const QString& stateDir)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    env.emplace_back("KESTRUNE_BENCH_EXIT_AFTER_PAINT=1");
    env.emplace_back("KESTRUNE_HOME=" + stateDir.toStdString());
    env.emplace_back("QT_LOGGING_RULES=*.warning=false;*.info=false;*.debug=false");
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, &actions, nullptr, argv, envp.data()) != 0)
        return {};
    close(pipeFds[1]);
    Launch launch;
    std::string out;
    char buffer[256];
    ssize_t n;
    // The time to the first paint; the memory once the whole group is in the list, which may come after.
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        out.append(buffer, std::size_t(n));
        if (launch.msToPaint < 0 && out.find("painted") != std::string::npos)
            launch.msToPaint = elapsedMs(start);
        if (out.find("filled") != std::string::npos) {
            launch.peakRssMb = peakRssMb(pid);
            break;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return launch;
}

} // namespace

void benchStartUpAndMemory(std::vector<Row>& rows, const QString& stateDir, const QString& emptyStateDir,
                           int count)
{
    if (count == 0) {
        // The floor under every start-up row: the window with its toolbars, tab and texts, and no shortcut.
        std::vector<double> kTime, bTime;
        startAndWaitForPaint(KESTRUNE_PROGRAM, stateDir);
        for (int i = 0; i < 9; ++i) {
            kTime.push_back(startAndWaitForPaint(KESTRUNE_PROGRAM, stateDir).msToPaint);
            bTime.push_back(startAndWaitForPaint(KESTRUNE_EMPTY_WINDOW, emptyStateDir).msToPaint);
        }
        rows.push_back({QStringLiteral("start-up with an empty group, to the first painted list"),
                        QStringLiteral("ms"), median(kTime), median(bTime), QString(), true});
        return;
    }
    std::vector<double> kTime, bTime, kRss, bRss;
    startAndWaitForPaint(KESTRUNE_PROGRAM, stateDir); // warm the caches the first start fills
    for (int i = 0; i < 9; ++i) {
        const Launch k = startAndWaitForPaint(KESTRUNE_PROGRAM, stateDir);
        const Launch b = startAndWaitForPaint(KESTRUNE_EMPTY_WINDOW, emptyStateDir);
        kTime.push_back(k.msToPaint);
        bTime.push_back(b.msToPaint);
        kRss.push_back(k.peakRssMb);
        bRss.push_back(b.peakRssMb);
    }
    const double startUp = median(kTime);
    const double memory = median(kRss);
    const double emptyStartUp = median(bTime);
    const double emptyMemory = median(bRss);
    const QString size = QLocale(QLocale::English).toString(count);
    rows.push_back({QStringLiteral("start-up with %1 shortcuts, to the first painted list").arg(size),
                    QStringLiteral("ms"), startUp, emptyStartUp, QStringLiteral("ratio <= 3"),
                    startUp > 0 && startUp <= 3 * emptyStartUp});
    rows.push_back({QStringLiteral("memory with all %1 shortcuts in the list (peak RSS)").arg(size),
                    QStringLiteral("MB"), memory, emptyMemory, QStringLiteral("ratio <= 2.5"),
                    memory > 0 && memory <= 2.5 * emptyMemory});
}

void benchStartUpWide(std::vector<Row>& rows, const QString& wideStateDir, const QString& referenceStateDir)
{
    // Both from a cold cache of their catalogue, as after a reboot: what a start reads from the file is what
    // this row is about.
    const QString wide = wideStateDir + QStringLiteral("/data/kestrune.db");
    const QString reference = referenceStateDir + QStringLiteral("/data/kestrune.db");
    const QByteArray program = QFile::encodeName(kestruneProgram());
    startAndWaitForPaint(program.constData(), wideStateDir);
    std::vector<double> kTime, bTime;
    for (int i = 0; i < 5; ++i) {
        evictFromCache(wide);
        kTime.push_back(startAndWaitForPaint(program.constData(), wideStateDir).msToPaint);
        evictFromCache(reference);
        bTime.push_back(startAndWaitForPaint(program.constData(), referenceStateDir).msToPaint);
    }
    const double startUp = median(kTime);
    const double oneGroup = median(bTime);
    rows.push_back({QStringLiteral("start-up, 10,000 groups with 64 KB pictures, cold, vs 1 group of 5,000"),
                    QStringLiteral("ms"), startUp, oneGroup, QStringLiteral("ratio <= 2"),
                    startUp > 0 && startUp <= 2 * oneGroup});

    // From a warm cache the file costs little, and what is left is the window's own work: a strip of ten
    // thousand tabs against one.
    startAndWaitForPaint(program.constData(), referenceStateDir);
    const Pair warm = measureSideBySide(
        9, [&] { return startAndWaitForPaint(program.constData(), wideStateDir).msToPaint; },
        [&] { return startAndWaitForPaint(program.constData(), referenceStateDir).msToPaint; });
    rows.push_back({QStringLiteral("start-up, 10,000 groups with 64 KB pictures, warm, vs 1 group of 5,000"),
                    QStringLiteral("ms"), warm.kestrune, warm.baseline, QStringLiteral("ratio <= 2"),
                    warm.kestrune > 0 && warm.kestrune <= 2 * warm.baseline});
}
