// The window in English: with the catalogue the program carries installed, as the program installs it for a
// user whose language is English, the texts a user meets come out as the translation words them. Every other
// test of the window runs in Chinese, the program's own language.
#include "UiTestSupport.h"
#include "app/Translations.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>

class TestEnglish : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { loadTranslations(*QCoreApplication::instance(), InterfaceLanguage::English); }

    void windowSpeaksEnglish_data()
    {
        QTest::addColumn<QString>("command");  // the action triggered first, if any
        QTest::addColumn<int>("selected");     // how many shortcuts are selected before it
        QTest::addColumn<QString>("shown");    // where the text is read
        QTest::addColumn<QString>("expected"); // %1 stands for the exported file
        QTest::newRow("menu caption") << "" << 0 << "menu"
                                      << "&Edit";
        QTest::newRow("command caption") << "" << 0 << "deleteWithFoldersAction"
                                         << "Delete with Folder";
        QTest::newRow("tooltip with its key") << "" << 0 << "tooltip"
                                              << "Create a new group (Ctrl+Shift+N)";
        QTest::newRow("message box") << "deleteGroupAction" << 0 << "message"
                                     << "Delete the group “Tools”?\nIts 3 shortcuts will be deleted with it.";
        QTest::newRow("status with a count") << "exportAction" << 0 << "status"
                                             << "Exported 3 shortcuts to %1";
        QTest::newRow("plural of one") << "deleteShortcutsAction" << 1 << "undoAction"
                                       << "Undo Delete 1 Shortcut";
        QTest::newRow("plural of several") << "deleteShortcutsAction" << 2 << "undoAction"
                                           << "Undo Delete 2 Shortcuts";
    }

    void windowSpeaksEnglish()
    {
        QFETCH(QString, command);
        QFETCH(int, selected);
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        MainWindowFixture f;
        f.catalogue().addGroup(QStringLiteral("Tools"));
        for (const char* name : {"editor", "shell", "viewer"})
            storeShortcut({QStringLiteral("Tools"), QLatin1String(name),
                           f.env->makeFile(QStringLiteral("bin/") + QLatin1String(name)), false, false,
                           QString()});
        f.window->show();
        f.window->start();
        ShortcutListView* list = shortcutList(f.window.get());
        QTRY_COMPARE(list->rowCount(), 3);
        for (int row = 0; row < selected; ++row)
            clickItem(list, row, row == 0 ? Qt::NoModifier : Qt::ControlModifier);
        const QString file = f.env->root() + QStringLiteral("/tools.json");
        if (command == QLatin1String("exportAction")) {
            FileDialogs::setNextResults({file});
            f.messages.choices = {0}; // only the current group
        }
        if (!command.isEmpty())
            action(f.window.get(), command.toLatin1().constData())->trigger();

        QString text;
        if (shown == QLatin1String("menu"))
            text = child<QMenu>(f.window.get(), "editMenu")->title();
        else if (shown == QLatin1String("tooltip"))
            text = action(f.window.get(), "newGroupAction")->toolTip();
        else if (shown == QLatin1String("message"))
            text = f.messages.texts().value(0);
        else if (shown == QLatin1String("status"))
            text = child<QLabel>(f.window.get(), "statusText")->text();
        else
            text = action(f.window.get(), shown.toLatin1().constData())->text();
        QCOMPARE(text, expected.contains(QLatin1String("%1")) ? expected.arg(file) : expected);
    }
};

KESTRUNE_TEST_MAIN(QApplication, TestEnglish)
#include "tst_ui_english.moc"
