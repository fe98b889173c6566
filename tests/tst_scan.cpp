// Collecting files under a folder tree: order, depth limits, masks, hidden folders, links and bad folders.
#include "TestSupport.h"
#include "common/Scan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TestScan : public QObject
{
    Q_OBJECT

    static QStringList relativeNames(const QStringList& paths, const QString& root)
    {
        // Cuts the root and the one separator after it from each path, keeping the order: root
        // /t/start and path /t/start/sub/b.exe give sub/b.exe. It assumes every path begins with
        // root plus one character.
        QStringList names;
        for (const QString& path : paths)
            names << path.mid(root.size() + 1);
        return names;
    }

private Q_SLOTS:
    // Depth counts folder levels below the start's direct subfolders: -1 finds only the start
    // folder's own files, 0 reaches sub/b.exe, 1 reaches sub/deep/c.exe, and 5 is deeper than the
    // tree, so all four files are found.
    void depthTable_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("negative") << -1 << QStringList{QStringLiteral("a.exe")};
        QTest::newRow("0") << 0 << QStringList{QStringLiteral("a.exe"), QStringLiteral("sub/b.exe")};
        QTest::newRow("1") << 1
                           << QStringList{QStringLiteral("a.exe"), QStringLiteral("sub/b.exe"),
                                          QStringLiteral("sub/deep/c.exe")};
        QTest::newRow("5") << 5
                           << QStringList{QStringLiteral("a.exe"), QStringLiteral("sub/b.exe"),
                                          QStringLiteral("sub/deep/c.exe"),
                                          QStringLiteral("sub/deep/deeper/d.exe")};
    }
    // The list is compared without sorting, so each row also fixes the order: the start folder's
    // file first, then each deeper level in turn, which in this single-chain tree is the only
    // order the walk can give.
    void depthTable()
    {
        QFETCH(int, depth);
        QFETCH(QStringList, expected);
        TestEnvironment env;
        env.makeFile(QStringLiteral("start/a.exe"));
        env.makeFile(QStringLiteral("start/sub/b.exe"));
        env.makeFile(QStringLiteral("start/sub/deep/c.exe"));
        env.makeFile(QStringLiteral("start/sub/deep/deeper/d.exe"));
        const QString start = env.root() + QStringLiteral("/start");
        QStringList found;
        findFilesToDepth(start, QStringLiteral("*.exe"), depth, found);
        QCOMPARE(relativeNames(found, start), expected);
    }

    // The bool chooses between walking every level with no depth limit and reading only the start
    // folder's direct files; d.exe sits three folders down with no file in deep itself, so a
    // folder holding no match must not stop the walk.
    void recursiveAndFlat()
    {
        TestEnvironment env;
        env.makeFile(QStringLiteral("start/a.exe"));
        env.makeFile(QStringLiteral("start/sub/b.exe"));
        env.makeFile(QStringLiteral("start/sub/deep/deeper/d.exe"));
        const QString start = env.root() + QStringLiteral("/start");
        QStringList all;
        findFiles(start, QStringLiteral("*.exe"), true, all);
        QCOMPARE(relativeNames(all, start), (QStringList{QStringLiteral("a.exe"), QStringLiteral("sub/b.exe"),
                                                         QStringLiteral("sub/deep/deeper/d.exe")}));
        QStringList flat;
        findFiles(start, QStringLiteral("*.exe"), false, flat);
        QCOMPARE(relativeNames(flat, start), QStringList{QStringLiteral("a.exe")});
    }

    // A trailing slash on the start folder must give the very same list, and no result may hold a
    // doubled slash, so callers can pass a folder in either form.
    void folderTextAndOrder()
    {
        TestEnvironment env;
        env.makeFile(QStringLiteral("g/one"));
        env.makeFile(QStringLiteral("g/s1/two"));
        env.makeFile(QStringLiteral("g/s1/s/three"));
        env.makeFile(QStringLiteral("g/s2/four"));
        const QString start = env.root() + QStringLiteral("/g");
        QStringList plain, slashed;
        findFiles(start, QStringLiteral("*"), true, plain);
        findFiles(start + QLatin1Char('/'), QStringLiteral("*"), true, slashed);
        QCOMPARE(plain, slashed);
        QCOMPARE(plain.size(), 4);
        for (const QString& path : plain)
            QVERIFY2(path.startsWith(start + QLatin1Char('/')) && !path.contains(QStringLiteral("//")),
                     qPrintable(path));
        // A folder's own files come before anything of its subfolders, and a subfolder is finished
        // before the next one starts.
        QCOMPARE(plain.first(), start + QStringLiteral("/one"));
        // Only positions relative to each other are checked, since s1 and s2 may be visited in
        // either order; four must lie wholly before two or wholly after three, never inside s1's
        // run.
        const qsizetype two = plain.indexOf(start + QStringLiteral("/s1/two"));
        const qsizetype three = plain.indexOf(start + QStringLiteral("/s1/s/three"));
        const qsizetype four = plain.indexOf(start + QStringLiteral("/s2/four"));
        QVERIFY(two < three);
        QVERIFY((four > three) || (four < two));
    }

    void masksAndHidden()
    {
        TestEnvironment env;
        env.makeFile(QStringLiteral("m/.hidden.exe"));
        env.makeFile(QStringLiteral("m/Game.EXE"));
        env.makeFile(QStringLiteral("m/游戏.exe"));
        env.makeFile(QStringLiteral("m/noext"));
        env.makeFile(QStringLiteral("m/.secret/inside.exe"));
        env.makeFolder(QStringLiteral("m/folder.exe"));
        const QString start = env.root() + QStringLiteral("/m");
        auto find = [&](const QString& mask) {
            QStringList found;
            findFiles(start, mask, true, found);
            QStringList names = relativeNames(found, start);
            names.sort();
            return names;
        };
        // Hidden files are listed, hidden folders are not entered, folders are never results.
        QCOMPARE(find(QStringLiteral("*.exe")),
                 (QStringList{QStringLiteral(".hidden.exe"), QStringLiteral("游戏.exe")}));
        // Matching is case-sensitive, so *.exe above misses Game.EXE; *.* needs a dot in the name,
        // so noext is left out, while folder.exe and the file inside .secret stay out under every
        // mask.
        QCOMPARE(find(QStringLiteral("*.*")),
                 (QStringList{QStringLiteral(".hidden.exe"), QStringLiteral("Game.EXE"),
                              QStringLiteral("游戏.exe")}));
        // ? stands for one character rather than one byte: the two-character name matches although
        // its UTF-8 form is six bytes, and no other name here has exactly two characters before
        // .exe.
        QCOMPARE(find(QStringLiteral("??.exe")), QStringList{QStringLiteral("游戏.exe")});
        QCOMPARE(find(QStringLiteral("*")),
                 (QStringList{QStringLiteral(".hidden.exe"), QStringLiteral("Game.EXE"),
                              QStringLiteral("noext"), QStringLiteral("游戏.exe")}));
        QCOMPARE(find(QStringLiteral("G*E")), QStringList{QStringLiteral("Game.EXE")});
        // An empty mask matches nothing rather than everything.
        QCOMPARE(find(QString()), QStringList{});
    }

    // The scan functions append to the list they are given, so the entry already in it shows that
    // an empty start path or a folder that doesn't exist adds nothing and clears nothing.
    void emptyAndMissingFolders()
    {
        QStringList found{QStringLiteral("kept")};
        findFiles(QString(), QStringLiteral("*"), true, found); // not the current folder
        findFilesToDepth(QString(), QStringLiteral("*"), 3, found);
        findFiles(QStringLiteral("/no/such/kestrune/dir"), QStringLiteral("*"), true, found);
        QCOMPARE(found, QStringList{QStringLiteral("kept")});
    }

    // QFile::link makes symbolic links here: one inside real pointing back at the top folder,
    // which a walk that followed it would enter without end, one to a real file, and one to a name
    // that doesn't exist.
    void linksAreNotFollowedIntoFolders()
    {
        TestEnvironment env;
        env.makeFile(QStringLiteral("l/real/app.exe"));
        const QString start = env.root() + QStringLiteral("/l");
        QVERIFY(QFile::link(start, start + QStringLiteral("/real/loop")));
        QVERIFY(
            QFile::link(start + QStringLiteral("/real/app.exe"), start + QStringLiteral("/app-link.exe")));
        // The dangling link matches *.exe but has no target, and it is absent from the expected
        // list.
        QVERIFY(QFile::link(start + QStringLiteral("/nowhere"), start + QStringLiteral("/dangling.exe")));
        QStringList found;
        findFiles(start, QStringLiteral("*.exe"), true, found);
        found.sort();
        // A link to a file is a file; the link back to the top is never entered, so the scan ends.
        QCOMPARE(relativeNames(found, start),
                 (QStringList{QStringLiteral("app-link.exe"), QStringLiteral("real/app.exe")}));
    }

    // Names that are not valid UTF-8 are made with raw system calls; the expected list holds only
    // ok.exe, the Chinese name, the replacement-character name and good/inside.exe, so every other
    // file, and the whole bad- folder with its validly named file, is passed over.
    void namesThatAreNotUtf8ArePassedOver()
    {
        TestEnvironment env;
        const QByteArray root = QFile::encodeName(env.root() + QStringLiteral("/n"));
        // Made with the system's own calls: such a name has no QString that leads back to it.
        auto make = [&](const QByteArray& relative, bool folder) {
            // Returns true only when mkdir, or both open and close, succeed; a failed open gives
            // -1, and closing -1 fails as well, so the check still catches it.
            const QByteArray path = root + '/' + relative;
            return folder ? ::mkdir(path.constData(), 0755) == 0
                          : ::close(::open(path.constData(), O_WRONLY | O_CREAT, 0644)) == 0;
        };
        // The top folder is made through Qt first, because mkdir in make creates only the last
        // part of a path.
        QVERIFY(QDir().mkpath(env.root() + QStringLiteral("/n")));
        QVERIFY(make("ok.exe", false));
        QVERIFY(make("\xe6\xb8\xb8\xe6\x88\x8f.exe", false)); // 游戏.exe
        QVERIFY(make("latin1-\xe9t\xe9.exe", false));
        QVERIFY(make("cut-\xe6\xb8.exe", false));
        QVERIFY(make("overlong-\xc0\xaf.exe", false));
        QVERIFY(make("surrogate-\xed\xa0\x80.exe", false));
        QVERIFY(make("\xef\xbf\xbd.exe", false)); // a real replacement character is a name like any
        QVERIFY(make("bad-\xff", true));
        QVERIFY(make("bad-\xff/inside.exe", false));
        QVERIFY(make("good", true));
        QVERIFY(make("good/inside.exe", false));
        QStringList found;
        findFiles(env.root() + QStringLiteral("/n"), QStringLiteral("*.exe"), true, found);
        found.sort();
        QCOMPARE(relativeNames(found, env.root() + QStringLiteral("/n")),
                 (QStringList{QStringLiteral("good/inside.exe"), QStringLiteral("ok.exe"),
                              QStringLiteral("游戏.exe"), QStringLiteral("\uFFFD.exe")}));
    }

    // The middle folder loses all its permissions, and the scan must pass over it and still reach
    // the folder after it.
    void unreadableFolderIsSkipped()
    {
        if (::geteuid() == 0)
            QSKIP("root reads every folder");
        TestEnvironment env;
        env.makeFile(QStringLiteral("u/a/first.exe"));
        env.makeFile(QStringLiteral("u/b/locked.exe"));
        env.makeFile(QStringLiteral("u/c/last.exe"));
        const QString locked = env.root() + QStringLiteral("/u/b");
        QFile::setPermissions(locked, QFileDevice::Permissions());
        QStringList found;
        findFiles(env.root() + QStringLiteral("/u"), QStringLiteral("*.exe"), true, found);
        // Permissions are given back before any comparison, because a failed QCOMPARE returns at
        // once and would leave a folder its owner can't enter.
        QFile::setPermissions(locked,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        found.sort();
        QCOMPARE(relativeNames(found, env.root() + QStringLiteral("/u")),
                 (QStringList{QStringLiteral("a/first.exe"), QStringLiteral("c/last.exe")}));
    }
};

KESTRUNE_TEST_MAIN(QCoreApplication, TestScan)
#include "tst_scan.moc"
