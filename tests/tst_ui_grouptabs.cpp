// The strip of group tabs, on small catalogues and on one of more groups than the strip holds as tabs at
// once: tooltips, the keys, drops on a tab, tabs dragged into a new order, and reloads.
#include "UiTestSupport.h"
#include "ui/dialogs/GroupNameDialog.h"

#include <QHelpEvent>
#include <QTabBar>
#include <QToolTip>

class TestGroupTabs : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;
    MainWindow& w() { return *f->window; }
    GroupTabBar* strip() { return groupTabs(&w()); }
    // The tab bar inside the strip, where the mouse events go.
    QTabBar* tabBar() { return strip()->findChild<QTabBar*>(); }

    // Groups g0, g1, ... in that order, made in one go.
    QStringList makeGroups(int count)
    {
        QStringList names;
        testCatalogue().transaction([&] {
            for (int i = 0; i < count; ++i) {
                names << QStringLiteral("g%1").arg(i);
                testCatalogue().addGroup(names.last());
            }
        });
        return names;
    }
    QStringList tabNames()
    {
        QStringList names;
        for (int i = 0; i < strip()->count(); ++i)
            names << strip()->groupName(i);
        return names;
    }
    QStringList storedGroups()
    {
        QStringList names = testCatalogue().loadGroupNames();
        return names;
    }
    void startWindow()
    {
        w().start();
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
    }
    // The group's tab is a real tab and in sight, not scrolled out of the strip.
    bool inSight(int group)
    {
        const QRect tab = strip()->tabRect(group);
        return !tab.isEmpty() && strip()->rect().contains(tab.center());
    }
    QPoint centreOfTab(int group) { return strip()->mapTo(&w(), strip()->tabRect(group).center()); }
    QStringList shownNames() { return shownNamesOf(shortcutList(&w())); }

private Q_SLOTS:
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    // What the mouse shows over a tab: the group's name, and for the first nine the key that jumps to it,
    // also after the strip has shown groups far along a large catalogue and come back.
    void toolTipsNameTheKey_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<QList<int>>("madeCurrent"); // in this order
        QTest::addColumn<int>("hovered");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("the second of three") << 3 << QList<int>{0} << 1 << QStringLiteral("g1（Alt+2）");
        QTest::newRow("the ninth") << 12 << QList<int>{0} << 8 << QStringLiteral("g8（Alt+9）");
        QTest::newRow("the tenth, which has no key") << 12 << QList<int>{0} << 9 << QStringLiteral("g9");
        QTest::newRow("far along a thousand") << 1000 << QList<int>{701} << 700 << QStringLiteral("g700");
        QTest::newRow("back at the start of a thousand")
            << 1000 << QList<int>{701, 2} << 3 << QStringLiteral("g3（Alt+4）");
    }

    void toolTipsNameTheKey()
    {
        QFETCH(int, groups);
        QFETCH(QList<int>, madeCurrent);
        QFETCH(int, hovered);
        QFETCH(QString, toolTip);
        makeGroups(groups);
        startWindow();
        for (int group : std::as_const(madeCurrent))
            strip()->setCurrentIndex(group);
        QVERIFY(inSight(hovered));
        const QPoint at = centreOfTab(hovered);
        QWidget* under = w().childAt(at);
        QVERIFY(under);
        const QPoint local = under->mapFrom(&w(), at);
        QHelpEvent help(QEvent::ToolTip, local, under->mapToGlobal(local));
        QApplication::sendEvent(under, &help);
        QTRY_COMPARE(QToolTip::text(), toolTip);
        QToolTip::hideText();
        QCOMPARE(strip()->tabToolTip(hovered), toolTip);
    }

    // With more groups than the strip holds as tabs, every group is still a key press away, a drop on a
    // tab far along goes to that tab's group, and a reload keeps the current group in sight.
    void groupsFarAlongStayWithinReach()
    {
        const QStringList names = makeGroups(1000);
        storeShortcut(
            {QStringLiteral("g999"), QStringLiteral("last"), QStringLiteral("/"), true, false, QString()});
        storeShortcut(
            {QStringLiteral("g700"), QStringLiteral("moved"), QStringLiteral("/"), true, false, QString()});
        startWindow();
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        QCOMPARE(tabNames(), names);
        auto* list = shortcutList(&w());

        // Backwards from the first group comes the last.
        QTest::keyClick(list, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w().currentGroupName(), QStringLiteral("g999"));
        QCOMPARE(shownNames(), QStringList{QStringLiteral("last")});
        QVERIFY(inSight(999));
        QTest::keyClick(list, Qt::Key_3, Qt::AltModifier);
        QCOMPARE(w().currentGroupName(), QStringLiteral("g2"));
        QVERIFY(inSight(2));

        // The arrows on the strip go on past the tabs it held when they started.
        tabBar()->setFocus();
        for (int group = 3; group <= 300; ++group)
            QTest::keyClick(tabBar(), Qt::Key_Right);
        QCOMPARE(w().currentGroupName(), QStringLiteral("g300"));
        QVERIFY(inSight(300));
        QTest::keyClick(tabBar(), Qt::Key_Left);
        QCOMPARE(w().currentGroupName(), QStringLiteral("g299"));

        // From the start of the strip, where the tab bar scrolls to bring a tab far on into sight at its end.
        QTest::keyClick(list, Qt::Key_1, Qt::AltModifier);
        strip()->setCurrentIndex(700);
        QCOMPARE(shownNames(), QStringList{QStringLiteral("moved")});
        QVERIFY(inSight(699));
        clickItem(list, 0);
        std::unique_ptr<QMimeData> mime(list->dragData());
        QVERIFY(dropAt(&w(), centreOfTab(699), mime.get()));
        QCOMPARE(storedNames(QStringLiteral("g699")), QStringList{QStringLiteral("moved")});
        QCOMPARE(shownNames(), QStringList{});

        w().reloadCatalogue();
        QCOMPARE(w().currentGroupName(), QStringLiteral("g700"));
        QVERIFY(inSight(700));
        QCOMPARE(tabNames(), names);
    }

    // A tab dragged with the mouse to another place gives the groups that order when it is let go, and undo
    // takes it back, also where the strip's tabs begin far along the catalogue.
    void draggedTabsOrderTheGroups_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("the first of three to the end") << 3 << 0 << 2;
        QTest::newRow("the last of three back by one") << 3 << 2 << 1;
        // Brought into sight from the start, the tab is the last the strip shows.
        QTest::newRow("far along a thousand") << 1000 << 600 << 598;
    }

    void draggedTabsOrderTheGroups()
    {
        QFETCH(int, groups);
        QFETCH(int, from);
        QFETCH(int, to);
        const QStringList names = makeGroups(groups);
        startWindow();
        strip()->setCurrentIndex(from);
        QVERIFY(inSight(from));
        QVERIFY(inSight(to));
        // Pressed on the tab and carried, a step at a time as a hand does, to where the other one was.
        const QPoint start = tabBar()->mapFrom(strip(), strip()->tabRect(from).center());
        const QPoint end = tabBar()->mapFrom(strip(), strip()->tabRect(to).center());
        QTest::mousePress(tabBar(), Qt::LeftButton, Qt::NoModifier, start);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(tabBar(), start + (end - start) * step / 10);
        QTest::mouseRelease(tabBar(), Qt::LeftButton, Qt::NoModifier, end);

        QStringList moved = names;
        moved.move(from, to);
        QTRY_COMPARE(storedGroups(), moved);
        QCOMPARE(tabNames(), moved);
        QCOMPARE(w().currentGroupName(), names.at(from));
        QCOMPARE(strip()->tabToolTip(to),
                 to < 9 ? QStringLiteral("%1（Alt+%2）").arg(names.at(from)).arg(to + 1) : names.at(from));

        action(&w(), "undoAction")->trigger();
        QCOMPARE(storedGroups(), names);
        QCOMPARE(tabNames(), names);
    }

    // Groups added, renamed and deleted one at a time keep the strip and the catalogue alike, in a catalogue
    // of more groups than the strip holds as tabs.
    void oneGroupAtATimeInALargeCatalogue()
    {
        QStringList names = makeGroups(300);
        startWindow();
        strip()->setCurrentIndex(299);
        QVERIFY(inSight(299));

        whenModal<GroupNameDialog>([](GroupNameDialog* dialog) {
            dialog->setGroupName(QStringLiteral("新"));
            pressOk(dialog);
        });
        action(&w(), "newGroupAction")->trigger();
        names << QStringLiteral("新");
        QCOMPARE(tabNames(), names);
        QCOMPARE(w().currentGroupName(), QStringLiteral("新"));
        QVERIFY(inSight(300));

        whenModal<GroupNameDialog>([](GroupNameDialog* dialog) {
            dialog->setGroupName(QStringLiteral("新 & 改"));
            pressOk(dialog);
        });
        action(&w(), "renameGroupAction")->trigger();
        names.last() = QStringLiteral("新 & 改");
        QCOMPARE(tabNames(), names);
        QCOMPARE(tabBar()->tabText(tabBar()->currentIndex()), QStringLiteral("新 && 改"));

        f->messages.answers << true;
        action(&w(), "deleteGroupAction")->trigger();
        names.removeLast();
        QCOMPARE(tabNames(), names);
        QCOMPARE(storedGroups(), names);
        QCOMPARE(w().currentGroupName(), QStringLiteral("g0"));
        QVERIFY(inSight(0));
    }
};

KESTRUNE_TEST_MAIN(QApplication, TestGroupTabs)
#include "tst_ui_grouptabs.moc"
