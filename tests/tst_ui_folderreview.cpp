// The review of a delete with the application folder: one row per folder, nothing ticked, the folders that
// must stay without a check box, and only what the user ticked handed back.
#include "UiTestSupport.h"
#include "ui/dialogs/FolderReviewDialog.h"

#include <QFile>
#include <QHeaderView>
#include <QScopeGuard>
#include <QTreeWidget>

// Each test builds shortcuts from specs with shortcutOf, hands them to a FolderReviewDialog and
// reads the dialog back through rowsOf. init makes a fresh environment and catalogue for every
// test, so no folder or tick carries over between rows of data.
class TestFolderReview : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<CatalogueFixture> m_store;

    QString root() const { return m_env->root(); }

    // A folder of the system's own programs.
    static QString systemFolder()
    {
#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
        return QStringLiteral("/usr/bin");
#else
        return qEnvironmentVariable("SystemRoot");
#endif
    }

    // A spec "name|path" or "name|path|dir": a path under the test's folder unless it is absolute or
    // begins with a variable; STATE stands for the state folder, SYSTEM for the system's folder.
    Shortcut shortcutOf(const QString& spec) const
    {
        // parts.value returns an empty string for a missing part, so a spec without a third part
        // gives isDir false; "Sub|apps/B/Sub|dir" gives name Sub, path ROOT/apps/B/Sub and isDir
        // true.
        const QStringList parts = spec.split(QLatin1Char('|'));
        Shortcut shortcut;
        shortcut.name = parts.value(0);
        QString path = parts.value(1);
        // The words are replaced before the absolute test, so "STATE/tool.sh" becomes an absolute
        // path in the state folder and is not put under the root a second time.
        path.replace(QStringLiteral("STATE"), m_env->stateDir())
            .replace(QStringLiteral("SYSTEM"), systemFolder());
        // A path such as "%removedrive%/a.sh" is passed on unexpanded for the dialog to resolve;
        // init points removedrive at ROOT/apps/A.
        if (!QDir::isAbsolutePath(path) && !path.startsWith(QLatin1Char('%')))
            path = root() + QLatin1Char('/') + path;
        shortcut.path = path;
        shortcut.isDir = parts.value(2) == QLatin1String("dir");
        return shortcut;
    }

    // What the review shows, row by row: folder, shortcuts, note, and "[ ]", "[x]" or "-" for no box.
    QStringList rowsOf(FolderReviewDialog* dialog) const
    {
        auto* list = child<QTreeWidget>(dialog, "folderList");
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            // A row has a box only when its check state role holds a value; rows the user may not
            // tick hold none and print "-".
            const bool box = item->data(0, Qt::CheckStateRole).isValid();
            QString folder = item->text(0);
            // The state folder is replaced first, so a state folder lying inside the root still
            // reads STATE rather than a ROOT path.
            folder.replace(m_env->stateDir(), QStringLiteral("STATE"))
                .replace(root(), QStringLiteral("ROOT"))
                .replace(systemFolder(), QStringLiteral("SYSTEM"));
            // One row reads, for example, "ROOT/apps/A|a、c||[ ]": the folder, the names as the
            // dialog joins them, an empty note and an unticked box.
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(folder, item->text(1), item->text(2),
                             !box                                 ? QStringLiteral("-")
                             : item->checkState(0) == Qt::Checked ? QStringLiteral("[x]")
                                                                  : QStringLiteral("[ ]"));
        }
        return rows;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_store = std::make_unique<CatalogueFixture>(m_env->stateDir());
        // Only these folders exist on disk; apps/Gone is never made, so its row is expected to
        // carry the note that the folder is not there.
        m_env->makeFile(QStringLiteral("apps/A/a.sh"));
        m_env->makeFile(QStringLiteral("apps/A/c.sh"));
        m_env->makeFile(QStringLiteral("apps/B/b.sh"));
        m_env->makeFolder(QStringLiteral("apps/B/Sub"));
        m_env->makeFile(QStringLiteral("state/tool.sh"));
#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
        // On Linux, apps/L is a link to apps/A, so two paths to one folder can be shown to fold
        // into one row.
        QVERIFY(QFile::link(root() + QStringLiteral("/apps/A"), root() + QStringLiteral("/apps/L")));
#endif
        // Read by the "%removedrive%" spec; cleanup unsets it so it cannot leak into a later test.
        qputenv("removedrive", QFile::encodeName(root() + QStringLiteral("/apps/A")));
    }
    void cleanup()
    {
        qunsetenv("removedrive");
        m_store.reset();
        m_env.reset();
    }

    void oneRowPerFolder_data()
    {
        QTest::addColumn<QStringList>("shortcuts");
        QTest::addColumn<QStringList>("rows");
        // The expected row for the system folder, shared by two data rows.
        const QString system = QStringLiteral("SYSTEM|env|不能删除：是系统目录|-");
        QTest::newRow("one file") << QStringList{QStringLiteral("a|apps/A/a.sh")}
                                  << QStringList{QStringLiteral("ROOT/apps/A|a||[ ]")};
        QTest::newRow("two shortcuts in one folder, one row naming both")
            << QStringList{QStringLiteral("a|apps/A/a.sh"), QStringLiteral("c|apps/A/c.sh")}
            << QStringList{QStringLiteral("ROOT/apps/A|a、c||[ ]")};
#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
        QTest::newRow("one folder by a link and by its own name")
            << QStringList{QStringLiteral("a|apps/A/a.sh"), QStringLiteral("c|apps/L/c.sh")}
            << QStringList{QStringLiteral("ROOT/apps/A|a、c||[ ]")};
#endif
        // A folder shortcut offers the folder that holds it, not the folder itself.
        QTest::newRow("a folder shortcut offers its parent")
            << QStringList{QStringLiteral("Sub|apps/B/Sub|dir")}
            << QStringList{QStringLiteral("ROOT/apps/B|Sub||[ ]")};
        QTest::newRow("a variable is expanded") << QStringList{QStringLiteral("x|%removedrive%/a.sh")}
                                                << QStringList{QStringLiteral("ROOT/apps/A|x||[ ]")};
        QTest::newRow("the system's folder stays")
            << QStringList{QStringLiteral("env|SYSTEM/env")} << QStringList{system};
        QTest::newRow("the catalogue's folder stays")
            << QStringList{QStringLiteral("k|STATE/tool.sh")}
            << QStringList{QStringLiteral("STATE|k|不能删除：包含Kestrune的快捷方式库|-")};
        QTest::newRow("a folder that is not there")
            << QStringList{QStringLiteral("g|apps/Gone/g.sh")}
            << QStringList{QStringLiteral("ROOT/apps/Gone|g|目录不存在|-")};
        // Rows follow the first shortcut met in each folder: c comes after b but still joins the A
        // row, which stays first.
        QTest::newRow("in the order first met")
            << QStringList{QStringLiteral("a|apps/A/a.sh"), QStringLiteral("env|SYSTEM/env"),
                           QStringLiteral("b|apps/B/b.sh"), QStringLiteral("c|apps/A/c.sh")}
            << QStringList{QStringLiteral("ROOT/apps/A|a、c||[ ]"), system,
                           QStringLiteral("ROOT/apps/B|b||[ ]")};
    }
    void oneRowPerFolder()
    {
        QFETCH(QStringList, shortcuts);
        QFETCH(QStringList, rows);
        std::vector<Shortcut> chosen;
        for (const QString& spec : shortcuts)
            chosen.push_back(shortcutOf(spec));
        FolderReviewDialog dialog(chosen, testSettings());
        QCOMPARE(rowsOf(&dialog), rows);
        // Before any tick the dialog hands back nothing, whatever its rows.
        QCOMPARE(dialog.tickedFolders(), QStringList()); // nothing goes unless the user ticks it
    }

    // The user ticks with the mouse or the space bar; a row that must stay takes neither.
    void okHandsBackWhatWasTicked()
    {
        // Sub here is a file spec, so it offers its own folder ROOT/apps/B/Sub, a row apart from
        // ROOT/apps/B.
        const std::vector<Shortcut> chosen{
            shortcutOf(QStringLiteral("a|apps/A/a.sh")), shortcutOf(QStringLiteral("env|SYSTEM/env")),
            shortcutOf(QStringLiteral("b|apps/B/b.sh")), shortcutOf(QStringLiteral("Sub|apps/B/Sub/x.sh")),
            shortcutOf(QStringLiteral("k|STATE/tool.sh"))};
        FolderReviewDialog dialog(chosen, testSettings());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("选择要删除的目录"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* list = child<QTreeWidget>(&dialog, "folderList");
        // Rows are 0 A, 1 SYSTEM, 2 B, 3 Sub, 4 STATE; the clicks on 1 and the second click on 2
        // must leave them unticked.
        clickCheckBox(list, 0);
        clickCheckBox(list, 1); // must stay: nothing to tick
        clickCheckBox(list, 2);
        clickCheckBox(list, 3);
        clickCheckBox(list, 2); // and unticked again
        list->setFocus();
        // The space bar on the STATE row, which has no box, must change nothing.
        list->setCurrentItem(list->topLevelItem(4));
        QTest::keyClick(list, Qt::Key_Space); // must stay
        QCOMPARE(
            rowsOf(&dialog),
            (QStringList{QStringLiteral("ROOT/apps/A|a||[x]"),
                         QStringLiteral("SYSTEM|env|不能删除：是系统目录|-"),
                         QStringLiteral("ROOT/apps/B|b||[ ]"), QStringLiteral("ROOT/apps/B/Sub|Sub||[x]"),
                         QStringLiteral("STATE|k|不能删除：包含Kestrune的快捷方式库|-")}));
        pressOk(&dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The folders come back as real absolute paths in row order, not in the ROOT form rowsOf
        // prints.
        QCOMPARE(dialog.tickedFolders(),
                 (QStringList{root() + QStringLiteral("/apps/A"), root() + QStringLiteral("/apps/B/Sub")}));
    }

    void cancelAndEscapeStopEverything_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("取消") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelAndEscapeStopEverything()
    {
        QFETCH(bool, escape);
        FolderReviewDialog dialog({shortcutOf(QStringLiteral("a|apps/A/a.sh"))}, testSettings());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* list = child<QTreeWidget>(&dialog, "folderList");
        // The row is ticked first, so the test shows that closing without OK is a rejection even
        // with a tick set.
        clickCheckBox(list, 0);
        QCOMPARE(list->topLevelItem(0)->checkState(0), Qt::Checked);
        auto* buttons = child<QDialogButtonBox>(&dialog, "buttons");
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
        QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
        if (escape)
            QTest::keyClick(list, Qt::Key_Escape);
        else
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        // Both ways out close the dialog with Rejected, and the data row picks which way is used.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

KESTRUNE_TEST_MAIN(QApplication, TestFolderReview)
#include "tst_ui_folderreview.moc"
