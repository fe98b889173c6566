// Large input. The command line, each run a process of its own measured from outside: exporting one group
// and everything from a catalogue of 10,000 groups with 64 KB pictures (from a cold cache, against --list of
// the same), listing it against one group of as many shortcuts, and the peak memory of an import of big
// pictures against the size of its file. And what a start reads of that catalogue, against one group of
// 5,000.
#include "BenchSupport.h"
#include "settings/Settings.h"
#include "store/Catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <limits>

namespace {

struct Measured
{
    double peakMb = -1;
    double ms = -1;
    int exitCode = -1;
};

// One run of kestrune with these arguments on the state folder, through the peak-memory helper.
Measured runKestrune(const QString& stateDir, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KESTRUNE_HOME"), stateDir);
    QProcess helper;
    helper.setProcessEnvironment(environment);
    helper.start(QStringLiteral(KESTRUNE_PEAK_MEMORY), QStringList{kestruneProgram()} + arguments);
    if (!helper.waitForFinished(-1))
        return {};
    const QList<QByteArray> fields = helper.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 3)
        return {};
    Measured measured{fields[0].toDouble() / 1024.0, fields[1].toDouble(), fields[2].toInt()};
    if (measured.exitCode != 0)
        std::fprintf(stderr, "kestrune %s ended with %d\n", qPrintable(arguments.join(QLatin1Char(' '))),
                     measured.exitCode);
    return measured;
}

double megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

} // namespace

void benchLargeExport(std::vector<Row>& rows, const QString& stateDir, const QString& group, int groups,
                      int shortcuts)
{
    const QString database = stateDir + QStringLiteral("/data/kestrune.db");
    QTemporaryDir out;
    const QString file = out.path() + QStringLiteral("/export.json");
    const QLocale english(QLocale::English);
    const QString shape = QStringLiteral("%1 groups, %2 shortcuts, 64 KB pictures")
                              .arg(english.toString(groups), english.toString(shortcuts));

    // One group: both read the catalogue from a cold cache, as after a reboot.
    const Pair one = measureSideBySide(
        9,
        [&] {
            evictFromCache(database);
            return runKestrune(stateDir, {QStringLiteral("--export"), file, QStringLiteral("--group"), group})
                .ms;
        },
        [&] {
            evictFromCache(database);
            return runKestrune(stateDir, {QStringLiteral("--list"), QStringLiteral("--group"), group}).ms;
        });
    rows.push_back({QStringLiteral("export of one group of %1, cold, against --list of it").arg(shape),
                    QStringLiteral("ms"), one.kestrune, one.baseline, QStringLiteral("ratio <= 2"),
                    one.kestrune > 0 && one.kestrune <= 2 * one.baseline});

    std::vector<double> time, listTime, peak, size;
    for (int i = 0; i < 3; ++i) {
        evictFromCache(database);
        const Measured all = runKestrune(stateDir, {QStringLiteral("--export"), file});
        time.push_back(all.ms);
        peak.push_back(all.peakMb);
        size.push_back(megabytes(QFileInfo(file).size()));
        QFile::remove(file);
        evictFromCache(database);
        listTime.push_back(runKestrune(stateDir, {QStringLiteral("--list")}).ms);
    }
    rows.push_back({QStringLiteral("export of everything of %1, cold, against --list").arg(shape),
                    QStringLiteral("ms"), median(time), median(listTime), QString(), true});
    const double fileMb = median(size);
    rows.push_back({QStringLiteral("peak memory of that export, against the file it writes"),
                    QStringLiteral("MB"), median(peak), fileMb, QStringLiteral("<= 2x file + 100 MB"),
                    median(peak) > 0 && median(peak) <= 2 * fileMb + 100});
}

void benchLargeImport(std::vector<Row>& rows, const QString& importFile, int shortcuts, int side)
{
    const double fileMb = megabytes(QFileInfo(importFile).size());
    std::vector<double> time, peak;
    for (int i = 0; i < 3; ++i) {
        // Into an empty catalogue each time.
        QTemporaryDir state;
        const Measured import = runKestrune(state.path(), {QStringLiteral("--import"), importFile});
        time.push_back(import.ms);
        peak.push_back(import.peakMb);
    }
    const QString shape = QStringLiteral("%1 shortcuts with %2x%2 pictures")
                              .arg(QLocale(QLocale::English).toString(shortcuts))
                              .arg(side);
    rows.push_back(
        {QStringLiteral("import of %1").arg(shape), QStringLiteral("ms"), median(time), 0, QString(), true});
    rows.push_back({QStringLiteral("peak memory of that import, against the file it reads"),
                    QStringLiteral("MB"), median(peak), fileMb, QStringLiteral("<= 3x file + 100 MB"),
                    median(peak) > 0 && median(peak) <= 3 * fileMb + 100});
}

void benchListWide(std::vector<Row>& rows, const QString& wideStateDir, const QString& oneGroupStateDir,
                   const QString& referenceStateDir)
{
    // Warm: what is measured is the work of putting the rows in the order of the tabs, not the disk.
    const auto list = [](const QString& stateDir) {
        return runKestrune(stateDir, {QStringLiteral("--list")}).ms;
    };
    list(wideStateDir);
    list(oneGroupStateDir);
    list(referenceStateDir);
    // The same rows in ten thousand groups and in one: the number of groups alone should cost nothing.
    const Pair same = measureSideBySide(
        5, [&] { return list(wideStateDir); }, [&] { return list(oneGroupStateDir); });
    rows.push_back({QStringLiteral("--list, 10,000 groups, 32,767 shortcuts, vs 1 group of 32,767"),
                    QStringLiteral("ms"), same.kestrune, same.baseline, QStringLiteral("ratio <= 2"),
                    same.kestrune > 0 && same.kestrune <= 2 * same.baseline});
    // Against a group of 5,000 the wide catalogue has six and a half times the rows to write.
    const Pair small = measureSideBySide(
        5, [&] { return list(wideStateDir); }, [&] { return list(referenceStateDir); });
    rows.push_back({QStringLiteral("--list, 10,000 groups, 32,767 shortcuts, vs 1 group of 5,000"),
                    QStringLiteral("ms"), small.kestrune, small.baseline, QString(), true});
}

namespace {

// The bytes this process has asked the kernel to read so far, page cache or disk.
qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

struct StartReads
{
    double ms = 0;
    double megabytes = 0;
};

// What a start asks of the catalogue before its first paint, in its order: the removable-drive check, the
// autorun set, the groups, the first page of the first group and the pictures of a screenful of it.
StartReads startReads(const QString& stateDir)
{
    constexpr int kFirstPage = 240; // a full-screen window of 1920x1080 shows about as many
    evictFromCache(stateDir + QStringLiteral("/data/kestrune.db"));
    const qint64 before = bytesRead();
    const auto start = Clock::now();
    Settings settings(stateDir);
    Catalogue store(settings);
    store.open();
    if (!store.removeDriveValueValid())
        store.removeDriveSamplePath();
    const ShortcutList autorun = store.loadAutorunShortcuts();
    const QStringList groups = store.loadGroupNames();
    ShortcutList page;
    if (!groups.isEmpty())
        page =
            store.loadShortcutsWithoutPictures(groups.first(), std::numeric_limits<int>::min(), kFirstPage);
    for (const auto& shortcut : page)
        store.loadPicture(shortcut->index);
    store.maxShortcutIndex();
    return {elapsedMs(start), megabytes(bytesRead() - before)};
}

} // namespace

void benchStartReads(std::vector<Row>& rows, const QString& wideStateDir, const QString& referenceStateDir)
{
    std::vector<double> kTime, bTime, kRead, bRead;
    for (int i = 0; i < 9; ++i) {
        const StartReads wide = startReads(wideStateDir);
        const StartReads reference = startReads(referenceStateDir);
        kTime.push_back(wide.ms);
        bTime.push_back(reference.ms);
        kRead.push_back(wide.megabytes);
        bRead.push_back(reference.megabytes);
    }
    rows.push_back({QStringLiteral("the catalogue's part of that start-up, cold, vs 1 group of 5,000"),
                    QStringLiteral("ms"), median(kTime), median(bTime), QStringLiteral("ratio <= 2"),
                    median(kTime) <= 2 * median(bTime)});
    rows.push_back({QStringLiteral("what it reads of the file"), QStringLiteral("MB"), median(kRead),
                    median(bRead), QString(), true});
}
