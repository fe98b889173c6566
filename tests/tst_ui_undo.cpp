// Undo and redo of every change the window makes: each command done through its action, key or drop, then
// taken back and done again, with the catalogue compared row for row, pictures and run counts included,
// after each step.
#include "UiTestSupport.h"
#include "store/CatalogueFile.h"
#include "ui/dialogs/AppMenuImportDialog.h"
#include "ui/dialogs/AutorunDialog.h"
#include "ui/dialogs/BatchCreateDialog.h"
#include "ui/dialogs/DeadShortcutsDialog.h"
#include "ui/dialogs/FolderReviewDialog.h"
#include "ui/dialogs/GroupNameDialog.h"
#include "ui/dialogs/GroupOrderDialog.h"
#include "ui/dialogs/ReplacePathsDialog.h"
#include "ui/dialogs/ShortcutEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <map>

namespace {

// Every row and group of the catalogue as stored, to compare two moments by value.
struct Snapshot
{
    // Each entry is a group's name and its stored order, joined by a colon; a group with no stored
    // order shows -1. The entries keep the order that loadGroupNames gives.
    QStringList groups; // "name:order", in the tabs' order
    // There is one entry per stored row, with its fields joined by '|'. The picture is written as
    // the hash of its bytes, or "null" when there is none, so a picture that comes back with the
    // same bytes compares equal.
    QStringList rows;   // every field of every row, the picture as its bytes' hash

    // Both lists are compared in order. A swap of two tabs, or a row that comes back under another
    // index, counts as a difference even when the same rows remain.
    bool operator==(const Snapshot& other) const { return groups == other.groups && rows == other.rows; }
};

// Reads the catalogue as stored through testCatalogue(), not what the window shows, so undo is
// judged by what it wrote.
Snapshot snapshot()
{
    Catalogue& catalogue = testCatalogue();
    Snapshot taken;
    const QStringList names = catalogue.loadGroupNames();
    for (const QString& name : std::as_const(names))
        taken.groups << name + QLatin1Char(':') +
                            QString::number(catalogue.storedGroupOrder(name).value_or(-1));
    // Walks every index from 1 to maxShortcutIndex and skips the gaps. A deleted row that undo
    // restores under its old index compares equal; one restored under a new index does not.
    for (int index = 1; index <= catalogue.maxShortcutIndex(); ++index) {
        const std::optional<StoredShortcut> row = catalogue.storedShortcut(index);
        if (!row)
            continue;
        // Each arg() call fills the lowest-numbered placeholder still left. The call with four
        // strings takes %2 to %5, and the last call takes %10.
        taken.rows << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
                          .arg(row->index)
                          .arg(row->groupName, row->name, row->path, row->parameters)
                          .arg(row->isDir)
                          .arg(QString::fromLatin1(row->picture.isNull()
                                                       ? QByteArray("null")
                                                       : QByteArray::number(qHash(row->picture))))
                          .arg(row->showCmd)
                          .arg(row->autoRun)
                          .arg(row->runCount);
    }
    return taken;
}

// When a QCOMPARE of two Snapshots fails, QTest prints both sides through this overload: the
// groups on one line, then one row per line.
char* toString(const Snapshot& s)
{
    return QTest::toString(s.groups.join(QLatin1Char(' ')) + QLatin1Char('\n') +
                           s.rows.join(QLatin1Char('\n')));
}

} // namespace

// Each data row of doUndoRedo gets a new fixture from init(), fills it with standardCatalogue()
// and runs one command from commands().
class TestUndo : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;
    // XDG_DATA_DIRS points into this folder from initTestCase() on. It is a member so that the
    // folder lasts as long as the test object does.
    QTemporaryDir m_menu;
    MainWindow& w() { return *f->window; }
    TestEnvironment& env() { return *f->env; }
    ShortcutListView* list() { return shortcutList(&w()); }

    // Returns what storeShortcut returns for the new row. By default the row is not a folder and
    // does not open at start.
    int add(const QString& group, const QString& name, const QString& path, bool isDir = false,
            bool autoRun = false)
    {
        return storeShortcut({group, name, path, isDir, autoRun, QString()});
    }
    // The first row is clicked with no modifier and the rest with Ctrl, so select({0, 2}) leaves
    // rows 0 and 2 selected and row 1 not; an empty list leaves nothing selected.
    void select(const QList<int>& rows)
    {
        list()->clearSelection();
        for (int i = 0; i < rows.size(); ++i)
            clickItem(list(), rows.at(i), i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    }
    // Maps the tab's centre from the tab bar's coordinates into the window's, which is how dropAt
    // is given its points here, as the viewport point of the file-manager drop is too.
    QPoint centreOfTab(int index)
    {
        return groupTabs(&w())->mapTo(&w(), groupTabs(&w())->tabRect(index).center());
    }

    // The commands click, type and drop into the window, so it must be started, shown and exposed
    // first.
    void startWindow()
    {
        w().start();
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
    }
    // Keys go where the user types: into the window that is active, as it is again once a dialog closed.
    void activate()
    {
        // Activation comes back from the window system later, so QTRY_VERIFY polls until the
        // window is active.
        w().activateWindow();
        QTRY_VERIFY(w().isActiveWindow());
    }

    // Two groups of three shortcuts each; one of them opens at start, one has been run.
    void standardCatalogue()
    {
        // Tab 0 is 工具 and tab 1 is 游戏. "move to a group" drops on tab 1, and the group commands
        // act on 工具.
        testCatalogue().addGroup(QStringLiteral("工具"));
        testCatalogue().addGroup(QStringLiteral("游戏"));
        add(QStringLiteral("工具"), QStringLiteral("编辑器"),
            env().makeProgram(QStringLiteral("apps/Editor/editor")));
        // The only shortcut that opens at start, so "autorun ticks" has one tick to clear.
        add(QStringLiteral("工具"), QStringLiteral("终端"),
            env().makeProgram(QStringLiteral("apps/Term/term")), false, true);
        add(QStringLiteral("工具"), QStringLiteral("文档"), env().makeFolder(QStringLiteral("docs")), true);
        add(QStringLiteral("游戏"), QStringLiteral("象棋"),
            env().makeProgram(QStringLiteral("apps/Chess/chess")));
        // The only path that does not exist, so clean-up finds exactly the one dead shortcut its
        // text counts.
        add(QStringLiteral("游戏"), QStringLiteral("已删"), QStringLiteral("/no/such/game"));
        add(QStringLiteral("游戏"), QStringLiteral("围棋"), env().makeProgram(QStringLiteral("apps/Go/go")));
        // Index 1 is 编辑器, as undoRefusesWhatAnotherHandChanged reads it back. Its run count of 1
        // makes the snapshots check that undo and redo leave run counts alone.
        testCatalogue().incRunCount(1);
    }

    // The commands, each done as a user does it; the text undo names it with.
    std::map<QString, std::function<QString()>> commands()
    {
        // A std::map, so the data rows come out in key order. The map is built anew on each call,
        // and the lambdas only run when one is called.
        return {
            {QStringLiteral("new shortcut"),
             [this] {
                 const QString target = env().makeProgram(QStringLiteral("apps/New/new"));
                 // The handler that fills in and accepts the editor is set up before the trigger
                 // that opens it.
                 whenModal<ShortcutEditor>([target](ShortcutEditor* editor) {
                     child<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("新的"));
                     child<QLineEdit>(editor, "targetEdit")->setText(target);
                     pressOk(editor);
                 });
                 action(&w(), "newShortcutAction")->trigger();
                 return QStringLiteral("新建快捷方式“新的”");
             }},
            {QStringLiteral("edit"),
             [this] {
                 // Row 0 is 编辑器. F2 opens the editor on it, and the undo text names the row by its
                 // old name.
                 select({0});
                 whenModal<ShortcutEditor>([](ShortcutEditor* editor) {
                     child<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("改名"));
                     child<QLineEdit>(editor, "parametersEdit")->setText(QStringLiteral("--x"));
                     pressOk(editor);
                 });
                 QTest::keyClick(list(), Qt::Key_F2);
                 return QStringLiteral("修改快捷方式“编辑器”");
             }},
            {QStringLiteral("delete"),
             [this] {
                 // 编辑器 and 文档, which makes the two the text counts.
                 select({0, 2});
                 QTest::keyClick(list(), Qt::Key_Delete);
                 return QStringLiteral("删除 2 个快捷方式");
             }},
            {QStringLiteral("delete with folders"),
             [this] {
                 select({0});
                 // Ticks the first folder in the review, so a folder goes to the recycle bin too,
                 // as the text says.
                 whenModal<FolderReviewDialog>([](FolderReviewDialog* review) {
                     clickCheckBox(child<QTreeWidget>(review, "folderList"), 0);
                     pressOk(review);
                 });
                 action(&w(), "deleteWithFoldersAction")->trigger();
                 return QStringLiteral("物理删除 1 个快捷方式（删除的目录在回收站中）");
             }},
            {QStringLiteral("move to a group"),
             [this] {
                 // The drag data of rows 0 and 1, dropped on the 游戏 tab.
                 select({0, 1});
                 std::unique_ptr<QMimeData> mime(list()->dragData());
                 dropAt(&w(), centreOfTab(1), mime.get());
                 return QStringLiteral("把 2 个快捷方式移到类别“游戏”");
             }},
            {QStringLiteral("exchange"),
             [this] {
                 select({0});
                 std::unique_ptr<QMimeData> mime(list()->dragData());
                 // Row 0 dropped on row 2 swaps 编辑器 and 文档, the two names in the text.
                 dropAt(&w(), centreOfItem(list(), 2), mime.get());
                 return QStringLiteral("交换“编辑器”和“文档”");
             }},
            {QStringLiteral("drop from a file manager"),
             [this] {
                 // A file and a folder, as a file manager would drag them, dropped inside the
                 // list's viewport.
                 auto mime = std::make_unique<QMimeData>();
                 mime->setUrls({QUrl::fromLocalFile(env().makeFile(QStringLiteral("drop/a.txt"))),
                                QUrl::fromLocalFile(env().makeFolder(QStringLiteral("drop/folder")))});
                 dropAt(&w(), list()->viewport()->mapTo(&w(), QPoint(300, 200)), mime.get());
                 return QStringLiteral("拖入 2 个快捷方式");
             }},
            {QStringLiteral("new group"),
             [this] {
                 whenModal<GroupNameDialog>([](GroupNameDialog* dialog) {
                     dialog->setGroupName(QStringLiteral("网络"));
                     pressOk(dialog);
                 });
                 action(&w(), "newGroupAction")->trigger();
                 return QStringLiteral("新建类别“网络”");
             }},
            {QStringLiteral("rename group"),
             [this] {
                 whenModal<GroupNameDialog>([](GroupNameDialog* dialog) {
                     dialog->setGroupName(QStringLiteral("常用工具"));
                     pressOk(dialog);
                 });
                 // Renames the current group, 工具 at start.
                 action(&w(), "renameGroupAction")->trigger();
                 return QStringLiteral("把类别“工具”改名为“常用工具”");
             }},
            {QStringLiteral("delete group"),
             [this] {
                 // No dialog is handled here: the current group, 工具, and its three shortcuts go at
                 // once.
                 action(&w(), "deleteGroupAction")->trigger();
                 return QStringLiteral("删除类别“工具”");
             }},
            {QStringLiteral("reorder groups"),
             [this] {
                 whenModal<GroupOrderDialog>([](GroupOrderDialog* dialog) {
                     // Moves the second group above the first, which swaps the two orders the
                     // snapshot holds.
                     child<QListWidget>(dialog, "groupList")->setCurrentRow(1);
                     child<QPushButton>(dialog, "upButton")->click();
                     pressOk(dialog);
                 });
                 action(&w(), "reorderGroupsAction")->trigger();
                 return QStringLiteral("重排类别");
             }},
            {QStringLiteral("batch creation"),
             [this] {
                 // Two files in separate folders. Unticking onlyProgramsBox leaves the *.exe mask
                 // alone to pick them.
                 env().makeFile(QStringLiteral("batch/One/one.exe"));
                 env().makeFile(QStringLiteral("batch/Two/two.exe"));
                 const QString folder = env().root() + QStringLiteral("/batch");
                 whenModal<BatchCreateDialog>([folder](BatchCreateDialog* dialog) {
                     child<QCheckBox>(dialog, "onlyProgramsBox")->setChecked(false);
                     child<QLineEdit>(dialog, "maskEdit")->setText(QStringLiteral("*.exe"));
                     child<QLineEdit>(dialog, "folderEdit")->setText(folder);
                     child<QComboBox>(dialog, "groupBox")->setEditText(QStringLiteral("批量"));
                     pressOk(dialog);
                 });
                 action(&w(), "batchCreateAction")->trigger();
                 return QStringLiteral("批量建立 2 个快捷方式");
             }},
            {QStringLiteral("replace in paths"),
             [this] {
                 // Four of the standard paths contain /apps/, so the replacement changes rows.
                 whenModal<ReplacePathsDialog>([](ReplacePathsDialog* dialog) {
                     child<QLineEdit>(dialog, "searchEdit")->setText(QStringLiteral("/apps/"));
                     child<QLineEdit>(dialog, "replacementEdit")->setText(QStringLiteral("/programs/"));
                     pressOk(dialog);
                 });
                 action(&w(), "replacePathsAction")->trigger();
                 return QStringLiteral("替换路径中的文字");
             }},
            {QStringLiteral("clean-up"),
             [this] {
                 whenModal<DeadShortcutsDialog>([](DeadShortcutsDialog* dialog) { pressOk(dialog); });
                 action(&w(), "cleanUpAction")->trigger();
                 return QStringLiteral("清理 1 个失效的快捷方式");
             }},
            {QStringLiteral("autorun ticks"),
             [this] {
                 whenModal<AutorunDialog>([](AutorunDialog* dialog) {
                     // Clears the one tick, the one on 终端.
                     child<QAction>(dialog, "clearTicksAction")->trigger();
                     pressOk(dialog);
                 });
                 action(&w(), "autorunListAction")->trigger();
                 return QStringLiteral("取消快捷方式的启动时打开");
             }},
            {QStringLiteral("import from a file"),
             [this] {
                 // One group with one shortcut, which carries a green 32-by-32 picture. The
                 // picture's hash then becomes part of the rows that undo must restore.
                 CatalogueDocument document;
                 CatalogueDocument::Group group;
                 group.name = QStringLiteral("导入的");
                 Shortcut shortcut;
                 shortcut.name = QStringLiteral("外来");
                 shortcut.path = QStringLiteral("/bin/sh");
                 shortcut.icon = QImage(32, 32, QImage::Format_RGB32);
                 shortcut.icon.fill(Qt::green);
                 group.shortcuts.push_back(shortcut);
                 document.groups.push_back(group);
                 // The open-file dialog the import asks for answers with this document's file.
                 FileDialogs::setNextResults(
                     {env().makeFile(QStringLiteral("in.json"), writeCatalogueDocument(document))});
                 action(&w(), "importAction")->trigger();
                 return QStringLiteral("导入 1 个快捷方式");
             }},
#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
            // The menu of desktop entries that initTestCase() makes (Windows reads its Start menu instead).
            {QStringLiteral("import from the applications menu"),
             [this] {
                 // Imports the one desktop entry that initTestCase() wrote.
                 whenModal<AppMenuImportDialog>([](AppMenuImportDialog* dialog) { pressOk(dialog); });
                 action(&w(), "importAppMenuAction")->trigger();
                 return QStringLiteral("从应用菜单导入 1 个快捷方式");
             }},
#endif
        };
    }

private Q_SLOTS:
    // Copies the KESTRUNE_RECORDER program into the temporary folder and writes a desktop entry
    // whose Exec names it. XDG_DATA_DIRS is then pointed at the folder that holds applications/.
    void initTestCase()
    {
        // GLib reads the desktop's folders once per program: the applications menu of every test is here.
        const QString program = m_menu.filePath(QStringLiteral("writer"));
        QFile::copy(QStringLiteral(KESTRUNE_RECORDER), program);
        // Makes the copy executable for its owner, so the entry names a program that can run.
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
        QDir().mkpath(m_menu.filePath(QStringLiteral("applications")));
        QFile entry(m_menu.filePath(QStringLiteral("applications/writer.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Writer\nName[zh_CN]=文字处理\nExec=" +
                    QFile::encodeName(program) + "\nCategories=Office;\n");
        entry.close();
        // This replaces XDG_DATA_DIRS instead of adding to it, so the menu holds only this entry.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_menu.path()));
    }
    void init()
    {
        // A new window fixture for each test function and each data row; cleanup() drops it again.
        f = std::make_unique<MainWindowFixture>();
    }
    void cleanup()
    {
        f.reset();
    }

    void doUndoRedo_data()
    {
        QTest::addColumn<QString>("command");
        // Only the names become rows here. Each command runs later, in its own row.
        for (const auto& [name, run] : commands())
            QTest::newRow(name.toUtf8().constData()) << name;
    }
    void doUndoRedo()
    {
        QFETCH(QString, command);
        standardCatalogue();
        startWindow();
        const Snapshot before = snapshot();
        // Before any command there is nothing to take back.
        QVERIFY(!action(&w(), "undoAction")->isEnabled());

        // at() throws if the row's name is not a key of the map.
        const QString text = commands().at(command)();
        const Snapshot done = snapshot();
        // Without this check, a command that silently did nothing would pass every comparison
        // below.
        QVERIFY2(!(done == before), "the command changed nothing");
        QAction* undo = action(&w(), "undoAction");
        QAction* redo = action(&w(), "redoAction");
        QVERIFY(undo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("撤销") + text);
        // A dialog may have held the focus, and the keys below must reach the main window.
        activate();

        QTest::keyClick(&w(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(snapshot(), before);
        // The command was the only one on the stack, so undo has nothing left.
        QVERIFY(!undo->isEnabled());
        QCOMPARE(redo->text(), QStringLiteral("重做") + text);

        // Ctrl+Y redoes, the action undoes, and Ctrl+Shift+Z redoes again, so both redo keys and
        // the action's own trigger are tested, each checked against the same two snapshots.
        QTest::keyClick(&w(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(snapshot(), done);
        undo->trigger();
        QCOMPARE(snapshot(), before);
        activate();
        QTest::keyClick(&w(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(snapshot(), done);
        // The list shows what is stored: the tabs as stored, and the current group's shortcuts.
        QStringList names = testCatalogue().loadGroupNames();
        // After the last redo, the tabs must match the stored groups in number.
        QCOMPARE(groupTabs(&w())->count(), names.size());
    }

    // Another hand changed a row the command touched: undo says so and changes nothing, and the command
    // stays to be taken back once the row is as the command left it.
    void undoRefusesWhatAnotherHandChanged()
    {
        standardCatalogue();
        startWindow();
        select({0});
        whenModal<ShortcutEditor>([](ShortcutEditor* editor) {
            child<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("改名"));
            pressOk(editor);
        });
        QTest::keyClick(list(), Qt::Key_F2);
        const Snapshot edited = snapshot();
        // Changes row 1 straight in the catalogue, behind the window's back, after the edit stored
        // it.
        Shortcut other = *testCatalogue().loadShortcut(1);
        other.name = QStringLiteral("别处改的");
        testCatalogue().updateShortcut(1, other);
        const Snapshot changedElsewhere = snapshot();

        // The refused undo leaves the store as it is, reports one message naming the command, and
        // keeps the command on the stack.
        action(&w(), "undoAction")->trigger();
        QCOMPARE(snapshot(), changedElsewhere);
        QCOMPARE(f->messages.messages.size(), 1);
        QVERIFY(f->messages.texts().first().startsWith(QStringLiteral("无法撤销“修改快捷方式“编辑器””")));
        QVERIFY(action(&w(), "undoAction")->isEnabled());

        // Starting a shortcut counts a run, which is no edit: undo still goes, and the count stays.
        other.name = QStringLiteral("改名");
        // Gives the row back the name the edit left. Then a run is counted, which makes 1 from
        // standardCatalogue plus 1, the 2 that must survive the undo.
        testCatalogue().updateShortcut(1, other);
        testCatalogue().incRunCount(1);
        action(&w(), "undoAction")->trigger();
        QCOMPARE(testCatalogue().loadShortcut(1)->name, QStringLiteral("编辑器"));
        QCOMPARE(testCatalogue().loadShortcut(1)->runCount, 2);
        // The snapshot taken after the edit is not compared here.
        Q_UNUSED(edited);
    }
};

KESTRUNE_TEST_MAIN(QApplication, TestUndo)
#include "tst_ui_undo.moc"
