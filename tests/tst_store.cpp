// The catalogue store on a real database file: start-up, the shortcut and group operations, the engine's
// limits, all-or-nothing changes, the search classification and the removable-drive probe.
#include "TestSupport.h"
#include "base/Exception.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "store/Picture.h"
#include "store/RawSql.h"
#include "store/RemoveDrive.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QtEndian>

namespace {

// Builds a Shortcut with only group, name, path and kind set, and leaves every other field at its
// default so each test sets just what it checks. The index is filled in later by addShortcut on
// the same object.
Shortcut makeShortcut(const QString& group, const QString& name, const QString& path, bool isDir = false)
{
    Shortcut shortcut;
    shortcut.groupName = group;
    shortcut.name = name;
    shortcut.path = path;
    shortcut.isDir = isDir;
    return shortcut;
}

// Collects each shortcut's index in list order, so a comparison checks the order the catalogue
// returned as well as which rows came back.
QList<int> indexes(const ShortcutList& list)
{
    QList<int> indexes;
    for (const auto& shortcut : list)
        indexes << shortcut->index;
    return indexes;
}

// Collects each shortcut's name in list order; it is used where names are easier to follow than
// the indexes the catalogue assigned.
QStringList namesOf(const ShortcutList& list)
{
    QStringList names;
    for (const auto& shortcut : list)
        names << shortcut->name;
    return names;
}

} // namespace

// Qt Test calls init before and cleanup after every test function, so each test starts from a new
// state folder and an empty catalogue. Tests that need a second catalogue on a state folder of
// their own reset m_fixture first, so only one catalogue holds a database file.
class TestStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;
    // Built on m_env's state folder, which is why cleanup resets it before m_env.
    std::unique_ptr<CatalogueFixture> m_fixture;
    // Valid only while m_fixture holds a fixture: a test that resets it must build a new one
    // before calling any helper that goes through store().
    Catalogue& store() { return m_fixture->catalogue(); }

    // Returns the index that addShortcut wrote back into the local Shortcut. For example, the
    // first call on an empty catalogue returns 1. The path defaults to /bin/sh because every
    // shortcut needs a path and most tests never check it.
    int add(const QString& group, const QString& name, const QString& path = QStringLiteral("/bin/sh"))
    {
        Shortcut shortcut = makeShortcut(group, name, path);
        store().addShortcut(shortcut);
        return shortcut.index;
    }

private Q_SLOTS:
    void init()
    {
        // The environment comes first because the fixture is opened inside its state folder.
        m_env = std::make_unique<TestEnvironment>();
        m_fixture = std::make_unique<CatalogueFixture>(m_env->stateDir());
    }
    void cleanup()
    {
        // The catalogue is released before the environment it lives in.
        m_fixture.reset();
        m_env.reset();
    }

    // A fresh state folder must give a data subfolder with a database file, and every query on the
    // empty tables must give its empty result, with 0 as the highest index. Calling refreshIcons
    // with no rows must not throw.
    void firstStartCreatesFolderAndTables()
    {
        QCOMPARE(store().dataDir(), nativePath(m_env->stateDir() + QStringLiteral("/data")));
        QVERIFY(QFileInfo(store().databaseFileName()).isFile());
        QVERIFY(store().loadGroupNames().isEmpty());
        QCOMPARE(store().maxShortcutIndex(), 0);
        QVERIFY(!store().hasAutorunShortcuts());
        QVERIFY(store().loadShortcuts(QString()).empty());
        QVERIFY(store().loadFavourites().empty());
        QVERIFY(store().loadAutorunShortcuts().empty());
        store().refreshIcons();
    }

    // Closing and reopening on the same state folder must find the group and the shortcut again. A
    // highest index of 1 also shows that the first add on an empty table took index 1.
    void laterStartKeepsRows()
    {
        store().addGroup(QStringLiteral("Tools"));
        add(QStringLiteral("Tools"), QStringLiteral("sh"));
        m_fixture.reset();
        m_fixture = std::make_unique<CatalogueFixture>(m_env->stateDir());
        QVERIFY(store().groupExists(QStringLiteral("Tools")));
        QCOMPARE(store().maxShortcutIndex(), 1);
    }

    // A regular file named data sits where the data folder must go, so creating the folder fails.
    // The message is the sentence for that kind of error, then a new line, the detail label and
    // the raw text. A catalogue whose open failed must go on throwing on later calls instead of
    // working without a database.
    void dataFolderThatCannotBeMade()
    {
        m_fixture.reset();
        // makeFile also creates the blocked folder, so its absolute path serves as the state
        // folder.
        const QString blocked = m_env->makeFile(QStringLiteral("blocked/data")); // a file named data
        Settings settings(QFileInfo(blocked).absolutePath());
        Catalogue broken(settings);
        const QString error = errorOf([&] { broken.open(); });
        const QString folder = nativePath(QFileInfo(blocked).absolutePath() + QStringLiteral("/data"));
        QCOMPARE(error, CatalogueError::sentence(CatalogueError::Kind::CannotCreateFolder, folder) +
                            QStringLiteral("\n详细信息：Cannot create ") + folder);
        QVERIFY(!errorOf([&] { broken.maxShortcutIndex(); }).isEmpty());
        QVERIFY(!errorOf([&] { broken.addGroup(QStringLiteral("x")); }).isEmpty());
    }

    // The file holds 100 copies of a 57-character line, 5700 bytes in all. Opening it must fail
    // with the engine's own not-a-database text, and after close its bytes must be unchanged: open
    // never recreates or rewrites a file it cannot read.
    void fileThatIsNoDatabaseIsNeverOverwritten()
    {
        m_fixture.reset();
        const QString state = m_env->makeFolder(QStringLiteral("other"));
        const QByteArray garbage =
            QByteArray("this is not a database, it is a letter to my future self ").repeated(100);
        const QString file = m_env->makeFile(QStringLiteral("other/data/kestrune.db"), garbage);
        Settings settings(state);
        Catalogue damaged(settings);
        const QString error = errorOf([&] { damaged.open(); });
        QVERIFY2(error.contains(QStringLiteral("not a database")), qPrintable(error));
        damaged.close();
        QFile check(file);
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), garbage);
    }

    // A new shortcut gets the current highest index plus one. After 1, 2 and 3, deleting 3 makes
    // the highest 2, so the next add takes 3 again. Deleting 2 leaves the highest at 3, so the
    // next add takes 4 and 2 stays unused. Adding a folder takes its 32 by 32 picture, which is
    // stored in FICON as a BMP.
    void addGivesIndexesAndStoresThePicture()
    {
        QCOMPARE(add(QStringLiteral("g"), QStringLiteral("a")), 1);
        QCOMPARE(add(QStringLiteral("g"), QStringLiteral("b")), 2);
        QCOMPARE(add(QStringLiteral("g"), QStringLiteral("c")), 3);
        store().deleteShortcut(3);
        QCOMPARE(add(QStringLiteral("g"), QStringLiteral("d")), 3); // a freed top index is given again
        store().deleteShortcut(2);
        QCOMPARE(add(QStringLiteral("g"), QStringLiteral("e")), 4); // a gap stays a gap

        Shortcut shortcut = makeShortcut(QStringLiteral("g"), QStringLiteral("pic"),
                                         m_env->makeFolder(QStringLiteral("f")), true);
        store().addShortcut(shortcut);
        QCOMPARE(shortcut.icon.size(), QSize(32, 32));
        QSqlQuery query(QSqlDatabase::database(store().connectionName()));
        QVERIFY(
            query.exec(QStringLiteral("SELECT FICON FROM t_sc WHERE ShortCutIndex=%1").arg(shortcut.index)));
        QVERIFY(query.next());
        const QByteArray bmp = query.value(0).toByteArray();
        QVERIFY(bmp.startsWith("BM"));
        // The offsets follow the BMP layout: a 14-byte file header, then the information header,
        // whose size field is at 14. The height is at 22, and a positive height means the rows run
        // from bottom to top. The compression field is at 30, and 0 means the pixels are stored as
        // they are.
        QCOMPARE(qFromLittleEndian<quint32>(bmp.constData() + 14), 40u); // the information header
        QCOMPARE(qFromLittleEndian<qint32>(bmp.constData() + 22), 32);   // rows stored bottom-up
        QCOMPARE(qFromLittleEndian<quint32>(bmp.constData() + 30), 0u);  // uncompressed
        // Reading the stored bytes back must give the same pixel that addShortcut put into
        // shortcut.icon.
        QCOMPARE(bmpToPicture(bmp).pixel(5, 5), shortcut.icon.pixel(5, 5));
    }

    // The picture for screens of ratio 2 is taken with the stored one, each at its own size from the icon.
    void captureStoresTheLargePictureBeside()
    {
        Shortcut shortcut = makeShortcut(QStringLiteral("g"), QStringLiteral("pic"),
                                         m_env->makeFolder(QStringLiteral("f")), true);
        store().addShortcut(shortcut);
        // The large picture is read from the same row that holds the 32-pixel one.
        const QImage large = store().loadLargePicture(shortcut.index);
        QCOMPARE(large.size(), QSize(64, 64));
        // The expected large picture is the 64-pixel icon painted onto white in a format without
        // alpha, so any transparent parts of the icon come out white.
        QImage expected(64, 64, QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            painter.drawImage(0, 0, Platform::targetIcon(shortcut.path, true, 64));
        }
        QCOMPARE(large, expected);
        QCOMPARE(store().loadPicture(shortcut.index).size(), QSize(32, 32));
    }

    // A large picture never outlives the picture it was taken with, whoever writes the stored one: this
    // program, or an older one that knows nothing of the large column.
    void largePictureGoesWithTheStoredOne_data()
    {
        // Each row names one way the shortcut's row is written after the pair of pictures was
        // stored, and whether the large picture must still be returned afterwards.
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("keepsLarge");
        QTest::newRow("an older version writes another picture") << "older writes another" << false;
        QTest::newRow("an older version writes the same picture") << "older writes the same" << true;
        QTest::newRow("the same row's texts change") << "texts" << true;
        QTest::newRow("a refresh of every picture") << "refresh" << true;
        QTest::newRow("imported with a picture of its own") << "import" << false;
        QTest::newRow("a picture of another size fitted") << "fitted" << false;
    }
    // A red 32-pixel picture and a green 64-pixel one are stored together with AsGiven, then
    // changed as the row says. The results show that loadLargePicture returns the large picture
    // only while FICON still holds the picture it was stored with.
    void largePictureGoesWithTheStoredOne()
    {
        QFETCH(QString, write);
        QFETCH(bool, keepsLarge);
        QImage red(32, 32, QImage::Format_RGB32);
        red.fill(Qt::red);
        QImage green(64, 64, QImage::Format_RGB32);
        green.fill(Qt::green);
        Shortcut shortcut = makeShortcut(QStringLiteral("g"), QStringLiteral("a"), QStringLiteral("/bin/sh"));
        shortcut.icon = red;
        shortcut.largeIcon = green;
        // With no large picture given, none is stored. The fitted row gives a 48-pixel small
        // picture, and its expectation says that no large picture is kept either.
        if (write == QLatin1String("import")) {
            shortcut.largeIcon = QImage();
        } else if (write == QLatin1String("fitted")) {
            shortcut.icon = QImage(48, 48, QImage::Format_RGB32);
            shortcut.icon.fill(Qt::blue);
        }
        // AsGiven stores the images on the Shortcut rather than taking new ones from /bin/sh. The
        // refresh row shows that a new capture gives a white corner instead.
        store().addShortcut(shortcut, Catalogue::Picture::AsGiven);
        const int index = shortcut.index;
        QSqlQuery query(QSqlDatabase::database(store().connectionName()));
        // Writes FICON straight through SQL and leaves the large column alone. The blue image
        // gives different bytes from the stored red ones, and the red image gives the same bytes.
        if (write.startsWith(QLatin1String("older"))) {
            QImage other(32, 32, QImage::Format_RGB32);
            other.fill(write.endsWith(QLatin1String("another")) ? Qt::blue : Qt::red);
            QVERIFY(query.prepare(QStringLiteral("UPDATE t_sc SET FICON=? WHERE ShortCutIndex=?")));
            query.addBindValue(pictureToBmp(other));
            query.addBindValue(index);
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        } else if (write == QLatin1String("texts")) {
            // Only the name differs, so the update touches the texts and must not drop the
            // pictures.
            Shortcut changed = shortcut;
            changed.name = QStringLiteral("b");
            store().updateShortcut(index, changed);
        } else if (write == QLatin1String("refresh")) {
            store().refreshIcons();
        }
        // QCOMPARE on the negated isNull turns each row's expectation into a check that the large
        // picture is present or absent.
        const QImage large = store().loadLargePicture(index);
        QCOMPARE(!large.isNull(), keepsLarge);
        if (write == QLatin1String("refresh")) {
            // Taken again, both of them: the program's picture now, at each size.
            QCOMPARE(large.size(), QSize(64, 64));
            QCOMPARE(large.pixelColor(0, 0), QColor(Qt::white));
            QCOMPARE(store().loadPicture(index).pixelColor(0, 0), QColor(Qt::white));
        } else if (keepsLarge) {
            QCOMPARE(large.pixelColor(10, 10), QColor(Qt::green));
        }
    }

    // A catalogue written before the large pictures existed gets their column when it is opened, keeps its
    // rows, format and version, and goes on taking rows written the old way.
    void olderCatalogueGetsTheColumn()
    {
        // Builds by hand a database in the old layout: t_sc without the large column, t_scg with
        // one group, one shortcut with a red picture and a run count of 3, and user_version 1.
        m_fixture.reset();
        const QString state = m_env->makeFolder(QStringLiteral("older"));
        QDir().mkpath(state + QStringLiteral("/data"));
        const QString file = state + QStringLiteral("/data/kestrune.db");
        QImage red(32, 32, QImage::Format_RGB32);
        red.fill(Qt::red);
        {
            // The connection has its own name, so it never clashes with the catalogue's
            // connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral(
                "CREATE TABLE t_sc (ShortCutIndex INTEGER NOT NULL, GroupName TEXT, SCTEXT TEXT, Path TEXT, "
                "Parameters TEXT, IsDir INTEGER, FICON BLOB, ShowCmd INTEGER, AutoRun INTEGER, "
                "RunCount INTEGER, PRIMARY KEY (ShortCutIndex))")));
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE t_scg (groupindex INTEGER, groupname TEXT)")));
            QVERIFY(query.exec(QStringLiteral("INSERT INTO t_scg VALUES (1, 'g')")));
            QVERIFY(
                query.prepare(QStringLiteral("INSERT INTO t_sc VALUES (1, 'g', 'a', '/bin/sh', '', 0, ?, 5, "
                                             "0, 3)")));
            query.addBindValue(pictureToBmp(red));
            QVERIFY(query.exec());
            QVERIFY(query.exec(QStringLiteral("PRAGMA user_version=1")));
            // The inner scope ends the last QSqlDatabase handle, because Qt's removeDatabase
            // expects no handles on that connection to be alive.
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("older"));

        // Read-only, nothing is added and the large picture is simply not there.
        {
            Settings settings(state);
            Catalogue readOnly(settings);
            readOnly.open(Catalogue::Access::ReadOnly);
            QVERIFY(readOnly.loadLargePicture(1).isNull());
            QCOMPARE(readOnly.loadPicture(1), red);
        }

        Settings settings(state);
        Catalogue opened(settings);
        opened.open();
        // A writable open adds the missing column and leaves user_version at 1, as checked below.
        QVERIFY(!opened.isReadOnly());
        QCOMPARE(opened.loadPicture(1), red);
        QVERIFY(opened.loadLargePicture(1).isNull());
        {
            QSqlQuery query(QSqlDatabase::database(opened.connectionName()));
            QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM pragma_table_info('t_sc') "
                                              "WHERE name='FICON64' AND \"notnull\"=0")));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toInt(), 1);
            QVERIFY(query.exec(QStringLiteral("PRAGMA user_version")));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toInt(), 1);
            // An older version adds a row with the columns it knows.
            QVERIFY(query.exec(QStringLiteral("INSERT INTO t_sc (ShortCutIndex, GroupName, SCTEXT, Path, "
                                              "Parameters, IsDir, FICON, ShowCmd, AutoRun, RunCount) VALUES "
                                              "(2, 'g', 'b', '/bin/sh', '', 0, NULL, 5, 0, 0)")));
        }
        // Both the hand-written row and the older-style row load, and the first keeps its run
        // count of 3.
        const ShortcutList all = opened.loadShortcuts(QStringLiteral("g"));
        QCOMPARE(namesOf(all), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(all.front()->runCount, 3);
        // Its pictures are taken at both sizes at the next refresh.
        opened.refreshIcons();
        QCOMPARE(opened.loadLargePicture(1).size(), QSize(64, 64));
        QCOMPARE(opened.loadLargePicture(2).size(), QSize(64, 64));
        opened.close();
        // Opened again, the column is there once.
        Catalogue again(settings);
        // The second open finds the column already there, so it must open without error and still
        // read the large picture.
        again.open();
        QCOMPARE(again.loadLargePicture(1).size(), QSize(64, 64));
    }

    void picturesRoundTrip()
    {
        // With alpha fixed at 255, the conversion to RGB32 loses nothing. For example, pixel (31,
        // 31) is (248, 248, 248).
        QImage gradient(32, 32, QImage::Format_ARGB32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                gradient.setPixel(x, y, qRgba(x * 8, y * 8, (x + y) * 4, 255));
        const QImage expected = gradient.convertToFormat(QImage::Format_RGB32);
        // pictureToBmp keeps no alpha, so the picture read back is compared with the RGB32 form.
        QCOMPARE(bmpToPicture(pictureToBmp(gradient)), expected);
        const QImage odd = gradient.copy(3, 2, 7, 5).convertToFormat(QImage::Format_RGB32); // rows padded
        QCOMPARE(bmpToPicture(pictureToBmp(odd)), odd);
        // Other plain forms a BMP may take read exactly as the image plug-in reads them.
        for (const QImage::Format format :
             {QImage::Format_RGB888, QImage::Format_Indexed8, QImage::Format_Mono}) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            gradient.convertToFormat(format).save(&buffer, "BMP");
            QCOMPARE(bmpToPicture(bytes).convertToFormat(QImage::Format_RGB32),
                     QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32));
        }
        // A negative height at offset 22 marks rows stored from top to bottom. The same pixel
        // bytes then read as the image turned upside down.
        QByteArray topDown = pictureToBmp(gradient);
        const qint32 height = -32;
        memcpy(topDown.data() + 22, &height, 4);
        QCOMPARE(bmpToPicture(topDown), expected.mirrored());
        // Cut to 500 bytes, the data ends before all the pixels its header promises, and the
        // decoder must return a null image.
        QVERIFY(bmpToPicture(pictureToBmp(gradient).left(500)).isNull());
        // A BM signature followed by 60 bytes of 0xff gives header fields of all ones, which the
        // decoder must refuse.
        QVERIFY(bmpToPicture(QByteArray("BM") + QByteArray(60, '\xff')).isNull());
        // A null image gives no bytes at all.
        QVERIFY(pictureToBmp(QImage()).isEmpty());
    }

    // A row placed at 32767 by SQL makes the next index 32768, which this test shows the catalogue
    // refuses. The error must leave the caller's index at 12, and since the highest index is still
    // 32767, nothing was inserted.
    void lastIndexIsRefused()
    {
        RawSql::execute(store(),
                        QStringLiteral("INSERT INTO t_sc (ShortCutIndex, GroupName) VALUES (32767, 'g')"));
        Shortcut shortcut =
            makeShortcut(QStringLiteral("g"), QStringLiteral("one too many"), QStringLiteral("/bin/sh"));
        shortcut.index = 12;
        QVERIFY(!errorOf([&] { store().addShortcut(shortcut); }).isEmpty());
        QCOMPARE(shortcut.index, 12);
        QCOMPARE(store().maxShortcutIndex(), 32767);
    }

    // Quotes, backslashes and SQL text must be stored as plain data. The 512-character row uses a
    // three-byte UTF-8 character, 1536 bytes in all, and it fits. The 513-character ASCII row does
    // not, so the limit counts characters, not bytes.
    void textsRoundTripOrAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::newRow("quotes") << QStringLiteral("it's \"quoted\" ''") << true;
        QTest::newRow("backslashes") << QStringLiteral("C:\\Apps\\ed.exe \\\\server") << true;
        QTest::newRow("chinese and emoji") << QStringLiteral("中文名称 🚀👍🏽") << true;
        QTest::newRow("sql") << QStringLiteral("x'); DROP TABLE t_sc; --") << true;
        QTest::newRow("512") << QString(512, QChar(0x6C49)) << true;
        QTest::newRow("513") << QString(513, QLatin1Char('a')) << false;
    }
    // Each pass puts the text into just one of the four text fields. A refused text must be
    // stopped by a CHECK constraint and leave the table empty. An accepted one must read back
    // exactly, and in the group field it must also work as the group filter.
    void textsRoundTripOrAreRefused()
    {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        for (int column = 0; column < 4; ++column) {
            Shortcut shortcut = makeShortcut(QStringLiteral("g"), QStringLiteral("n"), QStringLiteral("/p"));
            QString* field[] = {&shortcut.groupName, &shortcut.name, &shortcut.path, &shortcut.parameters};
            *field[column] = text;
            const QString error = errorOf([&] { store().addShortcut(shortcut); });
            QCOMPARE(error.isEmpty(), fits);
            ShortcutList list = store().loadShortcuts(QString());
            if (!fits) {
                QVERIFY(error.contains(QStringLiteral("CHECK constraint failed")));
                QVERIFY(list.empty());
                continue;
            }
            QCOMPARE(list.size(), std::size_t(1));
            const Shortcut& back = *list.front();
            const QString* read[] = {&back.groupName, &back.name, &back.path, &back.parameters};
            QCOMPARE(*read[column], text);
            if (column == 0) {
                ShortcutList byGroup = store().loadShortcuts(text);
                QCOMPARE(byGroup.size(), std::size_t(1));
            }
            // Deleting the row lets the next pass start from an empty table, which the size check
            // of 1 relies on.
            store().deleteShortcut(back.index);
        }
    }

    // Group names fit at 50 characters, even three-byte ones, and the CHECK constraint refuses 51.
    // The refused group must not appear in the list.
    void groupNamesKeepTheirLimit()
    {
        store().addGroup(QString(50, QChar(0x7EC4)));
        QVERIFY(store().groupExists(QString(50, QChar(0x7EC4))));
        QVERIFY(errorOf([&] {
                    store().addGroup(QString(51, QLatin1Char('g')));
                }).contains(QStringLiteral("CHECK")));
        QStringList groups = store().loadGroupNames();
        QCOMPARE(groups.size(), 1);
    }

    // updateShortcut writes the group, name, path, parameters, show command and autorun flag. It
    // keeps the row's kind, its run count and its picture: the count stays 1 from the single
    // incRunCount although 99 was given.
    void updateLeavesKindCountAndPicture()
    {
        Shortcut shortcut = makeShortcut(QStringLiteral("Tools"), QStringLiteral("Editor"),
                                         m_env->makeFolder(QStringLiteral("ed")), true);
        store().addShortcut(shortcut);
        const QImage picture = shortcut.icon;
        store().incRunCount(shortcut.index);
        Shortcut changed =
            makeShortcut(QStringLiteral("Other"), QStringLiteral("Ed'2"), QStringLiteral("/nowhere/ed"));
        changed.parameters = QStringLiteral("-x");
        changed.showCmd = 3;
        changed.autoRun = true;
        changed.runCount = 99;
        store().updateShortcut(shortcut.index, changed);
        ShortcutList list = store().loadShortcuts(QStringLiteral("Other"));
        QCOMPARE(list.size(), std::size_t(1));
        const Shortcut& back = *list.front();
        QCOMPARE(back.name, QStringLiteral("Ed'2"));
        QCOMPARE(back.path, QStringLiteral("/nowhere/ed"));
        QCOMPARE(back.parameters, QStringLiteral("-x"));
        QCOMPARE(back.showCmd, 3);
        QVERIFY(back.autoRun);
        QVERIFY(back.isDir);
        QCOMPARE(back.runCount, 1);
        QCOMPARE(back.icon, picture);

        // Only the refresh takes the picture again from the new path.
        store().refreshIcons(); // now the picture follows the new path: a missing file's white square
        list = store().loadShortcuts(QStringLiteral("Other"));
        QVERIFY(list.front()->icon != picture);
    }

    // setShortcutKind changes isDir on the one row named and leaves its name, run count and
    // picture as they were, and other rows untouched.
    void kindIsSetAloneOnOneShortcut()
    {
        const int first = add(QStringLiteral("g"), QStringLiteral("a"));
        const int second = add(QStringLiteral("g"), QStringLiteral("b"));
        store().incRunCount(first);
        const QImage picture = store().loadShortcut(first)->icon;
        store().setShortcutKind(first, true);
        const std::unique_ptr<Shortcut> changed = store().loadShortcut(first);
        QVERIFY(changed->isDir);
        QCOMPARE(changed->name, QStringLiteral("a"));
        QCOMPARE(changed->runCount, 1);
        QCOMPARE(changed->icon, picture);
        QVERIFY(!store().loadShortcut(second)->isDir);
        store().setShortcutKind(first, false);
        QVERIFY(!store().loadShortcut(first)->isDir);
    }

    // Starting from 32766, two increments must give 32767, not 32768, so the count stops there. An
    // increment on an index with no row must neither throw nor change anything.
    void runCountStopsAtItsLimit()
    {
        const int index = add(QStringLiteral("g"), QStringLiteral("a"));
        RawSql::execute(store(), QStringLiteral("UPDATE t_sc SET RunCount=32766"));
        store().incRunCount(index);
        store().incRunCount(index);
        store().incRunCount(index + 100); // no such row: nothing happens
        ShortcutList list = store().loadShortcuts(QString());
        QCOMPARE(list.front()->runCount, 32767);
    }

    // Only a and c have autoRun set, and they come back in index order. The loaded entries do not
    // carry the autoRun flag or the picture. Clearing both flags leaves no autorun shortcuts.
    void autoRunSet()
    {
        Shortcut a = makeShortcut(QStringLiteral("g"), QStringLiteral("a"), QStringLiteral("/bin/sh"));
        a.autoRun = true;
        Shortcut b = makeShortcut(QStringLiteral("h"), QStringLiteral("b"), QStringLiteral("/bin/ls"));
        Shortcut c = a;
        c.name = QStringLiteral("c");
        store().addShortcut(a);
        store().addShortcut(b);
        store().addShortcut(c);
        QVERIFY(store().hasAutorunShortcuts());
        ShortcutList list = store().loadAutorunShortcuts();
        QCOMPARE(namesOf(list), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
        QVERIFY(!list.front()->autoRun);      // not read
        QVERIFY(list.front()->icon.isNull()); // not read
        store().clearAutoRun(a.index);
        store().clearAutoRun(c.index);
        QVERIFY(!store().hasAutorunShortcuts());
    }

    // The group filter matches the exact name, quote included, and is case-sensitive. A null group
    // loads every row in index order.
    void loadShortcuts()
    {
        add(QStringLiteral("b'c"), QStringLiteral("1"));
        add(QStringLiteral("b"), QStringLiteral("2"));
        add(QStringLiteral("b'c"), QStringLiteral("3"));
        QCOMPARE(indexes(store().loadShortcuts(QStringLiteral("b'c"))), (QList<int>{1, 3}));
        QCOMPARE(indexes(store().loadShortcuts(QString())), (QList<int>{1, 2, 3}));
        QVERIFY(store().loadShortcuts(QStringLiteral("B'C")).empty());
    }

    // Rows written by SQL carry a NULL parameter, a NULL picture and picture bytes that do not
    // decode. Loading must go on past each of them: NULL reads as an empty text, an unreadable
    // picture gives a null icon, and the row after them still loads.
    void nullsAndDamagedPictures()
    {
        RawSql::execute(
            store(),
            QStringLiteral(
                "INSERT INTO t_sc (ShortCutIndex, GroupName, SCTEXT, Path, Parameters, IsDir, FICON, "
                "ShowCmd, AutoRun, RunCount) VALUES (1,'g','null params','/a',NULL,0,NULL,5,0,0),"
                "(2,'g','bad picture','/b','',0,x'424d0000deadbeef',5,0,0),"
                "(3,'g','after','/c','p',0,NULL,5,0,0)"));
        ShortcutList list = store().loadShortcuts(QStringLiteral("g"));
        QCOMPARE(namesOf(list), (QStringList{QStringLiteral("null params"), QStringLiteral("bad picture"),
                                             QStringLiteral("after")}));
        QVERIFY(list[0]->parameters.isEmpty());
        QVERIFY(list[0]->icon.isNull());
        QVERIFY(list[1]->icon.isNull());
        QCOMPARE(list[2]->parameters, QStringLiteral("p"));
    }

    // Twenty folders, each run once, never appear among the favourites, so folders are left out
    // whatever their count. The rest come in falling run count: twice (2), once (1), never (0).
    // Twelve more unrun shortcuts then make fifteen candidates, and the list is cut to 10 with the
    // most-run first.
    void favourites()
    {
        for (int i = 0; i < 20; ++i) {
            Shortcut folder = makeShortcut(QStringLiteral("g"), QStringLiteral("dir%1").arg(i),
                                           QStringLiteral("/tmp"), true);
            store().addShortcut(folder);
            store().incRunCount(folder.index);
        }
        const int never = add(QStringLiteral("g"), QStringLiteral("never"));
        const int twice = add(QStringLiteral("h"), QStringLiteral("twice"));
        const int once = add(QStringLiteral("i"), QStringLiteral("once"));
        store().incRunCount(twice);
        store().incRunCount(twice);
        store().incRunCount(once);
        ShortcutList list = store().loadFavourites();
        QCOMPARE(indexes(list), (QList<int>{twice, once, never}));
        for (int i = 0; i < 12; ++i)
            add(QStringLiteral("g"), QStringLiteral("more"));
        list = store().loadFavourites();
        QCOMPARE(list.size(), std::size_t(10));
        QCOMPARE(list.front()->index, twice);
    }

    // Moving 3 onto the used index 8 must fail on the UNIQUE constraint, while exchanging them
    // swaps the two rows. No row may be left at index 0 afterwards.
    void changeAndExchangeIndexes()
    {
        for (int i = 1; i <= 8; ++i)
            add(QStringLiteral("g"), QString::number(i));
        QVERIFY(errorOf([&] { store().changeShortcutIndex(3, 8); }).contains(QStringLiteral("UNIQUE")));
        store().exchangeShortcutIndexes(3, 8);
        ShortcutList list = store().loadShortcuts(QString());
        QCOMPARE(namesOf(list), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("8"),
                                             QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                             QStringLiteral("7"), QStringLiteral("3")}));
        QVERIFY(!indexes(list).contains(0));

        // A row left at 0 by a run that broke off: the exchange changes nothing and says so.
        store().changeShortcutIndex(5, 0);
        QVERIFY(!errorOf([&] { store().exchangeShortcutIndexes(2, 4); }).isEmpty());
        list = store().loadShortcuts(QString());
        // The failed exchange left 2 and 4 where they were.
        QCOMPARE(indexes(list), (QList<int>{0, 1, 2, 3, 4, 6, 7, 8}));
        // The way back: the stray row goes behind the last one, and the next exchange works.
        store().changeShortcutIndex(0, store().maxShortcutIndex() + 1);
        store().exchangeShortcutIndexes(2, 4);
        list = store().loadShortcuts(QString());
        QCOMPARE(namesOf(list), (QStringList{QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("8"),
                                             QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("7"),
                                             QStringLiteral("3"), QStringLiteral("5")}));
    }

    // Groups come back in index order, and groupExists matches case. C held index 3, so D takes 3
    // again. Moving A to 4 puts it last: B'x at 2, D at 3, A at 4. Renaming a group moves its
    // shortcuts with it, and deleting a group deletes its shortcuts.
    void groups()
    {
        QStringList names;
        store().addGroup(QStringLiteral("A"));
        store().addGroup(QStringLiteral("B'x"));
        store().addGroup(QStringLiteral("C"));
        names = store().loadGroupNames();
        QCOMPARE(names, (QStringList{QStringLiteral("A"), QStringLiteral("B'x"), QStringLiteral("C")}));
        QVERIFY(store().groupExists(QStringLiteral("B'x")));
        QVERIFY(!store().groupExists(QStringLiteral("b'x")));

        store().deleteGroup(QStringLiteral("C"));
        store().addGroup(QStringLiteral("D")); // takes the freed top index 3
        store().setGroupIndex(QStringLiteral("A"), 4);
        names = store().loadGroupNames();
        QCOMPARE(names, (QStringList{QStringLiteral("B'x"), QStringLiteral("D"), QStringLiteral("A")}));

        add(QStringLiteral("B'x"), QStringLiteral("in b"));
        add(QStringLiteral("A"), QStringLiteral("in a"));
        store().renameGroup(QStringLiteral("B'x"), QStringLiteral("新名字"));
        ShortcutList list = store().loadShortcuts(QStringLiteral("新名字"));
        QCOMPARE(namesOf(list), QStringList{QStringLiteral("in b")});
        list = store().loadShortcuts(QStringLiteral("B'x"));
        QVERIFY(list.empty());

        store().deleteGroup(QStringLiteral("新名字"));
        QVERIFY(!store().groupExists(QStringLiteral("新名字")));
        list = store().loadShortcuts(QString());
        QCOMPARE(namesOf(list), QStringList{QStringLiteral("in a")});
    }

    // In each row the result is the chosen names that still exist, each taken once at its first
    // place, followed by the groups that were not chosen, in their stored order.
    void groupOrder_data()
    {
        QTest::addColumn<QStringList>("stored"); // the groups as they are, in their order
        QTest::addColumn<QStringList>("chosen"); // the order the dialog was given back
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all of them") << QStringList{QStringLiteral("A"), QStringLiteral("B"),
                                                    QStringLiteral("C"), QStringLiteral("D")}
                                     << QStringList{QStringLiteral("D"), QStringLiteral("B"),
                                                    QStringLiteral("A"), QStringLiteral("C")}
                                     << QStringList{QStringLiteral("D"), QStringLiteral("B"),
                                                    QStringLiteral("A"), QStringLiteral("C")};
        // Added by another program while the dialog was open: after the chosen ones, in their own order.
        QTest::newRow("some are new")
            << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("New1"),
                           QStringLiteral("C"), QStringLiteral("New2")}
            << QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}
            << QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A"),
                           QStringLiteral("New1"), QStringLiteral("New2")};
        QTest::newRow("one was deleted meanwhile")
            << QStringList{QStringLiteral("A"), QStringLiteral("C")}
            << QStringList{QStringLiteral("C"), QStringLiteral("Gone"), QStringLiteral("A")}
            << QStringList{QStringLiteral("C"), QStringLiteral("A")};
        QTest::newRow("a name twice")
            << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}
            << QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("B")}
            << QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")};
        QTest::newRow("nothing chosen")
            << QStringList{QStringLiteral("A"), QStringLiteral("B")} << QStringList{}
            << QStringList{QStringLiteral("A"), QStringLiteral("B")};
    }
    // First and last are both set to 7, which gives the old indexes a gap and a tie. After
    // setGroupOrder the indexes must run 1, 2, ... n without gaps.
    void groupOrder()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, expected);
        for (const QString& name : std::as_const(stored))
            store().addGroup(name);
        // Gaps and ties in the old indexes: the new order numbers every group afresh.
        store().setGroupIndex(stored.first(), 7);
        store().setGroupIndex(stored.last(), 7);
        QStringList before = store().loadGroupNames();
        store().setGroupOrder(chosen);
        QStringList names = store().loadGroupNames();
        // With nothing chosen, the expected order is whatever the load gave before the call,
        // because the tie at 7 leaves the order of those two rows to the query.
        if (chosen.isEmpty())
            expected = before;
        QCOMPARE(names, expected);
        QSqlQuery indexes(QSqlDatabase::database(store().connectionName()));
        QVERIFY(indexes.exec(QStringLiteral("SELECT groupindex FROM t_scg ORDER BY groupindex")));
        for (int i = 1; i <= names.size(); ++i) {
            QVERIFY(indexes.next());
            QCOMPARE(indexes.value(0).toInt(), i);
        }
    }

    // The triggers make every DELETE or UPDATE on t_sc abort with a message of their own. The
    // error must end with that message. Afterwards G must still exist, H must not, and the
    // shortcut must still be in G, so the change to t_scg is undone as well.
    void groupChangesAreAllOrNothing()
    {
        store().addGroup(QStringLiteral("G"));
        add(QStringLiteral("G"), QStringLiteral("kept"));
        // Make the second statement of each operation fail.
        RawSql::execute(store(), QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON t_sc BEGIN SELECT "
                                                "RAISE(ABORT, 'delete refused'); END"));
        RawSql::execute(store(), QStringLiteral("CREATE TRIGGER no_update BEFORE UPDATE ON t_sc BEGIN SELECT "
                                                "RAISE(ABORT, 'update refused'); END"));
        QVERIFY(errorOf([&] {
                    store().deleteGroup(QStringLiteral("G"));
                }).endsWith(QStringLiteral("\n详细信息：delete refused")));
        QVERIFY(errorOf([&] {
                    store().renameGroup(QStringLiteral("G"), QStringLiteral("H"));
                }).endsWith(QStringLiteral("\n详细信息：update refused")));
        QVERIFY(store().groupExists(QStringLiteral("G")));
        QVERIFY(!store().groupExists(QStringLiteral("H")));
        ShortcutList list = store().loadShortcuts(QStringLiteral("G"));
        QCOMPARE(list.size(), std::size_t(1));
    }

    // Of three files in one folder, two come back. Chess.exe is first, with the folder as its path
    // and a score of 45. The second scores 9, and the test accepts either Setup.exe or uninst.exe
    // there.
    void classifyWorkedExample()
    {
        const QString folder = nativePath(QStringLiteral("/opt/Games/Chess/"));
        std::vector<FoundProgram> results = store().classifySearchResults(
            {folder + QStringLiteral("Chess.exe"), folder + QStringLiteral("Setup.exe"),
             folder + QStringLiteral("uninst.exe")});
        QCOMPARE(results.size(), std::size_t(2));
        QCOMPARE(results[0].fileName, folder + QStringLiteral("Chess.exe"));
        QCOMPARE(results[0].path, folder);
        QCOMPARE(results[0].similar, 45);
        QCOMPARE(results[1].similar, 9);
        QVERIFY(results[1].fileName.endsWith(QLatin1String("Setup.exe")) ||
                results[1].fileName.endsWith(QLatin1String("uninst.exe")));
    }

    // The results are sorted by file name, and within a folder the score falls from 83 to 25 to 0.
    // The two abc files in different folders each get 33. The temporary table in the Memory schema
    // must be gone after the call, and empty input gives an empty result.
    void classifyGroupsByFolderAndScore()
    {
        std::vector<FoundProgram> results;
        QStringList found{QStringLiteral("/b/Tom's Game/Tom's Game.sh"),
                          QStringLiteral("/b/Tom's Game/zz.sh"), QStringLiteral("/a/x/abc"),
                          QStringLiteral("/a/y/abc"), QStringLiteral("/b/Tom's Game/Tom.sh")};
        for (QString& path : found)
            path = nativePath(path);
        results = store().classifySearchResults(found);
        QStringList rows;
        for (const FoundProgram& p : results)
            rows << QStringLiteral("%1 %2").arg(QDir::fromNativeSeparators(p.fileName)).arg(p.similar);
        QCOMPARE(rows, (QStringList{QStringLiteral("/a/x/abc 33"), QStringLiteral("/a/y/abc 33"),
                                    QStringLiteral("/b/Tom's Game/Tom's Game.sh 83"),
                                    QStringLiteral("/b/Tom's Game/Tom.sh 25"),
                                    QStringLiteral("/b/Tom's Game/zz.sh 0")}));
        QSqlQuery query(QSqlDatabase::database(store().connectionName()));
        QVERIFY(!query.exec(QStringLiteral("SELECT * FROM Memory.t_p"))); // gone after the call
        std::vector<FoundProgram> none = store().classifySearchResults({});
        QVERIFY(none.empty());
    }

    // The 600-character path makes the first run throw. The next run must return only its own
    // path, so /old/run/a did not stay behind to mix into it.
    void classifyNeverMixesRuns()
    {
        const QString tooLong = QStringLiteral("/x/") + QString(600, QLatin1Char('n'));
        QVERIFY(
            !errorOf([&] {
                 static_cast<void>(store().classifySearchResults({QStringLiteral("/old/run/a"), tooLong}));
             }).isEmpty());
        const std::vector<FoundProgram> results =
            store().classifySearchResults({QStringLiteral("/new/run/b")});
        QCOMPARE(results.size(), std::size_t(1));
        QCOMPARE(results[0].fileName, QStringLiteral("/new/run/b"));
    }

    // Replacement is case-sensitive, so the lower-case f/tools path stays. It also replaces every
    // occurrence, so O'Brien changes twice in one path, quote and all. Replacing / with nothing
    // removes every slash. Only Path changes.
    void replaceInPaths()
    {
        add(QStringLiteral("g"), QStringLiteral("1"), QStringLiteral("/media/F/Tools/a"));
        add(QStringLiteral("g"), QStringLiteral("2"), QStringLiteral("/media/f/tools/b"));
        add(QStringLiteral("g"), QStringLiteral("3"), QStringLiteral("/home/O'Brien/O'Brien.sh"));
        store().replaceInPaths(QStringLiteral("/media/F/Tools"), QStringLiteral("%removedrive%/Tools"));
        store().replaceInPaths(QStringLiteral("O'Brien"), QStringLiteral("x"));
        ShortcutList list = store().loadShortcuts(QString());
        QCOMPARE(list[0]->path, QStringLiteral("%removedrive%/Tools/a"));
        QCOMPARE(list[1]->path, QStringLiteral("/media/f/tools/b"));
        QCOMPARE(list[2]->path, QStringLiteral("/home/x/x.sh"));
        store().replaceInPaths(QStringLiteral("/"), QString());
        list = store().loadShortcuts(QString());
        QCOMPARE(list[2]->path, QStringLiteral("homexx.sh"));
        QCOMPARE(list[0]->name, QStringLiteral("1")); // nothing else changes
        // A path that would outgrow its column: the engine refuses and every path stays.
        QVERIFY(!errorOf([&] {
                     store().replaceInPaths(QStringLiteral("x"), QString(600, QLatin1Char('y')));
                 }).isEmpty());
        list = store().loadShortcuts(QString());
        QCOMPARE(list[2]->path, QStringLiteral("homexx.sh"));
    }

    // With no path starting with %removedrive%, the value counts as valid and there is no sample.
    // The upper-case form in the middle of a path does not count. The sample is the first such
    // path in index order. Deleting rows shows that a share of 50 passes and 0 fails.
    void removeDriveValidity()
    {
        const QString drive = m_env->makeFolder(QStringLiteral("media/STICK"));
        m_env->makeFile(QStringLiteral("media/STICK/tools/one"));
        m_env->makeFile(QStringLiteral("media/STICK/tools/two"));
        m_env->makeFolder(QStringLiteral("media/STICK/folder"));
        QVERIFY(store().removeDriveValueValid()); // nothing depends on the drive
        QCOMPARE(store().removeDriveSamplePath(), QString());
        add(QStringLiteral("g"), QStringLiteral("x"), QStringLiteral("/usr/%REMOVEDRIVE%/x")); // case counts
        QCOMPARE(store().removeDriveSamplePath(), QString());
        add(QStringLiteral("g"), QStringLiteral("a"), QStringLiteral("%removedrive%/tools/one"));
        add(QStringLiteral("g"), QStringLiteral("b"), QStringLiteral("%removedrive%/tools/two"));
        add(QStringLiteral("g"), QStringLiteral("c"), QStringLiteral("%removedrive%/folder"));
        QCOMPARE(store().removeDriveSamplePath(), QStringLiteral("%removedrive%/tools/one"));
        QVERIFY(!store().removeDriveValueValid()); // undefined: nothing resolves
        // The variable is read from the process environment, and it is unset at the end so later
        // tests do not see it.
        qputenv("removedrive", QFile::encodeName(drive));
        QVERIFY(store().removeDriveValueValid()); // 2 of 3: 66, the folder does not count
        store().deleteShortcut(2);
        QVERIFY(store().removeDriveValueValid()); // 1 of 2: 50
        store().deleteShortcut(3);
        QVERIFY(!store().removeDriveValueValid()); // only the folder: 0
        qunsetenv("removedrive");
    }

    // Both d and g hold tools/ed, and the probe picks g, the later of the two in the list. It
    // saves the drive in the settings and as a persistent variable. The empty folder holds nothing
    // and cannot match.
    void probeFindsTheHighestDrive()
    {
        const QString d = m_env->makeFolder(QStringLiteral("d"));
        const QString g = m_env->makeFolder(QStringLiteral("g"));
        const QString empty = m_env->makeFolder(QStringLiteral("z-empty"));
        m_env->makeFile(QStringLiteral("d/tools/ed"));
        m_env->makeFile(QStringLiteral("g/tools/ed"));
        Platform::setDriveLister([&] { return QStringList{d, g, empty}; });
        add(QStringLiteral("g"), QStringLiteral("ed"), QStringLiteral("%removedrive%/tools/ed"));
        QVERIFY(probeRemoveDrive(store()));
        QCOMPARE(testSettings().removeDrive(), g);
        QCOMPARE(Platform::readPersistentVariable(QStringLiteral("removedrive")), std::optional<QString>(g));
        // Once the value resolves, the probe returns false without looking at the drives.
        QVERIFY(!probeRemoveDrive(store())); // valid now: nothing probed

        // A folder sample is never found, and nothing is written.
        qunsetenv("removedrive");
        RawSql::execute(store(), QStringLiteral("DELETE FROM t_sc"));
        Shortcut folder = makeShortcut(QStringLiteral("g"), QStringLiteral("tools"),
                                       QStringLiteral("%removedrive%/tools"), true);
        store().addShortcut(folder);
        // With only a folder sample, the probe finds no drive, returns false and sets no
        // environment variable.
        QVERIFY(!probeRemoveDrive(store()));
        QVERIFY(!qEnvironmentVariableIsSet("removedrive"));
        // The empty lister restores the default so later tests see the real drives.
        Platform::setDriveLister({});
    }
};

// tst_store.moc, included below, holds the meta-object code for TestStore, which is declared with
// Q_OBJECT in this source file.
KESTRUNE_TEST_MAIN(QGuiApplication, TestStore)
#include "tst_store.moc"
