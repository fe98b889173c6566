// The catalogue under real faults: damaged pages, a read-only medium, a file made by a newer Kestrune,
// a copy taken while the program runs, a full catalogue, and the sentences every engine error is shown as.
#include "UiTestSupport.h"
#include "store/BatchCreation.h"
#include "store/CatalogueError.h"
#include "store/CatalogueFile.h"
#include "store/RawSql.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Checks the shortcut catalogue against real faults: pages overwritten mid-file, a read-only
// mount, a schema version above the program's, a copy taken while the file is open, exhausted
// shortcut indexes, text that cannot be stored, and the wording of engine errors. Helpers in the
// anonymous namespace build the faulty files directly. RawDatabase reads them through a separate
// Qt SQLite connection, damageThreePages scans raw pages, and makeFirstReleaseFile writes the old
// write-ahead layout. Each slot gets a fresh TestEnvironment from init, and most first write the
// file through a CatalogueFixture in an inner scope, so it is closed before being damaged, mounted
// or reopened. writingPaths lists every call that stores user text, so one data-driven test can
// push each hostile text through all of them.
constexpr int kPageSize = 4096;

// Opens a catalogue file with a connection of its own, as another program (or a copy's reader) would.
class RawDatabase
{
public:
    // Registers the SQLite driver under one fixed connection name. Because the name is shared,
    // only one RawDatabase may exist at a time: Qt replaces an existing connection of the same
    // name. The options string goes straight to setConnectOptions, as the batch test does with the
    // read-only flag. A failed open is recorded, not thrown, so callers check isOpen.
    explicit RawDatabase(const QString& file, const QString& options = {})
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(file);
        db.setConnectOptions(options);
        m_open = db.open();
    }
    // Closes before removing so the file handle is released. Every QSqlQuery made by value and
    // exec lives only inside its call, so none still uses the connection when it is removed.
    ~RawDatabase()
    {
        QSqlDatabase::database(kName, false).close();
        QSqlDatabase::removeDatabase(kName);
    }
    bool isOpen() const { return m_open; }
    // The first column of the first row, or an invalid value when the statement fails.
    QVariant value(const QString& statement)
    {
        // database(kName, false) fetches the connection without reopening it. After a failed open
        // the statement fails, and the invalid value is returned.
        QSqlQuery query(QSqlDatabase::database(kName, false));
        if (!query.exec(statement) || !query.next())
            return {};
        return query.value(0);
    }
    // Reports only whether the statement ran; any result rows are discarded.
    bool exec(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(kName, false));
        return query.exec(statement);
    }

private:
    // Shared by every instance; see the constructor for why instances must not overlap.
    inline static const QString kName = QStringLiteral("raw");
    bool m_open = false;
};

// Gives the whole file as bytes, or an empty array if it cannot be opened. Tests compare these
// bytes before and after an operation to show that nothing was written.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Overwrites three leaf pages of the shortcut table in the middle of the file, as a failing sector does.
// Every shortcut of the fixture fills a page of its own, so exactly three shortcuts are lost.
void damageThreePages(const QString& file)
{
    // ReadWrite lets the same handle first scan the pages and then overwrite the chosen ones in
    // place.
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    const QByteArray all = f.readAll();
    QList<qint64> leaves;
    // Starts at the second page and steps by kPageSize, so kPageSize must match the page size of
    // the files the fixture writes. The first page also carries the 100-byte database header, so
    // its page header is not at offset zero. The loop stops once a page would start at or past the
    // end of the file.
    for (qint64 page = 1; page * kPageSize < all.size(); ++page) {
        const char* p = all.constData() + page * kPageSize;
        // In the SQLite b-tree page header, byte 0 is the page type, with 0x0D marking a table
        // leaf, and bytes 3–4 hold the big-endian cell count. A leaf with one cell holds exactly
        // one shortcut row.
        const int cells = (uchar(p[3]) << 8) | uchar(p[4]);
        if (uchar(p[0]) == 0x0D && cells == 1)
            leaves << page;
    }
    // fillTwoHundred is meant to give 200 rows of one page each. Fewer single-row leaves means
    // rows share pages, and the later counts of 197 would not hold.
    QVERIFY2(leaves.size() >= 200, qPrintable(QStringLiteral("%1 single-row pages").arg(leaves.size())));
    for (int k = 0; k < 3; ++k) {
        // Picks leaves from the middle, seven apart: with 200 leaves the indexes are 100, 107 and
        // 114. The first leaves stay whole, so the first shortcut remains readable, which the
        // salvage test relies on.
        QVERIFY(f.seek(leaves.at(leaves.size() / 2 + k * 7) * kPageSize));
        // A page of one repeated byte no longer carries a valid page header, so the engine can no
        // longer read it as a b-tree page.
        QVERIFY(f.write(QByteArray(kPageSize, '\x5a')) == kPageSize);
    }
    f.close();
}

// 200 shortcuts of group G, named 程序 0 .. 程序 199; each fills a page with its picture.
void fillTwoHundred(Catalogue& catalogue)
{
    // All 200 rows and the group go in one transaction, so the fixture is written in a single
    // commit.
    catalogue.transaction([&] {
        catalogue.addGroup(QStringLiteral("G"));
        for (int i = 0; i < 200; ++i) {
            Shortcut shortcut;
            shortcut.groupName = QStringLiteral("G");
            shortcut.name = QStringLiteral("程序 %1").arg(i);
            shortcut.path = QStringLiteral("/bin/sh");
            // A picture of the stored size alone: its BMP takes most of a page, so no two rows share one.
            shortcut.icon = QImage(32, 32, QImage::Format_RGB32);
            // i runs from 0 to 199, so both colour channels stay within 0..255, and each row gets
            // a different picture.
            shortcut.icon.fill(QColor(i, 0, 255 - i));
            catalogue.addShortcut(shortcut, Catalogue::Picture::AsGiven);
        }
    });
}

// A catalogue as the first release left it: write-ahead mode, the same tables.
void makeFirstReleaseFile(const QString& file, int shortcuts)
{
    // Creates the data folder first, because SQLite does not create missing directories.
    QDir().mkpath(QFileInfo(file).absolutePath());
    RawDatabase db(file);
    QVERIFY(db.isOpen());
    // Setting journal_mode returns the mode now in force. "wal" confirms the file really is in
    // write-ahead mode, which the conversion test starts from.
    QVERIFY(db.value(QStringLiteral("PRAGMA journal_mode=WAL")).toString() == QLatin1String("wal"));
    QVERIFY(db.exec(
        QStringLiteral("CREATE TABLE t_sc (ShortCutIndex INTEGER NOT NULL, GroupName TEXT, SCTEXT "
                       "TEXT, Path TEXT, Parameters TEXT, IsDir INTEGER, FICON BLOB, ShowCmd INTEGER, "
                       "AutoRun INTEGER, RunCount INTEGER, PRIMARY KEY (ShortCutIndex))")));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t_scg (groupindex INTEGER, groupname TEXT)")));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO t_scg VALUES (1, 'G')")));
    // Rows get indexes 1..shortcuts and names "old 1", "old 2" and so on, all in group G, which
    // t_scg lists with group index 1.
    for (int i = 1; i <= shortcuts; ++i)
        QVERIFY(db.exec(QStringLiteral("INSERT INTO t_sc (ShortCutIndex, GroupName, SCTEXT, Path, ShowCmd) "
                                       "VALUES (%1, 'G', 'old %1', '/bin/sh', 5)")
                            .arg(i)));
}

QStringList namesIn(Catalogue& catalogue, const QString& group)
{
    const ShortcutList list = catalogue.loadShortcuts(group);
    QStringList names;
    for (const auto& shortcut : list)
        names << shortcut->name;
    return names;
}

// Every group and every shortcut with its texts, to show that a refused change left nothing behind.
QStringList everything(Catalogue& catalogue)
{
    const QStringList groups = catalogue.loadGroupNames();
    const ShortcutList list = catalogue.loadShortcutsWithoutPictures(QString());
    QStringList rows = groups;
    // Each shortcut becomes one '|'-joined line of index, group, name, path and parameters. A
    // comparison of two such lists therefore catches a change to any of these fields.
    for (const auto& s : list)
        rows << QStringList{QString::number(s->index), s->groupName, s->name, s->path, s->parameters}.join(
            u'|');
    return rows;
}

// Looks the shortcut up by index among all rows loaded without pictures. When no row has that
// index, a default Shortcut is returned instead of null. Callers that read a field then compare
// against default values rather than dereferencing null.
std::unique_ptr<Shortcut> storedShortcut(Catalogue& catalogue, int index)
{
    ShortcutList list = catalogue.loadShortcutsWithoutPictures(QString());
    for (auto& s : list) {
        if (s->index == index)
            return std::move(s);
    }
    return std::make_unique<Shortcut>();
}

// One way text reaches the catalogue: what it writes, the field its refusal names, and whether the text is
// then stored as it was given.
struct WritingPath
{
    // Label put into failure messages to say which path failed.
    const char* what;
    // Field name the refusal must open with, such as the name field for both new and edited names.
    QString field;
    // Writes the text through one catalogue call and returns whether reading it back gave what was
    // written. A thrown error reaches the test through errorOf.
    std::function<bool(Catalogue&, const QString& text)> writeAndReadBack;
};

std::vector<WritingPath> writingPaths()
{
    // Shortcut 1, "n" to /bin/sh in group G, is there before each path is tried.
    auto added = [](void (*set)(Shortcut&, const QString&), QString Shortcut::*field) {
        return [set, field](Catalogue& catalogue, const QString& text) {
            Shortcut shortcut;
            shortcut.groupName = QStringLiteral("G");
            shortcut.name = QStringLiteral("new");
            shortcut.path = QStringLiteral("/bin/true");
            set(shortcut, text);
            catalogue.addShortcut(shortcut);
            return storedShortcut(catalogue, shortcut.index).get()->*field == shortcut.*field;
        };
    };
    // Builds a writer that changes one field of shortcut 1, saves it under the same index, and
    // compares the stored field with the one sent.
    auto edited = [](void (*set)(Shortcut&, const QString&), QString Shortcut::*field) {
        return [set, field](Catalogue& catalogue, const QString& text) {
            std::unique_ptr<Shortcut> shortcut = storedShortcut(catalogue, 1);
            set(*shortcut, text);
            catalogue.updateShortcut(1, *shortcut);
            return storedShortcut(catalogue, 1).get()->*field == shortcut.get()->*field;
        };
    };
    auto name = [](Shortcut& s, const QString& text) { s.name = text; };
    // The text becomes a component under /opt/, so the path stays absolute whatever the text is.
    // The read-back comparison covers the whole path, prefix included.
    auto path = [](Shortcut& s, const QString& text) { s.path = QStringLiteral("/opt/") + text; };
    auto parameters = [](Shortcut& s, const QString& text) { s.parameters = text; };
    auto group = [](Shortcut& s, const QString& text) { s.groupName = text; };
    // Group writers are judged by whether the group appears in the list of names.
    auto hasGroup = [](Catalogue& catalogue, const QString& text) {
        const QStringList groups = catalogue.loadGroupNames();
        return groups.contains(text);
    };
    return {
        {"a new shortcut's name", QStringLiteral("名称"), added(name, &Shortcut::name)},
        {"a new shortcut's path", QStringLiteral("路径"), added(path, &Shortcut::path)},
        {"a new shortcut's parameters", QStringLiteral("参数"), added(parameters, &Shortcut::parameters)},
        {"a new shortcut's group", QStringLiteral("类别名称"), added(group, &Shortcut::groupName)},
        {"an edited name", QStringLiteral("名称"), edited(name, &Shortcut::name)},
        {"an edited path", QStringLiteral("路径"), edited(path, &Shortcut::path)},
        {"edited parameters", QStringLiteral("参数"), edited(parameters, &Shortcut::parameters)},
        {"an edited group", QStringLiteral("类别名称"), edited(group, &Shortcut::groupName)},
        {"a new group", QStringLiteral("类别名称"),
         [=](Catalogue& catalogue, const QString& text) {
             catalogue.addGroup(text);
             return hasGroup(catalogue, text);
         }},
        {"a renamed group", QStringLiteral("新的类别名称"),
         [=](Catalogue& catalogue, const QString& text) {
             catalogue.renameGroup(QStringLiteral("G"), text);
             // A rename must also move shortcut 1 to the new group name.
             return hasGroup(catalogue, text) && storedShortcut(catalogue, 1)->groupName == text;
         }},
        {"the text replaced in paths", QStringLiteral("要查找的文字"),
         [](Catalogue& catalogue, const QString& text) {
             // The text is only searched for, never stored, so success is all this path can show;
             // its read-back is always true.
             catalogue.replaceInPaths(text, QStringLiteral("x"));
             return true;
         }},
        {"the replacement in paths", QStringLiteral("替换为的文字"),
         [](Catalogue& catalogue, const QString& text) {
             // "/bin/sh" becomes "/" + text + "/sh"; for example, text "t" gives "/t/sh".
             catalogue.replaceInPaths(QStringLiteral("/bin"), QStringLiteral("/") + text);
             return storedShortcut(catalogue, 1)->path == QStringLiteral("/") + text + QStringLiteral("/sh");
         }},
        {"the applications menu's import", QStringLiteral("名称"),
         [](Catalogue& catalogue, const QString& text) {
             ShortcutList imported;
             imported.push_back(std::make_unique<Shortcut>());
             imported.back()->groupName = QStringLiteral("系统");
             imported.back()->name = text;
             imported.back()->path = QStringLiteral("/bin/true");
             catalogue.importShortcuts(imported);
             // Reads the row back by the index the imported element holds after the import.
             return storedShortcut(catalogue, imported.back()->index)->name == text;
         }},
        {"the group of a batch creation", QStringLiteral("类别名称"),
         [=](Catalogue& catalogue, const QString& text) {
             // Adds one program found at /bin/true in folder /bin/. A reported failure is turned
             // into an exception, so errorOf sees it like the errors of the other paths.
             const BatchOutcome outcome =
                 createBatch(catalogue, text, {{QStringLiteral("/bin/true"), QStringLiteral("/bin/"), 0}});
             if (!outcome.failure.isEmpty())
                 throw Exception(outcome.failure);
             return hasGroup(catalogue, text) && outcome.created == 1;
         }},
    };
}

// Runs the operation and returns the kind of the CatalogueError it throws. Other is returned both
// when nothing is thrown and when the error has that kind, so callers only compare against a
// specific kind. Exceptions of other types propagate.
CatalogueError::Kind kindOfError(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const CatalogueError& e) {
        return e.kind();
    }
    return CatalogueError::Kind::Other;
}

} // namespace

class TestTrust : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;

    QString stateDir() const { return m_env->stateDir(); }
    // The catalogue file under the state folder, in native separators so it matches the file name
    // that the error sentences contain.
    QString databaseFile() const
    {
        return nativePath(m_env->stateDir() + QStringLiteral("/data/kestrune.db"));
    }

private Q_SLOTS:
    // Qt Test runs init before and cleanup after each test function and each data row, so every
    // test starts with an empty state folder.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void damagedCatalogueRaisesAndIsNeverWrittenAgain()
    {
        {
            // The inner scope closes the fixture before the file is damaged, so no open connection
            // later writes over the damage.
            CatalogueFixture fixture(stateDir());
            fillTwoHundred(fixture.catalogue());
        }
        damageThreePages(databaseFile());
        // Bytes of the damaged file, compared after close to show that nothing was written back.
        const QByteArray damaged = contents(databaseFile());

        Settings settings(stateDir());
        Catalogue catalogue(settings);
        catalogue.open();
        // The overwritten pages are table leaves, not the first page, so opening alone does not
        // meet them.
        QVERIFY(!catalogue.isDamaged());
        // A walk over the table meets the damage: it is said, not swallowed after the rows read so far.
        QCOMPARE(kindOfError([&] { namesIn(catalogue, QStringLiteral("G")); }),
                 CatalogueError::Kind::Damaged);
        QVERIFY(catalogue.isDamaged());
        QVERIFY(catalogue.isReadOnly());
        // A second read fails again, and its message names the file.
        QVERIFY(errorOf([&] { namesIn(catalogue, QStringLiteral("G")); }).contains(databaseFile()));
        // From now on nothing is written into it.
        Shortcut more;
        more.groupName = QStringLiteral("G");
        more.path = QStringLiteral("/bin/sh");
        // Both writes, a shortcut and a group, must be refused now that the catalogue is damaged.
        QVERIFY(!errorOf([&] { catalogue.addShortcut(more); }).isEmpty());
        QVERIFY(!errorOf([&] { catalogue.addGroup(QStringLiteral("H")); }).isEmpty());
        catalogue.close();
        // Byte-for-byte equality shows that closing wrote nothing either.
        QCOMPARE(contents(databaseFile()), damaged);
    }

    void salvageSavesEveryReadableRow()
    {
        {
            CatalogueFixture fixture(stateDir());
            fillTwoHundred(fixture.catalogue());
        }
        damageThreePages(databaseFile());
        const QByteArray damaged = contents(databaseFile());

        Settings settings(stateDir());
        Catalogue catalogue(settings);
        catalogue.open();
        // The read only serves to make the catalogue find the damage; its error is ignored.
        // salvage is called once isDamaged holds.
        errorOf([&] { namesIn(catalogue, QStringLiteral("G")); });
        QVERIFY(catalogue.isDamaged());
        const Catalogue::SalvageResult result = catalogue.salvage();
        // 200 rows minus the three on the overwritten pages.
        QCOMPARE(result.shortcuts, 197);
        QCOMPARE(result.groups, 1);
        // The damaged file is kept beside the catalogue, renamed to kestrune.db.damaged- followed
        // by eight digits, a dash and six digits. Either separator is accepted, so the pattern
        // holds with native paths.
        QVERIFY2(QRegularExpression(QStringLiteral("[/\\\\]kestrune\\.db\\.damaged-\\d{8}-\\d{6}$"))
                     .match(result.damagedFile)
                     .hasMatch(),
                 qPrintable(result.damagedFile));
        QCOMPARE(contents(result.damagedFile), damaged); // kept as it was
        QVERIFY(!catalogue.isReadOnly());
        QVERIFY(!catalogue.isDamaged());
        const QStringList names = namesIn(catalogue, QStringLiteral("G"));
        QCOMPARE(names.size(), 197);
        QCOMPARE(names.first(), QStringLiteral("程序 0"));
        catalogue.close();
        // Reopened through its own connection after close, so the engine's integrity check runs on
        // the rebuilt file as written.
        RawDatabase fresh(databaseFile());
        QCOMPARE(fresh.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        // Saved with their own indexes, so the order stays the user's.
        QCOMPARE(fresh.value(QStringLiteral("SELECT SCTEXT FROM t_sc WHERE ShortCutIndex=200")).toString(),
                 QStringLiteral("程序 199"));
    }

    void windowOffersSalvageOfADamagedCatalogue()
    {
        {
            CatalogueFixture fixture(stateDir());
            fillTwoHundred(fixture.catalogue());
        }
        damageThreePages(databaseFile());
        // Created before the window, so every message box shown from start onward is recorded.
        MessageRecorder messages;
        // Opened after the damage, so the window starts on the damaged file.
        CatalogueFixture fixture(stateDir());
        MainWindow window(fixture.catalogue(), fixture.settings());
        window.start();
        // The names come from an index the damage did not touch; the pictures are read as the list paints
        // them, and the damaged ones are found there.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The user scrolls down the list until the damaged rows come into sight.
        QScrollBar* bar = shortcutList(&window)->verticalScrollBar();
        // Scrolls one page at a time, waiting 20 ms per step so painting loads pictures. It stops
        // at the first message or after 100 pages.
        for (int page = 0; page < 100 && messages.messages.isEmpty(); ++page) {
            bar->setValue(bar->value() + bar->pageStep());
            QTest::qWait(20);
        }
        // Expects three messages in order: the damage error, a yes/no question naming the file,
        // and a report with the salvage counts. QTRY waits for the later two to arrive.
        QTRY_COMPARE(messages.messages.size(), 3);
        QCOMPARE(messages.messages.at(0).kind, MessageBox::Kind::Error);
        QVERIFY(messages.texts().at(0).startsWith(
            CatalogueError::sentence(CatalogueError::Kind::Damaged, databaseFile())));
        QVERIFY(messages.messages.at(1).withYesNo);
        QVERIFY(messages.texts().at(1).contains(databaseFile()));
        QVERIFY(
            messages.texts().at(2).startsWith(QStringLiteral("抢救完成：保存了197个快捷方式和1个类别。")));
        // After salvage the list and the tabs show the rebuilt catalogue: 197 rows and one group.
        QCOMPARE(shortcutList(&window)->rowCount(), 197);
        QCOMPARE(groupTabs(&window)->count(), 1);
    }

    void firstReleaseFileIsConvertedAndACopyHoldsEveryChange()
    {
        makeFirstReleaseFile(databaseFile(), 3);
        CatalogueFixture fixture(stateDir());
        Catalogue& catalogue = fixture.catalogue();
        QVERIFY(!catalogue.isReadOnly());
        QCOMPARE(namesIn(catalogue, QStringLiteral("G")).size(), 3);
        // Byte 18 of the SQLite header is the write version, 1 for rollback journal and 2 for
        // write-ahead. A 1 here shows that opening converted the file.
        QCOMPARE(contents(databaseFile()).at(18), char(1)); // the rollback journal from now on
        for (int i = 0; i < 200; ++i) {
            Shortcut shortcut;
            shortcut.groupName = QStringLiteral("G");
            shortcut.path = QStringLiteral("/bin/sh");
            // These 200 rows have no name, and each addShortcut commits on its own.
            catalogue.addShortcut(shortcut); // one command each, as a user adds them
        }
        // Another 200 rows in one transaction, so the copy is taken after 3 + 200 + 200 = 403 rows
        // have been committed.
        fillTwoHundred(catalogue);
        // Copied while the program still has the file open, between two commands.
        const QString copy = m_env->root() + QStringLiteral("/copy.db");
        // Only the main file is copied. In rollback mode every committed change is already in it,
        // whereas in write-ahead mode committed pages can still sit in the -wal file, and the copy
        // would miss them.
        QVERIFY(QFile::copy(databaseFile(), copy));
        RawDatabase reader(copy);
        QCOMPARE(reader.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(reader.value(QStringLiteral("SELECT count(*) FROM t_sc")).toInt(), 403);
        // Opening also stamps the converted file with the current schema version.
        QCOMPARE(reader.value(QStringLiteral("PRAGMA user_version")).toInt(), Catalogue::kSchemaVersion);
    }

    // The rows cover a current file, an old write-ahead file, and a current file with a stale
    // rollback journal beside it.
    void readOnlyMediumIsRead_data()
    {
        QTest::addColumn<bool>("firstRelease");
        QTest::addColumn<bool>("leftoverJournal");
        QTest::newRow("a file of this release") << false << false;
        QTest::newRow("a file still in write-ahead mode") << true << false;
        QTest::newRow("a journal left beside the file") << false << true;
    }
    void readOnlyMediumIsRead()
    {
        QFETCH(bool, firstRelease);
        QFETCH(bool, leftoverJournal);
        if (firstRelease) {
            makeFirstReleaseFile(databaseFile(), 3);
        } else {
            CatalogueFixture fixture(stateDir());
            fixture.catalogue().addGroup(QStringLiteral("G"));
            for (int i = 0; i < 3; ++i)
                storeShortcut({QStringLiteral("G"), QStringLiteral("s%1").arg(i), QStringLiteral("/bin/sh"),
                               false, false, QString()});
        }
        // A journal of 512 zero bytes plus text. On a read-only mount it can be neither rolled
        // back nor removed, and the catalogue must report it as one opening notice rather than
        // fail.
        if (leftoverJournal)
            m_env->makeFile(QStringLiteral("state/data/kestrune.db-journal"),
                            QByteArray(512, '\0') + "unfinished");
        // Taken before mounting, so the final comparison also catches any file the open might
        // create, such as a journal, -wal or -shm file.
        const QStringList before = snapshotOf(stateDir());
        ReadOnlyMount medium(stateDir());
        // A read-only mount may be unavailable where the tests run; the row is then skipped, not
        // failed.
        if (!medium.ok())
            QSKIP(qPrintable(medium.reason()));

        Settings settings(stateDir());
        Catalogue catalogue(settings);
        catalogue.open();
        QVERIFY(catalogue.isReadOnly());
        QCOMPARE(namesIn(catalogue, QStringLiteral("G")).size(), 3);
        // Only the leftover journal gives a notice; the write-ahead file opens without one.
        QCOMPARE(catalogue.openingNotices().size(), leftoverJournal ? 1 : 0);
        QCOMPARE(kindOfError([&] { catalogue.addGroup(QStringLiteral("H")); }),
                 CatalogueError::Kind::NotWritten);
        // The read-only sentence is the same one the refused write uses, with the file name.
        QCOMPARE(catalogue.readOnlySentence(),
                 CatalogueError::sentence(CatalogueError::Kind::NotWritten, databaseFile()));
        catalogue.close();
        QCOMPARE(snapshotOf(stateDir()), before);
    }

    void readOnlyWindowRefusesEditsAndSaysSo()
    {
        {
            CatalogueFixture fixture(stateDir());
            fixture.catalogue().addGroup(QStringLiteral("G"));
            storeShortcut({QStringLiteral("G"), QStringLiteral("sh"), QStringLiteral("/bin/sh"), false, false,
                           QString()});
        }
        // Only the data folder, which holds the catalogue, is compared.
        const QStringList before = snapshotOf(stateDir() + QStringLiteral("/data"));
        MessageRecorder messages;
        Settings settings(stateDir());
        Catalogue catalogue(settings);
        // Forced read-only access needs no read-only mount, so this test is never skipped.
        catalogue.open(Catalogue::Access::ReadOnly); // as when the lock cannot be had
        MainWindow window(catalogue, settings);
        window.start();
        QCOMPARE(shortcutList(&window)->rowCount(), 1);
        QCOMPARE(child<QLabel>(&window, "sparePane")->text(), QStringLiteral("快捷方式库只读"));
        // With a row selected, the commands that need a selection would be enabled on a writable
        // catalogue. Their disabled state therefore comes from read-only mode.
        shortcutList(&window)->selectRows({0});
        // Every command that would write is disabled, and its tooltip says why; the others stay.
        for (const char* name :
             {"newGroupAction", "renameGroupAction", "deleteGroupAction", "newShortcutAction",
              "editShortcutAction", "deleteShortcutsAction", "deleteWithFoldersAction", "cleanUpAction",
              "batchCreateAction", "replacePathsAction", "refreshIconCacheAction", "reorderGroupsAction",
              "importAction", "importAppMenuAction", "autorunListAction", "undoAction", "redoAction"}) {
            QAction* command = action(&window, name);
            QVERIFY2(!command->isEnabled(), name);
            QVERIFY2(command->toolTip().endsWith(catalogue.readOnlySentence()), name);
            // Triggering each disabled command must not raise a message box, which is checked
            // after the loop.
            command->trigger();
        }
        // Commands that only read, run or show things stay enabled.
        for (const char* name : {"runAction", "openFolderAction", "refreshAction", "exportAction",
                                 "findAction", "favouritesAction", "optionsAction", "aboutAction"})
            QVERIFY2(action(&window, name)->isEnabled(), name);
        QCOMPARE(messages.texts(), QStringList{});
        // What is not a command of the table, a drop of files, is refused with the reason.
        auto mime = std::make_unique<QMimeData>();
        mime->setUrls({QUrl::fromLocalFile(QStringLiteral("/bin/sh"))});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        dropAt(&window, centreOfItem(shortcutList(&window), 0), mime.get());
        // Exactly one message, and it names the catalogue file.
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY2(messages.texts().first().contains(catalogue.databaseFileName()),
                 qPrintable(messages.texts().first()));
        QCOMPARE(snapshotOf(stateDir() + QStringLiteral("/data")), before);
    }

    void newerCatalogueOpensReadOnlyWithAMessage()
    {
        {
            CatalogueFixture fixture(stateDir());
            // Stamps the file with schema version 2; the test expects this to be newer than the
            // version the program writes.
            RawSql::execute(fixture.catalogue(), QStringLiteral("PRAGMA user_version=2"));
        }
        const QByteArray before = contents(databaseFile());
        Settings settings(stateDir());
        Catalogue catalogue(settings);
        catalogue.open();
        QVERIFY(catalogue.isReadOnly());
        // Exactly one notice: the newer-version sentence with the file name.
        QCOMPARE(catalogue.openingNotices(),
                 QStringList{CatalogueError::sentence(CatalogueError::Kind::NewerVersion, databaseFile())});
        // The write is refused, and the later byte comparison shows that close changed nothing.
        QVERIFY(!errorOf([&] { catalogue.addGroup(QStringLiteral("x")); }).isEmpty());
        catalogue.close();
        QCOMPARE(contents(databaseFile()), before);
    }

    void extraColumnsOfANewerCatalogueDoNotStopInserts()
    {
        {
            CatalogueFixture fixture(stateDir());
            // Extra columns added as a newer release might add them. An insert that relied on the
            // column count instead of naming its columns would fail against these tables.
            RawSql::execute(fixture.catalogue(), QStringLiteral("ALTER TABLE t_scg ADD COLUMN colour TEXT"));
            RawSql::execute(fixture.catalogue(), QStringLiteral("ALTER TABLE t_sc ADD COLUMN note TEXT"));
        }
        CatalogueFixture fixture(stateDir());
        fixture.catalogue().addGroup(QStringLiteral("G"));
        storeShortcut(
            {QStringLiteral("G"), QStringLiteral("sh"), QStringLiteral("/bin/sh"), false, false, QString()});
        QVERIFY(fixture.catalogue().groupExists(QStringLiteral("G")));
        QCOMPARE(namesIn(fixture.catalogue(), QStringLiteral("G")), QStringList{QStringLiteral("sh")});
    }

    void fullCatalogueSaysSoAndRenumbers()
    {
        CatalogueFixture fixture(stateDir());
        Catalogue& catalogue = fixture.catalogue();
        // Three rows, the highest at 32767, the top of the ShortCutIndex check range. No index
        // above the one in use is left, so adding must fail.
        for (int index : {7, 300, 32767})
            RawSql::execute(
                catalogue,
                QStringLiteral("INSERT INTO t_sc (ShortCutIndex, GroupName, SCTEXT) VALUES (?, 'G', ?)"),
                {index, QStringLiteral("n%1").arg(index)});
        Shortcut shortcut;
        shortcut.groupName = QStringLiteral("G");
        shortcut.path = QStringLiteral("/bin/sh");
        QCOMPARE(errorOf([&] { catalogue.addShortcut(shortcut); }),
                 QStringLiteral("快捷方式库已满：快捷方式的编号已用到32767，不能再添加：") + databaseFile());
        // The failed add leaves the caller's index at 0.
        QCOMPARE(shortcut.index, 0);
        // Renumbering keeps the order of the old indexes 7, 300 and 32767 and gives them 1, 2 and
        // 3.
        catalogue.renumberShortcuts();
        const ShortcutList list = catalogue.loadShortcuts(QString());
        QStringList order;
        for (const auto& s : list)
            order << QStringLiteral("%1 %2").arg(s->index).arg(s->name);
        QCOMPARE(order,
                 (QStringList{QStringLiteral("1 n7"), QStringLiteral("2 n300"), QStringLiteral("3 n32767")}));
        catalogue.addShortcut(shortcut);
        // After renumbering, the next shortcut gets 4, one past the highest index.
        QCOMPARE(shortcut.index, 4);
    }

    void batchCommitsItsGroupWithItsFirstShortcuts()
    {
        CatalogueFixture fixture(stateDir());
        std::vector<FoundProgram> entries;
        // 450 programs, each at /opt/pN/pN in folder /opt/pN/.
        for (int i = 0; i < 450; ++i)
            entries.push_back({QStringLiteral("/opt/p%1/p%1").arg(i), QStringLiteral("/opt/p%1/").arg(i), 0});
        // What another program sees of the file at every step of the run.
        QStringList seen;
        const BatchOutcome outcome =
            createBatch(fixture.catalogue(), QStringLiteral("新组"), entries, [&](int done) {
                // Samples every 50th step: done 50, 100 and so on up to 450.
                if (done % 50 != 0)
                    return;
                // A separate read-only connection sees only what has been committed. It closes
                // when the callback returns, before the next sample opens another under the same
                // name.
                RawDatabase reader(databaseFile(), QStringLiteral("QSQLITE_OPEN_READONLY"));
                const int stored = reader.value(QStringLiteral("SELECT count(*) FROM t_sc")).toInt();
                const int groups =
                    reader.value(QStringLiteral("SELECT count(*) FROM t_scg WHERE groupname='新组'")).toInt();
                // Recorded as "done:stored/groups"; for example, done 100 with the group committed
                // gives "100:<stored>/1".
                seen << QStringLiteral("%1:%2/%3").arg(done).arg(stored).arg(groups);
            });
        QVERIFY(outcome.failure.isEmpty());
        QCOMPARE(outcome.created, 450);
        // Whole chunks only, and never a shortcut without its group.
        for (const QString& step : std::as_const(seen)) {
            // Splitting on ':' and '/' yields done, stored and the group count, in that order.
            const QStringList parts = step.split(QRegularExpression(QStringLiteral("[:/]")));
            const int stored = parts.at(1).toInt();
            // The stored count is a multiple of the chunk size, so no partial chunk is ever
            // visible to another reader.
            QVERIFY2(stored % kBatchChunk == 0, qPrintable(step));
            // Any stored shortcut means the group row is already committed, so the group goes in
            // with the first chunk.
            QVERIFY2(stored == 0 || parts.at(2).toInt() == 1, qPrintable(step));
        }
        QCOMPARE(namesIn(fixture.catalogue(), QStringLiteral("新组")).size(), 450);
    }

    void overlongPathsAreSkipped()
    {
        int skipped = 0;
        // 1 + 300 + 1 + 250 = 552 characters.
        const QString deep = QStringLiteral("/") + QString(300, QChar(u'深')) + QStringLiteral("/") +
                             QString(250, QLatin1Char('a'));
        // 1 + 511 = 512 characters. Only deep is dropped and counted in skipped, and the kept
        // paths stay in the given order.
        const QString fits = QStringLiteral("/") + QString(511, QChar(u'字'));
        QCOMPARE(storablePaths({QStringLiteral("/opt/a"), deep, fits}, skipped),
                 (QStringList{QStringLiteral("/opt/a"), fits}));
        QCOMPARE(skipped, 1);
    }

    void hostileTextsAreRefusedOnEveryWritingPath_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("storable");
        // Unstorable rows: a NUL anywhere, a surrogate without its partner, and a low surrogate
        // placed before a high one.
        QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << false;
        QTest::newRow("NUL alone") << QString(QChar(0)) << false;
        QTest::newRow("lone high surrogate") << QStringLiteral("a") + QChar(0xD800) << false;
        QTest::newRow("lone low surrogate") << QString(QChar(0xDC00)) + QStringLiteral("z") << false;
        QTest::newRow("halves the wrong way round") << QString(QChar(0xDE00)) + QChar(0xD83D) << false;
        // What UTF-8 carries is stored as it was given, control characters included.
        QTest::newRow("a whole pair") << QStringLiteral("😀") << true;
        QTest::newRow("control characters")
            << QStringLiteral("\x01\x1b[31m\x7f") + QChar(0x85) + QStringLiteral("\u2028") << true;
        QTest::newRow("line breaks and tabs") << QStringLiteral("a\nb\r\tc") << true;
        QTest::newRow("replacement character") << QString(QChar(QChar::ReplacementCharacter)) << true;
    }
    void hostileTextsAreRefusedOnEveryWritingPath()
    {
        QFETCH(QString, text);
        QFETCH(bool, storable);
        // Every writing path is tried for every data row.
        for (const WritingPath& path : writingPaths()) {
            // A fresh environment per path, so each starts from group G and shortcut 1, and
            // earlier paths leave no traces.
            TestEnvironment env;
            CatalogueFixture fixture(env.stateDir());
            Catalogue& catalogue = fixture.catalogue();
            catalogue.addGroup(QStringLiteral("G"));
            storeShortcut({QStringLiteral("G"), QStringLiteral("n"), QStringLiteral("/bin/sh"), false, false,
                           QString()});
            // A refused write must leave this snapshot unchanged.
            const QStringList before = everything(catalogue);
            bool readBack = false;
            const QString error = errorOf([&] { readBack = path.writeAndReadBack(catalogue, text); });
            const QString where = QString::fromLatin1(path.what);
            // Storable texts must pass with no error and read back unchanged.
            if (storable) {
                QVERIFY2(error.isEmpty(), qPrintable(where + QStringLiteral(": ") + error));
                QVERIFY2(readBack, qPrintable(where));
                continue;
            }
            // The refusal opens with the field's name and the character's position, and states
            // that nothing was changed.
            QVERIFY2(error.startsWith(path.field + QStringLiteral("的第")) &&
                         error.contains(QStringLiteral("快捷方式库不能保存这样的文字，没有做任何修改。")),
                     qPrintable(where + QStringLiteral(": ") + error));
            QCOMPARE(everything(catalogue), before);
        }
    }

    void theRefusalSaysWhichCharacterAndWhere()
    {
        CatalogueFixture fixture(stateDir());
        Shortcut shortcut;
        // Positions count characters, not UTF-16 units: 程, 序 and the emoji pair make three
        // characters, so the lone DC00 is the 4th, though it is the 5th unit.
        shortcut.name = QStringLiteral("程序😀") + QChar(0xDC00);
        shortcut.path = QStringLiteral("/bin/sh");
        QCOMPARE(errorOf([&] { fixture.catalogue().addShortcut(shortcut); }),
                 QStringLiteral("名称的第4个字符是不成对的代理项（U+DC00），它不是一个字符，"
                                "快捷方式库不能保存这样的文字，没有做任何修改。"));
        shortcut.name = QStringLiteral("程序");
        // The name is reset to valid text so that the parameters are refused. "--a" has three
        // characters, so the NUL is the 4th.
        shortcut.parameters = QStringLiteral("--a") + QChar(0);
        QCOMPARE(errorOf([&] { fixture.catalogue().addShortcut(shortcut); }),
                 QStringLiteral(
                     "参数的第4个字符是空字符（U+0000），快捷方式库不能保存这样的文字，没有做任何修改。"));
    }

    void batchCreationPassesOverNamesThatCannotBeStored()
    {
        const QString nul = QStringLiteral("/opt/a") + QChar(0) + QStringLiteral("b");
        const QString half = QStringLiteral("/opt/c") + QChar(0xD800);
        int skipped = 0;
        // storablePaths drops the NUL path and the half-pair path, counts them, and keeps the
        // others in order.
        QCOMPARE(storablePaths({QStringLiteral("/opt/x"), nul, half, QStringLiteral("/opt/y")}, skipped),
                 (QStringList{QStringLiteral("/opt/x"), QStringLiteral("/opt/y")}));
        QCOMPARE(skipped, 2);
        // Handed to the creation all the same, they are passed over and the others stored.
        CatalogueFixture fixture(stateDir());
        // Handed to createBatch unfiltered, the two bad paths are passed over there too, not
        // reported as a failure.
        const BatchOutcome outcome = createBatch(fixture.catalogue(), QStringLiteral("批量"),
                                                 {{QStringLiteral("/opt/x"), QStringLiteral("/opt/"), 0},
                                                  {nul, QStringLiteral("/opt/"), 0},
                                                  {half, QStringLiteral("/opt/"), 0},
                                                  {QStringLiteral("/opt/y"), QStringLiteral("/opt/"), 0}});
        QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
        QCOMPARE(outcome.created, 2);
        // Each shortcut's name is the last component of its path.
        QCOMPARE(namesIn(fixture.catalogue(), QStringLiteral("批量")),
                 (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    }

    void engineErrorsAreChineseSentences_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("engineText");
        QTest::addColumn<QString>("sentence");
        // Codes are SQLite primary result codes given as text, the form in which the Qt SQLite
        // driver fills QSqlError's native error code. The missing-driver row has no code.
        QTest::newRow("damaged") << "11"
                                 << "database disk image is malformed"
                                 << "快捷方式库文件已损坏，有些快捷方式读不出来：";
        QTest::newRow("not a database") << "26"
                                        << "file is not a database"
                                        << "这个文件不是快捷方式库，Kestrune没有改动它：";
        QTest::newRow("cannot open") << "14"
                                     << "unable to open database file"
                                     << "无法打开快捷方式库文件：";
        QTest::newRow("read-only") << "8"
                                   << "attempt to write a readonly database"
                                   << "快捷方式库是只读的，修改没有保存：";
        QTest::newRow("disk full") << "13"
                                   << "database or disk is full"
                                   << "磁盘已满，修改没有保存到快捷方式库：";
        QTest::newRow("busy") << "5"
                              << "database is locked"
                              << "快捷方式库正被另一个程序使用，修改没有保存，请稍后再试：";
        QTest::newRow("constraint") << "19"
                                    << "CHECK constraint failed: ShortCutIndex BETWEEN -32768 AND 32767"
                                    << "快捷方式库不接受这个值（超出范围或过长），修改没有保存：";
        QTest::newRow("input and output") << "10"
                                          << "disk I/O error"
                                          << "读写快捷方式库文件时出错：";
        QTest::newRow("no driver") << ""
                                   << "Driver not loaded"
                                   << "缺少SQLite数据库驱动，无法打开快捷方式库：";
        QTest::newRow("anything else") << "1"
                                       << "near \"x\": syntax error"
                                       << "快捷方式库操作失败：";
    }
    void engineErrorsAreChineseSentences()
    {
        QFETCH(QString, code);
        QFETCH(QString, engineText);
        QFETCH(QString, sentence);
        // QSqlError takes driver text, database text, type and native code; the engine text goes
        // in as database text.
        const QSqlError error(QString(), engineText, QSqlError::StatementError, code);
        const CatalogueError e(CatalogueError::kindOf(error), QStringLiteral("/m/data/kestrune.db"),
                               engineText);
        // The message is the kind's sentence, the file, a newline, a details label and the
        // engine's own text.
        QCOMPARE(e.message(), sentence + QStringLiteral("/m/data/kestrune.db\n详细信息：") + engineText);
    }

    void aRealEngineRefusalReachesTheUserInChinese()
    {
        CatalogueFixture fixture(stateDir());
        const QString error = errorOf([&] {
            // 40000 lies above 32767, the top of the check range named in the constraint message,
            // so the engine refuses the insert.
            RawSql::execute(
                fixture.catalogue(),
                QStringLiteral("INSERT INTO t_sc (ShortCutIndex, GroupName) VALUES (40000, 'G')"));
        });
        // The real engine error maps to the constraint kind and is worded like the data-driven
        // constraint case.
        QCOMPARE(error,
                 QStringLiteral("快捷方式库不接受这个值（超出范围或过长），修改没有保存：") + databaseFile() +
                     QStringLiteral(
                         "\n详细信息：CHECK constraint failed: ShortCutIndex BETWEEN -32768 AND 32767"));
    }
};

// The moc include below is required because TestTrust declares Q_OBJECT in this source file.
KESTRUNE_TEST_MAIN(QApplication, TestTrust)
#include "tst_trust.moc"
