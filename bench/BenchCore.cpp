// The core operations against their floors: the likeness measure, the folder scan, the classification of
// search results, batch creation and a launch.
#include "BenchData.h"
#include "BenchSupport.h"
#include "common/PathNames.h"
#include "common/Scan.h"
#include "common/Similarity.h"
#include "settings/Settings.h"
#include "store/BatchCreation.h"
#include "store/Catalogue.h"
#include "store/Picture.h"
#include "ui/common/ShortcutLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace {

// The same measure over plain arrays with its marks on the stack: what the function costs without any
// string machinery around it.
int plainSimilarity(const char16_t* first, std::size_t firstLength, const char16_t* second,
                    std::size_t secondLength)
{
    // The longer string becomes A and the shorter B, with A kept on equal lengths; both pointers
    // move back by one so that characters are indexed from 1, A over 1..n and B over 1..m, like
    // the marks.
    const bool swap = firstLength < secondLength;
    const char16_t* A = (swap ? second : first) - 1;
    const char16_t* B = (swap ? first : second) - 1;
    const long n = long(swap ? secondLength : firstLength);
    const long m = long(swap ? firstLength : secondLength);
    // An empty side scores 0, and so does a longer side above 255, which keeps every index i
    // inside the 257 marks.
    if (n == 0 || m == 0 || n > 255)
        return 0;
    std::array<bool, 257> marks{};
    // A pairing counts only when its positions differ by at most a third of the longer length plus
    // the difference in length: n = 9 and m = 6 give 3 + 3 = 6.
    const long window = n / 3 + (n - m);
    long i = 1, j = 1, count = 0;
    // After a failed pass through A, i returns to the highest marked position, or to 1 if none is
    // marked, so the next character of B resumes just past the last pairing.
    auto backUp = [&] {
        i = n;
        while (i > 1 && !marks[std::size_t(i)])
            --i;
    };
    // Each B[j] is sought by walking i forward through A; j advances on a pairing or when i runs
    // past n, so each character of B costs at most about one pass of A.
    while (j <= m) {
        if (marks[std::size_t(i)]) {
            if (++i > n) {
                backUp();
                ++j;
            }
        } else if (B[j] == A[i] && std::labs(i - j) <= window) {
            marks[std::size_t(i)] = true;
            ++count;
            ++j;
            if (++i > n)
                i = 1;
        } else if (++i > n) {
            backUp();
            ++j;
        }
    }
    // The share of the longer string that was paired, in percent, rounded down: "abc" against
    // "abc" pairs all three at their own positions, 300 / 3 = 100; "abcd" against "ab" pairs two
    // of four and gives 50.
    return int(count * 100 / n);
}

// Returns the milliseconds from just before the spawn to the end of the wait, or -1 if the spawn
// failed, so the process's start-up and exit are part of the time.
double spawnAndWait(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes to /dev/null, so its printing reaches no terminal.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so args[0] must be a full path.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = elapsedMs(start);
    posix_spawn_file_actions_destroy(&actions);
    return ms;
}

// Settings and an open catalogue in one state folder.
struct OpenCatalogue
{
    // Members are built in declaration order, so settings exists before store is constructed from
    // it; swapping the two declarations would hand store an unconstructed Settings.
    explicit OpenCatalogue(const QString& dir) : settings(dir), store(settings) { store.open(); }
    Settings settings;
    Catalogue store;
};

} // namespace

// Times similarity on QString pairs against plainSimilarity on the same text copied into
// std::u16string, untimed, before either side runs.
void benchSimilarity(std::vector<Row>& rows)
{
    const auto pairs = realisticPairs(100000);
    std::vector<std::pair<std::u16string, std::u16string>> plain;
    for (const auto& [a, b] : pairs)
        plain.emplace_back(
            std::u16string(reinterpret_cast<const char16_t*>(a.utf16()), std::size_t(a.size())),
            std::u16string(reinterpret_cast<const char16_t*>(b.utf16()), std::size_t(b.size())));
    // Each side adds its scores into this volatile, which the compiler may not drop, so the calls
    // whose results are otherwise unused are still made.
    volatile long sink = 0;
    const Pair result = measureSideBySide(
        15,
        [&] {
            const auto start = Clock::now();
            long sum = 0;
            for (const auto& [a, b] : pairs)
                sum += similarity(a, b);
            sink = sink + sum;
            // The whole list's milliseconds turned into nanoseconds per pair: 5 ms over 100,000
            // pairs gives 5 × 1e6 / 100,000 = 50 ns.
            return elapsedMs(start) * 1e6 / double(pairs.size());
        },
        [&] {
            const auto start = Clock::now();
            long sum = 0;
            for (const auto& [a, b] : plain)
                sum += plainSimilarity(a.data(), a.size(), b.data(), b.size());
            sink = sink + sum;
            return elapsedMs(start) * 1e6 / double(plain.size());
        });
    // Passes at up to 1.3 times the plain version: up to 52 ns against a 40 ns baseline.
    rows.push_back({QStringLiteral("similarity, 100,000 realistic pairs"), QStringLiteral("ns"),
                    result.kestrune, result.baseline, QStringLiteral("ratio <= 1.3"),
                    result.kestrune <= 1.3 * result.baseline});
}

void benchScan(std::vector<Row>& rows, const QString& tree, int files)
{
    const QString mask = QStringLiteral("*.exe");
    const std::string find = "/usr/bin/find";
    QStringList warm;
    // One untimed run of each side first, so neither measured side is the first to walk the tree.
    findFiles(tree, mask, true, warm);
    spawnAndWait({find, tree.toStdString(), "-name", mask.toStdString(), "-type", "f"});
    const Pair recursive = measureSideBySide(
        11,
        [&] {
            QStringList found;
            const auto start = Clock::now();
            findFiles(tree, mask, true, found);
            return elapsedMs(start);
        },
        [&] {
            return spawnAndWait({find, tree.toStdString(), "-name", mask.toStdString(), "-type", "f"});
        });
    // The floor asks for less than the baseline: at most 80 percent of find's time, 40 ms against
    // a 50 ms find.
    rows.push_back({QStringLiteral("findFiles recursive, %1 files in 5,000 folders").arg(files),
                    QStringLiteral("ms"), recursive.kestrune, recursive.baseline,
                    QStringLiteral("ratio <= 0.8"), recursive.kestrune <= 0.8 * recursive.baseline});
    const Pair depth = measureSideBySide(
        11,
        [&] {
            QStringList found;
            const auto start = Clock::now();
            // The row names depth 3 the whole tree; the baseline is the same full find as above,
            // each round a fresh process whose start-up is in its time.
            findFilesToDepth(tree, mask, 3, found);
            return elapsedMs(start);
        },
        [&] {
            return spawnAndWait({find, tree.toStdString(), "-name", mask.toStdString(), "-type", "f"});
        });
    rows.push_back({QStringLiteral("findFilesToDepth (depth 3, the whole tree)"), QStringLiteral("ms"),
                    depth.kestrune, depth.baseline, QStringLiteral("ratio <= 0.8"),
                    depth.kestrune <= 0.8 * depth.baseline});
}

void benchClassify(std::vector<Row>& rows, const QString& tree)
{
    QStringList found;
    findFiles(tree, QStringLiteral("*"), true, found);
    found = found.mid(0, 10000);
    struct Entry
    {
        QString file, path;
        int similar;
    };
    std::vector<Entry> entries;
    // The baseline's rows are prepared untimed: each file's folder part and the similarity between
    // what pathTail gives for that folder and what fileNameNoExt gives for the rest of the path.
    for (const QString& f : std::as_const(found)) {
        const QString path = folderPart(f);
        entries.push_back({f, path, similarity(pathTail(path), fileNameNoExt(f.mid(path.size())))});
    }
    QTemporaryDir dir;
    OpenCatalogue store(dir.path());
    QSqlDatabase memory =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-memory"));
    memory.setDatabaseName(QStringLiteral(":memory:"));
    memory.open();
    const Pair result = measureSideBySide(
        15,
        [&] {
            std::vector<FoundProgram> results;
            const auto start = Clock::now();
            results = store.store.classifySearchResults(found);
            return elapsedMs(start);
        },
        [&] {
            const auto start = Clock::now();
            QSqlQuery q(memory);
            // Dropped and made again each round, so every round inserts into an empty table and
            // the primary key never meets a row from the round before.
            q.exec(QStringLiteral("DROP TABLE IF EXISTS t_p"));
            q.exec(
                QStringLiteral("CREATE TABLE t_p (FileName TEXT PRIMARY KEY, Path TEXT, similar INTEGER)"));
            memory.transaction();
            QSqlQuery insert(memory);
            insert.prepare(QStringLiteral("INSERT INTO t_p VALUES (?,?,?)"));
            for (const Entry& e : entries) {
                insert.bindValue(0, e.file);
                insert.bindValue(1, e.path);
                insert.bindValue(2, e.similar);
                insert.exec();
            }
            memory.commit();
            QSqlQuery select(memory);
            select.setForwardOnly(true);
            // One row per folder and score, ordered by folder and then by highest score first.
            select.exec(QStringLiteral("SELECT FileName, Path, similar FROM t_p GROUP BY Path, similar ORDER "
                                       "BY Path, similar DESC"));
            std::vector<Entry> out;
            while (select.next())
                out.push_back(
                    {select.value(0).toString(), select.value(1).toString(), select.value(2).toInt()});
            return elapsedMs(start);
        });
    // Passes only when both hold: at most 1.5 times the baseline and under 100 ms.
    rows.push_back({QStringLiteral("classifySearchResults, 10,000 found files"), QStringLiteral("ms"),
                    result.kestrune, result.baseline, QStringLiteral("ratio <= 1.5; < 100 ms"),
                    result.kestrune <= 1.5 * result.baseline && result.kestrune < 100});
}

void benchBatchCreation(std::vector<Row>& rows, const QString& tree)
{
    QStringList found;
    findFiles(tree, QStringLiteral("*.exe"), true, found);
    found = found.mid(0, 1000);
    std::vector<FoundProgram> entries;
    for (const QString& file : std::as_const(found))
        entries.push_back({file, QFileInfo(file).path() + QLatin1Char('/'), 0});
    // The baseline's picture is encoded once, before any timing, and the same bytes go into every
    // row.
    const QByteArray picture = pictureToBmp(whiteSquare());
    const Pair result = measureSideBySide(
        7,
        [&] {
            // A fresh folder and catalogue each round, so each round creates into an empty
            // catalogue, with the setup outside the timed span.
            QTemporaryDir dir;
            OpenCatalogue store(dir.path());
            // The search dialog's own path: chunks of rows in transactions, each picture captured.
            const auto start = Clock::now();
            const BatchOutcome outcome = createBatch(store.store, QStringLiteral("批量"), entries);
            const double ms = elapsedMs(start);
            if (outcome.created != int(entries.size()))
                std::fprintf(stderr, "batch creation stored %d of %zu\n", outcome.created, entries.size());
            return ms;
        },
        [&] {
            QTemporaryDir dir;
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-bare"));
            db.setDatabaseName(dir.path() + QStringLiteral("/bare.db"));
            db.open();
            QSqlQuery q(db);
            // WAL and synchronous NORMAL are set before timing; the inserts then run without an
            // explicit transaction, each committing on its own.
            q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
            q.exec(QStringLiteral(
                "CREATE TABLE t (i INTEGER PRIMARY KEY, g TEXT, n TEXT, p TEXT, a TEXT, d INTEGER, "
                "f BLOB, s INTEGER, r INTEGER, c INTEGER)"));
            const auto start = Clock::now();
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("INSERT INTO t VALUES (?,?,?,?,?,?,?,?,?,?)"));
            int i = 0;
            for (const QString& file : std::as_const(found)) {
                insert.bindValue(0, ++i);
                insert.bindValue(1, QStringLiteral("批量"));
                insert.bindValue(2, fileNameNoExt(file));
                insert.bindValue(3, file);
                insert.bindValue(4, QString());
                insert.bindValue(5, 0);
                insert.bindValue(6, picture);
                insert.bindValue(7, 5);
                insert.bindValue(8, 0);
                insert.bindValue(9, 0);
                insert.exec();
            }
            const double ms = elapsedMs(start);
            // Qt removes a connection cleanly only once no QSqlQuery or QSqlDatabase refers to it,
            // so the queries and the handle are released first; removal lets the next round add
            // "bench-bare" again.
            insert = QSqlQuery();
            q = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("bench-bare"));
            return ms;
        });
    // Only an absolute floor, under 500 ms; the baseline is shown beside it and does not decide
    // the outcome.
    rows.push_back({QStringLiteral("batch creation of 1,000 shortcuts, icons included"), QStringLiteral("ms"),
                    result.kestrune, result.baseline, QStringLiteral("< 500 ms"), result.kestrune < 500});
}

void benchRun(std::vector<Row>& rows)
{
    QTemporaryDir dir;
    OpenCatalogue store(dir.path());
    Shortcut shortcut;
    shortcut.groupName = QStringLiteral("G");
    shortcut.name = QStringLiteral("true");
    shortcut.path = QStringLiteral("/bin/true");
    store.store.addShortcut(shortcut);
    // The window's own path: the target starts, the window answers, and the count is stored right after,
    // outside what the user waits for (the counts of one run are stored before the next starts).
    ShortcutLauncher launcher(store.store, [](const std::function<void()>& work) { work(); });
    // The launcher was handed a function that runs each piece of work at once on the calling
    // thread.
    const Pair result = measureSideBySide(
        101,
        [&] {
            const auto start = Clock::now();
            launcher.run(shortcut);
            // The time is taken before processEvents, so whatever the launch leaves queued runs
            // outside the measured span but before the next round starts.
            const double us = elapsedMs(start) * 1000;
            QCoreApplication::processEvents();
            return us;
        },
        [&] {
            const auto start = Clock::now();
            QProcess::startDetached(QStringLiteral("/bin/true"), {}, QStringLiteral("/bin/"));
            return elapsedMs(start) * 1000;
        });
    // Passes at up to 1.2 times startDetached: 600 us against a 500 us baseline.
    rows.push_back({QStringLiteral("Run of a shortcut to a small program"), QStringLiteral("us"),
                    result.kestrune, result.baseline, QStringLiteral("ratio <= 1.2"),
                    result.kestrune <= 1.2 * result.baseline});
}
