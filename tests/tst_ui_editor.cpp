// The shortcut editor and the two group dialogs: their presets, what they hand back and their OK checks.
#include "UiTestSupport.h"
#include "ui/dialogs/GroupNameDialog.h"
#include "ui/dialogs/GroupOrderDialog.h"
#include "ui/dialogs/ShortcutEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

// Every slot gets a fresh environment and catalogue from init() and loses them in cleanup(), so no
// slot sees another's groups or files.
class TestEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;
    // The catalogue fixture rooted at the environment's state folder. It must not outlive m_env.
    std::unique_ptr<CatalogueFixture> m_store;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        // Created after m_env because it needs stateDir().
        m_store = std::make_unique<CatalogueFixture>(m_env->stateDir());
    }
    void cleanup()
    {
        // The store goes first since it uses the folder that m_env owns.
        m_store.reset();
        m_env.reset();
        // Drops any queued file-dialog answers so a slot that did not use them all cannot feed the
        // next one.
        FileDialogs::setNextResults({});
    }

    void editorChecks_data()
    {
        QTest::addColumn<bool>("withGroup");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::newRow("no group") << false << "n"
                                  << "/bin/sh"
                                  << "请先建立快速启动类别";
        QTest::newRow("no name") << true << ""
                                 << "/bin/sh"
                                 << "快速启动名称不能为空";
        QTest::newRow("no target") << true << "n"
                                   << ""
                                   << "程序不能为空";
        // Checks at OK only look for emptiness, so a single blank passes for both name and target.
        // A target that does not exist is not refused either.
        QTest::newRow("blanks pass") << true << " "
                                     << " "
                                     << "";
        QTest::newRow("missing target passes") << true << "n"
                                               << "/no/such/file"
                                               << "";
    }
    void editorChecks()
    {
        QFETCH(bool, withGroup);
        QFETCH(QString, name);
        QFETCH(QString, target);
        QFETCH(QString, message);
        if (withGroup)
            testCatalogue().addGroup(QStringLiteral("Tools"));
        MessageRecorder messages;
        ShortcutEditor dialog(testCatalogue());
        // Mode 0 is a new item and kind 0 is a file, per the title and field checks in
        // editorModesAndKinds.
        dialog.setMode(0);
        dialog.setKind(0);
        child<QLineEdit>(&dialog, "nameEdit")->setText(name);
        child<QLineEdit>(&dialog, "targetEdit")->setText(target);
        pressOk(&dialog);
        if (message.isEmpty()) {
            QVERIFY(messages.messages.isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        } else {
            QVERIFY(messages.has(MessageBox::Kind::Warning, message));
            QCOMPARE(dialog.result(), int(QDialog::Rejected)); // still open, nothing taken
            // A refused OK leaves the typed text in place.
            QCOMPARE(child<QLineEdit>(&dialog, "nameEdit")->text(), name);
        }
    }

    void editorModesAndKinds()
    {
        testCatalogue().addGroup(QStringLiteral("Tools"));
        testCatalogue().addGroup(QStringLiteral("Games"));
        ShortcutEditor dialog(testCatalogue());
        // Before setMode the title is the generic one; each mode sets its own.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("快速启动"));
        dialog.setMode(0);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("新建快速启动项目"));
        auto* kind = child<QComboBox>(&dialog, "kindBox");
        QVERIFY(kind->isEnabled());
        dialog.setKind(0);
        dialog.show();
        kind->setCurrentIndex(1); // the user picks "文件夹"
        // Only the folder kind hides the parameter, show-mode and parameter-label controls. The
        // auto-run box stays for both kinds.
        QVERIFY(!child<QLineEdit>(&dialog, "parametersEdit")->isVisible());
        QVERIFY(!child<QComboBox>(&dialog, "showCmdBox")->isVisible());
        QVERIFY(!child<QLabel>(&dialog, "parametersLabel")->isVisible());
        QVERIFY(child<QCheckBox>(&dialog, "autoRunBox")->isVisible());
        // saveTo reads the kind from the combo box as it stands now.
        QVERIFY(dialog.saveTo().isDir);
        kind->setCurrentIndex(0);
        QVERIFY(child<QLineEdit>(&dialog, "parametersEdit")->isVisible());
        QVERIFY(!dialog.saveTo().isDir);
        // Matches group names without regard to case: "games" selects "Games".
        dialog.selectGroup(QStringLiteral("games"));
        QCOMPARE(dialog.saveTo().groupName, QStringLiteral("Games"));
        dialog.selectGroup(QStringLiteral("none"));
        // An unknown name does not keep the previous choice ("Games"); the selection goes to
        // "Tools", the first group added.
        QCOMPARE(dialog.saveTo().groupName, QStringLiteral("Tools"));
        dialog.setMode(1);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("修改快速启动项目"));
        // In edit mode the kind can no longer be changed.
        QVERIFY(!kind->isEnabled());
    }

    void limitsCountCharactersNotUtf16Units_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        const QString astral = QString::fromUcs4(U"\U0002070E"); // one character, two UTF-16 units
        // 512 characters here are 1024 UTF-16 units and still pass, while 513 plain ones fail. The
        // limit therefore counts code points.
        QTest::newRow("512 characters beyond the basic plane") << astral.repeated(512) << true;
        QTest::newRow("512 plain ones") << QString(512, QLatin1Char('n')) << true;
        QTest::newRow("513 plain ones") << QString(513, QLatin1Char('n')) << false;
    }
    void limitsCountCharactersNotUtf16Units()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        testCatalogue().addGroup(QStringLiteral("Tools"));
        MessageRecorder messages;
        ShortcutEditor dialog(testCatalogue());
        auto* edit = child<QLineEdit>(&dialog, "nameEdit");
        edit->setText(name);
        QCOMPARE(edit->text(), name); // the edit lets all of it in
        child<QLineEdit>(&dialog, "targetEdit")->setText(QStringLiteral("/bin/sh"));
        pressOk(&dialog);
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        QCOMPARE(messages.texts(),
                 accepted ? QStringList() : QStringList{QStringLiteral("名称不能超过512个字符")});
        if (accepted) {
            // and the catalogue takes what the dialog let through
            Shortcut saved = dialog.saveTo();
            saved.groupName = QStringLiteral("Tools");
            testCatalogue().addShortcut(saved);
        }
    }

    void groupNamesCountCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        const QString astral = QString::fromUcs4(U"\U0002070E");
        // 50 of these characters are 100 UTF-16 units and pass; 51 fail, so group names are also
        // limited by code points.
        QTest::newRow("50 characters beyond the basic plane") << astral.repeated(50) << true;
        QTest::newRow("51 of them") << astral.repeated(51) << false;
    }
    void groupNamesCountCharacters()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        MessageRecorder messages;
        GroupNameDialog dialog(testCatalogue());
        child<QLineEdit>(&dialog, "nameEdit")->setText(name);
        pressOk(&dialog);
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        if (accepted)
            testCatalogue().addGroup(dialog.groupName()); // the catalogue holds it
        else
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("类别名称不能超过50个字符")});
    }

    void editorSavesWhatItLoadedWithTheControlsWrittenIn()
    {
        testCatalogue().addGroup(QStringLiteral("Tools"));
        Shortcut record;
        // The record's group differs from the stored one only in case. saveTo returns the stored
        // spelling.
        record.groupName = QStringLiteral("TOOLS");
        record.name = QStringLiteral("编辑器");
        record.path = QStringLiteral("/opt/ed");
        record.parameters = QStringLiteral("-n 'x'");
        record.showCmd = 7; // not in the list
        record.autoRun = true;
        record.isDir = false;
        record.index = 42;
        ShortcutEditor dialog(testCatalogue());
        dialog.setMode(1);
        dialog.setKind(1); // set before loading, as the window does
        dialog.loadFrom(record);
        // An unknown show value falls back to the entry shown here, which saves as 5: 7 in, 5 out.
        QCOMPARE(child<QComboBox>(&dialog, "showCmdBox")->currentText(), QStringLiteral("正常"));
        const Shortcut& saved = dialog.saveTo();
        // Fields the dialog has no control for, such as index, pass through from the loaded
        // record.
        QCOMPARE(saved.index, 42);
        QCOMPARE(saved.groupName, QStringLiteral("Tools"));
        QCOMPARE(saved.showCmd, 5);
        QVERIFY(saved.autoRun);
        QVERIFY(saved.isDir); // the kind the dialog shows, not the one the record came with
        QCOMPARE(saved.parameters, QStringLiteral("-n 'x'"));
        QCOMPARE(record.groupName, QStringLiteral("TOOLS")); // the caller's record is not touched

        record.showCmd = 2;
        // Loading a second record replaces the earlier choice: 2 selects the entry shown below.
        dialog.loadFrom(record);
        QCOMPARE(child<QComboBox>(&dialog, "showCmdBox")->currentText(), QStringLiteral("最小化"));
    }

    void editorBrowse()
    {
        testCatalogue().addGroup(QStringLiteral("Tools"));
        ShortcutEditor dialog(testCatalogue());
        dialog.setMode(0);
        dialog.setKind(0);
        auto* name = child<QLineEdit>(&dialog, "nameEdit");
        auto* target = child<QLineEdit>(&dialog, "targetEdit");
        name->setText(QStringLiteral("typed"));
        target->setText(QStringLiteral("/opt/old"));
        // Queues the answer the next file dialog will return, so no real dialog opens.
        FileDialogs::setNextResults({QStringLiteral("/opt/Tools/calc.sh")});
        child<QAction>(&dialog, "browseButton")->trigger();
        // The file dialog starts at whatever the target field held.
        QCOMPARE(FileDialogs::presets(), QStringList{QStringLiteral("/opt/old")});
        // The name is taken from the chosen file without its folder or suffix ("calc.sh" gives
        // "calc"). It replaces a name typed earlier.
        QCOMPARE(name->text(), QStringLiteral("calc"));
        QCOMPARE(target->text(), QStringLiteral("/opt/Tools/calc.sh"));

        // An empty answer stands for a cancelled dialog.
        FileDialogs::setNextResults({QStringLiteral("")}); // cancelled: nothing changes
        child<QAction>(&dialog, "browseButton")->trigger();
        QCOMPARE(name->text(), QStringLiteral("calc"));

        dialog.setKind(1);
        FileDialogs::setNextResults({QStringLiteral("/media/游戏/象棋/")});
        child<QAction>(&dialog, "browseButton")->trigger();
        // In folder kind a trailing separator is ignored for the name, while the target keeps it
        // as chosen.
        QCOMPARE(name->text(), QStringLiteral("象棋"));
        QCOMPARE(target->text(), QStringLiteral("/media/游戏/象棋/"));
    }

    // What the user sees while typing a target: the kind follows what the path names, says so under the
    // field, and the name follows the path until the user gives one of their own.
    void kindAndNameFollowATypedTarget_data()
    {
        QTest::addColumn<int>("chosenKind");
        QTest::addColumn<QString>("typedName"); // typed before the target; empty for none
        QTest::addColumn<QString>("target");    // under the test's folder, or as typed when it begins with %
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("note"); // empty: none shown
        QTest::addColumn<QString>("name");
        const QString toFolder = QStringLiteral("这个地址是文件夹，属性已改为“文件夹”。");
        const QString toFile = QStringLiteral("这个地址是文件，属性已改为“文件”。");
        QTest::newRow("a folder typed as 文件") << 0 << ""
                                                << "apps/Chess" << 1 << toFolder << "Chess";
        QTest::newRow("a folder with its separator") << 0 << ""
                                                     << "apps/Chess/" << 1 << toFolder << "Chess";
        QTest::newRow("a file typed as 文件夹") << 1 << ""
                                                << "apps/tool.sh" << 0 << toFile << "tool";
        QTest::newRow("a file typed as 文件") << 0 << ""
                                              << "apps/tool.sh" << 0 << ""
                                              << "tool";
        QTest::newRow("a missing file keeps 文件") << 0 << ""
                                                   << "apps/none.sh" << 0 << ""
                                                   << "none";
        QTest::newRow("a missing folder keeps 文件夹") << 1 << ""
                                                       << "apps/Gone" << 1 << ""
                                                       << "Gone";
        QTest::newRow("the user's own name stays") << 0 << "My chess"
                                                   << "apps/Chess" << 1 << toFolder << "My chess";
        // The leading %…% part is read from the environment, which the test sets to its apps
        // folder.
        QTest::newRow("a variable is expanded") << 0 << ""
                                                << "%removedrive%/Chess" << 1 << toFolder << "Chess";
    }
    void kindAndNameFollowATypedTarget()
    {
        QFETCH(int, chosenKind);
        QFETCH(QString, typedName);
        QFETCH(QString, target);
        QFETCH(int, kind);
        QFETCH(QString, note);
        QFETCH(QString, name);
        m_env->makeFolder(QStringLiteral("apps/Chess"));
        m_env->makeFile(QStringLiteral("apps/tool.sh"));
        // The guard unsets the variable on every exit from the slot, including one from a failed
        // QVERIFY.
        qputenv("removedrive", QFile::encodeName(m_env->root() + QStringLiteral("/apps")));
        const auto unset = qScopeGuard([] { qunsetenv("removedrive"); });
        testCatalogue().addGroup(QStringLiteral("Tools"));
        MessageRecorder messages;
        ShortcutEditor dialog(testCatalogue());
        dialog.setMode(0);
        dialog.setKind(chosenKind);
        // A group is selected so OK can accept at the end.
        dialog.selectGroup(QStringLiteral("Tools"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* nameEdit = child<QLineEdit>(&dialog, "nameEdit");
        auto* targetEdit = child<QLineEdit>(&dialog, "targetEdit");
        // With an empty typedName nothing is typed, and the name is left to follow the target.
        QTest::keyClicks(nameEdit, typedName);
        const QString path =
            target.startsWith(QLatin1Char('%')) ? target : m_env->root() + QLatin1Char('/') + target;
        QTest::keyClicks(targetEdit, path);

        QCOMPARE(child<QComboBox>(&dialog, "kindBox")->currentIndex(), kind);
        QCOMPARE(child<QLineEdit>(&dialog, "parametersEdit")->isVisible(), kind == 0);
        auto* shownNote = child<QLabel>(&dialog, "kindNote");
        // A hidden note counts as empty, which is what rows with no note expect.
        QCOMPARE(shownNote->isVisible() ? shownNote->text() : QString(), note);
        QCOMPARE(nameEdit->text(), name);

        pressOk(&dialog);
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const Shortcut& saved = dialog.saveTo();
        QCOMPARE(saved.isDir, kind == 1);
        // The saved path is the typed text, not the expanded one.
        QCOMPARE(saved.path, path);
        QCOMPARE(saved.name, name);
    }

    // OK refuses a target of the other kind, new or edited, and says what the path is.
    void okRefusesATargetOfTheOtherKind_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("is");     // what the message says the target is
        QTest::addColumn<QString>("advice"); // its second line
        const QString toFolder = QStringLiteral("请把属性改为“文件夹”。");
        const QString toFile = QStringLiteral("请把属性改为“文件”。");
        // Edited shortcuts cannot switch kind, so their advice differs from the one given for new
        // items.
        const QString newOne = QStringLiteral("已有快捷方式的属性不能更改，请为它新建一个快捷方式。");
        QTest::newRow("new, 文件 to a folder") << false << 0 << "apps/Chess"
                                               << "是一个文件夹，不是文件。" << toFolder;
        QTest::newRow("new, 文件夹 to a file") << false << 1 << "apps/tool.sh"
                                               << "是一个文件，不是文件夹。" << toFile;
        QTest::newRow("edited, 文件 to a folder") << true << 0 << "apps/Chess"
                                                  << "是一个文件夹，不是文件。" << newOne;
        QTest::newRow("edited, 文件夹 to a file") << true << 1 << "apps/tool.sh"
                                                  << "是一个文件，不是文件夹。" << newOne;
    }
    void okRefusesATargetOfTheOtherKind()
    {
        QFETCH(bool, editing);
        QFETCH(int, kind);
        QFETCH(QString, target);
        QFETCH(QString, is);
        QFETCH(QString, advice);
        m_env->makeFolder(QStringLiteral("apps/Chess"));
        m_env->makeFile(QStringLiteral("apps/tool.sh"));
        testCatalogue().addGroup(QStringLiteral("Tools"));
        MessageRecorder messages;
        ShortcutEditor dialog(testCatalogue());
        auto* kindBox = child<QComboBox>(&dialog, "kindBox");
        auto* targetEdit = child<QLineEdit>(&dialog, "targetEdit");
        const QString path = m_env->root() + QLatin1Char('/') + target;
        if (editing) {
            Shortcut record;
            record.groupName = QStringLiteral("Tools");
            record.name = QStringLiteral("old");
            // The loaded record starts with a path that matches its kind: the test root for a
            // folder, /bin/sh for a file.
            record.path = kind == 1 ? m_env->root() : QStringLiteral("/bin/sh");
            record.isDir = kind == 1;
            dialog.setMode(1);
            dialog.setKind(kind);
            dialog.loadFrom(record);
        } else {
            dialog.setMode(0);
            dialog.setKind(kind);
            dialog.selectGroup(QStringLiteral("Tools"));
        }
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        child<QLineEdit>(&dialog, "nameEdit")->setFocus();
        // A name is typed first so it stays the user's own, and only the kind reacts to the path.
        QTest::keyClicks(child<QLineEdit>(&dialog, "nameEdit"), QStringLiteral("x"));
        // Selecting all makes the typed path replace any loaded target.
        targetEdit->selectAll();
        QTest::keyClicks(targetEdit, path);
        if (!editing) {
            // The kind followed the path; the user sets it back by hand.
            QCOMPARE(kindBox->currentIndex(), 1 - kind);
            // Sets the kind back by hand: from 1, Up gives 0; from 0, Down gives 1.
            QTest::keyClick(kindBox, kind == 0 ? Qt::Key_Up : Qt::Key_Down);
        }
        // In edit mode the kind box is disabled, so it never followed the path.
        QCOMPARE(kindBox->currentIndex(), kind);
        auto* note = child<QLabel>(&dialog, "kindNote");
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), kind == 0 ? QStringLiteral("这个地址是文件夹，而这个快捷方式是文件。")
                                         : QStringLiteral("这个地址是文件，而这个快捷方式是文件夹。"));

        pressOk(&dialog);
        // The message quotes the path, then says what it is, then gives the advice on a second
        // line.
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("“%1”%2\n%3").arg(path, is, advice)});
        QVERIFY(messages.has(MessageBox::Kind::Warning, messages.texts().constFirst()));
        QCOMPARE(dialog.result(), int(QDialog::Rejected)); // still open, with what was typed
        QCOMPARE(targetEdit->text(), path);
        if (!editing) {
            // Switching the new item to the kind the path really is hides the note and lets OK
            // through. The item then saves as the opposite of the starting kind.
            QTest::keyClick(kindBox, kind == 0 ? Qt::Key_Down : Qt::Key_Up);
            QVERIFY(!note->isVisible());
            pressOk(&dialog);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.saveTo().isDir, kind == 0);
        }
    }

    // F2 on a file shortcut stored with a folder as its target shows 文件夹, and OK stores it as one.
    void editingStoresTheKindTheEditorShows()
    {
        MainWindowFixture f;
        testCatalogue().addGroup(QStringLiteral("G"));
        const QString folder = f.env->makeFolder(QStringLiteral("docs"));
        // A file-kind shortcut whose target is a folder.
        storeShortcut({QStringLiteral("G"), QStringLiteral("docs"), folder, false, false, {}});
        f.window->start();
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // Selects the only shortcut so F2 opens the editor on it.
        clickItem(shortcutList(f.window.get()), 0);
        int shownKind = -1;
        // The handler is registered before F2 because the editor runs modally and blocks the key
        // press until it closes.
        whenModal<ShortcutEditor>([&](ShortcutEditor* editor) {
            shownKind = child<QComboBox>(editor, "kindBox")->currentIndex();
            pressOk(editor);
        });
        QTest::keyClick(shortcutList(f.window.get()), Qt::Key_F2);
        QCOMPARE(shownKind, 1);
        ShortcutList stored = testCatalogue().loadShortcuts(QString());
        QCOMPARE(stored.size(), size_t(1));
        // The single stored record now has the folder kind the editor showed.
        QVERIFY(stored[0]->isDir);
        QVERIFY(stored[0]->targetExists(testSettings()));
    }

    // A long path is not cut: the dialog can be widened and its fields widen with it.
    void editorWidensForALongPath()
    {
        testCatalogue().addGroup(QStringLiteral("Tools"));
        ShortcutEditor dialog(testCatalogue());
        dialog.setMode(0);
        dialog.setKind(0);
        // expandedTo takes the larger value in each dimension: for example a hint of 350x240 gives
        // 386x240.
        QCOMPARE(dialog.size(), QSize(386, 216).expandedTo(dialog.sizeHint()));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* target = child<QLineEdit>(&dialog, "targetEdit");
        const QString path =
            QStringLiteral("/opt/") + QString(200, QLatin1Char('p')) + QStringLiteral("/tool");
        QTest::keyClicks(target, path);
        QVERIFY(target->width() < target->fontMetrics().horizontalAdvance(path));
        dialog.resize(target->fontMetrics().horizontalAdvance(path) + 300, dialog.height());
        // Waits for the layout to pass the new width on to the field.
        QTRY_VERIFY(target->width() > target->fontMetrics().horizontalAdvance(path));
        // The tool tip carries the whole path as typed.
        QCOMPARE(target->toolTip(), path);
    }

    void groupNameChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // The preset text is itself a valid name.
        QTest::newRow("untouched") << "请输入"
                                   << "";
        QTest::newRow("blanks") << "   "
                                << "请输入类别名称";
        // Blanks around a name are trimmed before the checks, so it is kept as the name alone.
        QTest::newRow("blanks around") << " 网络  "
                                       << "";
        // After trimming it equals an existing group.
        QTest::newRow("the same with blanks") << "Tools "
                                              << "存在同名类别";
        // The decomposed spelling of the second group added in groupNameChecks. It must collide
        // once both are in composed form.
        QTest::newRow("the same, decomposed") << QString::fromUtf8("Cafe\xCC\x81") << "存在同名类别";
        QTest::newRow("quote") << "it's"
                               << "";
        QTest::newRow("empty") << ""
                               << "请输入类别名称";
        QTest::newRow("exists") << "Tools"
                                << "存在同名类别";
        // 50 copies of one character from the basic plane pass; 51 fail.
        QTest::newRow("50") << QString(50, QChar(0x7EC4)) << "";
        QTest::newRow("51") << QString(51, QLatin1Char('g')) << "类别名称不能超过50个字符";
    }
    void groupNameChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        testCatalogue().addGroup(QStringLiteral("Tools"));
        // Stored in composed form, so only normalisation can make the decomposed row match.
        testCatalogue().addGroup(QString::fromUtf8("Caf\xC3\xA9"));
        MessageRecorder messages;
        GroupNameDialog dialog(testCatalogue());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("快速启动分类"));
        // Before anything is typed the dialog hands back its preset text.
        QCOMPARE(dialog.groupName(), QStringLiteral("请输入"));
        child<QLineEdit>(&dialog, "nameEdit")->setText(name);
        pressOk(&dialog);
        if (message.isEmpty()) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            // Kept without the blanks around it, in composed form.
            QCOMPARE(dialog.groupName(), name.trimmed().normalized(QString::NormalizationForm_C));
        } else {
            // Group name problems are reported as errors, while editor problems are warnings.
            QVERIFY(messages.has(MessageBox::Kind::Error, message));
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
    }

    void reorderMoves()
    {
        for (const char* name : {"A", "B", "C"})
            testCatalogue().addGroup(QLatin1String(name));
        GroupOrderDialog dialog(testCatalogue());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("重排序"));
        auto* list = child<QListWidget>(&dialog, "groupList");
        auto names = [&] {
            QStringList n;
            for (int i = 0; i < list->count(); ++i)
                n << list->item(i)->text();
            return n;
        };
        child<QPushButton>(&dialog, "upButton")->click(); // nothing selected
        child<QPushButton>(&dialog, "downButton")->click();
        QVERIFY(!dialog.orderChanged());
        list->setCurrentRow(0);
        // The first row cannot move up and the last cannot move down. Neither attempt counts as a
        // change.
        child<QPushButton>(&dialog, "upButton")->click(); // up on the first
        list->setCurrentRow(2);
        child<QPushButton>(&dialog, "downButton")->click(); // down on the last
        QVERIFY(!dialog.orderChanged());
        // Row 2 is still current: C moves up to give A C B, then up again to give C A B. Two moves
        // down take it back to A B C.
        child<QPushButton>(&dialog, "upButton")->click();
        QCOMPARE(names(), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")}));
        QCOMPARE(list->currentRow(), 1); // the selection follows the moved name
        child<QPushButton>(&dialog, "upButton")->click();
        QCOMPARE(names(), (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
        child<QPushButton>(&dialog, "downButton")->click();
        child<QPushButton>(&dialog, "downButton")->click();
        QCOMPARE(names(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        QVERIFY(dialog.orderChanged()); // moved and moved back still counts
        // A is given index 9 before OK, which would sort it last if kept. Storing A B C shows OK
        // rewrote every index.
        testCatalogue().setGroupIndex(QStringLiteral("A"), 9);
        pressOk(&dialog);
        QStringList stored = testCatalogue().loadGroupNames();
        QCOMPARE(stored, (QStringList{QStringLiteral("A"), QStringLiteral("B"),
                                      QStringLiteral("C")})); // every index rewritten as 1..3
    }

    void reorderCancelAndUnchangedWriteNothing()
    {
        for (const char* name : {"A", "B"})
            testCatalogue().addGroup(QLatin1String(name));
        // Index 7 sorts A after B, which is the order the dialogs open with.
        testCatalogue().setGroupIndex(QStringLiteral("A"), 7);
        {
            GroupOrderDialog dialog(testCatalogue());
            // OK with nothing moved writes nothing.
            pressOk(&dialog);
        }
        {
            GroupOrderDialog dialog(testCatalogue());
            child<QListWidget>(&dialog, "groupList")->setCurrentRow(1);
            child<QPushButton>(&dialog, "upButton")->click();
            // A move followed by reject writes nothing either, so A keeps 7 and the order stays B
            // A.
            dialog.reject();
        }
        QStringList stored = testCatalogue().loadGroupNames();
        QCOMPARE(stored, (QStringList{QStringLiteral("B"), QStringLiteral("A")})); // A kept its 7
    }

    void oneGroupCannotMove()
    {
        testCatalogue().addGroup(QStringLiteral("only"));
        GroupOrderDialog dialog(testCatalogue());
        child<QListWidget>(&dialog, "groupList")->setCurrentRow(0);
        child<QPushButton>(&dialog, "upButton")->click();
        child<QPushButton>(&dialog, "downButton")->click();
        // With one group both moves do nothing and no change is reported.
        QVERIFY(!dialog.orderChanged());
    }
};

KESTRUNE_TEST_MAIN(QApplication, TestEditor)
#include "tst_ui_editor.moc"
