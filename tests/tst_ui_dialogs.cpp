// The smaller dialogs and their commands: replacing a text in every stored path, the options with the
// removable drive and the autostart entry, the autorun list, the favourites window and the about box.
#include "UiTestSupport.h"
#include "platform/Platform.h"
#include "store/Picture.h"
#include "store/RawSql.h"
#include "ui/common/MissingTargetIcon.h"
#include "ui/common/ShortcutItem.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/AutorunDialog.h"
#include "ui/dialogs/FavouritesWindow.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/dialogs/ReplacePathsDialog.h"
#include "ui/main/GroupTabBar.h"
#include "ui/main/ShortcutListView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QUrl>

namespace {

// Returns what storeShortcut returns. Later tests pass it to incRunCount and runCountOf as the
// shortcut's index. isDir is always false here.
int add(const QString& group, const QString& text, const QString& path, bool autoRun = false,
        const QString& parameters = QString())
{
    return storeShortcut({group, text, path, false, autoRun, parameters});
}

// The empty group name loads every group. The tests compare the result with lists given in the
// order the shortcuts were added.
QStringList allPaths()
{
    ShortcutList list = testCatalogue().loadShortcuts(QString());
    QStringList paths;
    for (const auto& shortcut : list)
        paths << shortcut->path;
    return paths;
}

QStringList autoRunNames()
{
    ShortcutList list = testCatalogue().loadAutorunShortcuts();
    QStringList names;
    for (const auto& shortcut : list)
        names << shortcut->name;
    return names;
}

// Returns -1 when no stored shortcut has this index, so a lost record cannot pass a comparison
// with a count of 0.
int runCountOf(int index)
{
    ShortcutList list = testCatalogue().loadShortcuts(QString());
    for (const auto& shortcut : list)
        if (shortcut->index == index)
            return shortcut->runCount;
    return -1;
}

QImage filled(QRgb colour)
{
    // A 32x32 image filled with one colour and no alpha, so any pixel of it, once stored and read
    // back, shows the colour.
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QRgb centreOf(const QIcon& icon)
{
    // The pixel at 16,16 of a 32x32 pixmap. For a one-colour picture this single pixel identifies
    // the whole picture.
    return icon.pixmap(32, 32).toImage().pixel(16, 16);
}

// Marks the items a list shows now, so that a test can tell a refill (new items) from the same items.
// A refill makes new records for every row: the first one's address tells whether one happened.
void markItems(ShortcutListView* list)
{
    // Only the address of row 0's record is kept, as an integer property on the list, and it is
    // never dereferenced. It is only compared with whatever record is in row 0 later.
    list->setProperty("markedRecord", quintptr(list->shortcutAt(0)));
}

bool stillMarked(ShortcutListView* list)
{
    // An empty list never counts as still marked, so a refill that leaves no rows also reads as
    // changed.
    return list->rowCount() > 0 &&
           list->property("markedRecord").value<quintptr>() == quintptr(list->shortcutAt(0));
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array. Comparisons of snapshots therefore still
    // work when a config file was never written.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test builds its own TestCatalogue or MainWindowFixture. cleanup clears the drive lister and
// removedrive, which some tests set and do not undo.
class TestDialogs : public QObject
{
    Q_OBJECT

    // Two folders that stand in for mounted drives.
    QString m_driveF;
    QString m_driveG;

    // Both folders are always made, but the lister reports only the named ones, in the order
    // given. Any name other than "F" maps to G. The list is captured by value, so the lister keeps
    // working after this call returns.
    void useDrives(const TestEnvironment& env, const QStringList& names)
    {
        m_driveF = env.makeFolder(QStringLiteral("media/F"));
        m_driveG = env.makeFolder(QStringLiteral("media/G"));
        QStringList drives;
        for (const QString& name : names)
            drives << (name == QLatin1String("F") ? m_driveF : m_driveG);
        Platform::setDriveLister([drives] { return drives; });
    }

private Q_SLOTS:
    void cleanup()
    {
        // An empty function replaces the lister a test installed through useDrives or directly.
        Platform::setDriveLister({});
        qunsetenv("removedrive");
    }

    // Replace in paths

    void replaceInEveryPath_data()
    {
        // Each row gives the search text, the replacement, and the stored paths before and after.
        // Shortcut i keeps the group and name numbered i.
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // The search is case-sensitive. "/media/f/tools/b.exe" differs from the search only in
        // letter case and is left as it was.
        QTest::newRow("drive to variable, letter case counts")
            << "/media/F/Tools"
            << "%removedrive%/Tools"
            << QStringList{QStringLiteral("/media/F/Tools/a.exe"), QStringLiteral("/media/f/tools/b.exe")}
            << QStringList{QStringLiteral("%removedrive%/Tools/a.exe"),
                           QStringLiteral("/media/f/tools/b.exe")};
        QTest::newRow("apostrophes on both sides")
            << "O'Brien"
            << "O'Neil" << QStringList{QStringLiteral("/home/O'Brien/x")}
            << QStringList{QStringLiteral("/home/O'Neil/x")};
        // With an empty replacement, both occurrences of "/old" go, so "/old/a/old" becomes "/a".
        // A path without the text, "/keep", is untouched.
        QTest::newRow("empty replacement removes every occurrence")
            << "/old"
            << "" << QStringList{QStringLiteral("/old/a/old"), QStringLiteral("/keep")}
            << QStringList{QStringLiteral("/a"), QStringLiteral("/keep")};
        QTest::newRow("two occurrences in one path")
            << "ab"
            << "x" << QStringList{QStringLiteral("/ab/ab.exe")} << QStringList{QStringLiteral("/x/x.exe")};
        // The replacement is not searched again. With "a" replaced by "aa", "/a/b" becomes "/aa/b"
        // once and does not keep growing.
        QTest::newRow("replacement holding the search text")
            << "a"
            << "aa" << QStringList{QStringLiteral("/a/b")} << QStringList{QStringLiteral("/aa/b")};
    }

    void replaceInEveryPath()
    {
        QFETCH(QString, search);
        QFETCH(QString, replacement);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        TestCatalogue c;
        // The parameters hold every search text of the table, so that the check below can show
        // that only paths are rewritten.
        for (int i = 0; i < before.size(); ++i)
            add(QStringLiteral("group %1").arg(i), QStringLiteral("name %1").arg(i), before.at(i), false,
                QStringLiteral("/old O'Brien ab"));
        // Every stored picture is set to solid red. Reading pixel (3,3) afterwards shows whether
        // the replace kept or rebuilt the pictures.
        RawSql::execute(testCatalogue(), QStringLiteral("UPDATE t_sc SET FICON=?"),
                        {pictureToBmp(filled(qRgb(200, 0, 0)))});

        ReplacePathsDialog dialog(testCatalogue());
        // The dialog opens with its fixed title and with both fields empty.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("替代"));
        QVERIFY(child<QLineEdit>(&dialog, "searchEdit")->text().isEmpty());
        QVERIFY(child<QLineEdit>(&dialog, "replacementEdit")->text().isEmpty());
        child<QLineEdit>(&dialog, "searchEdit")->setText(search);
        child<QLineEdit>(&dialog, "replacementEdit")->setText(replacement);
        pressOk(&dialog);

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // A successful replace shows no message at all.
        QVERIFY(c.messages.messages.isEmpty());
        QCOMPARE(allPaths(), after);
        // Only the paths change.
        ShortcutList list = testCatalogue().loadShortcuts(QString());
        // Records come back in the order they were added, so record i is compared with group i and
        // name i.
        for (int i = 0; i < int(list.size()); ++i) {
            QCOMPARE(list[i]->groupName, QStringLiteral("group %1").arg(i));
            QCOMPARE(list[i]->name, QStringLiteral("name %1").arg(i));
            QCOMPARE(list[i]->parameters, QStringLiteral("/old O'Brien ab"));
            QCOMPARE(list[i]->icon.pixel(3, 3), qRgb(200, 0, 0));
        }
    }

    void replaceRefusesWithoutChanging_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("message");
        // An empty search text is refused with an error, before any path is looked at.
        QTest::newRow("empty search text") << ""
                                           << "x" << QStringLiteral("寻找的字符串不能为空");
        // The long path is "/" plus 495 p's plus "/x", 498 characters in all. Replacing "/x" with
        // 20 y's makes it 516, which is over 512. The message quotes that path as it was stored.
        QTest::newRow("a path would outgrow the catalogue")
            << "/x" << QString(20, QLatin1Char('y'))
            << QStringLiteral("替换后路径将超过512个字符，没有替换任何路径：\n") + QLatin1Char('/') +
                   QString(495, QLatin1Char('p')) + QStringLiteral("/x");
    }

    void replaceRefusesWithoutChanging()
    {
        QFETCH(QString, search);
        QFETCH(QString, replacement);
        QFETCH(QString, message);
        TestCatalogue c;
        const QStringList before{QStringLiteral("/x/short"),
                                 QLatin1Char('/') + QString(495, QLatin1Char('p')) + QStringLiteral("/x")};
        for (const QString& path : before)
            add(QStringLiteral("g"), QStringLiteral("s"), path);
        ReplacePathsDialog dialog(testCatalogue());
        child<QLineEdit>(&dialog, "searchEdit")->setText(search);
        child<QLineEdit>(&dialog, "replacementEdit")->setText(replacement);
        pressOk(&dialog);
        // Exactly one message is expected, and it must be an error with the row's text. The dialog
        // is not accepted, and both paths are unchanged, including "/x/short", which alone would
        // have fitted.
        QCOMPARE(c.messages.messages.size(), 1);
        QVERIFY(c.messages.has(MessageBox::Kind::Error, message));
        QVERIFY(dialog.result() != QDialog::Accepted);
        QCOMPARE(allPaths(), before);
    }

    void replaceCommandRefillsOnlyAfterOk_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    // The same replace is confirmed in one row and cancelled in the other. Only after OK do the
    // stored path and the window's list change.
    void replaceCommandRefillsOnlyAfterOk()
    {
        QFETCH(bool, ok);
        MainWindowFixture f;
        testCatalogue().addGroup(QStringLiteral("g"));
        const QString program = f.env->makeFile(QStringLiteral("apps/tool"));
        add(QStringLiteral("g"), QStringLiteral("tool"), program);
        f.window->start();
        // The row 0 record is marked before the dialog opens. After OK it must have been replaced
        // by a refill. After cancel it must still be the same record.
        markItems(shortcutList(f.window.get()));
        whenModal<ReplacePathsDialog>([ok](ReplacePathsDialog* dialog) {
            child<QLineEdit>(dialog, "searchEdit")->setText(QStringLiteral("/apps/"));
            child<QLineEdit>(dialog, "replacementEdit")->setText(QStringLiteral("/moved/"));
            ok ? pressOk(dialog) : dialog->reject();
        });
        action(f.window.get(), "replacePathsAction")->trigger();
        // "/apps/" inside the environment's path becomes "/moved/", so the expected path is
        // "<root>/moved/tool".
        const QString expected = ok ? f.env->root() + QStringLiteral("/moved/tool") : program;
        QCOMPARE(allPaths(), QStringList{expected});
        QCOMPARE(stillMarked(shortcutList(f.window.get())), !ok);
        QCOMPARE(shortcutList(f.window.get())->shortcutAt(0)->path, expected);
    }

    // Options

    void optionsShowTheStoredState_data()
    {
        QTest::addColumn<QString>("variable"); // "F", "G", "f-case", "absent", or empty for undefined
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>(
            "ticked"); // the autostart entry and the tray option, the correction the other way
        // "ticked" sets the tray option on, the auto-correct option off and writes an autostart
        // entry. The row with false sets them the other way round. "selected" is the drive box
        // index the dialog should show.
        QTest::newRow("present drive") << "F" << 0 << true;
        QTest::newRow("second drive") << "G" << 1 << false;
        // F's path in capitals still selects F at index 0, so matching a drive against the
        // variable ignores letter case.
        QTest::newRow("other letter case") << "f-case" << 0 << false;
        // With removedrive unset, no drive is selected, while both drives are still listed.
        QTest::newRow("undefined") << "" << -1 << true;
        QTest::newRow("drive not present") << "absent" << -1 << false;
    }

    void optionsShowTheStoredState()
    {
        QFETCH(QString, variable);
        QFETCH(int, selected);
        QFETCH(bool, ticked);
        TestCatalogue c;
        // The dialog lists F and then G.
        useDrives(c.env, {QStringLiteral("F"), QStringLiteral("G")});
        // An empty row leaves removedrive unset, as cleanup left it.
        if (variable == QLatin1String("F"))
            qputenv("removedrive", QFile::encodeName(m_driveF));
        else if (variable == QLatin1String("G"))
            qputenv("removedrive", QFile::encodeName(m_driveG));
        else if (variable == QLatin1String("f-case"))
            qputenv("removedrive", QFile::encodeName(m_driveF.toUpper()));
        else if (variable == QLatin1String("absent"))
            qputenv("removedrive", QFile::encodeName(c.env.root() + QStringLiteral("/media/H")));
        testSettings().setMinimizeToTray(ticked);
        testSettings().setAutoCorrectRemoveDrive(!ticked);
        // The entry points at a different program. The tick depends only on whether an entry
        // exists.
        if (ticked)
            Platform::writeAutostartEntry(QStringLiteral("/somewhere/else/kestrune"));

        OptionsDialog dialog(testSettings());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("设置"));
        // The system's own autostart is named: the login session here, Windows' start on Windows.
        QCOMPARE(child<QCheckBox>(&dialog, "loginStartBox")->text(),
                 Platform::autostartKind() == Platform::AutostartKind::SystemStart
                     ? QStringLiteral("Windows启动时运行")
                     : QStringLiteral("登录时运行"));
        // The entry's program path is not compared: an entry at all ticks the box.
        QCOMPARE(child<QCheckBox>(&dialog, "loginStartBox")->isChecked(), ticked);
        QCOMPARE(child<QCheckBox>(&dialog, "minimizeToTrayBox")->isChecked(), ticked);
        QCOMPARE(child<QCheckBox>(&dialog, "autoCorrectBox")->isChecked(), !ticked);
        auto* drives = child<QComboBox>(&dialog, "driveBox");
        // The box cannot be edited, so only the listed drives can be chosen.
        QVERIFY(!drives->isEditable());
        QCOMPARE(drives->count(), 2);
        QCOMPARE(drives->itemText(0), m_driveF);
        QCOMPARE(drives->itemText(1), m_driveG);
        QCOMPARE(drives->currentIndex(), selected);
        if (selected < 0)
            QCOMPARE(drives->currentText(), QString());
    }

    // Where the desktop has no tray, starting minimised leaves the window in the task bar; the dialog says so
    // beside the option, and says nothing of it where there is a tray (tst_desktop's window manager has one).
    void optionsSayWhenThereIsNoTray()
    {
        // The note is looked up with findChild, not child, because it is absent whenever a tray is
        // available.
        TestCatalogue c;
        OptionsDialog dialog(c.settings());
        dialog.show();
        // The dialog must be shown and exposed before the note's visibility means anything.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* note = dialog.findChild<QLabel*>(QStringLiteral("noTrayNote"));
        // The note exists exactly when no system tray is available.
        QCOMPARE(note != nullptr, !QSystemTrayIcon::isSystemTrayAvailable());
        if (note) {
            QVERIFY(note->isVisible());
            QVERIFY(note->text().contains(QStringLiteral("任务栏")));
        }
    }

    void okWritesOptionsAndTheAutostartEntry()
    {
        TestCatalogue c;
        useDrives(c.env, {QStringLiteral("F")});
        // The autostart entry is a file under the test's config home.
        const QString entry = c.env.configHome() + QStringLiteral("/autostart/kestrune.desktop");
        {
            OptionsDialog dialog(testSettings());
            child<QCheckBox>(&dialog, "loginStartBox")->setChecked(true);
            child<QCheckBox>(&dialog, "minimizeToTrayBox")->setChecked(true);
            child<QCheckBox>(&dialog, "autoCorrectBox")->setChecked(false);
            pressOk(&dialog);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        QVERIFY(testSettings().minimizeToTray());
        QVERIFY(!testSettings().autoCorrectRemoveDrive());
        // After OK with the login box ticked, an autostart entry exists.
        QVERIFY(Platform::autostartEntryExists());
#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
        // On the desktop builds the entry is a desktop file whose Exec line is the running
        // program's path.
        const QByteArray written = contents(entry);
        QVERIFY(written.startsWith("[Desktop Entry]\n"));
        QVERIFY(
            written.contains(QByteArray("\nExec=" + QFile::encodeName(Platform::programFilePath()) + '\n')));
#endif
        {
            OptionsDialog dialog(testSettings());
            // The second dialog reads the entry written by the first one, so its login box opens
            // ticked.
            QVERIFY(child<QCheckBox>(&dialog, "loginStartBox")->isChecked());
            child<QCheckBox>(&dialog, "loginStartBox")->setChecked(false);
            child<QCheckBox>(&dialog, "minimizeToTrayBox")->setChecked(false);
            pressOk(&dialog);
        }
        // Unticking the login box deletes the entry file itself.
        QVERIFY(!Platform::autostartEntryExists());
        QVERIFY(!QFile::exists(entry));
        QVERIFY(!testSettings().minimizeToTray());
        QVERIFY(c.messages.messages.isEmpty());
        // Removing an entry that is not there is no error.
        OptionsDialog again(testSettings());
        // A third OK with no entry present tries to remove one again. No message may appear.
        pressOk(&again);
        QCOMPARE(again.result(), int(QDialog::Accepted));
        QVERIFY(c.messages.messages.isEmpty());
    }

    // The language takes effect at the next start, so the dialog only keeps the choice, and says when it
    // counts.
    void languageIsKeptForTheNextStart()
    {
        TestCatalogue c;
        useDrives(c.env, {QStringLiteral("F")});
        // The raw config file is read directly, so the checks can tell an option that was written
        // from one left at its default.
        const QString config = testSettings().configFileName();
        {
            OptionsDialog dialog(testSettings());
            auto* languages = child<QComboBox>(&dialog, "languageBox");
            QStringList shown;
            for (int i = 0; i < languages->count(); ++i)
                shown << languages->itemText(i);
            QCOMPARE(shown, (QStringList{QStringLiteral("跟随系统"), QStringLiteral("简体中文"),
                                         QStringLiteral("English")}));
            // Index 0, following the system, is chosen when no language has been stored.
            QCOMPARE(languages->currentIndex(), 0);
            QCOMPARE(child<QLabel>(&dialog, "languageNote")->text(),
                     QStringLiteral("界面语言在下次启动Kestrune时生效。"));
            pressOk(&dialog);
        }
        // Left as it was, the option is not written: the program goes on following the system.
        QVERIFY(!contents(config).contains("Language"));
        {
            // Index 2 is English, which is stored in the config as "Language=en".
            OptionsDialog dialog(testSettings());
            child<QComboBox>(&dialog, "languageBox")->setCurrentIndex(2);
            pressOk(&dialog);
        }
        QCOMPARE(testSettings().languageChoice(), LanguageChoice::English);
        QVERIFY(contents(config).contains("\nLanguage=en\n"));
        {
            OptionsDialog dialog(testSettings());
            auto* languages = child<QComboBox>(&dialog, "languageBox");
            QCOMPARE(languages->currentText(), QStringLiteral("English"));
            languages->setCurrentIndex(1);
            // Changing the box and then cancelling keeps the stored English.
            dialog.reject();
        }
        QCOMPARE(testSettings().languageChoice(), LanguageChoice::English);
        {
            OptionsDialog dialog(testSettings());
            // Index 1 stores Chinese. No message is shown at any step.
            child<QComboBox>(&dialog, "languageBox")->setCurrentIndex(1);
            pressOk(&dialog);
        }
        QCOMPARE(testSettings().languageChoice(), LanguageChoice::Chinese);
        QVERIFY(c.messages.messages.isEmpty());
    }

    void driveIsWrittenOnlyWhenChosenAndChanged_data()
    {
        QTest::addColumn<QString>("initial");  // "F", "f-case", "absent", or empty for undefined
        QTest::addColumn<int>("choose");       // -1 leaves the box as it opened
        QTest::addColumn<QString>("expected"); // "F", "G", "f-case", "absent", or empty for undefined
        // "written" is whether OK stored removedrive persistently, apart from the process
        // environment.
        QTest::addColumn<bool>("written");
        QTest::newRow("unchanged drive") << "F" << -1 << "F" << false;
        QTest::newRow("same drive chosen again") << "F" << 0 << "F" << false;
        // Choosing the other drive changes the value, so it is both set and written.
        QTest::newRow("other drive chosen") << "F" << 1 << "G" << true;
        QTest::newRow("undefined, nothing chosen") << "" << -1 << "" << false;
        QTest::newRow("undefined, drive chosen") << "" << 1 << "G" << true;
        QTest::newRow("absent drive, nothing chosen") << "absent" << -1 << "absent" << false;
        // F's path in capitals is selected as F. OK then stores the drive's own spelling, so it is
        // written even though nothing was chosen.
        QTest::newRow("other letter case takes the drive's name") << "f-case" << -1 << "F" << true;
    }

    void driveIsWrittenOnlyWhenChosenAndChanged()
    {
        QFETCH(QString, initial);
        QFETCH(int, choose);
        QFETCH(QString, expected);
        QFETCH(bool, written);
        TestCatalogue c;
        useDrives(c.env, {QStringLiteral("F"), QStringLiteral("G")});
        const QString absent = c.env.root() + QStringLiteral("/media/H");
        // Maps a row's code to the value removedrive should hold. An empty or unknown code gives
        // an empty string, which means unset.
        auto valueOf = [&](const QString& name) {
            return name == QLatin1String("F")        ? m_driveF
                   : name == QLatin1String("G")      ? m_driveG
                   : name == QLatin1String("f-case") ? m_driveF.toUpper()
                   : name == QLatin1String("absent") ? absent
                                                     : QString();
        };
        // An empty "initial" leaves removedrive unset for the whole test.
        if (!initial.isEmpty())
            qputenv("removedrive", QFile::encodeName(valueOf(initial)));

        OptionsDialog dialog(testSettings());
        if (choose >= 0)
            child<QComboBox>(&dialog, "driveBox")->setCurrentIndex(choose);
        pressOk(&dialog);

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // With "expected" empty, OK must not have defined removedrive.
        if (expected.isEmpty())
            QVERIFY(!qEnvironmentVariableIsSet("removedrive"));
        else
            QCOMPARE(qEnvironmentVariable("removedrive"), valueOf(expected));
        // The persistent store is checked on its own, because the environment may hold a value
        // even when nothing persistent was written.
        const auto persisted = Platform::readPersistentVariable(QStringLiteral("removedrive"));
        QCOMPARE(persisted.has_value(), written);
        if (written)
            QCOMPARE(*persisted, valueOf(expected));
    }

    // Drive G is chosen and other options are ticked, then G disappears from the lister before OK.
    // OK must refuse and leave every setting as it was.
    void unpluggedDriveIsRefused()
    {
        TestCatalogue c;
        useDrives(c.env, {QStringLiteral("F"), QStringLiteral("G")});
        qputenv("removedrive", QFile::encodeName(m_driveF));
        // A snapshot of the config bytes, so that the end of the test can show the refused OK
        // wrote nothing.
        const QByteArray config = contents(testSettings().configFileName());
        OptionsDialog dialog(testSettings());
        auto* drives = child<QComboBox>(&dialog, "driveBox");
        drives->setCurrentIndex(1);
        child<QCheckBox>(&dialog, "minimizeToTrayBox")->setChecked(true);
        child<QCheckBox>(&dialog, "loginStartBox")->setChecked(true);
        // The path is copied so that the new lister captures a value of its own, not the test
        // object.
        const QString driveF = m_driveF;
        Platform::setDriveLister([driveF] { return QStringList{driveF}; }); // G is pulled out

        pressOk(&dialog);

        // The dialog stays open. Its box is refilled from the lister, now holding only F, and F is
        // selected again.
        QVERIFY(dialog.result() != QDialog::Accepted);
        QCOMPARE(c.messages.texts(),
                 QStringList{QStringLiteral("驱动器%1已不可用，请重新选择").arg(m_driveG)});
        QCOMPARE(drives->count(), 1);
        QCOMPARE(drives->currentText(), m_driveF);
        // removedrive, the persistent store, the config file and the autostart entry are all
        // unchanged, even though the login box was ticked.
        QCOMPARE(qEnvironmentVariable("removedrive"), m_driveF);
        QVERIFY(!Platform::readPersistentVariable(QStringLiteral("removedrive")));
        QCOMPARE(contents(testSettings().configFileName()), config);
        QVERIFY(!Platform::autostartEntryExists());
    }

    void optionCommandRefillsWhenTheDriveChanged_data()
    {
        QTest::addColumn<int>("choose");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("refilled");
        QTest::newRow("drive changed") << 1 << true << true;
        QTest::newRow("drive kept") << 0 << true << false;
        QTest::newRow("everything changed, then Cancel") << 1 << false << false;
    }

    // With %removedrive% pointing at F, where "app" exists, the window's list is refilled only
    // when OK changes the drive. Changing the other options alone does not refill it.
    void optionCommandRefillsWhenTheDriveChanged()
    {
        QFETCH(int, choose);
        QFETCH(bool, ok);
        QFETCH(bool, refilled);
        MainWindowFixture f;
        useDrives(*f.env, {QStringLiteral("F"), QStringLiteral("G")});
        qputenv("removedrive", QFile::encodeName(m_driveF));
        f.env->makeFile(QStringLiteral("media/F/app"));
        testCatalogue().addGroup(QStringLiteral("g"));
        add(QStringLiteral("g"), QStringLiteral("app"), QStringLiteral("%removedrive%/app"));
        // Auto-correct starts off, so the dialog turning it on is one of the changes that must not
        // refill the list.
        testSettings().setAutoCorrectRemoveDrive(false);
        f.window->start();
        markItems(shortcutList(f.window.get()));
        // A snapshot of the config bytes, compared only in the Cancel row.
        const QByteArray config = contents(testSettings().configFileName());

        whenModal<OptionsDialog>([&](OptionsDialog* dialog) {
            child<QComboBox>(dialog, "driveBox")->setCurrentIndex(choose);
            child<QCheckBox>(dialog, "loginStartBox")->setChecked(true);
            child<QCheckBox>(dialog, "minimizeToTrayBox")->setChecked(true);
            child<QCheckBox>(dialog, "autoCorrectBox")->setChecked(true);
            // The dialog is accepted or rejected according to the row.
            ok ? pressOk(dialog) : dialog->reject();
        });
        action(f.window.get(), "optionsAction")->trigger();

        QCOMPARE(stillMarked(shortcutList(f.window.get())), !refilled);
        // removedrive moves to G only when G was chosen and the dialog accepted.
        QCOMPARE(qEnvironmentVariable("removedrive"), choose == 1 && ok ? m_driveG : m_driveF);
        QCOMPARE(Platform::autostartEntryExists(), ok);
        // After Cancel, neither the config file nor the persistent variable has been touched.
        if (!ok) {
            QCOMPARE(contents(testSettings().configFileName()), config);
            QVERIFY(!Platform::readPersistentVariable(QStringLiteral("removedrive")));
        }
    }

    // Autorun list

    void autoRunListOkClearsOnlyUnticked_data()
    {
        // Each step is an action name, "select all" or "untick <name>". "remaining" is the list of
        // shortcuts still marked for autorun after OK.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("remaining");
        const QStringList all{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        QTest::newRow("no change") << QStringList{} << all;
        QTest::newRow("clear selection") << QStringList{QStringLiteral("clearTicksAction")} << QStringList{};
        QTest::newRow("invert twice")
            << QStringList{QStringLiteral("invertTicksAction"), QStringLiteral("invertTicksAction")} << all;
        // Unticking B and then inverting leaves only B ticked, so A and C lose autorun.
        QTest::newRow("untick B, invert")
            << QStringList{QStringLiteral("untick B"), QStringLiteral("invertTicksAction")}
            << QStringList{QStringLiteral("B")};
        // Selecting rows does not change ticks, so only the unticked C is cleared.
        QTest::newRow("highlighting does not count")
            << QStringList{QStringLiteral("select all"), QStringLiteral("untick C")}
            << QStringList{QStringLiteral("A"), QStringLiteral("B")};
    }

    void autoRunListOkClearsOnlyUnticked()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, remaining);
        TestCatalogue c;
        // D is not an autorun shortcut, so the list holds only A, B and C, each ticked.
        for (const char* name : {"A", "B", "C"})
            add(QStringLiteral("g"), QLatin1String(name), QStringLiteral("/bin/sh"), true);
        add(QStringLiteral("g"), QStringLiteral("D"), QStringLiteral("/bin/sh"), false);

        AutorunDialog dialog(testCatalogue());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("自动运行列表"));
        auto* list = child<QListWidget>(&dialog, "autorunList");
        QCOMPARE(list->count(), 3);
        for (int row = 0; row < 3; ++row) {
            // Row r is expected to show the letter 'A' + r, so rows keep the order the shortcuts
            // were added.
            QCOMPARE(list->item(row)->text(), QString(QLatin1Char('A' + row)));
            QCOMPARE(list->item(row)->checkState(), Qt::Checked);
        }
        QCOMPARE(child<QAction>(&dialog, "clearTicksAction")->text(), QStringLiteral("清除选择"));
        QCOMPARE(child<QAction>(&dialog, "invertTicksAction")->text(), QStringLiteral("反向选择"));
        for (const QString& step : steps) {
            if (step == QLatin1String("clearTicksAction"))
                child<QAction>(&dialog, "clearTicksAction")->trigger();
            else if (step == QLatin1String("invertTicksAction"))
                child<QAction>(&dialog, "invertTicksAction")->trigger();
            else if (step == QLatin1String("select all"))
                list->selectAll();
            else if (step.startsWith(QLatin1String("untick ")))
                list->findItems(step.mid(7), Qt::MatchExactly).front()->setCheckState(Qt::Unchecked);
        }
        pressOk(&dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // OK clears autorun for unticked rows only and keeps it for ticked ones.
        QCOMPARE(autoRunNames(), remaining);
    }

    void autoRunCommand_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("clear all, OK") << true;
        QTest::newRow("clear all, Cancel") << false;
    }

    void autoRunCommand()
    {
        QFETCH(bool, ok);
        MainWindowFixture f;
        testCatalogue().addGroup(QStringLiteral("g"));
        // The programs do not exist. The empty message list at the end shows that the command does
        // not check targets.
        add(QStringLiteral("g"), QStringLiteral("A"), QStringLiteral("/no/such/program"), true);
        add(QStringLiteral("g"), QStringLiteral("B"), QStringLiteral("/no/such/program"), true);
        f.window->reloadCatalogue(); // the tabs and the list, without the start's autorun launches
        markItems(shortcutList(f.window.get()));
        whenModal<AutorunDialog>([ok](AutorunDialog* dialog) {
            child<QAction>(dialog, "clearTicksAction")->trigger();
            ok ? pressOk(dialog) : dialog->reject();
        });
        action(f.window.get(), "autorunListAction")->trigger();
        QCOMPARE(autoRunNames(),
                 ok ? QStringList{} : (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        // Only an accepted change refills the window's list. A cancel keeps the same records.
        QCOMPARE(stillMarked(shortcutList(f.window.get())), !ok);
        QVERIFY(f.messages.messages.isEmpty());
    }

    // With no autorun shortcut, the command only informs and must not open a dialog.
    void autoRunCommandWithNothingToList()
    {
        MainWindowFixture f;
        add(QStringLiteral("g"), QStringLiteral("not at start"), QStringLiteral("/bin/sh"));
        bool opened = false;
        QObject scope;
        // If a dialog does open, the timer rejects it after 3 seconds so the test cannot hang. It
        // also records that one opened. The timer is tied to scope, so it is dropped when the
        // function returns.
        QTimer::singleShot(3000, &scope, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = true;
                dialog->reject();
            }
        });
        action(f.window.get(), "autorunListAction")->trigger();
        QVERIFY(!opened);
        // Exactly one message, of the information kind.
        QCOMPARE(f.messages.messages.size(), 1);
        QVERIFY(f.messages.has(MessageBox::Kind::Information, QStringLiteral("没有随Kestrune开启的程序。")));
    }

    // Favourites

    void favouritesShowTheMostRunFilesWithCachedPictures()
    {
        // Twelve files are run 0 to 11 times and a folder 5 times. The ten most-run files are
        // expected, from "file 11" (11 runs) down to "file 2" (2 runs).
        TestCatalogue c;
        const QString target = c.env.makeFile(QStringLiteral("apps/tool"));
        QList<int> indexes;
        for (int i = 0; i < 12; ++i)
            indexes << add(QStringLiteral("g"), QStringLiteral("file %1").arg(i), target);
        Shortcut folder;
        folder.groupName = QStringLiteral("g");
        folder.name = QStringLiteral("folder");
        folder.path = c.env.root();
        folder.isDir = true;
        // The folder's 5 runs would put it in the top ten, so its absence shows that folders are
        // left out.
        testCatalogue().addShortcut(folder);
        for (int run = 0; run < 5; ++run)
            testCatalogue().incRunCount(folder.index);
        for (int i = 0; i < 12; ++i)
            for (int run = 0; run < i; ++run)
                testCatalogue().incRunCount(indexes[i]);
        // Pictures that no icon theme would give, so that any reading of the target shows.
        RawSql::execute(testCatalogue(), QStringLiteral("UPDATE t_sc SET FICON=?"),
                        {pictureToBmp(filled(qRgb(0, 0, 255)))});
        // "file 11" gets a red picture, "file 10" none, and every other file blue.
        RawSql::execute(testCatalogue(), QStringLiteral("UPDATE t_sc SET FICON=? WHERE ShortCutIndex=?"),
                        {pictureToBmp(filled(qRgb(255, 0, 0))), indexes[11]});
        RawSql::execute(testCatalogue(), QStringLiteral("UPDATE t_sc SET FICON=NULL WHERE ShortCutIndex=?"),
                        {indexes[10]});

        FavouritesWindow dialog(testCatalogue());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("常用"));
        auto* list = child<QListWidget>(&dialog, "shortcutList");
        QCOMPARE(list->viewMode(), QListView::IconMode);
        // "file 1" and "file 0", with 1 and 0 runs, fall outside the ten.
        QCOMPARE(list->count(), 10);
        for (int row = 0; row < 10; ++row)
            QCOMPARE(list->item(row)->text(), QStringLiteral("file %1").arg(11 - row));
        QCOMPARE(centreOf(list->item(0)->icon()), qRgb(255, 0, 0));
        // Row 1 is "file 10", whose picture was removed.
        QCOMPARE(centreOf(list->item(1)->icon()), qRgb(255, 255, 255)); // nothing cached: the white square
        QCOMPARE(centreOf(list->item(2)->icon()), qRgb(0, 0, 255));
    }

    void favouritesWithMissingTargets_data()
    {
        QTest::addColumn<bool>("displayNoExist");
        QTest::newRow("shown with the default picture") << true;
        QTest::newRow("left out") << false;
    }

    void favouritesWithMissingTargets()
    {
        QFETCH(bool, displayNoExist);
        TestCatalogue c;
        const QString target = c.env.makeFile(QStringLiteral("apps/tool"));
        // "present" has one run and "missing" none, so "present" comes first whenever both are
        // shown.
        const int present = add(QStringLiteral("g"), QStringLiteral("present"), target);
        testCatalogue().incRunCount(present);
        add(QStringLiteral("g"), QStringLiteral("missing"), c.env.root() + QStringLiteral("/apps/gone"));
        // The "display missing shortcuts" setting alone decides whether the missing target is
        // listed.
        testSettings().setDisplayMissingShortcuts(displayNoExist);

        FavouritesWindow dialog(testCatalogue());
        auto* list = child<QListWidget>(&dialog, "shortcutList");
        QCOMPARE(list->count(), displayNoExist ? 2 : 1);
        QCOMPARE(list->item(0)->text(), QStringLiteral("present"));
        if (displayNoExist) {
            QCOMPARE(list->item(1)->text(), QStringLiteral("missing"));
            // Both pictures are converted to ARGB32 before the comparison, so only the pixels are
            // compared, not the storage format.
            QCOMPARE(
                list->item(1)->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
                QPixmap::fromImage(missingTargetIcon()).toImage().convertToFormat(QImage::Format_ARGB32));
        }
    }

    void favouritesLaunchTheFirstSelectedAndClose_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("launched");
        // Items 2 and 0 are selected before Return. The launch takes the first selected in list
        // order, "first", not the first selected in time.
        QTest::newRow("Enter with two selected") << "enter"
                                                 << "first";
        // Item 0 is selected before the double click on item 1. The clicked item "second" is the
        // one launched.
        QTest::newRow("double click on an item") << "double click"
                                                 << "second";
    }

    void favouritesLaunchTheFirstSelectedAndClose()
    {
        QFETCH(QString, how);
        QFETCH(QString, launched);
        TestCatalogue c;
        LaunchRecorder recorder(c.env.root());
        const QString program = c.env.makeProgram(QStringLiteral("bin/recorder"));
        // Each shortcut passes its own name as a parameter, which the recorder writes at the end
        // of its line.
        const QList<int> indexes{
            add(QStringLiteral("g"), QStringLiteral("first"), program, false, QStringLiteral("first")),
            add(QStringLiteral("g"), QStringLiteral("second"), program, false, QStringLiteral("second")),
            add(QStringLiteral("g"), QStringLiteral("third"), program, false, QStringLiteral("third"))};
        // Run counts of 3, 2 and 1 put the items in the order first, second, third.
        for (int i = 0; i < 3; ++i)
            for (int run = 0; run < 3 - i; ++run)
                testCatalogue().incRunCount(indexes[i]);

        FavouritesWindow dialog(testCatalogue());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* list = child<QListWidget>(&dialog, "shortcutList");
        if (how == QLatin1String("enter")) {
            list->item(2)->setSelected(true);
            list->item(0)->setSelected(true);
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            // A double click as the user makes it: the first press selects, the second click launches.
            list->item(0)->setSelected(true);
            // The centre of item 1 in viewport coordinates, where the mouse events are delivered.
            const QPoint centre = list->visualItemRect(list->item(1)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        }

        // The window closes on launch. Exactly one line is recorded, ending with a tab and the
        // launched parameter.
        QVERIFY(!dialog.isVisible());
        QVERIFY(recorder.waitFor(1));
        QCOMPARE(recorder.lines().size(), 1);
        QVERIFY(recorder.lines().front().endsWith(QLatin1Char('\t') + launched));
        // The run count goes from 3 to 4 for "first", or from 2 to 3 for "second".
        const int launchedIndex = launched == QLatin1String("first") ? indexes[0] : indexes[1];
        // The run is counted once the window has answered.
        QTRY_COMPARE(runCountOf(launchedIndex), launched == QLatin1String("first") ? 4 : 3);
        QVERIFY(c.messages.messages.isEmpty());
    }

    void favouriteThatVanishedSaysSoAndCloses()
    {
        TestCatalogue c;
        LaunchRecorder recorder(c.env.root());
        const QString program = c.env.makeProgram(QStringLiteral("bin/recorder"));
        const int index = add(QStringLiteral("g"), QStringLiteral("tool"), program);
        FavouritesWindow dialog(testCatalogue());
        dialog.show();
        auto* list = child<QListWidget>(&dialog, "shortcutList");
        QCOMPARE(list->count(), 1);
        // The program is deleted after the window has listed it, so the problem is found only on
        // launch.
        QVERIFY(QFile::remove(program));
        list->item(0)->setSelected(true);
        QTest::keyClick(list, Qt::Key_Enter);
        // One error message is shown, the window closes and no run is counted.
        QCOMPARE(c.messages.messages.size(), 1);
        QVERIFY(c.messages.has(MessageBox::Kind::Error, QStringLiteral("快捷方式存在问题！")));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(runCountOf(index), 0);
        // After a short wait the recorder still holds no line, which shows that the process was
        // never started.
        QTest::qWait(200);
        QVERIFY(recorder.lines().isEmpty());
    }

    void favouritesStayOpenWithoutASelection()
    {
        TestCatalogue c;
        const QString target = c.env.makeFile(QStringLiteral("apps/tool"));
        const int index = add(QStringLiteral("g"), QStringLiteral("tool"), target);
        FavouritesWindow dialog(testCatalogue());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* list = child<QListWidget>(&dialog, "shortcutList");
        // A point 3 pixels inside the viewport's bottom-right corner, checked to hold no item, so
        // that the clicks there select nothing.
        const QPoint emptySpace = list->viewport()->rect().bottomRight() - QPoint(3, 3);
        QVERIFY(!list->itemAt(emptySpace));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, emptySpace);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, emptySpace);
        QTest::keyClick(list, Qt::Key_Return);
        // Clicks and Return with nothing selected launch nothing and leave the window open.
        QVERIFY(dialog.isVisible());
        QVERIFY(list->selectedItems().isEmpty());
        QCOMPARE(runCountOf(index), 0);
        QVERIFY(c.messages.messages.isEmpty());
    }

    void favouritesCommandLeavesTheListAlone()
    {
        MainWindowFixture f;
        testCatalogue().addGroup(QStringLiteral("g"));
        LaunchRecorder recorder(f.env->root());
        const QString program = f.env->makeProgram(QStringLiteral("bin/recorder"));
        const int index = add(QStringLiteral("g"), QStringLiteral("tool"), program);
        f.window->start();
        markItems(shortcutList(f.window.get()));
        // Return on a selected item launches it from inside the modal window, which closes it.
        whenModal<FavouritesWindow>([](FavouritesWindow* dialog) {
            auto* list = child<QListWidget>(dialog, "shortcutList");
            list->item(0)->setSelected(true);
            QTest::keyClick(list, Qt::Key_Return);
        });
        action(f.window.get(), "favouritesAction")->trigger();
        QVERIFY(recorder.waitFor(1));
        QTRY_COMPARE(runCountOf(index), 1);
        // The run count changed, yet the main window still shows the same records: the favourites
        // command does not refill the list.
        QVERIFY(stillMarked(shortcutList(f.window.get())));
    }

    // About box

    void aboutCommandShowsNameVersionAndLink()
    {
        MainWindowFixture f;
        QMap<QString, QVariant> seen;
        // The values are copied out while the box is open and compared only after trigger returns,
        // once the box has been closed.
        whenModal<AboutBox>([&](AboutBox* box) {
            auto* link = child<QLabel>(box, "webLink");
            auto* close = child<QPushButton>(box, "closeButton");
            seen[QStringLiteral("title")] = box->windowTitle();
            seen[QStringLiteral("name")] = child<QLabel>(box, "productName")->text();
            seen[QStringLiteral("version")] = child<QLabel>(box, "version")->text();
            seen[QStringLiteral("notice")] = child<QLabel>(box, "notice")->text();
            seen[QStringLiteral("licence")] = child<QLabel>(box, "licence")->text();
            seen[QStringLiteral("icon")] = !child<QLabel>(box, "programIcon")->pixmap().isNull();
            seen[QStringLiteral("link")] = link->text();
            seen[QStringLiteral("underlined")] = link->font().underline();
            // The link counts as highlighted when its text colour equals the palette's highlight
            // colour.
            seen[QStringLiteral("highlighted")] =
                link->palette().color(QPalette::WindowText) == link->palette().color(QPalette::Highlight);
            seen[QStringLiteral("close")] = close->text();
            seen[QStringLiteral("default")] = close->isDefault();
            close->click();
        });
        action(f.window.get(), "aboutAction")->trigger();
        QCOMPARE(seen.value(QStringLiteral("title")).toString(), QStringLiteral("关于"));
        QCOMPARE(seen.value(QStringLiteral("name")).toString(), QStringLiteral("Kestrune"));
        // The expected text is a literal followed directly by the KESTRUNE_VERSION macro.
        QCOMPARE(seen.value(QStringLiteral("version")).toString(), QStringLiteral("版本：" KESTRUNE_VERSION));
        QCOMPARE(seen.value(QStringLiteral("notice")).toString(),
                 QStringLiteral("把程序、文档和文件夹的快捷方式按组保存，双击即可打开。"));
        QCOMPARE(seen.value(QStringLiteral("licence")).toString(),
                 QStringLiteral("专有软件，保留所有权利。"));
        QVERIFY(seen.value(QStringLiteral("icon")).toBool());
        QCOMPARE(seen.value(QStringLiteral("link")).toString(), QStringLiteral("访问我的博客"));
        QVERIFY(seen.value(QStringLiteral("underlined")).toBool());
        QVERIFY(seen.value(QStringLiteral("highlighted")).toBool());
        QCOMPARE(seen.value(QStringLiteral("close")).toString(), QStringLiteral("关闭"));
        QVERIFY(seen.value(QStringLiteral("default")).toBool());
        QVERIFY(f.messages.messages.isEmpty());
    }

    void aboutLinkOpensTheProjectPage()
    {
        UrlCatcher catcher;
        // https opens are sent to the catcher's "open" slot instead of the desktop.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        AboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* link = child<QLabel>(&box, "webLink");
        QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, link->rect().center());
        // The handler is removed before the comparison, so a failing check cannot leave it
        // installed for later tests.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QStringLiteral("https://kestrune.org"))});
        // The box stays open after the link has been followed.
        QVERIFY(box.isVisible());
    }

    void aboutBoxEnterClosesAndSpaceOnTheLinkOpensIt()
    {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        {
            AboutBox box;
            box.show();
            box.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&box));
            // The close button has focus when the box opens. Return on it accepts the box without
            // following the link.
            QCOMPARE(QApplication::focusWidget(), child<QPushButton>(&box, "closeButton"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(!box.isVisible());
            QCOMPARE(box.result(), int(QDialog::Accepted));
            QVERIFY(catcher.urls.isEmpty());
        }
        {
            AboutBox box;
            box.show();
            box.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&box));
            // Tab moves focus from the close button to the link. Space there follows it once.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // to the link
            QCOMPARE(QApplication::focusWidget(), child<QLabel>(&box, "webLink"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QCOMPARE(catcher.urls.size(), 1);
            // Return with focus on the link still closes the box and does not follow the link a
            // second time.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Enter still closes
            QVERIFY(!box.isVisible());
            QCOMPARE(catcher.urls.size(), 1);
        }
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
};

KESTRUNE_TEST_MAIN(QApplication, TestDialogs)
#include "tst_ui_dialogs.moc"
