// The window's side of the catalogue in files and of the clean-up: the review of dead shortcuts with their
// reasons, export and import from the group popup, and a view that follows changes made by another hand.
#include "UiTestSupport.h"
#include "helpers/Mounts.h"
#include "store/CatalogueFile.h"
#include "ui/dialogs/DeadShortcutsDialog.h"

#include <QMenu>
#include <QTreeWidget>

// Each test function gets a new MainWindowFixture from init, and cleanup destroys it, so no
// window, catalogue or recorded message carries over from one test to the next.
class TestCatalogueFilesInTheWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;
    // These helpers dereference the fixture, so they are only valid while f holds one. After
    // f.reset() they must not be called until a new fixture has been made.
    MainWindow& w() { return *f->window; }
    TestEnvironment& env() { return *f->env; }
    MessageRecorder& messages() { return f->messages; }

    // Stores a shortcut with autorun off and no parameters.
    int add(const QString& group, const QString& name, const QString& path, bool isDir = false)
    {
        return storeShortcut({group, name, path, isDir, false, QString()});
    }
    // An empty group name is passed straight to storedNames. The import test shows that the result
    // then spans shortcuts of more than one group.
    QStringList stored(const QString& group = QString()) { return storedNames(group); }
    // Reads the tab bar again on every call, so the result shows any rebuild made by a reload or
    // an import.
    QStringList tabNames()
    {
        QStringList names;
        for (int i = 0; i < groupTabs(&w())->count(); ++i)
            names << groupTabs(&w())->groupName(i);
        return names;
    }

    // What the review shows, row by row: name, reason, tick.
    static QStringList rowsOf(DeadShortcutsDialog* review)
    {
        // Reads column 0 for the name, column 1 for the reason and column 0's check state for the
        // tick. Each row is joined with "|" so that one QCOMPARE can check the whole review,
        // including its row order.
        auto* list = child<QTreeWidget>(review, "deadShortcutList");
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            rows << QStringLiteral("%1|%2|%3")
                        .arg(item->text(0), item->text(1),
                             item->checkState(0) == Qt::Checked ? QStringLiteral("x") : QStringLiteral(" "));
        }
        return rows;
    }

private Q_SLOTS:
    void init()
    {
        // The fixture is created first because the media root below is built from its
        // environment's root folder.
        f = std::make_unique<MainWindowFixture>();
        // The removable media of these tests mount under a folder of the test's own.
        qputenv("KESTRUNE_MEDIA_ROOTS", QFile::encodeName(env().root() + QStringLiteral("/media")));
    }
    void cleanup()
    {
        f.reset();
        // removedrive is unset as well, so no test starts with a value left behind by another one.
        qunsetenv("KESTRUNE_MEDIA_ROOTS");
        qunsetenv("removedrive");
    }

    // Six shortcuts: one whose target exists, two missing targets in ordinary folders (Gone,
    // ticked by default) and three on a medium that cannot be reached (unticked by default). The
    // test checks the review rows, a cancel, an OK with the default ticks, and then a user's extra
    // tick.
    void reviewTellsGoneFromUnreachableAndRemovesOnlyTheTicked()
    {
        testCatalogue().addGroup(QStringLiteral("A"));
        add(QStringLiteral("A"), QStringLiteral("here"), env().makeFile(QStringLiteral("docs/here.txt")));
        add(QStringLiteral("A"), QStringLiteral("gone"), env().root() + QStringLiteral("/docs/gone.txt"));
        // A stick that is out: its mount point is not there at all, or is an empty folder left behind.
        add(QStringLiteral("A"), QStringLiteral("stick out"),
            env().root() + QStringLiteral("/media/STICK/tools/t.sh"));
        // An empty folder under the media root is counted as a medium that is out, the same as a
        // mount point that does not exist.
        env().makeFolder(QStringLiteral("media/LEFT"));
        add(QStringLiteral("A"), QStringLiteral("empty mount point"),
            env().root() + QStringLiteral("/media/LEFT/app"));
        // A folder under the media root that holds things is an ordinary folder: its missing file is gone.
        env().makeFile(QStringLiteral("media/plain/other.txt"));
        // The folder is not empty because other.txt was made in it, so its missing x is reported
        // as gone, not unreachable.
        add(QStringLiteral("A"), QStringLiteral("plain folder"),
            env().root() + QStringLiteral("/media/plain/x"));
        // removedrive is unset here (cleanup unsets it and init never sets it), so this path
        // cannot be expanded and is reported as unreachable.
        add(QStringLiteral("A"), QStringLiteral("drive not found"), QStringLiteral("%removedrive%/x.exe"));
        w().start();

        QStringList shown;
        // The handler is registered before the action is triggered, because the review runs
        // modally and blocks until the handler closes it. The rows are copied out first so that
        // they can be compared after the dialog is gone.
        whenModal<DeadShortcutsDialog>([&](DeadShortcutsDialog* review) {
            shown = rowsOf(review);
            review->reject();
        });
        action(&w(), "cleanUpAction")->trigger();
        // The shortcut "here" does not appear because its target exists. The remaining rows keep
        // the order in which the shortcuts were added.
        QCOMPARE(shown, (QStringList{QStringLiteral("gone|目标已不存在|x"),
                                     QStringLiteral("stick out|所在介质未连接| "),
                                     QStringLiteral("empty mount point|所在介质未连接| "),
                                     QStringLiteral("plain folder|目标已不存在|x"),
                                     QStringLiteral("drive not found|所在介质未连接| ")}));
        QCOMPARE(stored().size(), 6); // cancelled: nothing goes

        // OK with the default ticks removes only the two Gone entries, "gone" and "plain folder",
        // which leaves four of the six.
        whenModal<DeadShortcutsDialog>([](DeadShortcutsDialog* review) { pressOk(review); });
        action(&w(), "cleanUpAction")->trigger();
        QCOMPARE(stored(),
                 (QStringList{QStringLiteral("here"), QStringLiteral("stick out"),
                              QStringLiteral("empty mount point"), QStringLiteral("drive not found")}));
        QCOMPARE(messages().texts().last(), QStringLiteral("清理快捷方式结束。\n已删除 2 个。"));
        // The window's list must match the store, which shows it was refilled after the removal.
        QCOMPARE(shownNamesOf(shortcutList(&w())), stored());

        // The user ticks one that is out: that one goes too.
        whenModal<DeadShortcutsDialog>([](DeadShortcutsDialog* review) {
            // The review now lists the three unreachable entries in stored order: "stick out",
            // "empty mount point", "drive not found". Row 1 is therefore "empty mount point", and
            // it is the only one removed.
            auto* list = child<QTreeWidget>(review, "deadShortcutList");
            list->topLevelItem(1)->setCheckState(0, Qt::Checked);
            pressOk(review);
        });
        action(&w(), "cleanUpAction")->trigger();
        QCOMPARE(stored(), (QStringList{QStringLiteral("here"), QStringLiteral("stick out"),
                                        QStringLiteral("drive not found")}));
    }

    // On a real mount, the folder being empty no longer marks the medium as out. The same path
    // changes from Gone to Unreachable once the mount is taken away.
    void aMountedMediumMakesItsMissingFileGone()
    {
        const QString point = env().makeFolder(QStringLiteral("media/STICK"));
        ScopedMount stick;
        // The test is skipped with ScopedMount's own reason when the 64k tmpfs cannot be mounted.
        ScopedMount::tmpfs(stick, point, QStringLiteral("64k"));
        if (!stick.ok())
            QSKIP(qPrintable(stick.why()));
        testCatalogue().addGroup(QStringLiteral("A"));
        add(QStringLiteral("A"), QStringLiteral("on the stick"), point + QStringLiteral("/gone.sh"));
        // The stick is in and empty: the file is gone, although the folder is empty.
        const std::vector<DeadShortcut> dead = findDeadShortcuts(testCatalogue(), MediaLayout::current());
        // Only the one shortcut is stored, so exactly one dead entry is expected.
        QCOMPARE(dead.size(), std::size_t(1));
        QCOMPARE(dead[0].reason, DeadReason::Gone);
        // Unmounting leaves the empty folder behind, which is the "empty mount point" case of the
        // previous test.
        stick.unmount();
        QCOMPARE(findDeadShortcuts(testCatalogue(), MediaLayout::current())[0].reason,
                 DeadReason::Unreachable);
    }

    // Each row gives a target, the declared mount points, the points actually mounted, and whether
    // the target should be reported as unreachable. The media root is always "/r".
    void reasonsFromTheMountTables_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("declared");
        QTest::addColumn<QStringList>("mounted");
        QTest::addColumn<bool>("unreachable");
        const QStringList none;
        // No declared point and no media root covers "/home/u/gone", so a missing file there is
        // simply gone.
        QTest::newRow("an ordinary folder") << "/home/u/gone" << none << none << false;
        QTest::newRow("fstab point not mounted")
            << "/data/music/a.mp3" << QStringList{QStringLiteral("/data")} << none << true;
        QTest::newRow("fstab point mounted") << "/data/music/a.mp3" << QStringList{QStringLiteral("/data")}
                                             << QStringList{QStringLiteral("/data")} << false;
        // "/data" is mounted, but the deeper declared point "/data/nas" is not. The deeper point
        // is the one that decides, so the target is unreachable.
        QTest::newRow("deeper fstab point not mounted")
            << "/data/nas/a" << QStringList{QStringLiteral("/data"), QStringLiteral("/data/nas")}
            << QStringList{QStringLiteral("/data")} << true;
        // If "/" were taken as a declared point, every absolute path would fall under it. That
        // point is ignored, so "/opt/x" is not unreachable.
        QTest::newRow("root of fstab ignored")
            << "/opt/x" << QStringList{QStringLiteral("/")} << none << false;
        // The medium under "/r" is mounted at "/r/STICK/part", deeper than its first folder. A
        // target inside that mount counts as reachable.
        QTest::newRow("medium root mounted further in")
            << "/r/STICK/part/a" << none << QStringList{QStringLiteral("/r/STICK/part")} << false;
        QTest::newRow("media root itself") << "/r" << none << none << false;
        // A relative path matches no declared point, even though "/data" is declared and not
        // mounted.
        QTest::newRow("relative target") << "x/y" << QStringList{QStringLiteral("/data")} << none << false;
    }

    void reasonsFromTheMountTables()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, declared);
        QFETCH(QStringList, mounted);
        QFETCH(bool, unreachable);
        // "/" is always added to the mounted list, so every row also has a root mount. Only
        // whether deadReason returns Unreachable is checked, not which other reason it gives.
        const MediaLayout media{{QStringLiteral("/r")}, declared, QStringList{QStringLiteral("/")} + mounted};
        QCOMPARE(deadReason(target, target, QString(), media) == DeadReason::Unreachable, unreachable);
    }

    void exportAndImportFromTheGroupPopup()
    {
        testCatalogue().addGroup(QStringLiteral("甲"));
        testCatalogue().addGroup(QStringLiteral("乙"));
        add(QStringLiteral("甲"), QStringLiteral("a"), QStringLiteral("/bin/sh"));
        add(QStringLiteral("乙"), QStringLiteral("b"), QStringLiteral("/"), true);
        w().start();
        // Both file commands must be reachable from the group tabs' popup menu.
        auto* popup = child<QMenu>(&w(), "groupMenu");
        QVERIFY(popup->actions().contains(action(&w(), "exportAction")));
        QVERIFY(popup->actions().contains(action(&w(), "importAction")));

        // The current group only, then everything.
        groupTabs(&w())->setCurrentIndex(1);
        // The two queued file names are handed out in order: one.json to the first export and
        // all.json to the second.
        const QString one = env().root() + QStringLiteral("/one.json");
        const QString all = env().root() + QStringLiteral("/all.json");
        FileDialogs::setNextResults({one, all});
        // The first export is answered 0 and writes only the current group, "乙". The second is
        // answered 1 and writes every group. The group counts of the two files below check this.
        messages().choices = {0, 1}; // yes, then no
        action(&w(), "exportAction")->trigger();
        action(&w(), "exportAction")->trigger();
        // The question asked on the first export names the current group in quotes.
        QCOMPARE(messages().messages[0].text.contains(QStringLiteral("“乙”")), true);
        // The first save dialog is preset to "<current group>.json" in the home folder.
        QCOMPARE(FileDialogs::presets().value(0), QDir::home().filePath(QStringLiteral("乙.json")));
        QCOMPARE(readCatalogueDocument(readCatalogueFile(one)).groups.size(), std::size_t(1));
        QCOMPARE(readCatalogueDocument(readCatalogueFile(all)).groups.size(), std::size_t(2));

        // Into another window on an empty catalogue: the tabs and the list show what came in.
        QFile exported(all);
        // The exported bytes are read into memory before the fixture is reset, so the import below
        // does not depend on the old fixture's files.
        QVERIFY(exported.open(QIODevice::ReadOnly));
        const QByteArray bytes = exported.readAll();
        exported.close();
        f.reset();
        f = std::make_unique<MainWindowFixture>();
        w().start();
        // The new fixture starts with an empty catalogue, so there are no tabs yet.
        QCOMPARE(groupTabs(&w())->count(), 0);
        FileDialogs::setNextResults({env().makeFile(QStringLiteral("all.json"), bytes)});
        action(&w(), "importAction")->trigger();
        QCOMPARE(messages().texts().last(), QStringLiteral("导入了2个快捷方式，新建了2个类别。"));
        QCOMPARE(tabNames(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
        // After the import the first tab, "甲", is current, so only its shortcut "a" is listed.
        QCOMPARE(shownNamesOf(shortcutList(&w())), QStringList{QStringLiteral("a")});

        // A file that is refused says why and changes nothing.
        const QString bad = env().makeFile(QStringLiteral("bad.json"), "{\"format\": \"kestrune-catalogue\"");
        // The file is JSON cut short by its missing closing brace. The import must report this as
        // an error and add nothing.
        FileDialogs::setNextResults({bad});
        action(&w(), "importAction")->trigger();
        QVERIFY2(messages().messages.last().kind == MessageBox::Kind::Error &&
                     messages().texts().last().contains(QStringLiteral("不是有效的JSON")),
                 qPrintable(messages().texts().last()));
        // The store still holds exactly the two imported shortcuts.
        QCOMPARE(stored(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    }

    // The catalogue is changed behind the window's back, and only then is reloadCatalogue called.
    // The new tab is appended, the current tab is kept by name, and its list is refilled with the
    // new shortcut.
    void viewFollowsAChangeByAnotherHand()
    {
        testCatalogue().addGroup(QStringLiteral("甲"));
        testCatalogue().addGroup(QStringLiteral("乙"));
        w().start();
        groupTabs(&w())->setCurrentIndex(1);
        testCatalogue().addGroup(QStringLiteral("丙"));
        add(QStringLiteral("乙"), QStringLiteral("new"), QStringLiteral("/bin/sh"));
        w().reloadCatalogue();
        QCOMPARE(tabNames(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));
        QCOMPARE(w().currentGroupName(), QStringLiteral("乙"));
        QCOMPARE(shownNamesOf(shortcutList(&w())), QStringList{QStringLiteral("new")});
    }
};

KESTRUNE_TEST_MAIN(QApplication, TestCatalogueFilesInTheWindow)
#include "tst_ui_cataloguefiles.moc"
