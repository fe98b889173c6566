// What users trip over in an afternoon with the window: a stray Enter on a long selection, a dead shortcut
// with no way out, files dropped on a tab, shortcuts moved by key and several at once, tabs dragged into
// order, counts and an empty list that says why, group names that look alike, and the window's place.
#include "UiTestSupport.h"
#include "ui/dialogs/GroupNameDialog.h"
#include "ui/dialogs/ShortcutEditor.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStatusBar>
#include <QUndoStack>

class TestEveryday : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;
    MainWindow& w() { return *f->window; }
    TestEnvironment& env() { return *f->env; }
    MessageRecorder& messages() { return f->messages; }
    ShortcutListView* list() { return shortcutList(&w()); }

    int add(const QString& group, const QString& name, const QString& path)
    {
        return storeShortcut({group, name, path, false, false, QString()});
    }
    QStringList tabs()
    {
        QStringList names;
        for (int i = 0; i < groupTabs(&w())->count(); ++i)
            names << groupTabs(&w())->groupName(i);
        return names;
    }
    void showActive()
    {
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        list()->setFocus();
    }
    void select(const QList<int>& rows)
    {
        list()->clearSelection();
        for (int i = 0; i < rows.size(); ++i)
            clickItem(list(), rows.at(i), i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        QCOMPARE(list()->selectedRows().size(), rows.size());
    }
    QPoint centreOfTab(int index)
    {
        return groupTabs(&w())->mapTo(&w(), groupTabs(&w())->tabRect(index).center());
    }
    // Group "G" with the files a, b, c ... (count of them), shown.
    void lettersInG(int count)
    {
        testCatalogue().addGroup(QStringLiteral("G"));
        for (int i = 0; i < count; ++i) {
            const QString name(QChar(u'a' + i));
            add(QStringLiteral("G"), name, env().makeFile(QStringLiteral("files/") + name));
        }
        w().start();
        showActive();
    }
    QString statusText() { return child<QLabel>(&w(), "statusText")->text(); }
    QString countText() { return child<QLabel>(&w(), "countText")->text(); }

private Q_SLOTS:
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    // Enter runs every selected shortcut; more than five at once only after a question, whose default is no.
    void enterOnManyAsksFirst_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<int>("started");
        QTest::newRow("five run at once") << 5 << true << QStringList{} << 5;
        QTest::newRow("six, yes") << 6 << true
                                  << QStringList{QStringLiteral("确定要同时运行选中的 6 个快捷方式吗？")}
                                  << 6;
        QTest::newRow("six, no") << 6 << false
                                 << QStringList{QStringLiteral("确定要同时运行选中的 6 个快捷方式吗？")} << 0;
    }
    void enterOnManyAsksFirst()
    {
        QFETCH(int, selected);
        QFETCH(bool, answer);
        QFETCH(QStringList, questions);
        QFETCH(int, started);
        LaunchRecorder recorder(env().root());
        testCatalogue().addGroup(QStringLiteral("G"));
        for (int i = 0; i < 7; ++i)
            add(QStringLiteral("G"), QStringLiteral("p%1").arg(i),
                env().makeProgram(QStringLiteral("bin/p%1").arg(i)));
        w().start();
        showActive();
        QList<int> rows;
        for (int i = 0; i < selected; ++i)
            rows << i;
        select(rows);
        messages().answers = {answer};
        QTest::keyClick(list(), Qt::Key_Return);
        QCOMPARE(messages().texts(), questions);
        // One more launch, of the last row, marks the end: whatever the Enter started has been recorded.
        select({6});
        QTest::keyClick(list(), Qt::Key_Return);
        QVERIFY(recorder.waitFor(started + 1));
        QCOMPARE(recorder.lines().size(), started + 1);
    }

    // A dead shortcut's double click says what is missing and offers the ways out.
    void deadShortcutOffersToMend_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("editorOpened");
        QTest::addColumn<QStringList>("storedAfter");
        QTest::newRow("修改...") << 0 << true << QStringList{QStringLiteral("ok"), QStringLiteral("gone")};
        QTest::newRow("删除这个快捷方式") << 1 << false << QStringList{QStringLiteral("ok")};
        QTest::newRow("关闭") << 2 << false << QStringList{QStringLiteral("ok"), QStringLiteral("gone")};
    }
    void deadShortcutOffersToMend()
    {
        QFETCH(int, choice);
        QFETCH(bool, editorOpened);
        QFETCH(QStringList, storedAfter);
        testCatalogue().addGroup(QStringLiteral("G"));
        add(QStringLiteral("G"), QStringLiteral("ok"), env().makeFile(QStringLiteral("ok")));
        add(QStringLiteral("G"), QStringLiteral("gone"), QStringLiteral("/no/such/file"));
        w().start();
        showActive();
        bool edited = false;
        if (editorOpened)
            whenModal<ShortcutEditor>([&](ShortcutEditor* editor) {
                edited = editor->windowTitle() == QStringLiteral("修改快速启动项目");
                QTest::keyClick(editor, Qt::Key_Escape);
            });
        messages().choices = {choice};
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, list()->rowRect(1).center());
        QCOMPARE(messages().texts(),
                 QStringList{QStringLiteral("快捷方式存在问题！\n“gone”的目标不存在：\n/no/such/file")});
        QCOMPARE(messages().messages[0].choices,
                 (QStringList{QStringLiteral("修改..."), QStringLiteral("删除这个快捷方式"),
                              QStringLiteral("关闭")}));
        QCOMPARE(messages().messages[0].safeChoice, 2);
        QCOMPARE(edited, editorOpened);
        QCOMPARE(storedNames(), storedAfter);
        QCOMPARE(shownNamesOf(list()), storedAfter);
        if (choice == 1) { // the delete can be taken back like any other
            QTest::keyClick(list(), Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(storedNames(), (QStringList{QStringLiteral("ok"), QStringLiteral("gone")}));
        }
    }

    // Ctrl+Up and Ctrl+Down move the selection one place; a block at the end stays where it is.
    void moveByKey_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("undoText");
        QTest::newRow("one up") << QList<int>{1} << int(Qt::Key_Up) << "bacde"
                                << "撤销上移 1 个快捷方式";
        QTest::newRow("the first up: nothing") << QList<int>{0} << int(Qt::Key_Up) << "abcde"
                                               << "撤销";
        QTest::newRow("two apart down") << QList<int>{1, 3} << int(Qt::Key_Down) << "acbed"
                                        << "撤销下移 2 个快捷方式";
        QTest::newRow("a block at the bottom down: nothing")
            << QList<int>{3, 4} << int(Qt::Key_Down) << "abcde"
            << "撤销";
        QTest::newRow("a block up, and one at the top stays")
            << QList<int>{0, 2, 3} << int(Qt::Key_Up) << "acdbe"
            << "撤销上移 3 个快捷方式";
    }
    void moveByKey()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, key);
        QFETCH(QString, order);
        QFETCH(QString, undoText);
        lettersInG(5);
        select(rows);
        QTest::keyClick(list(), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(storedNames().join(QString()), order);
        QCOMPARE(shownNamesOf(list()).join(QString()), order);
        QCOMPARE(action(&w(), "undoAction")->text(), undoText);
        // The moved ones stay selected, so that the next key moves them on.
        QCOMPARE(list()->selectedRows().size(), rows.size());
        QTest::keyClick(list(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(storedNames().join(QString()), QStringLiteral("abcde"));
    }

    // Several shortcuts dropped on one of the list go before it, in their order; one dropped changes places.
    void dropOnARow_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("order");
        QTest::newRow("one exchanges places") << QList<int>{0} << 3 << "dbcae";
        QTest::newRow("two go before a later one") << QList<int>{0, 2} << 4 << "bdace";
        QTest::newRow("two go before an earlier one") << QList<int>{3, 4} << 1 << "adebc";
        QTest::newRow("on one of their own: nothing") << QList<int>{1, 2} << 2 << "abcde";
    }
    void dropOnARow()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, target);
        QFETCH(QString, order);
        lettersInG(5);
        select(rows);
        std::unique_ptr<QMimeData> mime(list()->dragData());
        QVERIFY(dropAt(&w(), centreOfItem(list(), target), mime.get()));
        QCOMPARE(storedNames().join(QString()), order);
        QCOMPARE(shownNamesOf(list()).join(QString()), order);
    }

    // Files from a file manager dropped on a tab go into that tab's group, as shortcuts dragged there do.
    void filesDroppedOnATabGoThere()
    {
        testCatalogue().addGroup(QStringLiteral("A"));
        testCatalogue().addGroup(QStringLiteral("B"));
        add(QStringLiteral("A"), QStringLiteral("old"), env().makeFile(QStringLiteral("old")));
        w().start();
        showActive();
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(env().makeFile(QStringLiteral("x.txt"))),
                      QUrl::fromLocalFile(env().makeFile(QStringLiteral("y.txt")))});
        QVERIFY(dropAt(&w(), centreOfTab(1), &mime));
        QCOMPARE(storedNames(QStringLiteral("A")), QStringList{QStringLiteral("old")});
        QCOMPARE(storedNames(QStringLiteral("B")), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
        QCOMPARE(w().currentGroupName(), QStringLiteral("A"));
        QCOMPARE(shownNamesOf(list()), QStringList{QStringLiteral("old")});
    }

    // A tab dragged along the strip keeps its new place in the catalogue, and the move can be taken back.
    void tabsDraggedIntoOrder()
    {
        for (const char* name : {"A", "B", "C"})
            testCatalogue().addGroup(QLatin1String(name));
        w().start();
        showActive();
        auto* strip = groupTabs(&w());
        QWidget* bar = strip->keyTarget(); // the mouse lands on the tab bar inside the strip
        const QPoint from = bar->mapFrom(strip, strip->tabRect(0).center());
        const QPoint to =
            bar->mapFrom(strip, strip->tabRect(2).center() + QPoint(strip->tabRect(2).width() / 4, 0));
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(bar, from + (to - from) * step / 10);
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, to);
        QTRY_COMPARE(tabs(), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
        QTRY_COMPARE(testCatalogue().loadGroupNames(),
                     (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
        QCOMPARE(action(&w(), "undoAction")->text(), QStringLiteral("撤销重排类别"));
        QTest::keyClick(list(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(testCatalogue().loadGroupNames(),
                 (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        QCOMPARE(tabs(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    }

    // The status bar counts what the list shows and what is selected; an empty list says why it is empty.
    void countsAndEmptyList()
    {
        lettersInG(3);
        QCOMPARE(countText(), QStringLiteral("3 个快捷方式"));
        select({0, 2});
        QCOMPARE(countText(), QStringLiteral("已选中 2 个，共 3 个快捷方式"));
        QVERIFY(list()->emptyText().isEmpty() || list()->model()->rowCount() > 0);

        QTest::keyClicks(list(), QStringLiteral("zzz"));
        QCOMPARE(shownNamesOf(list()), QStringList{});
        QCOMPARE(list()->emptyText(), QStringLiteral("没有匹配的快捷方式"));
        QCOMPARE(countText(), QStringLiteral("0 个快捷方式"));

        testCatalogue().addGroup(QStringLiteral("Empty"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        action(&w(), "refreshAction")->trigger();
        groupTabs(&w())->setCurrentIndex(1);
        QCOMPARE(list()->emptyText(),
                 QStringLiteral("这个类别还没有快捷方式。\n把程序、文档或文件夹拖到这里，或者按 %1 新建。")
                     .arg(QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText)));
    }

    // Names that differ only by blanks around them or by how an accent is encoded are one name.
    void groupNamesThatLookAlike_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("tabsAfter");
        QTest::addColumn<QStringList>("said");
        const QString composed = QStringLiteral("Caf\u00e9");
        const QString decomposed = QStringLiteral("Cafe\u0301");
        QTest::newRow("blanks around are dropped")
            << "  Work  " << QStringList{composed, QStringLiteral("Work")} << QStringList{};
        QTest::newRow("the same name encoded otherwise")
            << decomposed << QStringList{composed} << QStringList{QStringLiteral("存在同名类别")};
    }
    void groupNamesThatLookAlike()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, tabsAfter);
        QFETCH(QStringList, said);
        testCatalogue().addGroup(QStringLiteral("Caf\u00e9"));
        w().start();
        showActive();
        whenModal<GroupNameDialog>([&](GroupNameDialog* dialog) {
            auto* field = dialog->findChild<QLineEdit*>();
            field->selectAll();
            // Accents arrive as an input method commits them, which is how a user types them.
            QInputMethodEvent committed;
            committed.setCommitString(typed);
            QApplication::sendEvent(field, &committed);
            pressOk(dialog);
            if (QApplication::activeModalWidget() == dialog) // refused: the dialog stays for another name
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        action(&w(), "newGroupAction")->trigger();
        QCOMPARE(tabs(), tabsAfter);
        QCOMPARE(messages().texts(), said);
        if (said.isEmpty())
            QCOMPARE(w().currentGroupName(), QStringLiteral("Work")); // the new group is the one shown
    }

    // Renaming a group to its own name changes nothing and leaves nothing to undo.
    void renameToItsOwnName()
    {
        lettersInG(1);
        whenModal<GroupNameDialog>([](GroupNameDialog* dialog) { pressOk(dialog); });
        action(&w(), "renameGroupAction")->trigger();
        QCOMPARE(tabs(), QStringList{QStringLiteral("G")});
        QVERIFY(!action(&w(), "undoAction")->isEnabled());
        QCOMPARE(messages().texts(), QStringList{});
    }

    // The window opens where it was left, as long as a screen still shows its title bar.
    void placeKeptAcrossStarts_data()
    {
        QTest::addColumn<QRect>("left");
        QTest::addColumn<bool>("restored");
        QTest::newRow("on the screen") << QRect(60, 50, 420, 330) << true;
        QTest::newRow("on a screen that has gone") << QRect(5000, 4000, 420, 330) << false;
        QTest::newRow("title bar above the screen") << QRect(60, -200, 420, 330) << false;
    }
    void placeKeptAcrossStarts()
    {
        QFETCH(QRect, left);
        QFETCH(bool, restored);
        w().start();
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        w().setGeometry(left);
        QTRY_COMPARE(w().geometry(), left);
        w().close(); // leaving keeps the place

        auto next = std::make_unique<MainWindow>(f->catalogue(), f->settings());
        next->start();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        if (restored) {
            QCOMPARE(next->geometry(), left);
        } else {
            QVERIFY(screen.contains(next->geometry().topLeft()));
            QCOMPARE(next->geometry().center(), screen.center());
        }
    }
};

QTEST_MAIN(TestEveryday)
#include "tst_ui_everyday.moc"
