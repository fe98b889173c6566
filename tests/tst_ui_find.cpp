// Find as you type in the real window: typed and input-method text opens the field, the results come from
// every group best first, Enter runs the selected one, Escape gives the tab back as it was.
#include "UiTestSupport.h"
#include "ui/common/ShortcutItem.h"
#include "ui/dialogs/ShortcutEditor.h"

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

class TestFind : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;
    std::unique_ptr<LaunchRecorder> recorder;
    MainWindow& w() { return *f->window; }
    ShortcutListView* list() { return shortcutList(&w()); }
    QLineEdit* field() { return child<QLineEdit>(&w(), "findField"); }

    QStringList shownNames() { return shownNamesOf(list()); }
    QString selectedName()
    {
        const QList<int> selected = list()->selectedRows();
        return selected.size() == 1 ? list()->shortcutAt(selected.first())->name : QString();
    }
    int add(const QString& group, const QString& name)
    {
        return storeShortcut(
            {group, name, f->env->makeProgram(QStringLiteral("bin/") + name), false, false, QString()});
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<MainWindowFixture>();
        recorder = std::make_unique<LaunchRecorder>(f->env->root());
        for (const char* group : {"音乐", "聊天", "工具"})
            testCatalogue().addGroup(QString::fromUtf8(group));
        add(QStringLiteral("音乐"), QStringLiteral("QQ音乐"));
        add(QStringLiteral("音乐"), QStringLiteral("网易云音乐"));
        add(QStringLiteral("聊天"), QStringLiteral("微信"));
        add(QStringLiteral("工具"), QStringLiteral("文本编辑"));
        add(QStringLiteral("工具"), QStringLiteral("网页浏览器"));
        w().start();
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        list()->setFocus();
    }
    void cleanup()
    {
        recorder.reset();
        f.reset();
    }

    void typingFindsAcrossGroupsAndEnterRunsIt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("first");
        QTest::newRow("initials") << "wyy"
                                  << "网易云音乐";
        QTest::newRow("full pinyin") << "wangyi"
                                     << "网易云音乐";
        QTest::newRow("mixed") << "wangyyy"
                               << "网易云音乐";
        QTest::newRow("other group") << "wx"
                                     << "微信";
        QTest::newRow("latin and pinyin") << "qqyy"
                                          << "QQ音乐";
    }
    void typingFindsAcrossGroupsAndEnterRunsIt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, first);
        QCOMPARE(w().currentGroupName(), QStringLiteral("音乐"));
        QTest::keyClicks(list(), typed);
        QVERIFY(field()->isVisible());
        QCOMPARE(field()->text(), typed);
        QCOMPARE(selectedName(), first);
        QVERIFY(child<QLabel>(&w(), "statusText")
                    ->text()
                    .contains(list()->shortcutAt(list()->selectedRows().first())->groupName));
        QTest::keyClick(field(), Qt::Key_Return);
        QVERIFY(recorder->waitFor(1));
        // The run is counted once the window has answered.
        const auto counted = [&] {
            ShortcutList all = testCatalogue().loadShortcuts(QString());
            QStringList counts;
            for (const auto& shortcut : all)
                counts << QStringLiteral("%1:%2").arg(shortcut->name).arg(shortcut->runCount);
            return counts;
        };
        QTRY_VERIFY2(counted().contains(first + QStringLiteral(":1")),
                     qPrintable(counted().join(QLatin1Char(' '))));
        for (const QString& count : counted())
            QVERIFY2(count == first + QStringLiteral(":1") || count.endsWith(QStringLiteral(":0")),
                     qPrintable(count));
    }

    void chineseThroughTheInputMethod()
    {
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("网易"));
        QApplication::sendEvent(list(), &commit);
        QVERIFY(field()->isVisible());
        QCOMPARE(field()->text(), QStringLiteral("网易"));
        QCOMPARE(shownNames().size(), 1);
        QCOMPARE(selectedName(), QStringLiteral("网易云音乐"));
    }

    // An input method serves only a focus widget that says it takes one: the first key typed anywhere the
    // find starts from must reach the method, or a pinyin syllable starts with a Latin letter.
    void inputMethodFromTheFirstKey_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("at start") << "start";
        QTest::newRow("after a click on the list") << "click";
        QTest::newRow("after Escape closed a find") << "escape";
        QTest::newRow("with the tabs focused from the keyboard") << "tabs";
    }
    void inputMethodFromTheFirstKey()
    {
        QFETCH(QString, where);
        // A window as it starts, with the focus where it puts it itself.
        f->window = std::make_unique<MainWindow>(f->catalogue(), f->settings());
        w().start();
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        if (where == QLatin1String("click")) {
            clickItem(list(), 1);
        } else if (where == QLatin1String("escape")) {
            QTest::keyClicks(list(), QStringLiteral("w"));
            QVERIFY(field()->hasFocus());
            QTest::keyClick(field(), Qt::Key_Escape);
            QVERIFY(!field()->isVisible());
        } else if (where == QLatin1String("tabs")) {
            groupTabs(&w())->setFocus(Qt::TabFocusReason);
        }
        QObject* focus = QGuiApplication::focusObject();
        QVERIFY(focus);
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(focus, &query);
        QVERIFY2(query.value(Qt::ImEnabled).toBool(), focus->metaObject()->className());

        // Composing shows nothing in the window yet; the commit starts the find with the Chinese text.
        QInputMethodEvent composing(QStringLiteral("wang yi"), {});
        QApplication::sendEvent(focus, &composing);
        QVERIFY(!field()->isVisible());
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("网易"));
        QApplication::sendEvent(focus, &commit);
        QVERIFY(field()->isVisible());
        QCOMPARE(field()->text(), QStringLiteral("网易"));
        QCOMPARE(selectedName(), QStringLiteral("网易云音乐"));
        // The field goes on with the method for the next words.
        QVERIFY(field()->hasFocus());
        QVERIFY(field()->testAttribute(Qt::WA_InputMethodEnabled));
    }

    void rankingAndArrowsAndEscapeGiveTheTabBack()
    {
        // On the tab 工具, with 网页浏览器 selected and the list where the user left it.
        groupTabs(&w())->setCurrentIndex(2);
        clickItem(list(), 1);
        QCOMPARE(selectedName(), QStringLiteral("网页浏览器"));
        QTest::keyClicks(list(), QStringLiteral("w"));
        // Starts with w, of every group: the shorter name first.
        QCOMPARE(shownNames().first(), QStringLiteral("微信"));
        QVERIFY(shownNames().contains(QStringLiteral("网易云音乐")) &&
                shownNames().contains(QStringLiteral("文本编辑")));
        QCOMPARE(list()->currentRow(), 0);
        QTest::keyClick(field(), Qt::Key_Down);
        QCOMPARE(list()->currentRow(), 1);
        QCOMPARE(selectedName(), shownNames().at(1));
        QTest::keyClick(field(), Qt::Key_Up);
        QCOMPARE(list()->currentRow(), 0);
        QCOMPARE(field()->text(), QStringLiteral("w")); // the text stays where it was typed
        QTest::keyClick(field(), Qt::Key_Escape);
        QVERIFY(!field()->isVisible());
        QCOMPARE(w().currentGroupName(), QStringLiteral("工具"));
        QCOMPARE(shownNames(), (QStringList{QStringLiteral("文本编辑"), QStringLiteral("网页浏览器")}));
        QCOMPARE(selectedName(), QStringLiteral("网页浏览器"));
    }

    // With the focus on a control that takes no letters, typing still reaches the find; a result of another
    // group names its group and is deleted like any shortcut of that group.
    void typingAnywhereAndDeletingAResultOfAnotherGroup()
    {
        auto* box = child<QCheckBox>(&w(), "displayMissingBox");
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("wx"));
        QVERIFY(field()->isVisible());
        QCOMPARE(field()->text(), QStringLiteral("wx"));
        QCOMPARE(shownNames(), QStringList{QStringLiteral("微信")});
        QVERIFY(
            list()->model()->index(0, 0).data(Qt::ToolTipRole).toString().contains(QStringLiteral("聊天")));

        clickItem(list(), 0);
        QTest::keyClick(list(), Qt::Key_Delete);
        QCOMPARE(f->messages.messages.size(), 1); // the question, answered yes
        QCOMPARE(shownNames(), QStringList{});    // the find ran again over what is stored
        ShortcutList chat = testCatalogue().loadShortcuts(QStringLiteral("聊天"));
        QVERIFY(chat.empty());
        QTest::keyClick(field(), Qt::Key_Escape);
        QCOMPARE(shownNames(), (QStringList{QStringLiteral("QQ音乐"),
                                            QStringLiteral("网易云音乐")})); // its own tab untouched
    }

    void ctrlFAndSlashOpenItEmpty()
    {
        QTest::keyClick(list(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(field()->isVisible());
        QVERIFY(field()->text().isEmpty());
        QCOMPARE(shownNames(),
                 (QStringList{QStringLiteral("QQ音乐"),
                              QStringLiteral("网易云音乐")})); // nothing typed: the tab as it is
        QTest::keyClick(field(), Qt::Key_Escape);
        QTest::keyClick(list(), Qt::Key_Slash);
        QVERIFY(field()->isVisible());
        QVERIFY(field()->text().isEmpty());
    }

    void anAddedShortcutShowsUpInTheResults()
    {
        QTest::keyClicks(list(), QStringLiteral("wy"));
        QCOMPARE(shownNames(), (QStringList{QStringLiteral("网易云音乐"), QStringLiteral("网页浏览器")}));
        whenModal<ShortcutEditor>([&](ShortcutEditor* editor) {
            child<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("网游"));
            child<QLineEdit>(editor, "targetEdit")->setText(f->env->makeProgram(QStringLiteral("bin/game")));
            pressOk(editor);
        });
        action(&w(), "newShortcutAction")->trigger();
        QCOMPARE(shownNames(), (QStringList{QStringLiteral("网游"), QStringLiteral("网易云音乐"),
                                            QStringLiteral("网页浏览器")}));
        // Edited while found: the find runs again over what is stored.
        clickItem(list(), 1);
        whenModal<ShortcutEditor>([&](ShortcutEditor* editor) {
            child<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("云音乐"));
            pressOk(editor);
        });
        action(&w(), "editShortcutAction")->trigger();
        QCOMPARE(shownNames(), (QStringList{QStringLiteral("网游"), QStringLiteral("网页浏览器")}));
    }

    void resultsAreNotExchangedByDragging()
    {
        QTest::keyClicks(list(), QStringLiteral("y"));
        QVERIFY(list()->rowCount() >= 2);
        clickItem(list(), 0);
        const QStringList before = shownNames();
        std::unique_ptr<QMimeData> mime(list()->dragData());
        dropAt(&w(), centreOfItem(list(), 1), mime.get());
        QCOMPARE(shownNames(), before);
        ShortcutList all = testCatalogue().loadShortcuts(QString());
        for (int i = 0; i < int(all.size()); ++i)
            QCOMPARE(all[std::size_t(i)]->index, i + 1);
    }
};

KESTRUNE_TEST_MAIN(QApplication, TestFind)
#include "tst_ui_find.moc"
