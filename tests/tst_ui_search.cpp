// Batch creation from a folder search: the dialog's controls, its input checks, how deep it looks, the
// progress and the summary, a catalogue that runs out of indexes, and what the search command does with
// the main window's tabs and list afterwards.
#include "UiTestSupport.h"
#include "base/Exception.h"
#include "store/RawSql.h"
#include "ui/dialogs/BatchCreateDialog.h"
#include "ui/main/GroupTabBar.h"
#include "ui/main/ShortcutListView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <algorithm>

namespace {

// Sets the controls the way a user would before pressing OK; the subfolder boxes keep their defaults. The
// files these tests make are not programs, so "programs only" is switched off unless asked.
void fillIn(BatchCreateDialog& dialog, const QString& folder, const QString& group,
            const QString& mask = QStringLiteral("*.exe"), bool onlyPrograms = false)
{
    // The group is typed last, after clearing the box's text, so that any preselected or earlier
    // text does not end up in front of it. Typing with key clicks rather than calling setEditText
    // drives the combo box the way keyboard input does.
    child<QCheckBox>(&dialog, "onlyProgramsBox")->setChecked(onlyPrograms);
    child<QLineEdit>(&dialog, "maskEdit")->setText(mask);
    child<QLineEdit>(&dialog, "folderEdit")->setText(folder);
    auto* groups = child<QComboBox>(&dialog, "groupBox");
    groups->setEditText(QString());
    QTest::keyClicks(groups->lineEdit(), group);
}

// The stored paths of a group, sorted, relative to base.
QStringList storedPaths(const QString& group, const QString& base)
{
    // Paths are made relative to base and sorted, so the comparisons do not depend on the
    // catalogue's order. For example, with base "/r/start" the stored path "/r/start/l1/b.exe"
    // becomes "l1/b.exe".
    ShortcutList list = testCatalogue().loadShortcuts(group);
    QStringList paths;
    for (const auto& shortcut : list)
        paths << QDir(base).relativeFilePath(shortcut->path);
    paths.sort();
    return paths;
}

} // namespace

// Keeps the text a label shows each time it is painted.
class PaintRecorder : public QObject
{
public:
    // Recording starts as soon as the filter is installed, so paints that happened before the
    // recorder was built are not kept.
    explicit PaintRecorder(QLabel* label) : m_label(label) { label->installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_label && event->type() == QEvent::Paint)
            texts << m_label->text();
        // Returning false lets the paint go on. The recorder only reads the text the label holds
        // at that moment.
        return false;
    }

private:
    QLabel* m_label;
};

// Each test first builds a TestCatalogue or MainWindowFixture and only then uses testCatalogue()
// and testSettings(). Several tests rely on "/opt" being the default search folder when nothing
// has been remembered.
class TestSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The groups are listed in the order they were added, and none is current. Because of that,
    // groupName() starts empty until the user types or picks one.
    void controlsStartFromSettingsAndGroups()
    {
        TestCatalogue c;
        testCatalogue().addGroup(QStringLiteral("Tools"));
        testCatalogue().addGroup(QStringLiteral("Games"));
        {
            BatchCreateDialog dialog(testCatalogue());
            QCOMPARE(dialog.windowTitle(), QStringLiteral("查找"));
            QCOMPARE(child<QLineEdit>(&dialog, "maskEdit")->text(), QStringLiteral("*"));
            QCOMPARE(child<QLineEdit>(&dialog, "folderEdit")->text(), QStringLiteral("/opt"));
            QCOMPARE(child<QCheckBox>(&dialog, "allSubfoldersBox")->text(), QStringLiteral("包含子目录"));
            QVERIFY(!child<QCheckBox>(&dialog, "allSubfoldersBox")->isChecked());
            QCOMPARE(child<QCheckBox>(&dialog, "limitDepthBox")->text(), QStringLiteral("包含n级子目录"));
            QVERIFY(child<QCheckBox>(&dialog, "limitDepthBox")->isChecked());
            QCOMPARE(child<QSpinBox>(&dialog, "depthEdit")->value(), 1);
            auto* groups = child<QComboBox>(&dialog, "groupBox");
            QVERIFY(groups->isEditable());
            QCOMPARE(groups->count(), 2);
            QCOMPARE(groups->itemText(0), QStringLiteral("Tools"));
            QCOMPARE(groups->itemText(1), QStringLiteral("Games"));
            QCOMPARE(groups->currentIndex(), -1);
            QCOMPARE(dialog.groupName(), QString());
            QCOMPARE(child<QProgressBar>(&dialog, "progress")->value(), 0);
            // isVisibleTo is used because the dialog is never shown here. It tells whether the bar
            // would appear once the dialog is shown.
            QVERIFY(!child<QProgressBar>(&dialog, "progress")->isVisibleTo(&dialog)); // nothing to count yet
            QVERIFY(child<QLabel>(&dialog, "statusText")->text().isEmpty());
        }
        const QString folder = c.env.makeFolder(QStringLiteral("last search"));
        // The remembered search folder takes the place of "/opt" in the next dialog's folder
        // field.
        testSettings().setDefaultSearchDir(folder);
        BatchCreateDialog dialog(testCatalogue());
        QCOMPARE(child<QLineEdit>(&dialog, "folderEdit")->text(), folder);
    }

    // The window preselects its current group; a name the list does not hold leaves the box empty.
    void aGroupCanBePreselected_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("index");
        QTest::newRow("the second") << "Games" << 1;
        QTest::newRow("not in the list") << "Other" << -1;
        QTest::newRow("another case is another group") << "games" << -1;
    }
    // Matching is exact and case-sensitive, as the "games" row shows. A failed match leaves the
    // index at -1 and the group name empty.
    void aGroupCanBePreselected()
    {
        QFETCH(QString, group);
        QFETCH(int, index);
        TestCatalogue c;
        testCatalogue().addGroup(QStringLiteral("Tools"));
        testCatalogue().addGroup(QStringLiteral("Games"));
        BatchCreateDialog dialog(testCatalogue());
        dialog.selectGroup(group);
        QCOMPARE(child<QComboBox>(&dialog, "groupBox")->currentIndex(), index);
        QCOMPARE(dialog.groupName(), index < 0 ? QString() : group);
    }

    // click() is used rather than setChecked so the dialog reacts as it does to a user. Ticking
    // one box unticks the other, but unticking a box never ticks the other one.
    void subfolderBoxesExcludeEachOther()
    {
        TestCatalogue c;
        BatchCreateDialog dialog(testCatalogue());
        auto* all = child<QCheckBox>(&dialog, "allSubfoldersBox");
        auto* levels = child<QCheckBox>(&dialog, "limitDepthBox");
        all->click();
        QVERIFY(all->isChecked() && !levels->isChecked());
        levels->click();
        QVERIFY(!all->isChecked() && levels->isChecked());
        levels->click();
        QVERIFY(!all->isChecked() && !levels->isChecked()); // both may be off
        all->click();
        QVERIFY(all->isChecked() && !levels->isChecked());
    }

    // The spin box accepts at least 1200 and -3. It shows thousands separators and writes negative
    // values in brackets, and it reads the same forms back when they are typed.
    void levelsShowGroupingAndBrackets()
    {
        TestCatalogue c;
        BatchCreateDialog dialog(testCatalogue());
        auto* levels = child<QSpinBox>(&dialog, "depthEdit");
        levels->setValue(1200);
        QCOMPARE(levels->text(), QStringLiteral("1,200"));
        levels->setValue(-3);
        QCOMPARE(levels->text(), QStringLiteral("(3)"));
        auto* edit = levels->findChild<QLineEdit*>();
        for (const auto& [typed, value] :
             {std::pair{QStringLiteral("(2,000)"), -2000}, std::pair{QStringLiteral("-7"), -7},
              std::pair{QStringLiteral("42"), 42}}) {
            // The old text is selected so the typed text replaces it. interpretText() then takes
            // in the value without the field having to lose focus.
            edit->selectAll();
            QTest::keyClicks(edit, typed);
            levels->interpretText();
            QCOMPARE(levels->value(), value);
        }
    }

    // FileDialogs hands out queued results, one per chooser opened. The second result is empty and
    // leaves the field as it was, and the queue is emptied at the end so later tests see no
    // leftovers.
    void browseTakesTheChosenFolder()
    {
        TestCatalogue c;
        BatchCreateDialog dialog(testCatalogue());
        const QString chosen = c.env.makeFolder(QStringLiteral("chosen"));
        auto* path = child<QLineEdit>(&dialog, "folderEdit");
        auto* browse = child<QAction>(&dialog, "browseButton");
        FileDialogs::setNextResults({chosen, QString()});
        browse->trigger();
        QCOMPARE(path->text(), chosen);
        browse->trigger(); // cancelled
        QCOMPARE(path->text(), chosen);
        QCOMPARE(FileDialogs::presets(), (QStringList{QString(), QString()})); // the chooser is never preset
        FileDialogs::setNextResults({});
    }

    // The folder column holds a token that inputChecks maps to a real path. The folder is checked
    // before the group, so a bad folder wins even when the group is empty. A group of blanks
    // counts as empty, and 51 characters is one more than the 50 allowed.
    void inputChecks_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("message");
        const QString noFolder = QStringLiteral("请输入要查找的目录");
        QTest::newRow("missing folder") << "missing"
                                        << "g" << noFolder;
        QTest::newRow("empty folder text") << ""
                                           << "g" << noFolder;
        QTest::newRow("folder gone since chosen") << "vanished"
                                                  << "g" << noFolder;
        QTest::newRow("file, not folder") << "file"
                                          << "g" << noFolder;
        QTest::newRow("folder tested before group") << "missing"
                                                    << "" << noFolder;
        QTest::newRow("empty group") << "tree"
                                     << "" << QStringLiteral("类别不能为空");
        QTest::newRow("group of blanks") << "tree"
                                         << "   " << QStringLiteral("类别不能为空");
        QTest::newRow("group too long")
            << "tree" << QString(51, QLatin1Char('g')) << QStringLiteral("类别名称不能超过50个字符");
    }

    void inputChecks()
    {
        QFETCH(QString, folder);
        QFETCH(QString, group);
        QFETCH(QString, message);
        TestCatalogue c;
        c.env.makeFile(QStringLiteral("tree/a.exe"));
        // No branch matches "", so the empty-folder row leaves the path empty.
        QString path;
        if (folder == QLatin1String("tree"))
            path = c.env.root() + QStringLiteral("/tree");
        else if (folder == QLatin1String("missing"))
            path = c.env.root() + QStringLiteral("/no such folder");
        else if (folder == QLatin1String("file"))
            path = c.env.root() + QStringLiteral("/tree/a.exe");
        else if (folder == QLatin1String("vanished"))
            path = c.env.makeFolder(QStringLiteral("gone"));

        BatchCreateDialog dialog(testCatalogue());
        fillIn(dialog, path, group);
        // The folder is removed after it was filled in but before OK. This shows the check happens
        // when OK is pressed, not when the folder was chosen.
        if (folder == QLatin1String("vanished"))
            QVERIFY(QDir(path).removeRecursively());
        pressOk(&dialog);

        // Exactly one error is shown, and the dialog stays open rather than being accepted.
        QCOMPARE(c.messages.messages.size(), 1);
        QVERIFY(c.messages.has(MessageBox::Kind::Error, message));
        QVERIFY(dialog.result() != QDialog::Accepted);
        // Entries stay as typed, nothing is stored and the folder is not remembered.
        QCOMPARE(child<QLineEdit>(&dialog, "folderEdit")->text(), path);
        QCOMPARE(dialog.groupName(), group);
        // A maximum index of 0 means no shortcut was stored.
        QCOMPARE(testCatalogue().maxShortcutIndex(), 0);
        QCOMPARE(testSettings().defaultSearchDir(), QStringLiteral("/opt"));
    }

    // A depth of n reaches folders n+1 levels below the start. Depth 1 finds a.exe, l1/b.exe and
    // l1/l2/c.exe, depth 0 stops at l1, and -1 keeps the start folder alone. With neither box
    // ticked the depth value is ignored. The mask leaves out readme.txt, and .hidden/h.exe is
    // never stored in any row.
    void depthOfTheSearch_data()
    {
        QTest::addColumn<bool>("allSubDirs");
        QTest::addColumn<bool>("limitDepth");
        QTest::addColumn<int>("depth");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("defaults: two levels down, not three")
            << false << true << 1
            << QStringList{QStringLiteral("a.exe"), QStringLiteral("l1/b.exe"),
                           QStringLiteral("l1/l2/c.exe")};
        QTest::newRow("depth 0") << false << true << 0
                                 << QStringList{QStringLiteral("a.exe"), QStringLiteral("l1/b.exe")};
        QTest::newRow("negative depth") << false << true << -1 << QStringList{QStringLiteral("a.exe")};
        QTest::newRow("all subfolders")
            << true << false << 0
            << QStringList{QStringLiteral("a.exe"), QStringLiteral("l1/b.exe"), QStringLiteral("l1/l2/c.exe"),
                           QStringLiteral("l1/l2/l3/d.exe")};
        QTest::newRow("neither box: the folder alone")
            << false << false << 5 << QStringList{QStringLiteral("a.exe")};
    }

    void depthOfTheSearch()
    {
        QFETCH(bool, allSubDirs);
        QFETCH(bool, limitDepth);
        QFETCH(int, depth);
        QFETCH(QStringList, expected);
        TestCatalogue c;
        for (const char* file :
             {"a.exe", "readme.txt", "l1/b.exe", "l1/l2/c.exe", "l1/l2/l3/d.exe", ".hidden/h.exe"})
            c.env.makeFile(QStringLiteral("start/") + QLatin1String(file));
        const QString start = c.env.root() + QStringLiteral("/start");

        BatchCreateDialog dialog(testCatalogue());
        fillIn(dialog, start, QStringLiteral("g"));
        auto* levels = child<QSpinBox>(&dialog, "depthEdit");
        // The spin box already starts at 1, as controlsStartFromSettingsAndGroups checks.
        if (depth != 1)
            levels->setValue(depth);
        // Both boxes are set directly, and no row ticks both, so the order of these two calls does
        // not matter here.
        child<QCheckBox>(&dialog, "allSubfoldersBox")->setChecked(allSubDirs);
        child<QCheckBox>(&dialog, "limitDepthBox")->setChecked(limitDepth);
        pressOk(&dialog);

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(storedPaths(QStringLiteral("g"), start), expected);
        // On success one message names the group, and the start folder becomes the remembered
        // search folder.
        QCOMPARE(c.messages.texts(), QStringList{QStringLiteral("搜索到的文件已归类到 [g] 中")});
        QCOMPARE(testSettings().defaultSearchDir(), start);
        ShortcutList list = testCatalogue().loadShortcuts(QStringLiteral("g"));
        // The name is the file name without its extension. The path is stored as it was found,
        // without being changed.
        QCOMPARE(list.front()->name, QStringLiteral("a"));
        QCOMPARE(list.front()->path, start + QStringLiteral("/a.exe")); // exactly as found
        QVERIFY(!list.front()->isDir);
        QVERIFY(!list.front()->icon.isNull());
    }

    // 40 folders with three names each give 120 found files, of which one per folder is kept. So
    // the status counts up to 40 over a total of 120, and then one closing text follows, which
    // makes 41 in all.
    void progressCountsFoundFilesAndKeptEntries()
    {
        TestCatalogue c;
        // Forty folders of three equally scored names: 120 found files, one kept per folder.
        for (int folder = 0; folder < 40; ++folder)
            for (const char* name : {"zzz.exe", "yyy.exe", "qqq.exe"})
                c.env.makeFile(QStringLiteral("p/d%1/").arg(folder, 2, 10, QLatin1Char('0')) +
                               QLatin1String(name));
        BatchCreateDialog dialog(testCatalogue());
        fillIn(dialog, c.env.root() + QStringLiteral("/p"), QStringLiteral("Batch"));
        // Whatever the window gets to paint while the run is under way, and how much of it came before the
        // first shortcut, while the folders were being scanned.
        QStringList painted;
        // -1 means no status has been shown yet. At the first status it takes the number of ticker
        // samples, so a value above zero shows the event loop ran while the folders were being
        // scanned.
        qsizetype paintedWhileScanning = -1;
        QStringList shown;
        connect(&dialog, &BatchCreateDialog::statusShown, this, [&](const QString& text) {
            if (shown.isEmpty())
                paintedWhileScanning = painted.size();
            shown << text;
        });
        // A zero-interval timer fires each time the event loop runs, so it samples the label only
        // when the dialog lets events through during the run.
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this,
                [&] { painted << child<QLabel>(&dialog, "statusText")->text(); });
        // While the shortcuts are written the window paints on the spot, outside the event loop.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The recorder catches paints that happen outside the event loop, which the ticker cannot
        // see. Building it after the window is exposed keeps the first paint out of the record.
        PaintRecorder paints(child<QLabel>(&dialog, "statusText"));
        ticker.start(0);
        pressOk(&dialog);
        ticker.stop();

        // The shortcuts stored, the progress maximum and its final value all equal the 40 kept
        // entries, not the 120 files found.
        QCOMPARE(shown.size(), 41);
        QCOMPARE(shown.first(), QStringLiteral("正在处理1/120个文件"));
        QCOMPARE(shown.at(39), QStringLiteral("正在处理40/120个文件"));
        QCOMPARE(shown.last(), QStringLiteral("批量处理文件结束。"));
        auto* progress = child<QProgressBar>(&dialog, "progress");
        QVERIFY(progress->isVisibleTo(&dialog));
        QCOMPARE(progress->maximum(), 40);
        QCOMPARE(progress->value(), 40);
        QCOMPARE(testCatalogue().maxShortcutIndex(), 40);
        QVERIFY(paintedWhileScanning > 0);
        QVERIFY(std::any_of(paints.texts.cbegin(), paints.texts.cend(),
                            [](const QString& text) { return text.startsWith(QStringLiteral("正在处理")); }));
        QCOMPARE(c.messages.texts(), QStringList{QStringLiteral("搜索到的文件已归类到 [Batch] 中")});
    }

    // With the box ticked, only the four files that can be started are kept. Plain files and a
    // library are dropped even though they carry the execute bit. The programs list is already in
    // sorted order, so it can be compared with storedPaths directly.
    void programsOnlyKeepsWhatCanBeStarted()
    {
        TestCatalogue c;
        QVERIFY(testSettings().onlyPrograms()); // checked by default
        // Each file in a folder of its own, so that the classification keeps every one of them.
        const QString root = c.env.root() + QStringLiteral("/apps");
        c.env.makeProgram(QStringLiteral("apps/program/tool"));
        c.env.makeFile(QStringLiteral("apps/script/run.sh"), "#!/bin/sh\necho hi\n");
        c.env.makeFile(QStringLiteral("apps/entry/tool.desktop"),
                       "[Desktop Entry]\nType=Application\nName=T\nExec=true\n");
        c.env.makeFile(QStringLiteral("apps/image/Game.AppImage"), "an image");
        c.env.makeFile(QStringLiteral("apps/readme/readme"), "read me");
        c.env.makeFile(QStringLiteral("apps/licence/LICENSE"), "licence text");
        // A real shared library is copied in so that the file's contents, not just its name or
        // mode, decide whether it is kept.
        QDir().mkpath(root + QStringLiteral("/library"));
        QVERIFY(
            QFile::copy(QStringLiteral(KESTRUNE_SHARED_LIBRARY), root + QStringLiteral("/library/libx.so")));
        // Executable as every file on a FAT stick is.
        for (const char* file : {"script/run.sh", "readme/readme", "licence/LICENSE", "library/libx.so"})
            QFile::setPermissions(root + QLatin1Char('/') + QLatin1String(file),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QStringList programs{QStringLiteral("entry/tool.desktop"),
                                   QStringLiteral("image/Game.AppImage"), QStringLiteral("program/tool"),
                                   QStringLiteral("script/run.sh")};

        BatchCreateDialog dialog(testCatalogue());
        QVERIFY(child<QCheckBox>(&dialog, "onlyProgramsBox")->isChecked());
        fillIn(dialog, root, QStringLiteral("g"), QStringLiteral("*"), true);
        pressOk(&dialog);
        QCOMPARE(storedPaths(QStringLiteral("g"), root), programs);

        // Unticked, every file that matches the mask is kept, and the choice is remembered.
        BatchCreateDialog again(testCatalogue());
        fillIn(again, root, QStringLiteral("all"), QStringLiteral("*"), false);
        pressOk(&again);
        QStringList everything =
            programs + QStringList{QStringLiteral("library/libx.so"), QStringLiteral("licence/LICENSE"),
                                   QStringLiteral("readme/readme")};
        everything.sort();
        QCOMPARE(storedPaths(QStringLiteral("all"), root), everything);
        // The unticked box was saved to the settings, so a third dialog starts unticked.
        QVERIFY(!testSettings().onlyPrograms());
        BatchCreateDialog third(testCatalogue());
        QVERIFY(!child<QCheckBox>(&third, "onlyProgramsBox")->isChecked());
    }

    // Each of the seven folders has 80 three-byte characters, which is 240 bytes. The deep path is
    // therefore at least 7 × 81 = 567 characters, over the 512-character limit. The file is
    // skipped, and a second line of the summary reports the count.
    void pathsTooLongForTheCatalogueAreSkippedAndCounted()
    {
        TestCatalogue c;
        c.env.makeFile(QStringLiteral("t/tool/tool.exe"));
        c.env.makeFile(QStringLiteral("t/other/other.exe"));
        // Seven folders of eighty characters (240 bytes, under the file system's limit for a name): the file
        // lies deeper than 512 characters.
        QString deep = QStringLiteral("t");
        // Each level adds 81 characters: a slash and 80 folder characters.
        for (int level = 0; level < 7; ++level)
            deep += QLatin1Char('/') + QString(80, QChar(u'深'));
        QVERIFY(QFile::exists(c.env.makeFile(deep + QStringLiteral("/deep.exe"))));
        BatchCreateDialog dialog(testCatalogue());
        fillIn(dialog, c.env.root() + QStringLiteral("/t"), QStringLiteral("g"));
        auto* depth = child<QCheckBox>(&dialog, "allSubfoldersBox");
        depth->setChecked(true);
        pressOk(&dialog);
        QCOMPARE(storedPaths(QStringLiteral("g"), c.env.root()),
                 (QStringList{QStringLiteral("t/other/other.exe"), QStringLiteral("t/tool/tool.exe")}));
        QCOMPARE(c.messages.texts(),
                 QStringList{QStringLiteral("搜索到的文件已归类到 [g] 中\n"
                                            "有1个文件的路径超过512个字符，没有建立快捷方式。")});
    }

    // Finding nothing is not an error. The dialog is still accepted, the folder is remembered and
    // nothing is stored.
    void nothingFoundClosesWithOkAndRemembersTheFolder()
    {
        TestCatalogue c;
        c.env.makeFile(QStringLiteral("docs/readme.txt"));
        const QString folder = c.env.root() + QStringLiteral("/docs");
        BatchCreateDialog dialog(testCatalogue());
        fillIn(dialog, folder, QStringLiteral("g"));
        pressOk(&dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(c.messages.messages.size(), 1);
        QVERIFY(c.messages.has(MessageBox::Kind::Information, QStringLiteral("没有搜索到文件")));
        QCOMPARE(testSettings().defaultSearchDir(), folder);
        QCOMPARE(testCatalogue().maxShortcutIndex(), 0);
    }

    // Blank-only groups are rejected, but a group with leading, trailing and doubled spaces and an
    // apostrophe is stored and shown exactly as typed. The name comes from the file name without
    // ".exe".
    void typedNamesAndQuotesAreKeptAsTheyAre()
    {
        TestCatalogue c;
        c.env.makeFile(QStringLiteral("games/Tom's Game/Tom's Game.exe"));
        const QString group = QStringLiteral(" Tom's  Games ");
        BatchCreateDialog dialog(testCatalogue());
        fillIn(dialog, c.env.root() + QStringLiteral("/games"), group);
        pressOk(&dialog);
        ShortcutList list = testCatalogue().loadShortcuts(group);
        QCOMPARE(list.size(), std::size_t(1));
        QCOMPARE(list.front()->groupName, group);
        QCOMPARE(list.front()->name, QStringLiteral("Tom's Game"));
        QCOMPARE(list.front()->path, c.env.root() + QStringLiteral("/games/Tom's Game/Tom's Game.exe"));
        QCOMPARE(c.messages.texts(), QStringList{QStringLiteral("搜索到的文件已归类到 [ Tom's  Games ] 中")});
    }

    // sub/loop points back to the tree by an absolute path, and sub/up does so by a relative "..",
    // so following links would revisit the tree. The locked folder has no permissions at all.
    void scanSurvivesLinkLoopsAndUnreadableFolders()
    {
        TestCatalogue c;
        c.env.makeFile(QStringLiteral("tree/a.exe"));
        c.env.makeFile(QStringLiteral("tree/sub/b.exe"));
        c.env.makeFile(QStringLiteral("tree/locked/inside/c.exe"));
        const QString tree = c.env.root() + QStringLiteral("/tree");
        QVERIFY(QFile::link(tree, tree + QStringLiteral("/sub/loop")));
        QVERIFY(QFile::link(QStringLiteral(".."), tree + QStringLiteral("/sub/up")));
        const QString locked = tree + QStringLiteral("/locked");
        QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));

        BatchCreateDialog dialog(testCatalogue());
        fillIn(dialog, tree, QStringLiteral("g"));
        child<QCheckBox>(&dialog, "allSubfoldersBox")->setChecked(true);
        pressOk(&dialog);
        // Permissions are restored before any check, so that a failed comparison cannot leave a
        // folder that the cleanup cannot delete.
        QFile::setPermissions(locked,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QStringList stored = storedPaths(QStringLiteral("g"), tree);
        // A user who may read everything (root) sees the locked folder too; nobody sees anything twice.
        stored.removeAll(QStringLiteral("locked/inside/c.exe"));
        QCOMPARE(stored, (QStringList{QStringLiteral("a.exe"), QStringLiteral("sub/b.exe")}));
    }

    // Index 32765 is written straight into the table. The two fillers then take 32766 and 32767,
    // as the deletes show, and a third add fails. After the fillers are deleted, exactly two
    // indexes are free, so only two of the five found files fit.
    void fullCatalogueStopsWithCountAndEngineText()
    {
        MainWindowFixture f;
        f.window->start();
        for (int folder = 0; folder < 5; ++folder)
            f.env->makeFile(QStringLiteral("many/f%1/zzz.exe").arg(folder));
        RawSql::execute(
            testCatalogue(),
            QStringLiteral("INSERT INTO t_sc (ShortCutIndex, GroupName) VALUES (32765, 'other')"));
        Shortcut probe;
        probe.groupName = QStringLiteral("probe");
        probe.path = QStringLiteral("/bin/sh");
        Shortcut filler = probe;
        testCatalogue().addShortcut(filler);
        testCatalogue().addShortcut(filler);
        // The text must be non-empty for the startsWith check below to show that the catalogue's
        // own error is passed on.
        const QString engineText = errorOf([&] { testCatalogue().addShortcut(probe); });
        QVERIFY(!engineText.isEmpty());
        testCatalogue().deleteShortcut(32767);
        testCatalogue().deleteShortcut(32766);

        // The handler is registered before the action runs, because triggering the action opens
        // the dialog modally and blocks until it closes.
        whenModal<BatchCreateDialog>([&](BatchCreateDialog* dialog) {
            fillIn(*dialog, f.env->root() + QStringLiteral("/many"), QStringLiteral("Full"));
            pressOk(dialog);
        });
        action(f.window.get(), "batchCreateAction")->trigger();

        // What fit stays stored; the user is told so in the catalogue's words and offered to renumber.
        QCOMPARE(f.messages.messages.size(), 1);
        QCOMPARE(f.messages.messages.front().kind, MessageBox::Kind::Warning);
        QVERIFY(f.messages.messages.front().withYesNo);
        // The count of two matches the two free indexes, and the catalogue's error text follows
        // the first line of the warning.
        QVERIFY(f.messages.messages.front().text.startsWith(
            QStringLiteral("批量处理中止：已建立2个快捷方式，其余的未能保存。\n") + engineText));
        QCOMPARE(storedPaths(QStringLiteral("Full"), f.env->root()),
                 (QStringList{QStringLiteral("many/f0/zzz.exe"), QStringLiteral("many/f1/zzz.exe")}));
        // Answered yes: the indexes are 1..n again, in the same order, so adding works once more.
        ShortcutList all = testCatalogue().loadShortcuts(QString());
        QStringList order;
        for (const auto& shortcut : all)
            order << QStringLiteral("%1 %2").arg(shortcut->index).arg(shortcut->groupName);
        // "other" had 32765 and becomes 1, and the two Full entries follow as 2 and 3.
        QCOMPARE(order, (QStringList{QStringLiteral("1 other"), QStringLiteral("2 Full"),
                                     QStringLiteral("3 Full")}));
        // The dialog closed with OK, so the new group got its tab.
        QVERIFY(testCatalogue().groupExists(QStringLiteral("Full")));
        // The "other" row was written straight into the table and has no tab. Only the group the
        // dialog created appears.
        QCOMPARE(groupTabs(f.window.get())->count(), 1);
        QCOMPARE(groupTabs(f.window.get())->groupName(0), QStringLiteral("Full"));
    }

    // Current lists its one earlier shortcut plus the two found, which makes 3. Other and New list
    // the two found. A new group gets its tab even when nothing matched.
    void commandBringsTabsUpToDate_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("findsFiles");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<int>("listed");
        const QStringList two{QStringLiteral("Current"), QStringLiteral("Other")};
        // The group the shortcuts went into is the one shown afterwards.
        QTest::newRow("into the current group: list refilled") << "Current" << true << two << 3;
        QTest::newRow("into another group: that group shown") << "Other" << true << two << 2;
        QTest::newRow("into a new group: tab appended and shown")
            << "New" << true
            << QStringList{QStringLiteral("Current"), QStringLiteral("Other"), QStringLiteral("New")} << 2;
        QTest::newRow("nothing found, new group: tab still appended")
            << "New" << false
            << QStringList{QStringLiteral("Current"), QStringLiteral("Other"), QStringLiteral("New")} << 0;
        QTest::newRow("other letter case is another group")
            << "current" << true
            << QStringList{QStringLiteral("Current"), QStringLiteral("Other"), QStringLiteral("current")}
            << 2;
    }

    void commandBringsTabsUpToDate()
    {
        QFETCH(QString, group);
        QFETCH(bool, findsFiles);
        QFETCH(QStringList, tabs);
        QFETCH(int, listed);
        MainWindowFixture f;
        testCatalogue().addGroup(QStringLiteral("Current"));
        testCatalogue().addGroup(QStringLiteral("Other"));
        Shortcut existing;
        existing.groupName = QStringLiteral("Current");
        existing.name = QStringLiteral("sh");
        existing.path = QStringLiteral("/bin/sh");
        testCatalogue().addShortcut(existing);
        f.window->start();
        QCOMPARE(shortcutList(f.window.get())->rowCount(), 1);
        f.env->makeFile(QStringLiteral("apps/one/one.exe"));
        f.env->makeFile(QStringLiteral("apps/two/two.exe"));

        whenModal<BatchCreateDialog>([&](BatchCreateDialog* dialog) {
            fillIn(*dialog, f.env->root() + QStringLiteral("/apps"), group,
                   findsFiles ? QStringLiteral("*.exe") : QStringLiteral("*.none"));
            pressOk(dialog);
        });
        action(f.window.get(), "batchCreateAction")->trigger();

        QStringList shownTabs;
        for (int i = 0; i < groupTabs(f.window.get())->count(); ++i)
            shownTabs << groupTabs(f.window.get())->groupName(i);
        QCOMPARE(shownTabs, tabs);
        QCOMPARE(f.window->currentGroupName(), group);
        QCOMPARE(shortcutList(f.window.get())->rowCount(), listed);
        // The filter drops the earlier /bin/sh entry, whose relative path does not start with
        // "apps/", so only the files from this search are counted.
        QCOMPARE(storedPaths(group, f.env->root()).filter(QStringLiteral("apps/")).size(),
                 findsFiles ? 2 : 0);
    }

    // The catalogue has no groups before the search, so the group the search creates becomes
    // current, and its single shortcut is listed.
    void firstGroupOfAnEmptyCatalogueShowsItsShortcuts()
    {
        MainWindowFixture f;
        f.window->start();
        f.env->makeFile(QStringLiteral("apps/one/one.exe"));
        whenModal<BatchCreateDialog>([&](BatchCreateDialog* dialog) {
            fillIn(*dialog, f.env->root() + QStringLiteral("/apps"), QStringLiteral("First"));
            pressOk(dialog);
        });
        action(f.window.get(), "batchCreateAction")->trigger();
        QCOMPARE(f.window->currentGroupName(), QStringLiteral("First"));
        QCOMPARE(shortcutList(f.window.get())->rowCount(), 1);
    }

    // Rejecting the dialog creates no tab, group or shortcut, and leaves the remembered folder at
    // its default.
    void cancelChangesNothing()
    {
        MainWindowFixture f;
        f.window->start();
        f.env->makeFile(QStringLiteral("apps/one/one.exe"));
        whenModal<BatchCreateDialog>([&](BatchCreateDialog* dialog) {
            fillIn(*dialog, f.env->root() + QStringLiteral("/apps"), QStringLiteral("New"));
            dialog->reject();
        });
        action(f.window.get(), "batchCreateAction")->trigger();
        QCOMPARE(groupTabs(f.window.get())->count(), 0);
        QVERIFY(!testCatalogue().groupExists(QStringLiteral("New")));
        QCOMPARE(testCatalogue().maxShortcutIndex(), 0);
        QCOMPARE(testSettings().defaultSearchDir(), QStringLiteral("/opt"));
    }
};

KESTRUNE_TEST_MAIN(QApplication, TestSearch)
#include "tst_ui_search.moc"
