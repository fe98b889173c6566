// The main window end to end on a real catalogue: start-up, filling the list, the commands with their
// questions answered by the test, drag and drop, and the error box that lets the program go on.
#include "UiTestSupport.h"
#include "base/Exception.h"
#include "platform/Platform.h"
#include "store/Picture.h"
#include "store/RawSql.h"
#include "ui/art/Artwork.h"
#include "ui/art/ArtworkDrawing.h"
#include "ui/common/MissingTargetIcon.h"
#include "ui/common/ShortcutItem.h"
#include "ui/dialogs/GroupNameDialog.h"
#include "ui/dialogs/GroupOrderDialog.h"
#include "ui/dialogs/ShortcutEditor.h"
#include "ui/main/GroupTabBar.h"
#include "ui/main/ShortcutListView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolTip>
#include <QUrl>
#include <QWidgetAction>

// Drives the main window through its real commands on one catalogue per test, and reads each
// result three ways: what the list and tabs show, what the catalogue stored, and the texts the
// message recorder caught.
class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;
    // These accessors reach into the fixture, which init() builds anew for each test function and
    // each data row, so no window, catalogue or recorded message carries over into the next test.
    MainWindow& w() { return *f->window; }
    TestEnvironment& env() { return *f->env; }
    // The recorder captures every message box and also supplies queued answers. Once the queue is
    // empty, a question is taken as yes: in deleteSeveral, the first delete is refused by the
    // queued false and the second one goes through.
    MessageRecorder& messages() { return f->messages; }

    // Stores one shortcut with an empty last field and returns its index, which tests keep so they
    // can find the record again after runs, edits and exchanges.
    int add(const QString& group, const QString& name, const QString& path, bool isDir = false,
            bool autoRun = false)
    {
        return storeShortcut({group, name, path, isDir, autoRun, QString()});
    }
    // Lists the names in row order, as the view shows them, including rows whose target is
    // missing.
    QStringList shownNames() { return shownNamesOf(shortcutList(&w())); }
    // Lists the group names in tab order, read through the tab bar's groupName rather than its tab
    // text.
    QStringList tabs()
    {
        QStringList names;
        for (int i = 0; i < groupTabs(&w())->count(); ++i)
            names << groupTabs(&w())->groupName(i);
        return names;
    }
    // With the empty default, the names of every group are read: cleanUp checks A and B together
    // this way, and deleteGroup uses it to see that B's shortcut went with B.
    QStringList stored(const QString& group = QString()) { return storedNames(group); }
    // Shows the window as a user sees it, laid out, so that points and items can be found.
    void showWindow()
    {
        // Returns early when the window is already shown, so select() can call this before every
        // selection without showing the window twice.
        if (w().isVisible())
            return;
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
    }
    // Selects rows with the mouse: a click on the first, Ctrl+click on the others.
    void select(const QList<int>& rows)
    {
        // Clicks need an exposed, laid-out view, because rows have no positions on screen before
        // the window is shown.
        showWindow();
        shortcutList(&w())->clearSelection();
        for (int i = 0; i < rows.size(); ++i)
            clickItem(shortcutList(&w()), rows.at(i), i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        // The count check catches a click that missed its row. For example, select({0, 2, 4}) must
        // end with three selected rows, and select({}) must end with none.
        QCOMPARE(shortcutList(&w())->selectedRows().size(), rows.size());
    }
    // Drags the selection (as the list carries it) onto a point of the window and drops it there.
    bool dragSelectionTo(const QPoint& windowPos)
    {
        // The list hands out the data a real drag from it would carry. The unique_ptr owns that
        // data and frees it after the drop, whether or not the drop was taken.
        std::unique_ptr<QMimeData> mime(shortcutList(&w())->dragData());
        // Returns what dropAt reports. Tests assert it only for drops that must take effect; for
        // the others they check that nothing changed.
        return dropAt(&w(), windowPos, mime.get());
    }
    QPoint centreOfTab(int index)
    {
        // tabRect is in tab-bar coordinates, so the centre is mapped to the window, because dropAt
        // takes window positions.
        return groupTabs(&w())->mapTo(&w(), groupTabs(&w())->tabRect(index).center());
    }
    // Returns the record behind a shown row, so tests can compare its kept index and name with
    // what the row shows.
    Shortcut* recordAt(int row) { return shortcutList(&w())->shortcutAt(row); }

    // A group "G" showing files a..e, all present.
    void fiveShortcuts()
    {
        testCatalogue().addGroup(QStringLiteral("G"));
        for (const char* name : {"a", "b", "c", "d", "e"})
            add(QStringLiteral("G"), QLatin1String(name),
                env().makeFile(QStringLiteral("files/") + QLatin1String(name)));
        // Starts the window here, so callers get a filled list with a to e in rows 0 to 4 and can
        // act on it at once.
        w().start();
    }

private Q_SLOTS:
    // A new fixture is made for every test function and for every data row of the data-driven
    // ones.
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup()
    {
        // The fixture is destroyed first. Then the process-wide drive lister and the removedrive
        // variable are reset, because both outlive the window and would make a later start-up
        // correct paths its test never set up.
        f.reset();
        Platform::setDriveLister({});
        qunsetenv("removedrive");
    }

    void layout()
    {
        QCOMPARE(w().windowTitle(), QStringLiteral("Kestrune"));
        // The window opens at 640 by 480, the size windowPresets returns it to last.
        QCOMPARE(w().size(), QSize(640, 480));
        // Lists a toolbar's actions by object name, with "|" for each separator, so the order of
        // the commands and their grouping are checked together.
        auto names = [](QToolBar* bar) {
            QStringList n;
            for (QAction* a : bar->actions())
                n << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
            return n;
        };
        QCOMPARE(names(child<QToolBar>(&w(), "mainToolBar")),
                 (QStringList{QStringLiteral("newGroupAction"), QStringLiteral("renameGroupAction"),
                              QStringLiteral("deleteGroupAction"), QStringLiteral("reorderGroupsAction"),
                              QStringLiteral("|"), QStringLiteral("batchCreateAction"),
                              QStringLiteral("importAppMenuAction"), QStringLiteral("cleanUpAction"),
                              QStringLiteral("favouritesAction"), QStringLiteral("|"),
                              QStringLiteral("autorunListAction"), QStringLiteral("optionsAction"),
                              QStringLiteral("aboutAction")}));
        QStringList second = names(child<QToolBar>(&w(), "listToolBar"));
        second.removeLast(); // the check box
        QCOMPARE(
            second,
            (QStringList{QStringLiteral("newShortcutAction"), QStringLiteral("editShortcutAction"),
                         QStringLiteral("deleteShortcutsAction"), QStringLiteral("deleteWithFoldersAction"),
                         QStringLiteral("refreshAction"), QStringLiteral("|")}));
        QCOMPARE(child<QCheckBox>(&w(), "displayMissingBox")->text(), QStringLiteral("显示失效快捷方式"));
        QCOMPARE(action(&w(), "refreshAction")->shortcut(), QKeySequence(Qt::Key_F5));
        QCOMPARE(action(&w(), "deleteShortcutsAction")->toolTip(),
                 QStringLiteral("删除快捷方式，可以多选（Del）"));
        // For these two commands only the presence of a key is checked, not which key.
        QVERIFY(!action(&w(), "replacePathsAction")->shortcut().isEmpty());
        QVERIFY(!action(&w(), "refreshIconCacheAction")->shortcut().isEmpty());
        QVERIFY(child<QMenu>(&w(), "listMenu")->actions().contains(action(&w(), "replacePathsAction")));
        QCOMPARE(shortcutList(&w())->toolTip(), QStringLiteral("拖动图标到标签页可以改变所属分类"));
        // Cells are 32 by 32, the size that picturesOfAnySizeFitTheCell expects stored pictures to
        // be scaled to.
        QCOMPARE(shortcutList(&w())->iconSize(), QSize(32, 32));
        QCOMPARE(shortcutList(&w())->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(shortcutList(&w())->palette().color(QPalette::Base), QColor(Qt::white));
        // Every command on the main toolbar must have a picture, whether it comes from the theme
        // or is drawn.
        for (QAction* a : child<QToolBar>(&w(), "mainToolBar")->actions())
            QVERIFY(a->isSeparator() || !a->icon().isNull());
        QStringList tray;
        for (QAction* a : child<QMenu>(&w(), "trayMenu")->actions())
            tray << a->text();
        // The tray menu holds exactly three entries, in this order.
        QCOMPARE(tray, (QStringList{QStringLiteral("窗口"), QStringLiteral("设置"), QStringLiteral("退出")}));
    }

    // Each action takes the user's theme's symbolic picture of its standard name, painted in the palette's
    // text colour as the desktop paints it, else the theme's full-colour one, and its drawn picture where the
    // theme has neither.
    void actionsFollowTheIconTheme_data()
    {
        // Columns: the icon files the test theme holds, the action to look at, the index of the
        // drawn toolbar picture expected when the theme has neither form, and whether the theme's
        // file must be the one shown.
        QTest::addColumn<QStringList>("themeHolds");
        QTest::addColumn<QString>("actionName");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<bool>("fromTheme");
        QTest::newRow("the theme has it")
            << QStringList{QStringLiteral("document-new")} << "newShortcutAction" << 7 << true;
        // The theme holds only the "-symbolic" file; it is still taken, but painted in the palette
        // colour.
        QTest::newRow("the symbolic form only")
            << QStringList{QStringLiteral("edit-delete-symbolic")} << "deleteShortcutsAction" << 10 << true;
        // With both files present the symbolic one wins. themeHolds.last() is the symbolic name
        // here, and the check below relies on that.
        QTest::newRow("both forms: the symbolic one")
            << QStringList{QStringLiteral("document-new"), QStringLiteral("document-new-symbolic")}
            << "newShortcutAction" << 7 << true;
        // The theme holds a file, but none for this action's name, so the drawn picture shows.
        QTest::newRow("the theme lacks it")
            << QStringList{QStringLiteral("document-new")} << "refreshAction" << 16 << false;
        QTest::newRow("an empty theme") << QStringList{} << "newShortcutAction" << 7 << false;
        QTest::newRow("an empty theme, the new command")
            << QStringList{} << "importAppMenuAction" << 28 << false;
        // The theme holds edit-delete, but this action has no standard name to look it up by, so
        // it keeps its drawn picture.
        QTest::newRow("an action of no standard name")
            << QStringList{QStringLiteral("edit-delete")} << "deleteWithFoldersAction" << 11 << false;
    }
    void actionsFollowTheIconTheme()
    {
        QFETCH(QStringList, themeHolds);
        QFETCH(QString, actionName);
        QFETCH(int, drawn);
        QFETCH(bool, fromTheme);
        // A theme of its own name for every row: Qt keeps what it found per theme name.
        static int themes = 0;
        const QString theme = QStringLiteral("KestruneTest%1").arg(++themes);
        // Builds a theme folder whose index declares one fixed 16-pixel actions folder, the only
        // size the check reads.
        const QString folder = env().makeFolder(QStringLiteral("icons/") + theme);
        env().makeFile(QStringLiteral("icons/") + theme + QStringLiteral("/index.theme"),
                       "[Icon Theme]\nName=Test\nDirectories=16x16/actions\n\n"
                       "[16x16/actions]\nSize=16\nContext=Actions\nType=Fixed\n");
        QDir().mkpath(folder + QStringLiteral("/16x16/actions"));
        // Every theme file is plain magenta, so the centre pixel tells a theme picture (magenta,
        // or recoloured) from a drawn one.
        QImage magenta(16, 16, QImage::Format_ARGB32);
        magenta.fill(Qt::magenta);
        for (const QString& name : themeHolds)
            QVERIFY(magenta.save(folder + QStringLiteral("/16x16/actions/") + name + QStringLiteral(".png")));
        // The fallback theme name is saved here and restored below. While the window is built,
        // both the theme name and the fallback name point to the test theme.
        const QString fallback = QIcon::fallbackThemeName();
        QIcon::setThemeSearchPaths({env().root() + QStringLiteral("/icons")});
        QIcon::setThemeName(theme);
        QIcon::setFallbackThemeName(theme);
        // This window is built after the theme is set, so its actions take their icons from the
        // test theme.
        MainWindow window(testCatalogue(), testSettings());
        const QImage shown =
            action(&window, actionName.toLatin1().constData())->icon().pixmap(QSize(16, 16), 1.0).toImage();
        // The themes are put back before any check, because a failing QCOMPARE returns from the
        // function and would leave the test theme in place for later tests.
        useTestIconTheme();
        QIcon::setFallbackThemeName(fallback);

        if (fromTheme) {
            // The symbolic form is expected whenever the theme's last file ends in "-symbolic".
            // Its magenta is then replaced by the palette's button text colour.
            const bool symbolic = themeHolds.last().endsWith(QLatin1String("-symbolic"));
            QCOMPARE(shown.pixelColor(8, 8),
                     symbolic ? QApplication::palette().color(QPalette::ButtonText) : QColor(Qt::magenta));
        } else {
            // Both images are converted to one format, so only their pixels are compared.
            QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
                     Artwork::toolbarImage(drawn, 16).convertToFormat(QImage::Format_ARGB32));
        }
    }

    // The window shows the renderings made while building; they must be what the drawing code draws now,
    // at every size rendered, or a changed drawing would never reach the screen.
    void renderedPicturesAreTheDrawnOnes()
    {
        // Covers every rendered size with every picture index from 0 to ToolbarPictureCount - 1.
        for (const int size : Artwork::kRenderedToolbarSizes) {
            for (int index = 0; index < Artwork::ToolbarPictureCount; ++index) {
                QVERIFY2(Artwork::toolbarImage(index, size) == Artwork::drawToolbarImage(index, size),
                         qPrintable(QStringLiteral("picture %1 at %2").arg(index).arg(size)));
            }
        }
        for (const int size : Artwork::kRenderedApplicationSizes)
            QVERIFY2(Artwork::applicationImage(size) == Artwork::drawApplicationImage(size),
                     qPrintable(QString::number(size)));
        // Other sizes are drawn when asked for.
        QCOMPARE(Artwork::toolbarImage(3, 24).size(), QSize(24, 24));
        // An index equal to ToolbarPictureCount is one past the last picture and gives a null
        // image, not a failure.
        QCOMPARE(Artwork::toolbarImage(Artwork::ToolbarPictureCount, 16), QImage());
    }

    void startupWithoutGroups()
    {
        // With an empty catalogue there are no tabs, no current group name and no rows.
        w().start();
        QCOMPARE(groupTabs(&w())->count(), 0);
        QCOMPARE(w().currentGroupName(), QString());
        QCOMPARE(shortcutList(&w())->rowCount(), 0);
        // Both delete commands stay disabled while nothing is selected.
        QVERIFY(!action(&w(), "deleteShortcutsAction")->isEnabled());
        QVERIFY(!action(&w(), "deleteWithFoldersAction")->isEnabled());
        // The option to show shortcuts with missing targets starts switched on.
        QVERIFY(child<QCheckBox>(&w(), "displayMissingBox")->isChecked());
        // Without a group the hint stands where the list would be, and a new shortcut asks for a group first.
        showWindow();
        QVERIFY(child<QWidget>(&w(), "emptyHint")->isVisible());
        QVERIFY(!shortcutList(&w())->isVisible());
        action(&w(), "newShortcutAction")->trigger();
        // The command stops at this single message.
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("请先建立快速启动类别")});
    }

    void startupCorrectsTheDriveThenLaunchesThenFills()
    {
        // The stick folder holds tools/app, the target that both shortcuts name through
        // %removedrive%.
        const QString drive = env().makeFolder(QStringLiteral("media/STICK"));
        env().makeProgram(QStringLiteral("media/STICK/tools/app"));
        // The lister offers A first, which lacks tools/app, and the stick second. Start-up must
        // pick the stick, as the check on removedrive below shows.
        Platform::setDriveLister([&] {
            return QStringList{env().makeFolder(QStringLiteral("media/A")), drive};
        });
        LaunchRecorder recorder(env().root());
        testCatalogue().addGroup(QStringLiteral("First"));
        testCatalogue().addGroup(QStringLiteral("Second"));
        // The autorun shortcut sits in the second group, so whether it launches at start does not
        // depend on which group is shown.
        add(QStringLiteral("Second"), QStringLiteral("app"), QStringLiteral("%removedrive%/tools/app"), false,
            true);
        add(QStringLiteral("First"), QStringLiteral("one"), QStringLiteral("%removedrive%/tools/app"));
        w().start();
        // Correction happens before the autorun launch, since the launched target can only be
        // found through the corrected variable.
        QCOMPARE(qEnvironmentVariable("removedrive"), drive);
        QVERIFY(recorder.waitFor(1));
        // The launch was recorded with the native form of the target's folder on the stick.
        QCOMPARE(recorder.lines().first(), nativePath(drive + QStringLiteral("/tools")));
        QCOMPARE(tabs(), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
        // The first tab becomes current at start, and the list shows its shortcut.
        QCOMPARE(w().currentGroupName(), QStringLiteral("First"));
        QCOMPARE(shownNames(), QStringList{QStringLiteral("one")});
        // The shown target's own picture, not the one of a missing target.
        QVERIFY(!shownPicture(shortcutList(&w()), 0).isNull());
        QVERIFY(shownPicture(shortcutList(&w()), 0) !=
                missingTargetIcon().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    void correctionCanBeSwitchedOff()
    {
        env().makeFile(QStringLiteral("stick/a"));
        // The only drive offered does hold the target, so only the setting can stop the
        // correction.
        Platform::setDriveLister([&] { return QStringList{env().root() + QStringLiteral("/stick")}; });
        add(QStringLiteral("G"), QStringLiteral("a"), QStringLiteral("%removedrive%/a"));
        testSettings().setAutoCorrectRemoveDrive(false);
        w().start();
        // With the option off, start-up leaves the variable unset, even though a drive holding the
        // target was offered.
        QVERIFY(!qEnvironmentVariableIsSet("removedrive"));
    }

    void autorunFailuresAreReportedAndTheOthersStillStart()
    {
        LaunchRecorder recorder(env().root());
        testCatalogue().addGroup(QStringLiteral("G"));
        // The first autorun target does not exist; the second is a real program.
        add(QStringLiteral("G"), QStringLiteral("gone"), env().root() + QStringLiteral("/gone"), false, true);
        add(QStringLiteral("G"), QStringLiteral("ok"), env().makeProgram(QStringLiteral("bin/ok")), false,
            true);
        w().start();
        // Exactly one message is recorded: an error box for the failing launch, which names the
        // missing path.
        QCOMPARE(messages().messages.size(), 1);
        QCOMPARE(messages().messages.first().kind, MessageBox::Kind::Error);
        QVERIFY(messages().texts().first().contains(env().root() + QStringLiteral("/gone")));
        // The second autorun still launched after the first one failed.
        QVERIFY(recorder.waitFor(1));
        QCOMPARE(tabs(), QStringList{QStringLiteral("G")}); // start-up went on past the failed launch
        // Both shortcuts are listed, the missing one included, since showing missing targets is on
        // by default.
        QCOMPARE(shownNames(), (QStringList{QStringLiteral("gone"), QStringLiteral("ok")}));
    }

    void fillWithMissingTargets_data()
    {
        QTest::addColumn<bool>("displayNoExist");
        QTest::addColumn<QStringList>("shown");
        // The missing shortcut keeps its place between a and c.
        QTest::newRow("shown with the default picture")
            << true << QStringList{QStringLiteral("a"), QStringLiteral("missing"), QStringLiteral("c")};
        QTest::newRow("left out") << false << QStringList{QStringLiteral("a"), QStringLiteral("c")};
    }
    void fillWithMissingTargets()
    {
        QFETCH(bool, displayNoExist);
        QFETCH(QStringList, shown);
        testCatalogue().addGroup(QStringLiteral("G"));
        add(QStringLiteral("G"), QStringLiteral("a"), env().makeFile(QStringLiteral("a")));
        add(QStringLiteral("G"), QStringLiteral("missing"), env().root() + QStringLiteral("/missing"));
        // c is a real folder and is stored as a folder.
        add(QStringLiteral("G"), QStringLiteral("c"), env().makeFolder(QStringLiteral("c")), true);
        testSettings().setDisplayMissingShortcuts(displayNoExist);
        w().start();
        QCOMPARE(shownNames(), shown);
        // The bar's maximum counts all three stored shortcuts, even when one is left out of the
        // list, and its value is back to 0 once the fill is done.
        QCOMPARE(child<QProgressBar>(&w(), "progress")->maximum(), 3);
        QCOMPARE(child<QProgressBar>(&w(), "progress")->value(), 0);
        // The status text is blank after a fill.
        QCOMPARE(child<QLabel>(&w(), "statusText")->text(), QString());
        // What the user sees: the target's picture where it exists, the missing-target picture where not.
        const QImage missing = QPixmap::fromImage(missingTargetIcon()).toImage();
        // For each shown row, the picture must equal the missing-target picture exactly when the
        // row is the missing shortcut.
        for (int row = 0; row < shown.size(); ++row)
            QCOMPARE(shownPicture(shortcutList(&w()), row) == missing,
                     shown.at(row) == QLatin1String("missing"));
        // Two more refills run; the picture cache must still hold no more pictures than there are
        // rows, so a refill replaces pictures rather than adding to them.
        action(&w(), "refreshAction")->trigger();
        action(&w(), "refreshAction")->trigger();
        QVERIFY(shortcutList(&w())->shortcutModel()->cachedPictureCount() <= shown.size()); // never grows
    }

    // A large group paints its first page at start and reads the rest after: once the list has painted,
    // when the window stays hidden, or before a command at the latest; in every case the list ends up as
    // a full fill would show it.
    void largeGroupAtStart_data()
    {
        QTest::addColumn<bool>("displayNoExist");
        QTest::addColumn<QString>("then");
        // Each follow-up runs once with missing targets shown and once with them left out, giving
        // six rows of data.
        for (bool display : {true, false}) {
            const char* mode = display ? "missing shown" : "missing left out";
            QTest::addRow("%s, painted", mode) << display << "paint";
            QTest::addRow("%s, hidden", mode) << display << "wait";
            QTest::addRow("%s, refill at once", mode) << display << "refill";
        }
    }
    void largeGroupAtStart()
    {
        QFETCH(bool, displayNoExist);
        QFETCH(QString, then);
        // Of the 1500 shortcuts, those with i % 7 == 3 (3, 10, up to 1494, so 214 of them) point
        // at a missing file, and the other 1286 point at one present file.
        constexpr int kCount = 1500;
        const QString present = env().makeFile(QStringLiteral("present"));
        QStringList all;
        QStringList existing;
        testCatalogue().addGroup(QStringLiteral("G"));
        testCatalogue().transaction([&] {
            for (int i = 0; i < kCount; ++i) {
                const QString name = QString::number(i);
                const bool missing = i % 7 == 3;
                add(QStringLiteral("G"), name, missing ? env().root() + QStringLiteral("/gone") : present);
                all << name;
                if (!missing)
                    existing << name;
            }
        });
        testSettings().setDisplayMissingShortcuts(displayNoExist);
        w().start();
        // Right after start the fill is not complete and fewer than 750 names show, so only a
        // first part has been read.
        QVERIFY(!w().isFillComplete());
        QVERIFY(shownNames().size() < kCount / 2);
        if (then == QLatin1String("paint")) {
            // Showing the window lets the list paint, which is what brings in the rest.
            showWindow();
            QTRY_VERIFY(w().isFillComplete());
        } else if (then == QLatin1String("wait")) {
            // With the window left hidden, the rest still arrives on its own; QTRY waits for it.
            QTRY_VERIFY(w().isFillComplete());
        } else {
            // A refill at once: the rest the start left must not come on top of it a second time.
            action(&w(), "refreshAction")->trigger();
            // A refresh completes the fill at once. The wait that follows gives any rest still
            // pending from start time to land; if it did, the names would show twice in the check
            // below.
            QVERIFY(w().isFillComplete());
            QTest::qWait(400);
        }
        // Whichever path was taken, the list matches a full fill: all 1500 names, or the 1286
        // present ones.
        QCOMPARE(shownNames(), displayNoExist ? all : existing);
        // The progress bar is back at rest.
        QCOMPARE(child<QProgressBar>(&w(), "progress")->value(), 0);
    }

    // The option box shows its effect at once, and so does its item in the menu.
    void optionBoxChangesTheOptionAndTheList()
    {
        testCatalogue().addGroup(QStringLiteral("G"));
        // The target path does not exist, so this shortcut counts as missing.
        add(QStringLiteral("G"), QStringLiteral("missing"), QStringLiteral("/no/such/target"));
        w().start();
        QCOMPARE(shownNames(), QStringList{QStringLiteral("missing")});
        // A click on the box writes the setting and refills the list without the missing shortcut.
        child<QCheckBox>(&w(), "displayMissingBox")->click();
        QVERIFY(!testSettings().displayMissingShortcuts());
        QCOMPARE(shownNames(), QStringList{});
        // The menu item follows the box and is unchecked as well.
        QVERIFY(!action(&w(), "displayMissingAction")->isChecked());
        // Triggering the menu item turns the option back on, checks the box and brings the missing
        // shortcut back.
        action(&w(), "displayMissingAction")->trigger();
        QVERIFY(testSettings().displayMissingShortcuts());
        QVERIFY(child<QCheckBox>(&w(), "displayMissingBox")->isChecked());
        QCOMPARE(shownNames(), QStringList{QStringLiteral("missing")});
    }

    // Deleting the last group leaves no current group: the list is not filled for an empty name.
    void emptyGroupNameLeavesTheListAlone()
    {
        fiveShortcuts();
        // Sets a known status text, so the test can tell whether a refill cleared it.
        w().setStatusText(QStringLiteral("kept"));
        // No answer is queued, so the question is taken as yes and the only group goes.
        action(&w(), "deleteGroupAction")->trigger();
        QCOMPARE(w().currentGroupName(), QString());
        // Five rows remain: with no group name left, the window does not refill the list.
        QCOMPARE(shownNames().size(), 5);
        QCOMPARE(child<QLabel>(&w(), "statusText")->text(), QStringLiteral("kept"));
    }

    void tabsAndFills()
    {
        testCatalogue().addGroup(QStringLiteral("A"));
        // This group name contains '&' and must come back whole from the tab bar and the window.
        testCatalogue().addGroup(QStringLiteral("B&C"));
        add(QStringLiteral("A"), QStringLiteral("in a"), QStringLiteral("/"), true);
        add(QStringLiteral("B&C"), QStringLiteral("in bc"), QStringLiteral("/"), true);
        w().start();
        // The change of tab alone refills the list with the picked group's shortcuts.
        groupTabs(&w())->setCurrentIndex(1); // the user picks a tab
        QCOMPARE(w().currentGroupName(), QStringLiteral("B&C"));
        QCOMPARE(shownNames(), QStringList{QStringLiteral("in bc")});
        // A new group's tab goes last and becomes the current one: the user made it to fill it.
        whenModal<GroupNameDialog>([](GroupNameDialog* d) {
            // The name is typed into the dialog's name field before OK is pressed.
            child<QLineEdit>(d, "nameEdit")->setText(QStringLiteral("new"));
            pressOk(d);
        });
        // The handler is registered before the trigger, because the dialog opens while trigger()
        // runs.
        action(&w(), "newGroupAction")->trigger();
        // The new group's tab is index 2, after A and B&C, and its list is empty.
        QCOMPARE(groupTabs(&w())->currentIndex(), 2);
        QCOMPARE(shownNames(), QStringList{});
        QCOMPARE(tabs(), (QStringList{QStringLiteral("A"), QStringLiteral("B&C"), QStringLiteral("new")}));
    }

    void actionStatesFollowTheFirstSelected()
    {
        testCatalogue().addGroup(QStringLiteral("G"));
        // Row 0 is a folder and row 1 is a file.
        add(QStringLiteral("G"), QStringLiteral("dir"), env().makeFolder(QStringLiteral("d")), true);
        add(QStringLiteral("G"), QStringLiteral("file"), env().makeFile(QStringLiteral("f")));
        w().start();
        // With the file alone selected, both folder commands are enabled.
        select({1});
        QVERIFY(action(&w(), "deleteWithFoldersAction")->isEnabled());
        QVERIFY(action(&w(), "openFolderAction")->isEnabled());
        // With rows 0 and 1 selected, row 0 (a folder) decides: delete with folders turns off,
        // while edit stays on.
        select({0, 1});
        QVERIFY(!action(&w(), "deleteWithFoldersAction")->isEnabled());
        QVERIFY(action(&w(), "editShortcutAction")->isEnabled());
        // An empty selection disables delete.
        select({});
        QVERIFY(!action(&w(), "deleteShortcutsAction")->isEnabled());
    }

    void runCommand()
    {
        LaunchRecorder recorder(env().root());
        testCatalogue().addGroup(QStringLiteral("G"));
        // The program's path contains a space, and the launch below must still find it.
        const QString program = env().makeProgram(QStringLiteral("bin/run me"));
        const int ok = add(QStringLiteral("G"), QStringLiteral("ok"), program);
        const int gone =
            add(QStringLiteral("G"), QStringLiteral("gone"), env().root() + QStringLiteral("/gone"));
        w().start();
        showWindow();
        auto* view = shortcutList(&w());
        // Double-clicks row 1, the shortcut whose target is gone.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->rowRect(1).center());
        // The Part's words, then what is missing; closing it (the safe answer) changes nothing.
        QCOMPARE(messages().texts(),
                 QStringList{QStringLiteral("快捷方式存在问题！\n“gone”的目标不存在：\n") + env().root() +
                             QStringLiteral("/gone")});
        // The box offers three choices. With no answer queued, none of them deletes anything, as
        // the stored count below shows.
        QCOMPARE(messages().messages[0].choices,
                 (QStringList{QStringLiteral("修改..."), QStringLiteral("删除这个快捷方式"),
                              QStringLiteral("关闭")}));
        QCOMPARE(stored().size(), 2);
        // Double-clicks row 0, a real program, which launches.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->rowRect(0).center());
        QVERIFY(recorder.waitFor(1));
        // The run is counted once the window has answered.
        QTRY_COMPARE(testCatalogue().loadShortcut(ok)->runCount, 1);
        // Loading with an empty group name returns both shortcuts in index order, and only the
        // launched one has counted a run.
        ShortcutList list = testCatalogue().loadShortcuts(QString());
        QCOMPARE(list[0]->index, ok);
        QCOMPARE(list[0]->runCount, 1);
        QCOMPARE(list[1]->index, gone);
        QCOMPARE(list[1]->runCount, 0);
    }

    void newAndRenameGroup()
    {
        w().start();
        whenModal<GroupNameDialog>([](GroupNameDialog* d) {
            // A name with CJK letters and an apostrophe must be stored and shown unchanged.
            d->setGroupName(QStringLiteral("工具's"));
            pressOk(d);
        });
        action(&w(), "newGroupAction")->trigger();
        QCOMPARE(tabs(), QStringList{QStringLiteral("工具's")});
        QVERIFY(testCatalogue().groupExists(QStringLiteral("工具's")));
        add(QStringLiteral("工具's"), QStringLiteral("x"), QStringLiteral("/"), true);
        // A rejected dialog adds no group.
        whenModal<GroupNameDialog>([](GroupNameDialog* d) { d->reject(); });
        action(&w(), "newGroupAction")->trigger();
        QCOMPARE(tabs().size(), 1);

        groupTabs(&w())->setCurrentIndex(0);
        whenModal<GroupNameDialog>([](GroupNameDialog* d) {
            // The rename dialog opens filled with the current group's name.
            QCOMPARE(d->groupName(), QStringLiteral("工具's"));
            d->setGroupName(QStringLiteral("Tools"));
            pressOk(d);
        });
        action(&w(), "renameGroupAction")->trigger();
        QCOMPARE(tabs(), QStringList{QStringLiteral("Tools")});
        QCOMPARE(groupTabs(&w())->currentIndex(), 0);
        // The shortcut x is stored under the renamed group.
        QCOMPARE(stored(QStringLiteral("Tools")), QStringList{QStringLiteral("x")});
    }

    void deleteGroup()
    {
        for (const char* g : {"A", "B", "C"})
            testCatalogue().addGroup(QLatin1String(g));
        add(QStringLiteral("A"), QStringLiteral("in a"), QStringLiteral("/"), true);
        add(QStringLiteral("B"), QStringLiteral("in b"), QStringLiteral("/"), true);
        w().start();
        // Makes B the current group, the one the command deletes.
        groupTabs(&w())->setCurrentIndex(1);
        // The queued false answers the first question, which leaves three tabs. The second
        // question finds the queue empty and is taken as yes.
        messages().answers = {false};
        action(&w(), "deleteGroupAction")->trigger();
        QCOMPARE(tabs().size(), 3);
        action(&w(), "deleteGroupAction")->trigger();
        // The question says what goes with the group.
        QCOMPARE(messages().texts(),
                 (QStringList{QStringLiteral("确定要删除分类[B]\n类别中的 1 个快捷方式也会一起删除。"),
                              QStringLiteral("确定要删除分类[B]\n类别中的 1 个快捷方式也会一起删除。")}));
        QCOMPARE(tabs(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
        // After B goes, A becomes current and the list shows A's shortcut.
        QCOMPARE(w().currentGroupName(), QStringLiteral("A"));
        QCOMPARE(shownNames(), QStringList{QStringLiteral("in a")});
        // Only "in a" remains in the whole catalogue: B's shortcut went with B.
        QCOMPARE(stored(), QStringList{QStringLiteral("in a")});
    }

    void reorderGroups()
    {
        for (const char* g : {"A", "B"})
            testCatalogue().addGroup(QLatin1String(g));
        add(QStringLiteral("B"), QStringLiteral("in b"), QStringLiteral("/"), true);
        w().start();
        // Pressing OK with no change keeps the order.
        whenModal<GroupOrderDialog>([](GroupOrderDialog* d) { pressOk(d); });
        action(&w(), "reorderGroupsAction")->trigger();
        QCOMPARE(tabs(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        whenModal<GroupOrderDialog>([](GroupOrderDialog* d) {
            // Selects row 1 (B), moves it up, then presses OK.
            d->findChild<QListWidget*>(QStringLiteral("groupList"))->setCurrentRow(1);
            child<QPushButton>(d, "upButton")->click();
            pressOk(d);
        });
        action(&w(), "reorderGroupsAction")->trigger();
        QCOMPARE(tabs(), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
        // The list shows B's shortcut, B now being the group at the first tab.
        QCOMPARE(shownNames(), QStringList{QStringLiteral("in b")});
    }

    void newShortcut()
    {
        testCatalogue().addGroup(QStringLiteral("A"));
        testCatalogue().addGroup(QStringLiteral("B"));
        w().start();
        const QString file = env().makeFile(QStringLiteral("tool.txt"));
        whenModal<ShortcutEditor>([&](ShortcutEditor* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("新建快速启动项目"));
            // Index 1 of the group box is B, while tab A is the current one.
            d->findChild<QComboBox*>(QStringLiteral("groupBox"))->setCurrentIndex(1);
            d->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->setText(QStringLiteral("工具"));
            d->findChild<QLineEdit*>(QStringLiteral("targetEdit"))->setText(file);
            pressOk(d);
        });
        action(&w(), "newShortcutAction")->trigger();
        // Saved into B, shown in the current list until the next fill.
        QCOMPARE(stored(QStringLiteral("B")), QStringList{QStringLiteral("工具")});
        // The new shortcut shows in A's list, though it is stored in B.
        QCOMPARE(shownNames(), QStringList{QStringLiteral("工具")});
        // The shown record carries a real index from the catalogue, above 0.
        QVERIFY(recordAt(0)->index > 0);
        action(&w(), "refreshAction")->trigger();
        // After a refresh, A's list is empty, as the catalogue has it.
        QCOMPARE(shownNames(), QStringList{});
    }

    void editShortcut()
    {
        testCatalogue().addGroup(QStringLiteral("G"));
        // The folder exists under the stick, so the path resolves once removedrive points there.
        const QString folder = env().makeFolder(QStringLiteral("stick/docs"));
        add(QStringLiteral("G"), QStringLiteral("docs"), QStringLiteral("%removedrive%/docs"), true);
        // Sets removedrive by hand, to the stick folder, in place of start-up correction.
        qputenv("removedrive", QFile::encodeName(env().root() + QStringLiteral("/stick")));
        w().start();
        select({0});
        whenModal<ShortcutEditor>([](ShortcutEditor* d) {
            QCOMPARE(d->kind(), 1); // a folder, though the stored path cannot be tested as it stands
            // The parameters field is hidden for a folder.
            QVERIFY(!d->findChild<QLineEdit*>(QStringLiteral("parametersEdit"))->isVisibleTo(d));
            d->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->setText(QStringLiteral("文档"));
            pressOk(d);
        });
        action(&w(), "editShortcutAction")->trigger();
        QCOMPARE(shownNames(), QStringList{QStringLiteral("文档")});
        ShortcutList list = testCatalogue().loadShortcuts(QString());
        QVERIFY(list[0]->isDir);
        // The edit kept the folder flag and the path with its placeholder unexpanded; only the
        // name changed.
        QCOMPARE(list[0]->path, QStringLiteral("%removedrive%/docs"));
        Q_UNUSED(folder);
    }

    void deleteSeveral()
    {
        fiveShortcuts();
        // b's picture is taken before the delete, to compare with after it.
        const QImage pictureOfB = shownPicture(shortcutList(&w()), 1);
        // Selects a, c and e.
        select({0, 2, 4});
        // The first question is answered no, so the first delete removes nothing.
        messages().answers = {false};
        action(&w(), "deleteShortcutsAction")->trigger();
        QCOMPARE(shownNames().size(), 5);
        action(&w(), "deleteShortcutsAction")->trigger();
        // The second question counts the three selected shortcuts.
        QCOMPARE(messages().texts().last(),
                 QStringLiteral(" 确定删除选中的快速启动项目？\n将删除 3 个快捷方式。"));
        QCOMPARE(shownNames(), (QStringList{QStringLiteral("b"), QStringLiteral("d")}));
        QCOMPARE(stored(), (QStringList{QStringLiteral("b"), QStringLiteral("d")}));
        // After a, c and e go, b moves to row 0 and its picture moves with it.
        QCOMPARE(shownPicture(shortcutList(&w()), 0), pictureOfB);
    }

    // Another writer may have stored a picture of any size; the list draws it at the size of its cells,
    // its aspect kept, instead of over the captions.
    void picturesOfAnySizeFitTheCell_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("captured") << QSize(32, 32) << QSize(32, 32);
        QTest::newRow("large") << QSize(256, 256) << QSize(32, 32);
        // 200 by 100 is scaled by 32/200 to 32 by 16; its width fills the cell and its aspect is
        // kept.
        QTest::newRow("wide") << QSize(200, 100) << QSize(32, 16);
        // 8 by 16 is scaled up by 2 to 16 by 32; its height fills the cell.
        QTest::newRow("tall and small") << QSize(8, 16) << QSize(16, 32);
    }
    void picturesOfAnySizeFitTheCell()
    {
        QFETCH(QSize, stored);
        QFETCH(QSize, shown);
        testCatalogue().addGroup(QStringLiteral("G"));
        const int index = add(QStringLiteral("G"), QStringLiteral("a"), env().makeFile(QStringLiteral("a")));
        QImage picture(stored, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // The picture is written straight into the table as BMP data, as another writer would
        // store it, past the code that stores captured pictures.
        RawSql::execute(testCatalogue(), QStringLiteral("UPDATE t_sc SET FICON=? WHERE ShortCutIndex=?"),
                        {pictureToBmp(picture), index});
        w().start();
        QCOMPARE(shownPicture(shortcutList(&w()), 0).size(), shown);
    }

    // One question, then one review of the folders: only what is ticked goes to the trash, 取消 keeps all.
    void physicalDelete_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<QList<int>>("ticks");
        QTest::addColumn<QStringList>("storedAfter");
        QTest::addColumn<QStringList>("foldersLeft");
        const QStringList all{QStringLiteral("Game"), QStringLiteral("kept"), QStringLiteral("Tool")};
        // Row 0 is ticked, then the review is cancelled: all four shortcuts and all three folders
        // stay.
        QTest::newRow("cancel: nothing goes") << false << QList<int>{0}
                                              << QStringList{QStringLiteral("game"), QStringLiteral("setup"),
                                                             QStringLiteral("tool"), QStringLiteral("kept")}
                                              << all;
        // With nothing ticked, the three selected shortcuts go while every folder stays.
        QTest::newRow("nothing ticked: only the shortcuts go")
            << true << QList<int>{} << QStringList{QStringLiteral("kept")} << all;
        // Ticking row 1, the Tool folder, sends it to the trash; Game and kept remain.
        QTest::newRow("one folder ticked") << true << QList<int>{1} << QStringList{QStringLiteral("kept")}
                                           << QStringList{QStringLiteral("Game"), QStringLiteral("kept")};
        QTest::newRow("both ticked") << true << QList<int>{0, 1} << QStringList{QStringLiteral("kept")}
                                     << QStringList{QStringLiteral("kept")};
    }
    void physicalDelete()
    {
        QFETCH(bool, goOn);
        QFETCH(QList<int>, ticks);
        QFETCH(QStringList, storedAfter);
        QFETCH(QStringList, foldersLeft);
        testCatalogue().addGroup(QStringLiteral("G"));
        // apps holds Game (game and setup), Tool (tool) and kept (kept): one folder for each
        // program.
        const QString apps = env().makeFolder(QStringLiteral("apps"));
        add(QStringLiteral("G"), QStringLiteral("game"), env().makeFile(QStringLiteral("apps/Game/game")));
        add(QStringLiteral("G"), QStringLiteral("setup"), env().makeFile(QStringLiteral("apps/Game/setup")));
        add(QStringLiteral("G"), QStringLiteral("tool"), env().makeFile(QStringLiteral("apps/Tool/tool")));
        add(QStringLiteral("G"), QStringLiteral("kept"), env().makeFile(QStringLiteral("apps/kept/kept")));
        w().start();
        // Only the first three rows are selected, so kept is never offered for deletion.
        select({0, 1, 2});
        QStringList reviewed;
        whenModal<QDialog>([&](QDialog* review) {
            auto* folders = child<QTreeWidget>(review, "folderList");
            for (int row = 0; row < folders->topLevelItemCount(); ++row)
                reviewed << QFileInfo(folders->topLevelItem(row)->text(0)).fileName() + QLatin1Char(' ') +
                                folders->topLevelItem(row)->text(1);
            for (int row : ticks)
                clickCheckBox(folders, row);
            // Escape closes the review as a cancel.
            if (goOn)
                pressOk(review);
            else
                QTest::keyClick(review, Qt::Key_Escape);
        });
        action(&w(), "deleteWithFoldersAction")->trigger();
        // The single question comes first and counts the selected shortcuts.
        QCOMPARE(messages().texts().value(0),
                 QStringLiteral(" 确定物理删除选中的快速启动项目？物理删除将删除应用"
                                "程序所在目录所有文件！\n将删除 3 个快捷方式。"));
        QCOMPARE(messages().texts().size(), 1); // no question per folder
        // Game and Tool are offered once each, even though two shortcuts share Game.
        QCOMPARE(reviewed, (QStringList{QStringLiteral("Game game、setup"), QStringLiteral("Tool tool")}));
        QCOMPARE(stored(), storedAfter);
        QCOMPARE(shownNames(), storedAfter);
        // Lists the folders left under apps, to compare with the row's expected list.
        QCOMPARE(QDir(apps).entryList(QDir::Dirs | QDir::NoDotAndDotDot), foldersLeft);
    }

#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
    // The home, a desktop entry of a system program (tst_windows holds the Windows folders to account).
    void physicalDeleteNeverTrashesWhatItMustNot()
    {
        testCatalogue().addGroup(QStringLiteral("G"));
        // The target sits directly in the home folder, so its folder is the home itself.
        add(QStringLiteral("G"), QStringLiteral("home"),
            QDir::homePath() + QStringLiteral("/.kestrune-probe"));
        // A relative path, which points to no known place.
        add(QStringLiteral("G"), QStringLiteral("relative"), QStringLiteral("relative/x"));
        // An entry of the applications menu: its application is the program it starts, a system one here.
        add(QStringLiteral("G"), QStringLiteral("shell"),
            env().makeFile(QStringLiteral("data/applications/shell.desktop"),
                           "[Desktop Entry]\nType=Application\nName=Shell\nExec=sh -c true\n"));
        w().start();
        // All three shortcuts are selected, so all of them reach the review.
        shortcutList(&w())->selectAll();
        QStringList notes;
        int boxes = 0;
        whenModal<QDialog>([&](QDialog* review) {
            auto* folders = child<QTreeWidget>(review, "folderList");
            for (int row = 0; row < folders->topLevelItemCount(); ++row) {
                const QTreeWidgetItem* item = folders->topLevelItem(row);
                // Each note joins column 0 and column 2: the row's folder and the reason it cannot
                // be removed.
                notes << item->text(0) + QLatin1Char('|') + item->text(2);
                // A row counts here when it carries a check state at all, that is, when it offers
                // a box.
                boxes += item->data(0, Qt::CheckStateRole).isValid() ? 1 : 0;
                clickCheckBox(folders, row); // a row that must stay takes no tick
            }
            pressOk(review);
        });
        action(&w(), "deleteWithFoldersAction")->trigger();
        // The home folder still exists after the command ran.
        QVERIFY(QFileInfo::exists(QDir::homePath()));
        QCOMPARE(boxes, 0);
        // The system folder is expected as the folder of /bin/sh once links are resolved.
        const QString programs =
            QFileInfo(QFileInfo(QStringLiteral("/bin/sh")).canonicalFilePath()).absolutePath();
        QCOMPARE(notes.size(), 3);
        // The home row must start with the home path and its reason; only its start is checked.
        QVERIFY2(notes[0].startsWith(QDir::homePath() + QStringLiteral("|不能删除：是")),
                 qPrintable(notes[0]));
        QCOMPARE(notes.mid(1),
                 (QStringList{QStringLiteral("relative|不能删除：不是绝对路径，不知道指的是哪里"),
                              programs + QStringLiteral("|不能删除：是系统目录")}));
        // There is still only one question, and the shortcuts themselves go, leaving none stored.
        QCOMPARE(messages().texts().size(), 1);
        QCOMPARE(stored(), QStringList{});
    }
#endif

    void cleanUp()
    {
        testCatalogue().addGroup(QStringLiteral("A"));
        testCatalogue().addGroup(QStringLiteral("B"));
        add(QStringLiteral("A"), QStringLiteral("ok"), env().makeFile(QStringLiteral("ok")));
        add(QStringLiteral("A"), QStringLiteral("gone a"), QStringLiteral("/no/a"));
        add(QStringLiteral("B"), QStringLiteral("gone b"), QStringLiteral("/no/b"));
        // This shortcut is marked as a folder but its target is a file; the clean-up treats it as
        // gone too.
        add(QStringLiteral("B"), QStringLiteral("file as folder"), env().makeFile(QStringLiteral("f")), true);
        w().start();
        // The first question is answered no, so the first run removes nothing.
        messages().answers = {false};
        action(&w(), "cleanUpAction")->trigger();
        QCOMPARE(stored().size(), 4);
        whenModal<QDialog>([](QDialog* review) { pressOk(review); }); // every gone one is ticked
        action(&w(), "cleanUpAction")->trigger();
        // Of the four shortcuts, the two with missing targets and the file marked as a folder go,
        // leaving "ok"; the closing message counts 3.
        QCOMPARE(stored(), QStringList{QStringLiteral("ok")});
        QCOMPARE(messages().texts().last(), QStringLiteral("清理快捷方式结束。\n已删除 3 个。"));
        QCOMPARE(shownNames(), QStringList{QStringLiteral("ok")});
    }

    void storeErrorsReachTheErrorBox()
    {
        fiveShortcuts();
        // Adds a trigger that aborts every delete on the shortcut table, so the store fails with a
        // known message.
        RawSql::execute(testCatalogue(), QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON t_sc "
                                                        "BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
        select({0});
        action(&w(), "deleteShortcutsAction")->trigger();
        // The error box carries the database's own message after its detail label.
        QVERIFY(messages().texts().last().endsWith(QStringLiteral("\n详细信息：disk says no")));
        QCOMPARE(messages().messages.last().kind, MessageBox::Kind::Error);
        // Nothing left the list after the failed delete.
        QCOMPARE(shownNames().size(), 5);
        action(&w(), "refreshAction")->trigger(); // and the program goes on
        QCOMPARE(shownNames().size(), 5);
    }

    void moveToAnotherTab()
    {
        testCatalogue().addGroup(QStringLiteral("A"));
        testCatalogue().addGroup(QStringLiteral("B"));
        // Puts four shortcuts in A and one in B.
        for (const char* n : {"1", "2", "3", "4"})
            add(QStringLiteral("A"), QLatin1String(n), QStringLiteral("/"), true);
        add(QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("/"), true);
        w().start();
        // Selects rows 0, 2 and 3: the shortcuts 1, 3 and 4.
        select({0, 2, 3});
        dragSelectionTo(centreOfTab(0)); // the current group: nothing
        QCOMPARE(shownNames().size(), 4);
        // A point 20 pixels to the right of the last tab lies beyond every tab.
        const QRect last = groupTabs(&w())->tabRect(1);
        dragSelectionTo(groupTabs(&w())->mapTo(&w(), QPoint(last.right() + 20, last.center().y()))); // no tab
        QCOMPARE(shownNames().size(), 4);
        // A drop on B's tab is accepted, and only 2 stays in A.
        QVERIFY(dragSelectionTo(centreOfTab(1)));
        QCOMPARE(shownNames(), QStringList{QStringLiteral("2")});
        // The current tab stays on A after the move.
        QCOMPARE(groupTabs(&w())->currentIndex(), 0);
        QCOMPARE(stored(QStringLiteral("B")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"),
                              QStringLiteral("b")})); // by their kept indexes
    }

    void exchangeTwo()
    {
        fiveShortcuts();
        // Keeps the indexes of b and d, to show after the exchange that each index stays at its
        // position.
        const int indexB = recordAt(1)->index;
        const int indexD = recordAt(3)->index;
        auto* list = shortcutList(&w());
        select({1, 2});
        // With two rows selected, a drop on d exchanges nothing.
        dragSelectionTo(centreOfItem(list, 3)); // two selected: nothing
        select({1});
        // The drop point is near the viewport's bottom-right corner, past the last item.
        dragSelectionTo(list->viewport()->mapTo(&w(), QPoint(list->viewport()->width() - 5,
                                                             list->viewport()->height() - 5))); // empty space
        dragSelectionTo(centreOfItem(list, 1)); // onto itself: nothing
        QCOMPARE(stored(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                        QStringLiteral("d"), QStringLiteral("e")}));
        // The failed drops leave row 1 selected.
        QVERIFY(list->isRowSelected(1));
        // The drop lands on the list itself, not on a window behind it that ignores it.
        QCOMPARE(dropTargetAt(&w(), centreOfItem(list, 3)), list->viewport());
        // b is dropped on d, and the two swap places.
        QVERIFY(dragSelectionTo(centreOfItem(list, 3)));
        QCOMPARE(shownNames(), (QStringList{QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("c"),
                                            QStringLiteral("b"), QStringLiteral("e")}));
        QCOMPARE(stored(), (QStringList{QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("c"),
                                        QStringLiteral("b"), QStringLiteral("e")}));
        // Row 3 now shows b under d's former index, and row 1 keeps b's former index. The exchange
        // moves names and contents while the indexes stay with their positions.
        QCOMPARE(recordAt(3)->index, indexD);
        QCOMPARE(recordAt(3)->name, QStringLiteral("b"));
        QCOMPARE(recordAt(1)->index, indexB);
        // The selection follows b to row 3.
        QCOMPARE(shortcutList(&w())->selectedRows(), QList<int>{3});
    }

    void exchangeRecoversFromALeftOverRow()
    {
        fiveShortcuts();
        testCatalogue().changeShortcutIndex(5, 0); // an exchange that broke off long ago
        select({0});
        // The first drag meets the left-over row at 0. The window repairs it and asks for a retry
        // instead of exchanging.
        dragSelectionTo(centreOfItem(shortcutList(&w()), 1));
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("可能上次操作存在错误，已自动纠正，请重试")});
        QCOMPARE(shownNames(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                            QStringLiteral("d"), QStringLiteral("e")}));
        // After the repair, the highest stored index is 5 and the lowest is 1.
        QCOMPARE(testCatalogue().maxShortcutIndex(), 5);
        ShortcutList list = testCatalogue().loadShortcuts(QString());
        QCOMPARE(list.front()->index, 1); // nothing left at 0
        // The same drag, repeated, now exchanges a and b.
        dragSelectionTo(centreOfItem(shortcutList(&w()), 1));
        QCOMPARE(shownNames(), (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c"),
                                            QStringLiteral("d"), QStringLiteral("e")}));
    }

    void dropFromAFileManager()
    {
        testCatalogue().addGroup(QStringLiteral("G"));
        w().start();
        // A file name with two suffixes.
        const QString one = env().makeFile(QStringLiteral("drop/one.tar.gz"));
        const QString two = env().makeFile(QStringLiteral("drop/two"));
        const QString folder = env().makeFolder(QStringLiteral("drop/我的 文件夹"));
        QMimeData mime;
        // Five URLs: the web address is skipped, and one file comes twice.
        mime.setUrls({QUrl::fromLocalFile(one), QUrl(QStringLiteral("https://example.org/x")),
                      QUrl::fromLocalFile(two), QUrl::fromLocalFile(folder), QUrl::fromLocalFile(one)});
        showWindow();
        // The point lies 10 pixels into the list's viewport, mapped to window coordinates.
        const QPoint onTheList = shortcutList(&w())->viewport()->mapTo(&w(), QPoint(10, 10));
        // The window delivers a drop at that point to the list's viewport.
        QCOMPARE(dropTargetAt(&w(), onTheList), shortcutList(&w())->viewport());
        QVERIFY(dropAt(&w(), onTheList, &mime));
        // Only the last suffix is dropped, so one.tar.gz shows as one.tar; the folder keeps its
        // space; the repeated file is added a second time.
        QCOMPARE(shownNames(), (QStringList{QStringLiteral("one.tar"), QStringLiteral("two"),
                                            QStringLiteral("我的 文件夹"), QStringLiteral("one.tar")}));
        ShortcutList list = testCatalogue().loadShortcuts(QString());
        // The dropped folder is stored as a folder.
        QCOMPARE(list[2]->isDir, true);
        // The four new shortcuts take consecutive indexes, so the fourth one's index is the first
        // one's plus 3.
        QCOMPARE(list[3]->index, list[0]->index + 3);
    }

    // Dropped on the list or beside it (on the status bar, which the window takes) with no group yet: the
    // files go into a group made for them, as the command line's --add puts them, and the window says so.
    void dropWithoutGroupMakesTheUnfiledGroup_data()
    {
        QTest::addColumn<bool>("onTheList");
        QTest::newRow("on the list") << true;
        QTest::newRow("on the status bar") << false;
    }
    void dropWithoutGroupMakesTheUnfiledGroup()
    {
        QFETCH(bool, onTheList);
        w().start();
        showWindow();
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(env().makeFile(QStringLiteral("x")))});
        // The status bar is the second drop point; the window takes drops there as well.
        QWidget* over = onTheList ? shortcutList(&w())->viewport() : static_cast<QWidget*>(w().statusBar());
        const QPoint point = over->mapTo(&w(), over->rect().center());
        dropAt(&w(), point, &mime);
        // No message box is shown.
        QCOMPARE(messages().texts(), QStringList{});
        // One group is made, becomes current and holds the dropped file.
        QCOMPARE(tabs(), QStringList{QStringLiteral("未分类")});
        QCOMPARE(w().currentGroupName(), QStringLiteral("未分类"));
        QCOMPARE(shownNames(), QStringList{QStringLiteral("x")});
        QCOMPARE(child<QLabel>(&w(), "statusText")->text(),
                 QStringLiteral("还没有类别：新建了类别“未分类”，拖入的 1 个快捷方式在其中。"));
    }

    void pathUnderTheMouse()
    {
        testCatalogue().addGroup(QStringLiteral("G"));
        // removedrive is left unset for this test by cleanup, so the placeholder cannot be
        // expanded.
        add(QStringLiteral("G"), QStringLiteral("stick"), QStringLiteral("%removedrive%/tools/ed"));
        w().start();
        showWindow();
        auto* list = shortcutList(&w());
        // Hovering over the row writes its stored path, placeholder and all, into the status text.
        QTest::mouseMove(list->viewport(), list->rowRect(0).center());
        QCOMPARE(child<QLabel>(&w(), "statusText")->text(), QStringLiteral("%removedrive%/tools/ed"));
        // Moving to empty space clears the status text again.
        QTest::mouseMove(list->viewport(),
                         QPoint(list->viewport()->width() - 3, list->viewport()->height() - 3));
        QCOMPARE(child<QLabel>(&w(), "statusText")->text(), QString());
    }

    void dragMarksTheShortcutItWouldExchange()
    {
        fiveShortcuts();
        auto* list = shortcutList(&w());
        select({0});
        std::unique_ptr<QMimeData> mime(list->dragData());
        QVERIFY(dropAt(&w(), centreOfItem(list, 2), mime.get(), false)); // entered and moved, not dropped
        // While the drag hovers, the list marks row 2 as the shortcut it would exchange with.
        QCOMPARE(list->dropTarget(), list->model()->index(2, 0));
        // A leave event clears the mark.
        QDragLeaveEvent leave;
        QApplication::sendEvent(list->viewport(), &leave);
        QVERIFY(!list->dropTarget().isValid());
        // The catalogue is unchanged, since nothing was dropped.
        QCOMPARE(stored(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                        QStringLiteral("d"), QStringLiteral("e")}));
    }

    void restingProgressBarIsEmptyNotBusy()
    {
        auto* progress = child<QProgressBar>(&w(), "progress");
        // Qt animates a bar whose minimum and maximum are both 0, for ever.
        auto atRest = [&] { return progress->maximum() > progress->minimum() && progress->value() == 0; };
        w().start(); // the very first start: no group
        // After the first start, the bar has a range and a value of 0.
        QVERIFY(atRest());
        action(&w(), "newGroupAction");
        whenModal<GroupNameDialog>([](GroupNameDialog* dialog) {
            dialog->setGroupName(QStringLiteral("空的"));
            pressOk(dialog);
        });
        // Creating an empty group leaves the bar at rest as well.
        action(&w(), "newGroupAction")->trigger();
        QVERIFY(atRest());
        action(&w(), "refreshAction")->trigger(); // an empty group filled
        QVERIFY(atRest());
    }

    void itemTooltipsShowTheWholeNameAndTheTarget()
    {
        testCatalogue().addGroup(QStringLiteral("G"));
        // The name is too long to fit in one cell.
        const QString name = QStringLiteral("一个名字很长很长的程序，长到一格放不下，要在提示里才看得全");
        const QString target = env().makeFile(QStringLiteral("bin/long"));
        add(QStringLiteral("G"), name, target);
        w().start();
        showWindow();
        auto* list = shortcutList(&w());
        const QPoint at = list->rowRect(0).center();
        // Sends the tooltip help event that a mouse resting at row 0's centre would send.
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &help);
        // The tooltip holds the whole name, a newline and the target path.
        QTRY_COMPARE(QToolTip::text(), name + QLatin1Char('\n') + target);
        // The tooltip is hidden so that it does not carry over into the next test.
        QToolTip::hideText();
    }

    void hintsDoNotStickInTheStatusBar()
    {
        fiveShortcuts();
        showWindow();
        auto* bar = child<QToolBar>(&w(), "mainToolBar");
        for (QAction* a : bar->actions()) {
            if (QWidget* button = bar->widgetForAction(a)) {
                // Moving the mouse over each toolbar button and sending it Enter is what would
                // make the button show its action's status tip.
                QTest::mouseMove(button);
                QEvent enter(QEvent::Enter);
                QApplication::sendEvent(button, &enter);
            }
        }
        // Neither the status bar's message nor the status text took anything from the hover.
        QCOMPARE(w().statusBar()->currentMessage(), QString());
        QCOMPARE(child<QLabel>(&w(), "statusText")->text(), QString());
        // Every action has an empty status tip, so no hover can write one.
        for (QAction* a : w().findChildren<QAction*>())
            QVERIFY2(a->statusTip().isEmpty(), qPrintable(a->objectName()));
    }

    void tabMenuActsOnTheTabItWasOpenedOn()
    {
        testCatalogue().addGroup(QStringLiteral("甲"));
        testCatalogue().addGroup(QStringLiteral("乙"));
        add(QStringLiteral("乙"), QStringLiteral("b"), QStringLiteral("/"), true);
        w().start();
        showWindow();
        auto* tabs = groupTabs(&w());
        // The tab's centre is in tab-bar coordinates; the event also needs the matching global
        // position.
        const QPoint at = tabs->tabRect(1).center();
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, tabs->mapToGlobal(at));
        QApplication::sendEvent(tabs, &menu);
        auto* popup = child<QMenu>(&w(), "groupMenu");
        // QTRY waits until the group menu is shown.
        QTRY_VERIFY(popup->isVisible());
        // Opening the menu on tab 1 makes that group current, so commands from the menu act on it.
        QCOMPARE(w().currentGroupName(), QStringLiteral("乙"));
        QCOMPARE(shownNames(), QStringList{QStringLiteral("b")});
        // The answer is no, so the group survives; only the question's text is checked.
        messages().answers << false;
        popup->hide();
        action(&w(), "deleteGroupAction")->trigger();
        // The question names the group of the tab the menu was opened on.
        QCOMPARE(messages().texts(),
                 QStringList{QStringLiteral("确定要删除分类[乙]\n类别中的 1 个快捷方式也会一起删除。")});
    }

    void keysPeopleExpect()
    {
        LaunchRecorder recorder(env().root());
        testCatalogue().addGroup(QStringLiteral("A"));
        testCatalogue().addGroup(QStringLiteral("B"));
        testCatalogue().addGroup(QStringLiteral("C"));
        add(QStringLiteral("A"), QStringLiteral("one"), env().makeProgram(QStringLiteral("bin/one")));
        add(QStringLiteral("A"), QStringLiteral("two"), env().makeProgram(QStringLiteral("bin/two")));
        w().start();
        showWindow();
        // Keys go to the active window, so the test waits until the window is active.
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        auto* list = shortcutList(&w());
        list->setFocus();

        // Arrows move in the list; Enter runs every selected shortcut.
        clickItem(list, 0);
        // Right moves the current row from 0 to 1.
        QTest::keyClick(list, Qt::Key_Right);
        QCOMPARE(list->currentRow(), 1);
        select({0, 1});
        // Return runs both selected shortcuts, and the recorder waits for two launches.
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(recorder.waitFor(2));

        // F2 edits, Ctrl+N makes a new one, Delete asks before deleting.
        bool edited = false;
        whenModal<ShortcutEditor>([&](ShortcutEditor* editor) {
            // Set true only if the dialog that opened has the edit title.
            edited = editor->windowTitle() == QStringLiteral("修改快速启动项目");
            editor->reject();
        });
        // F2 opens the editor for the selection.
        QTest::keyClick(list, Qt::Key_F2);
        QVERIFY(edited);
        // A closed dialog gives the activation back to the window, as the window manager does.
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        bool created = false;
        whenModal<ShortcutEditor>([&](ShortcutEditor* editor) {
            created = editor->windowTitle() == QStringLiteral("新建快速启动项目");
            editor->reject();
        });
        // Ctrl+N opens the editor for a new shortcut.
        QTest::keyClick(list, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(created);
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        // The delete question is answered no, so both shortcuts stay in A.
        messages().answers << false;
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(messages().texts(),
                 QStringList{QStringLiteral(" 确定删除选中的快速启动项目？\n将删除 2 个快捷方式。")});
        QCOMPARE(stored(QStringLiteral("A")).size(), 2);

        // Ctrl+Tab and Ctrl+Shift+Tab go round the groups; Alt+number jumps.
        QTest::keyClick(list, Qt::Key_Tab, Qt::ControlModifier);
        // Ctrl+Tab moves from A to B.
        QCOMPARE(w().currentGroupName(), QStringLiteral("B"));
        QTest::keyClick(list, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w().currentGroupName(), QStringLiteral("A"));
        // From A, Ctrl+Shift+Tab wraps round to the last group, C.
        QTest::keyClick(list, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w().currentGroupName(), QStringLiteral("C"));
        // Alt+2 selects the second group, B, since the numbers count from 1.
        QTest::keyClick(list, Qt::Key_2, Qt::AltModifier);
        QCOMPARE(w().currentGroupName(), QStringLiteral("B"));
        QTest::keyClick(list, Qt::Key_9, Qt::AltModifier); // no ninth group: stays
        QCOMPARE(w().currentGroupName(), QStringLiteral("B"));
    }

    // Every command can be reached from the keyboard: it has a key, or it stands in the menu bar, whose
    // menus open with Alt and a letter; every tooltip names the command's key.
    void everyCommandCanBeReachedFromTheKeyboard()
    {
        QStringList barMenus;
        QList<QAction*> inBar;
        // Collects the title of every menu-bar menu and all the actions in those menus.
        for (QAction* menuAction : w().menuBar()->actions()) {
            barMenus << menuAction->text();
            inBar += menuAction->menu()->actions();
        }
        // Five menus, each title with an & mnemonic that Alt opens.
        QCOMPARE(barMenus, (QStringList{QStringLiteral("文件(&F)"), QStringLiteral("编辑(&E)"),
                                        QStringLiteral("查看(&V)"), QStringLiteral("工具(&T)"),
                                        QStringLiteral("帮助(&H)")}));
        for (QToolBar* bar : w().findChildren<QToolBar*>()) {
            for (QAction* a : bar->actions()) {
                // Separators and widget actions, such as the option box, are not commands to
                // reach.
                if (a->isSeparator() || qobject_cast<QWidgetAction*>(a))
                    continue;
                // Each toolbar command is in a menu-bar menu or has a key of its own.
                QVERIFY2(inBar.contains(a) || !a->shortcut().isEmpty(), qPrintable(a->objectName()));
                QVERIFY2(!a->toolTip().isEmpty(), qPrintable(a->objectName()));
                // When a command has a key, its tooltip must show that key in native text, for
                // example F5 for refresh.
                if (!a->shortcut().isEmpty())
                    QVERIFY2(a->toolTip().contains(a->shortcut().toString(QKeySequence::NativeText)),
                             qPrintable(a->toolTip()));
            }
        }
        // These commands need both a key and a place in the menu bar.
        for (const char* name :
             {"newGroupAction", "reorderGroupsAction", "batchCreateAction", "cleanUpAction",
              "favouritesAction", "autorunListAction", "optionsAction", "aboutAction"}) {
            QVERIFY2(!action(&w(), name)->shortcut().isEmpty(), name);
            QVERIFY2(inBar.contains(action(&w(), name)), name);
        }
    }

    void menusShowEveryKey()
    {
        // Every key the window answers is in a menu, where Qt writes it beside the command.
        QList<QAction*> inMenus;
        // Gathers the actions of every menu the window owns, the context and tray menus included.
        for (QMenu* menu : w().findChildren<QMenu*>())
            inMenus += menu->actions();
        for (QAction* a : w().actions()) {
            // Actions whose names start with groupAction are left out of the check.
            if (!a->shortcut().isEmpty() && !a->objectName().startsWith(QLatin1String("groupAction")))
                QVERIFY2(inMenus.contains(a), qPrintable(a->objectName()));
        }
        for (int i = 0; i < 3; ++i)
            testCatalogue().addGroup(QStringLiteral("g%1").arg(i));
        // A name that holds a placeholder of its own is shown as it is.
        testCatalogue().addGroup(QStringLiteral("g%2"));
        // Groups added after the window was built reach the tabs only through reloadCatalogue.
        w().reloadCatalogue();
        // Tab tooltips give the name followed by its Alt key, counted from 1, so tab 1 carries
        // Alt+2.
        QCOMPARE(groupTabs(&w())->tabToolTip(1), QStringLiteral("g1（Alt+2）"));
        // The group named g%2, at tab 3, keeps its %2 exactly as written, next to Alt+4.
        QCOMPARE(groupTabs(&w())->tabToolTip(3), QStringLiteral("g%2（Alt+4）"));
    }

    void windowPresets()
    {
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        // resizeTo sets the frame size, border included, as frameGeometry shows.
        w().resizeTo(QSize(400, 300));
        QCOMPARE(w().frameGeometry().size(), QSize(400, 300));
        w().resizeTo(QSize(800, 600));
        QCOMPARE(w().frameGeometry().size(), QSize(800, 600));
        w().resizeTo(QSize(640, 480));
        QCOMPARE(w().frameGeometry().size(), QSize(640, 480));
    }

    void minimisedStartStaysReachableWithoutATray()
    {
        testSettings().setMinimizeToTray(true);
        w().start();
        // With minimise to tray on, start leaves the window minimised.
        QVERIFY(w().isMinimized());
        w().show();
        QTest::qWait(50);
        // The check only means something without a tray, so the test is skipped where a tray
        // exists.
        if (QSystemTrayIcon::isSystemTrayAvailable())
            QSKIP("this test is about a desktop without a tray");
        QVERIFY(w().isVisible()); // never hidden with no way back
        // restoreFromTray brings the window back from minimised.
        w().restoreFromTray();
        QVERIFY(!w().isMinimized());
    }

    // Called up again (a second start, the tray, the hot key), the window comes back as it was left.
    void calledUpAgainAMaximisedWindowStaysMaximised()
    {
        w().start();
        w().showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        w().hide();
        // After a hide, restoreFromTray shows the window maximised again.
        w().restoreFromTray();
        QVERIFY(w().isVisible());
        QVERIFY(w().isMaximized());
        // Minimised on top of maximised: restoring clears the minimised state and keeps the
        // maximised one.
        w().setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
        w().restoreFromTray();
        QVERIFY(!w().isMinimized());
        QVERIFY(w().isMaximized());
    }
};

KESTRUNE_TEST_MAIN(QApplication, TestMainWindow)
#include "tst_ui_main.moc"
