// The import from the desktop's applications menu: what GIO lists from temporary XDG folders, the dialog's
// groups and check boxes, the shortcuts the import stores in one transaction, and the empty catalogue's hint
// that leads there. GIO reads the XDG folders once per process, so the entries are laid out in main() before
// anything can ask it.
#include "UiTestSupport.h"
#include "platform/Platform.h"
#include "ui/dialogs/AppMenuImportDialog.h"
#include "ui/dialogs/GroupNameDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// The menu that every test reads: entries the menu shows and entries it must leave out.
class MenuFixture
{
public:
    // Lays out the menu that every test reads, before main() first calls
    // Platform::menuApplications(): a solid-coloured picture file, desktop entries in the user's
    // folder and in a system folder, then XDG_DATA_DIRS and XDG_CURRENT_DESKTOP. Each entry gets a
    // program file of its own name, so the listing can be checked row by row against the entry's
    // id.
    explicit MenuFixture(const TestEnvironment& env) : m_env(env)
    {
        // One colour over the whole picture, so emptyCatalogueImportsThroughTheHint can check the
        // stored icon at pixel (16, 16) and get this colour back.
        QImage blue(32, 32, QImage::Format_ARGB32);
        blue.fill(QColor(0x20, 0x40, 0xc0));
        // An absolute path as the Icon key, which the listing passes on unchanged: the expected
        // row for writer ends in this path, where browser's Icon is a theme name that comes back
        // as written.
        pictureFile = env.root() + QStringLiteral("/pictures/writer.png");
        QDir().mkpath(QFileInfo(pictureFile).absolutePath());
        blue.save(pictureFile);

        // Both Name[zh] and Name[zh_CN] are present; the expected listing and tree show the
        // Name[zh_CN] value, 文字处理.
        entry("writer", "Name=Writer\nName[zh]=文字\nName[zh_CN]=文字处理\nIcon=" + pictureFile.toUtf8() +
                            "\nCategories=Office;WordProcessor;\n");
        // Only Name[zh] here, and the expected listing shows that value, so the language-only key
        // is used when no zh_CN key exists.
        entry("browser",
              "Name=Browser\nName[zh]=浏览器\nIcon=kestrune-test-browser\nCategories=Network;WebBrowser;\n");
        // GTK comes first but the expected main category is Audio, so a category that is not a
        // main one is passed over. With no Chinese name, the listing and the tree both show
        // "Player".
        entry("player", "Name=Player\nCategories=GTK;Audio;Player;\n");
        entry("atlas", "Name=Atlas\nName[zh_CN]=星图\nCategories=Science;Astronomy;\n");
        entry("panel", "Name=Panel\nName[zh_CN]=控制面板\nCategories=Settings;DesktopSettings;\n");
        entry("notes", "Name=Notes\nName[zh_CN]=便笺\nCategories=Utility;TextEditor;\n");
        // No Categories key at all: listed with an empty main category, and
        // categoriesGoToChineseGroups expects "" to go to 其他.
        entry("plain", "Name=Plain\n");
        // Listed only because XDG_CURRENT_DESKTOP is set to GNOME below.
        entry("chess", "Name=Chess\nName[zh_CN]=国际象棋\nOnlyShowIn=GNOME;\nCategories=Game;BoardGame;\n");
        // What the menu does not show.
        entry("hidden", "Name=Hidden\nHidden=true\nCategories=Office;\n");
        // This entry and the four below must be missing from menuListsWhatTheDesktopShows's
        // expected list.
        entry("nodisplay", "Name=NoDisplay\nNoDisplay=true\nCategories=Office;\n");
        // Hidden because the current desktop set below is GNOME, not KDE.
        entry("kdeonly", "Name=KdeOnly\nOnlyShowIn=KDE;\nCategories=Office;\n");
        entry("notgnome", "Name=NotGnome\nNotShowIn=GNOME;\nCategories=Office;\n");
        // TryExec names a program that the fixture never makes, so the entry is left out.
        entry("tryexec", "Name=TryExec\nTryExec=kestrune-no-such-program\nCategories=Office;\n");
        // The system folders: one entry of their own, one that the user's folder overrides.
        entry("paint", "Name=Paint\nName[zh_CN]=画图\nCategories=Graphics;2DGraphics;\n", true);
        // Same id in both folders: the expected listing has editor.desktop from the user's folder,
        // named "Editor", so the system's "Old Editor" never appears.
        entry("editor", "Name=Old Editor\nCategories=Development;IDE;\n", true);
        entry("editor", "Name=Editor\nCategories=Development;IDE;\n");
        // Only the fixture's system folder is named here, so the exact comparison of the listing
        // sees no entries from the machine's own system folders.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(systemData()));
        // Decides the OnlyShowIn and NotShowIn keys above: chess is shown; kdeonly and notgnome
        // are not.
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    }

    // sourceLocation treats any entry file under this prefix as coming from the system folder.
    QString systemData() const { return m_env.root() + QStringLiteral("/system"); }
    // The user entry's path for an id; tests compare stored shortcut paths with it and store
    // shortcuts on it.
    QString entryFile(const QString& id) const
    {
        return m_env.dataHome() + QStringLiteral("/applications/") + id + QStringLiteral(".desktop");
    }
    // The program that entry() made for the id; menuListsWhatTheDesktopShows compares each
    // application's program with this path's canonical form.
    QString program(const QString& id) const { return m_env.root() + QStringLiteral("/bin/") + id; }

    // Absolute path of the writer entry's icon, also put into the expected listing row.
    QString pictureFile;

private:
    // Writes "[Desktop Entry]", Type and an Exec line, then the caller's keys. The Exec line ends
    // in a newline, so keys must start with a key and end with one of their own.
    void entry(const char* id, const QByteArray& keys, bool system = false)
    {
        const QString name = QLatin1String(id);
        const QString program = m_env.makeProgram(QStringLiteral("bin/") + name);
        const QString folder =
            system ? QStringLiteral("system/applications/") : QStringLiteral("data/applications/");
        // The " %U" field code follows the program in Exec; the listing's program must be only the
        // file, whose name matches the id.
        m_env.makeFile(folder + name + QStringLiteral(".desktop"),
                       "[Desktop Entry]\nType=Application\nExec=" + QFile::encodeName(program) + " %U\n" +
                           keys);
    }

    // Held by reference: in main() the TestEnvironment is declared before the fixture, so it
    // outlives it.
    const TestEnvironment& m_env;
};

// Set in main() before any test runs; the tests and sourceLocation read it without a null check.
const MenuFixture* g_menu = nullptr;

// "system" for files under the fixture's system folder, "user" for everything else.
QString sourceLocation(const QString& path)
{
    return path.startsWith(g_menu->systemData()) ? QStringLiteral("system") : QStringLiteral("user");
}

} // namespace

// Drives the import end to end. Each test gets a fresh MainWindowFixture with an empty catalogue.
// It reads the menu that main() laid out through g_menu, and answers each modal dialog with
// whenModal before the click that opens it.
class TestAppMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;
    MainWindow& w() { return *f->window; }
    MessageRecorder& messages() { return f->messages; }

    // Group names in the order of the tab strip, read through groupName(i) for each tab.
    QStringList tabs()
    {
        QStringList names;
        for (int i = 0; i < groupTabs(&w())->count(); ++i)
            names << groupTabs(&w())->groupName(i);
        return names;
    }
    // A failed wait returns from this helper only; QTest still records the failure.
    void showWindow()
    {
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
    }
    // The dialog's tree as "group: name name ..." lines, a '-' before each unchecked name.
    static QStringList treeOf(AppMenuImportDialog* dialog)
    {
        auto* tree = child<QTreeWidget>(dialog, "applicationTree");
        QStringList lines;
        for (int g = 0; g < tree->topLevelItemCount(); ++g) {
            const QTreeWidgetItem* group = tree->topLevelItem(g);
            QStringList names;
            for (int c = 0; c < group->childCount(); ++c)
                names << (group->child(c)->checkState(0) == Qt::Checked ? QString() : QStringLiteral("-")) +
                             group->child(c)->text(0);
            lines << group->text(0) + QStringLiteral(": ") + names.join(QLatin1Char(' '));
        }
        return lines;
    }
    // The recursive exact match also finds group rows; the first match is returned, or nullptr
    // when nothing matches.
    static QTreeWidgetItem* itemNamed(AppMenuImportDialog* dialog, const QString& name)
    {
        const auto found = child<QTreeWidget>(dialog, "applicationTree")
                               ->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Clicks the button the toolbar made for the action, not trigger(), so the import is reached
    // the way a user reaches it.
    static void clickToolbarImport(MainWindow& window)
    {
        auto* bar = child<QToolBar>(&window, "mainToolBar");
        QTest::mouseClick(bar->widgetForAction(action(&window, "importAppMenuAction")), Qt::LeftButton);
    }

private Q_SLOTS:
    // Every test starts with no groups, which is what makes the empty hint appear after start().
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    // Each application becomes a '|'-joined line: entry file name, folder, name, main category,
    // icon, program file name. The lines are sorted before comparing, so the listing's own order
    // does not matter.
    void menuListsWhatTheDesktopShows()
    {
        QStringList listed;
        for (const Platform::MenuApplication& a : Platform::menuApplications()) {
            listed << QStringList{QFileInfo(a.entryFile).fileName(),
                                  sourceLocation(a.entryFile),
                                  a.name,
                                  a.mainCategory,
                                  a.icon,
                                  QFileInfo(a.program).fileName()}
                          .join(QLatin1Char('|'));
        }
        listed.sort();
        // Ten rows: the five entries the desktop hides are missing, paint comes from the system
        // folder, and editor comes from the user's.
        const QStringList expected = {
            QStringLiteral("atlas.desktop|user|星图|Science||atlas"),
            QStringLiteral("browser.desktop|user|浏览器|Network|kestrune-test-browser|browser"),
            QStringLiteral("chess.desktop|user|国际象棋|Game||chess"),
            QStringLiteral("editor.desktop|user|Editor|Development||editor"),
            QStringLiteral("notes.desktop|user|便笺|Utility||notes"),
            QStringLiteral("paint.desktop|system|画图|Graphics||paint"),
            QStringLiteral("panel.desktop|user|控制面板|Settings||panel"),
            QStringLiteral("plain.desktop|user|Plain|||plain"),
            QStringLiteral("player.desktop|user|Player|Audio||player"),
            QStringLiteral("writer.desktop|user|文字处理|Office|") + g_menu->pictureFile +
                QStringLiteral("|writer"),
        };
        QCOMPARE(listed, expected);
        // The program is the file itself, links resolved, so that it compares with a shortcut's target.
        for (const Platform::MenuApplication& a : Platform::menuApplications())
            QCOMPARE(a.program,
                     QFileInfo(g_menu->program(QFileInfo(a.entryFile).baseName())).canonicalFilePath());
    }

    // Case counts ("office" goes to 其他), and an additional category such as WebBrowser also goes
    // to 其他.
    void categoriesGoToChineseGroups_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("group");
        QTest::newRow("office") << "Office"
                                << "办公";
        QTest::newRow("network") << "Network"
                                 << "网络";
        QTest::newRow("graphics") << "Graphics"
                                  << "图形";
        QTest::newRow("audio and video") << "AudioVideo"
                                         << "影音";
        QTest::newRow("audio") << "Audio"
                               << "影音";
        QTest::newRow("video") << "Video"
                               << "影音";
        QTest::newRow("development") << "Development"
                                     << "开发";
        QTest::newRow("education") << "Education"
                                   << "教育";
        QTest::newRow("science") << "Science"
                                 << "教育";
        QTest::newRow("game") << "Game"
                              << "游戏";
        QTest::newRow("system") << "System"
                                << "系统";
        QTest::newRow("settings") << "Settings"
                                  << "系统";
        QTest::newRow("utility") << "Utility"
                                 << "工具";
        QTest::newRow("none") << ""
                              << "其他";
        QTest::newRow("not a main category") << "WebBrowser"
                                             << "其他";
        QTest::newRow("case counts") << "office"
                                     << "其他";
    }
    void categoriesGoToChineseGroups()
    {
        QFETCH(QString, category);
        QFETCH(QString, group);
        QCOMPARE(AppMenuImportDialog::groupOfCategory(category), group);
        // Every group a category maps to must have a place in groupOrder, which orders the
        // dialog's tree and the groups that are made.
        QVERIFY(AppMenuImportDialog::groupOrder().contains(group));
    }

    // The first start: the hint stands in for the list, its button opens the dialog, and OK fills the
    // catalogue group by group.
    void emptyCatalogueImportsThroughTheHint()
    {
        w().start();
        showWindow();
        auto* hint = child<QWidget>(&w(), "emptyHint");
        QVERIFY(hint->isVisible());
        QVERIFY(!shortcutList(&w())->isVisible());
        QVERIFY(!child<QLabel>(hint, "emptyHintText")->text().isEmpty());

        QStringList shownTree;
        bool playerLeftOut = false;
        // Registered before the click at the end, because the click opens the dialog modally and
        // only returns once the callback has closed it.
        whenModal<AppMenuImportDialog>([&](AppMenuImportDialog* dialog) {
            shownTree = treeOf(dialog);
            // The user leaves the music player out, with the keyboard.
            auto* tree = child<QTreeWidget>(dialog, "applicationTree");
            tree->setFocus();
            tree->setCurrentItem(itemNamed(dialog, QStringLiteral("Player")));
            // Space on the current item toggles its check box, so Player goes into the import
            // unchecked.
            QTest::keyClick(tree, Qt::Key_Space);
            playerLeftOut = itemNamed(dialog, QStringLiteral("Player"))->checkState(0) == Qt::Unchecked;
            pressOk(dialog);
        });
        QTest::mouseClick(child<QPushButton>(hint, "importAppMenuButton"), Qt::LeftButton);

        // One line per group in groupOrder, each with one application; on a first import
        // everything starts checked.
        QCOMPARE(shownTree, (QStringList{QStringLiteral("办公: 文字处理"), QStringLiteral("网络: 浏览器"),
                                         QStringLiteral("图形: 画图"), QStringLiteral("影音: Player"),
                                         QStringLiteral("开发: Editor"), QStringLiteral("教育: 星图"),
                                         QStringLiteral("游戏: 国际象棋"), QStringLiteral("系统: 控制面板"),
                                         QStringLiteral("工具: 便笺"), QStringLiteral("其他: Plain")}));
        QVERIFY(playerLeftOut);
        // Ten applications minus Player make 9 shortcuts. Player was alone in 影音, so that group is
        // not made either, leaving 9 groups.
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("已建立 9 个快捷方式，新建了 9 个类别。")});
        QCOMPARE(tabs(),
                 (QStringList{QStringLiteral("办公"), QStringLiteral("网络"), QStringLiteral("图形"),
                              QStringLiteral("开发"), QStringLiteral("教育"), QStringLiteral("游戏"),
                              QStringLiteral("系统"), QStringLiteral("工具"), QStringLiteral("其他")}));
        QVERIFY(!hint->isVisible());
        QVERIFY(shortcutList(&w())->isVisible());
        // The first group, 办公, is the one shown after the import, and it holds only the writer.
        QCOMPARE(shownNamesOf(shortcutList(&w())), QStringList{QStringLiteral("文字处理")});

        ShortcutList stored = testCatalogue().loadShortcuts(QStringLiteral("办公"));
        QCOMPARE(stored.size(), std::size_t(1));
        // The shortcut points at the entry file, not at the program the entry starts.
        QCOMPARE(stored[0]->path, g_menu->entryFile(QStringLiteral("writer")));
        QCOMPARE(stored[0]->name, QStringLiteral("文字处理"));
        // The entry's own picture, taken as the catalogue takes every picture.
        QCOMPARE(stored[0]->icon.pixelColor(16, 16), QColor(0x20, 0x40, 0xc0));
        ShortcutList development = testCatalogue().loadShortcuts(QStringLiteral("开发"));
        QCOMPARE(development.size(), std::size_t(1));
        QCOMPARE(development[0]->path, g_menu->entryFile(QStringLiteral("editor")));

        // A second import offers only what is still missing, and appends its group behind the others.
        messages().messages.clear();
        whenModal<AppMenuImportDialog>([&](AppMenuImportDialog* dialog) {
            shownTree = treeOf(dialog);
            pressOk(dialog);
        });
        clickToolbarImport(w());
        // Everything the first import stored starts unchecked; only Player is still offered.
        QCOMPARE(shownTree, (QStringList{QStringLiteral("办公: -文字处理"), QStringLiteral("网络: -浏览器"),
                                         QStringLiteral("图形: -画图"), QStringLiteral("影音: Player"),
                                         QStringLiteral("开发: -Editor"), QStringLiteral("教育: -星图"),
                                         QStringLiteral("游戏: -国际象棋"), QStringLiteral("系统: -控制面板"),
                                         QStringLiteral("工具: -便笺"), QStringLiteral("其他: -Plain")}));
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("已建立 1 个快捷方式，新建了 1 个类别。")});
        // 影音 comes before 开发 in groupOrder, yet it is put behind all the existing groups.
        QCOMPARE(tabs().last(), QStringLiteral("影音"));
        QCOMPARE(w().currentGroupName(), QStringLiteral("影音")); // the group it made is the one shown
    }

    // A shortcut to the entry file, through a link too, counts as already there; a shortcut to the program
    // an entry starts does not (one program may stand behind several applications), nor to another one.
    void whatTheCatalogueHasStartsUnchecked()
    {
        testCatalogue().addGroup(QStringLiteral("工具"));
        // Shortcut straight to chess's entry file: chess must start unchecked.
        storeShortcut({QStringLiteral("工具"), QStringLiteral("棋"),
                       g_menu->entryFile(QStringLiteral("chess")), false, false, QString()});
        const QString link = f->env->root() + QStringLiteral("/notes-link.desktop");
        // A symbolic link to notes's entry file; the test expects the link to count as the entry
        // itself.
        QVERIFY(QFile::link(g_menu->entryFile(QStringLiteral("notes")), link));
        storeShortcut({QStringLiteral("工具"), QStringLiteral("笔记"), link, false, false, QString()});
        // Points at the program paint starts, not at its entry file, so paint stays checked.
        storeShortcut({QStringLiteral("工具"), QStringLiteral("画图程序"),
                       g_menu->program(QStringLiteral("paint")), false, false, QString()});
        // A program also named "writer" but in another folder; the writer entry stays checked.
        storeShortcut({QStringLiteral("工具"), QStringLiteral("other"),
                       f->env->makeProgram(QStringLiteral("bin2/writer")), false, false, QString()});
        w().start();
        showWindow();
        const auto* hint = w().findChild<QWidget*>(QStringLiteral("emptyHint"));
        // The hint may not exist at all here, so findChild's null result is accepted.
        QVERIFY(!hint || !hint->isVisible()); // made only for a catalogue without groups

        QStringList shownTree;
        bool okEnabled = false;
        whenModal<AppMenuImportDialog>([&](AppMenuImportDialog* dialog) {
            shownTree = treeOf(dialog);
            // Some entries are still checked, so OK is expected to be enabled.
            okEnabled = child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok)->isEnabled();
            // Rejecting stores nothing: the tabs stay as they were and no message appears.
            dialog->reject();
        });
        clickToolbarImport(w());
        QCOMPARE(shownTree, (QStringList{QStringLiteral("办公: 文字处理"), QStringLiteral("网络: 浏览器"),
                                         QStringLiteral("图形: 画图"), QStringLiteral("影音: Player"),
                                         QStringLiteral("开发: Editor"), QStringLiteral("教育: 星图"),
                                         QStringLiteral("游戏: -国际象棋"), QStringLiteral("系统: 控制面板"),
                                         QStringLiteral("工具: -便笺"), QStringLiteral("其他: Plain")}));
        QVERIFY(okEnabled);
        QCOMPARE(tabs(), QStringList{QStringLiteral("工具")});
        QVERIFY(messages().texts().isEmpty());
    }

    void nothingCheckedLeavesOkDisabled()
    {
        QList<Platform::MenuApplication> applications = Platform::menuApplications();
        // Built directly from the listing with no parent window; chosen() reflects the current
        // check states.
        AppMenuImportDialog dialog(applications, {}, testSettings());
        auto* tree = child<QTreeWidget>(&dialog, "applicationTree");
        QPushButton* ok = child<QDialogButtonBox>(&dialog, "buttons")->button(QDialogButtonBox::Ok);
        QVERIFY(ok->isEnabled());
        // A group's box checks and unchecks all of its applications.
        for (int g = 0; g < tree->topLevelItemCount(); ++g)
            tree->topLevelItem(g)->setCheckState(0, Qt::Unchecked);
        QVERIFY(dialog.chosen().isEmpty());
        QVERIFY(!ok->isEnabled());
        // 办公 holds only the writer, so checking it gives exactly one chosen application.
        tree->topLevelItem(0)->setCheckState(0, Qt::Checked);
        QCOMPARE(dialog.chosen().size(), 1);
        QCOMPARE(dialog.chosen().first().group, QStringLiteral("办公"));
        QVERIFY(ok->isEnabled());
    }

    // The import is one transaction: a row the catalogue refuses half way leaves neither groups nor
    // shortcuts.
    void aRefusedRowLeavesNothingBehind()
    {
        testCatalogue().addGroup(QStringLiteral("A"));
        const int index = storeShortcut(
            {QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("/"), false, false, QString()});
        // The test expects importShortcuts to throw CatalogueError::Kind::Full once the stored
        // shortcut's index is kMaxIndex - 1.
        testCatalogue().changeShortcutIndex(index, Catalogue::kMaxIndex - 1);
        ShortcutList batch;
        for (const char* group : {"办公", "网络", "图形"}) {
            auto shortcut = std::make_unique<Shortcut>();
            shortcut->groupName = QString::fromUtf8(group);
            shortcut->name = QStringLiteral("x");
            shortcut->path = g_menu->entryFile(QStringLiteral("writer"));
            batch.push_back(std::move(shortcut));
        }
        try {
            testCatalogue().importShortcuts(batch);
            QFAIL("the full catalogue took every row");
        } catch (const CatalogueError& e) {
            QCOMPARE(e.kind(), CatalogueError::Kind::Full);
        }
        QStringList groups = testCatalogue().loadGroupNames();
        // None of the three groups the batch would make survives the failure.
        QCOMPARE(groups, QStringList{QStringLiteral("A")});
        QCOMPARE(testCatalogue().loadAllPaths(), QStringList{QStringLiteral("/")});
        for (const auto& shortcut : batch)
            QCOMPARE(shortcut->index, 0);

        // With room, the same batch goes in whole, the groups behind the existing one.
        testCatalogue().changeShortcutIndex(Catalogue::kMaxIndex - 1, 1);
        QCOMPARE(testCatalogue().importShortcuts(batch), 3);
        groups = testCatalogue().loadGroupNames();
        QCOMPARE(groups, (QStringList{QStringLiteral("A"), QStringLiteral("办公"), QStringLiteral("网络"),
                                      QStringLiteral("图形")}));
        QCOMPARE(batch[2]->index, 4);
    }

    // The hint's second button opens GroupNameDialog; deleting the only group makes the hint
    // replace the list again.
    void theHintMakesTheFirstGroupAndComesBackWithoutOne()
    {
        w().start();
        showWindow();
        auto* hint = child<QWidget>(&w(), "emptyHint");
        whenModal<GroupNameDialog>([](GroupNameDialog* dialog) {
            child<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral("常用"));
            pressOk(dialog);
        });
        QTest::mouseClick(child<QPushButton>(hint, "newGroupButton"), Qt::LeftButton);
        QCOMPARE(tabs(), QStringList{QStringLiteral("常用")});
        QVERIFY(!hint->isVisible());
        QVERIFY(shortcutList(&w())->isVisible());

        action(&w(), "deleteGroupAction")->trigger();
        QCOMPARE(tabs(), QStringList());
        QVERIFY(hint->isVisible());
        QVERIFY(!shortcutList(&w())->isVisible());
    }

    // One action serves both the group menu and the main toolbar, and it must carry an icon for
    // the toolbar.
    void theCommandIsInTheGroupMenuAndTheFirstToolbar()
    {
        QAction* import = action(&w(), "importAppMenuAction");
        QCOMPARE(import->text(), QStringLiteral("从应用菜单导入"));
        QVERIFY(child<QMenu>(&w(), "groupMenu")->actions().contains(import));
        QVERIFY(child<QToolBar>(&w(), "mainToolBar")->actions().contains(import));
        QVERIFY(!import->icon().isNull());
    }
};

// The order matters: the environment first, then the fixture writes the entries and sets the XDG
// variables, then the first listing is taken, and only after that is the QApplication built and
// the tests run.
int main(int argc, char** argv)
{
    TestEnvironment environment;
    MenuFixture menu(environment);
    g_menu = &menu;
    // GLib takes the XDG folders at its first look and keeps them for the life of the process; the fixtures
    // of the tests point them elsewhere later.
    Platform::menuApplications();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("kestrune-tests"));
    // Tests such as theCommandIsInTheGroupMenuAndTheFirstToolbar check that icons are present, so
    // the test icon theme is set before any window is made.
    useTestIconTheme();
    TestAppMenu test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ui_appmenu.moc"
