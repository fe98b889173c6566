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

class TestEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<CatalogueFixture> m_store;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_store = std::make_unique<CatalogueFixture>(m_env->stateDir());
    }
    void cleanup()
    {
        m_store.reset();
        m_env.reset();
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
            QCOMPARE(child<QLineEdit>(&dialog, "nameEdit")->text(), name);
        }
    }

    void editorModesAndKinds()
    {
        testCatalogue().addGroup(QStringLiteral("Tools"));
        testCatalogue().addGroup(QStringLiteral("Games"));
        ShortcutEditor dialog(testCatalogue());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("快速启动"));
        dialog.setMode(0);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("新建快速启动项目"));
        auto* kind = child<QComboBox>(&dialog, "kindBox");
        QVERIFY(kind->isEnabled());
        dialog.setKind(0);
        dialog.show();
        kind->setCurrentIndex(1); // the user picks "文件夹"
        QVERIFY(!child<QLineEdit>(&dialog, "parametersEdit")->isVisible());
        QVERIFY(!child<QComboBox>(&dialog, "showCmdBox")->isVisible());
        QVERIFY(!child<QLabel>(&dialog, "parametersLabel")->isVisible());
        QVERIFY(child<QCheckBox>(&dialog, "autoRunBox")->isVisible());
        QVERIFY(dialog.saveTo().isDir);
        kind->setCurrentIndex(0);
        QVERIFY(child<QLineEdit>(&dialog, "parametersEdit")->isVisible());
        QVERIFY(!dialog.saveTo().isDir);
        dialog.selectGroup(QStringLiteral("games"));
        QCOMPARE(dialog.saveTo().groupName, QStringLiteral("Games"));
        dialog.selectGroup(QStringLiteral("none"));
        QCOMPARE(dialog.saveTo().groupName, QStringLiteral("Tools"));
        dialog.setMode(1);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("修改快速启动项目"));
        QVERIFY(!kind->isEnabled());
    }

    void limitsCountCharactersNotUtf16Units_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        const QString astral = QString::fromUcs4(U"\U0002070E"); // one character, two UTF-16 units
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
        dialog.setKind(1); // set before loading: the loaded record keeps its kind
        dialog.loadFrom(record);
        QCOMPARE(child<QComboBox>(&dialog, "showCmdBox")->currentText(), QStringLiteral("正常"));
        const Shortcut& saved = dialog.saveTo();
        QCOMPARE(saved.index, 42);
        QCOMPARE(saved.groupName, QStringLiteral("Tools"));
        QCOMPARE(saved.showCmd, 5);
        QVERIFY(saved.autoRun);
        QVERIFY(!saved.isDir);
        QCOMPARE(saved.parameters, QStringLiteral("-n 'x'"));
        QCOMPARE(record.groupName, QStringLiteral("TOOLS")); // the caller's record is not touched

        record.showCmd = 2;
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
        FileDialogs::setNextResults({QStringLiteral("/opt/Tools/calc.sh")});
        child<QAction>(&dialog, "browseButton")->trigger();
        QCOMPARE(FileDialogs::presets(), QStringList{QStringLiteral("/opt/old")});
        QCOMPARE(name->text(), QStringLiteral("calc"));
        QCOMPARE(target->text(), QStringLiteral("/opt/Tools/calc.sh"));

        FileDialogs::setNextResults({QStringLiteral("")}); // cancelled: nothing changes
        child<QAction>(&dialog, "browseButton")->trigger();
        QCOMPARE(name->text(), QStringLiteral("calc"));

        dialog.setKind(1);
        FileDialogs::setNextResults({QStringLiteral("/media/游戏/象棋/")});
        child<QAction>(&dialog, "browseButton")->trigger();
        QCOMPARE(name->text(), QStringLiteral("象棋"));
        QCOMPARE(target->text(), QStringLiteral("/media/游戏/象棋/"));
    }

    void groupNameChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("untouched") << "请输入"
                                   << "";
        QTest::newRow("blanks") << "   "
                                << "请输入类别名称";
        QTest::newRow("blanks around") << " 网络  "
                                       << "";
        QTest::newRow("the same with blanks") << "Tools "
                                              << "存在同名类别";
        QTest::newRow("the same, decomposed") << QString::fromUtf8("Cafe\xCC\x81") << "存在同名类别";
        QTest::newRow("quote") << "it's"
                               << "";
        QTest::newRow("empty") << ""
                               << "请输入类别名称";
        QTest::newRow("exists") << "Tools"
                                << "存在同名类别";
        QTest::newRow("50") << QString(50, QChar(0x7EC4)) << "";
        QTest::newRow("51") << QString(51, QLatin1Char('g')) << "类别名称不能超过50个字符";
    }
    void groupNameChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        testCatalogue().addGroup(QStringLiteral("Tools"));
        testCatalogue().addGroup(QString::fromUtf8("Caf\xC3\xA9"));
        MessageRecorder messages;
        GroupNameDialog dialog(testCatalogue());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("快速启动分类"));
        QCOMPARE(dialog.groupName(), QStringLiteral("请输入"));
        child<QLineEdit>(&dialog, "nameEdit")->setText(name);
        pressOk(&dialog);
        if (message.isEmpty()) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            // Kept without the blanks around it, in composed form.
            QCOMPARE(dialog.groupName(), name.trimmed().normalized(QString::NormalizationForm_C));
        } else {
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
        child<QPushButton>(&dialog, "upButton")->click(); // up on the first
        list->setCurrentRow(2);
        child<QPushButton>(&dialog, "downButton")->click(); // down on the last
        QVERIFY(!dialog.orderChanged());
        child<QPushButton>(&dialog, "upButton")->click();
        QCOMPARE(names(), (QStringList{"A", "C", "B"}));
        QCOMPARE(list->currentRow(), 1); // the selection follows the moved name
        child<QPushButton>(&dialog, "upButton")->click();
        QCOMPARE(names(), (QStringList{"C", "A", "B"}));
        child<QPushButton>(&dialog, "downButton")->click();
        child<QPushButton>(&dialog, "downButton")->click();
        QCOMPARE(names(), (QStringList{"A", "B", "C"}));
        QVERIFY(dialog.orderChanged()); // moved and moved back still counts
        testCatalogue().setGroupIndex(QStringLiteral("A"), 9);
        pressOk(&dialog);
        QStringList stored;
        testCatalogue().loadGroupNames(stored);
        QCOMPARE(stored, (QStringList{"A", "B", "C"})); // every index rewritten as 1..3
    }

    void reorderCancelAndUnchangedWriteNothing()
    {
        for (const char* name : {"A", "B"})
            testCatalogue().addGroup(QLatin1String(name));
        testCatalogue().setGroupIndex(QStringLiteral("A"), 7);
        {
            GroupOrderDialog dialog(testCatalogue());
            pressOk(&dialog);
        }
        {
            GroupOrderDialog dialog(testCatalogue());
            child<QListWidget>(&dialog, "groupList")->setCurrentRow(1);
            child<QPushButton>(&dialog, "upButton")->click();
            dialog.reject();
        }
        QStringList stored;
        testCatalogue().loadGroupNames(stored);
        QCOMPARE(stored, (QStringList{"B", "A"})); // A kept its 7
    }

    void oneGroupCannotMove()
    {
        testCatalogue().addGroup(QStringLiteral("only"));
        GroupOrderDialog dialog(testCatalogue());
        child<QListWidget>(&dialog, "groupList")->setCurrentRow(0);
        child<QPushButton>(&dialog, "upButton")->click();
        child<QPushButton>(&dialog, "downButton")->click();
        QVERIFY(!dialog.orderChanged());
    }
};

KESTRUNE_TEST_MAIN(QApplication, TestEditor)
#include "tst_ui_editor.moc"
