// The window while later starts hand it commands: a command or a dialog of the window keeps what it works
// on, whatever arrives while it waits for the user, and the window shows what arrived once it is free.
#include "UiTestSupport.h"
#include "app/SingleInstance.h"
#include "app/WindowRequests.h"
#include "ui/dialogs/ShortcutEditor.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>

namespace {

// The window as the program runs it: it holds the state folder's lock and answers the requests of later
// starts on its channel.
class RunningWindow : public MainWindowFixture
{
public:
    RunningWindow()
        : lock(settings().stateDir()), server([this](const InstanceRequest& request) {
              return answerRequest(*window, catalogue(), request);
          })
    {
        listening = lock.acquire() == InstanceLock::State::Acquired && server.listen(lock.channelAddress());
    }

    InstanceLock lock;
    InstanceServer server;
    bool listening = false;
};

// A later start of the real program with these arguments. The event loop runs while it waits, as it runs
// under a dialog, so the window answers it meanwhile. Its exit code; -1 when it did not end.
int laterStart(const QStringList& arguments)
{
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(KESTRUNE_PROGRAM), arguments);
    if (!program.waitForStarted(10000))
        return -1;
    if (!QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 60000)) {
        program.kill();
        program.waitForFinished();
        return -1;
    }
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
}

// Stores a file shortcut; its index.
int addShortcut(const QString& group, const QString& name, const QString& path)
{
    return storeShortcut({group, name, path, false, false, QString()});
}

} // namespace

class TestHandOver : public QObject
{
    Q_OBJECT

    std::unique_ptr<RunningWindow> f;
    MainWindow& w() { return *f->window; }
    TestEnvironment& env() { return *f->env; }
    ShortcutListView* list() { return shortcutList(&w()); }

    void startWindow()
    {
        QVERIFY(f->listening);
        w().start();
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
    }
    void select(const QList<int>& rows)
    {
        list()->clearSelection();
        for (int i = 0; i < rows.size(); ++i)
            clickItem(list(), rows.at(i), i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        QCOMPARE(list()->selectedRows().size(), rows.size());
    }

private Q_SLOTS:
    void init() { f = std::make_unique<RunningWindow>(); }
    void cleanup() { f.reset(); }

    // The editor holds a copy of its shortcut: a hand-over that refills the list while it is open used to
    // free the record the dialog was writing into.
    void editorKeepsItsShortcutWhileACommandArrives()
    {
        testCatalogue().addGroup(QStringLiteral("工具"));
        const int tool = addShortcut(QStringLiteral("工具"), QStringLiteral("tool"),
                                     env().makeProgram(QStringLiteral("bin/tool")));
        const QString handed = env().makeFile(QStringLiteral("docs/f9.txt"));
        startWindow();
        select({0});

        int exitCode = -2;
        QStringList shownWhileOpen;
        whenModal<ShortcutEditor>([&](ShortcutEditor* editor) {
            child<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("新名字"));
            exitCode = laterStart({QStringLiteral("--add"), handed});
            shownWhileOpen = shownNamesOf(list());
            pressOk(editor);
        });
        action(&w(), "editShortcutAction")->trigger();

        QCOMPARE(exitCode, 0);
        QCOMPARE(shownWhileOpen, QStringList{QStringLiteral("tool")}); // the view waited for the dialog
        QCOMPARE(storedNames(), (QStringList{QStringLiteral("新名字"), QStringLiteral("f9")}));
        QCOMPARE(testCatalogue().loadShortcut(tool)->name, QStringLiteral("新名字"));
        QTRY_COMPARE(shownNamesOf(list()), (QStringList{QStringLiteral("新名字"), QStringLiteral("f9")}));
        QVERIFY(f->messages.texts().isEmpty());
    }

    // What was selected when the command started goes, and only its folders are offered: a hand-over while
    // the review is open must neither shift what goes nor put a shortcut nobody chose into the review.
    void deleteWithFoldersKeepsToWhatWasChosen()
    {
        testCatalogue().addGroup(QStringLiteral("G"));
        QStringList folders;
        for (const char* name : {"app_a", "app_b", "app_c"}) {
            folders << env().makeFolder(QStringLiteral("apps/") + QLatin1String(name));
            addShortcut(QStringLiteral("G"), QLatin1String(name),
                        env().makeProgram(QStringLiteral("apps/%1/run").arg(QLatin1String(name))));
        }
        const QString handed = env().makeFile(QStringLiteral("docs/f9.txt"));
        startWindow();
        select({0, 1});

        int exitCode = -2;
        QStringList reviewed;
        whenModal<QDialog>([&](QDialog* review) {
            exitCode = laterStart({QStringLiteral("--add"), handed});
            auto* rows = child<QTreeWidget>(review, "folderList");
            for (int row = 0; row < rows->topLevelItemCount(); ++row)
                reviewed << rows->topLevelItem(row)->text(0);
            clickCheckBox(rows, 1);
            pressOk(review);
        });
        action(&w(), "deleteWithFoldersAction")->trigger();

        QCOMPARE(exitCode, 0);
        QCOMPARE(reviewed, (QStringList{folders[0], folders[1]}));
        QCOMPARE(storedNames(), (QStringList{QStringLiteral("app_c"), QStringLiteral("f9")}));
        QVERIFY(QFileInfo::exists(folders[0]));
        QVERIFY(!QFileInfo::exists(folders[1]));
        QVERIFY(QFileInfo::exists(folders[2]));
        QTRY_COMPARE(shownNamesOf(list()), (QStringList{QStringLiteral("app_c"), QStringLiteral("f9")}));
    }

    // A plain delete takes what was selected before its question, whatever the list shows after it.
    void deleteTakesTheSelectionItWasChosenWith()
    {
        testCatalogue().addGroup(QStringLiteral("G"));
        for (const char* name : {"a", "b", "c"})
            addShortcut(QStringLiteral("G"), QLatin1String(name),
                        env().makeFile(QStringLiteral("f/") + QLatin1String(name)));
        const QString handed = env().makeFile(QStringLiteral("docs/f9.txt"));
        startWindow();
        select({1});

        int exitCode = -2;
        QStringList shownWhileAsked;
        MessageBox::setResponder([&](const MessageBox::Message&) {
            exitCode = laterStart({QStringLiteral("--add"), handed});
            shownWhileAsked = shownNamesOf(list());
            return true;
        });
        action(&w(), "deleteShortcutsAction")->trigger();
        MessageBox::setResponder({});

        QCOMPARE(exitCode, 0);
        QCOMPARE(shownWhileAsked,
                 (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(storedNames(),
                 (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("f9")}));
        QTRY_COMPARE(shownNamesOf(list()),
                     (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("f9")}));
    }

    // Nothing else can delete a shortcut behind the editor's back today, but a catalogue written by another
    // hand can lose it: the edit is then refused rather than stored into a row that is not there.
    void editorOfAShortcutThatWentStoresNothing()
    {
        testCatalogue().addGroup(QStringLiteral("G"));
        const int gone =
            addShortcut(QStringLiteral("G"), QStringLiteral("gone"), env().makeFile(QStringLiteral("f/g")));
        startWindow();
        select({0});
        whenModal<ShortcutEditor>([&](ShortcutEditor* editor) {
            child<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("改过"));
            testCatalogue().deleteShortcut(gone);
            pressOk(editor);
        });
        action(&w(), "editShortcutAction")->trigger();
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("快捷方式“gone”已经不在快捷方式库中，修改没有保存。")});
        QCOMPARE(storedNames(), QStringList{});
        QCOMPARE(shownNamesOf(list()), QStringList{});
    }
};

KESTRUNE_TEST_MAIN(QApplication, TestHandOver)
#include "tst_ui_handover.moc"
