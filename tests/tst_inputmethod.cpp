// Chinese typed through a real input method reaches the find from the first key. fcitx5 with its pinyin
// engine serves the window on a real X server (tests/desktop/with-input-method.sh), and the keys are the X
// server's own, pressed through xdotool as a keyboard presses them: at start, after a click on the list,
// after Escape, and in the editor's name field.
#include "UiTestSupport.h"
#include "ui/dialogs/ShortcutEditor.h"

#include <QLineEdit>
#include <QProcess>

namespace {

// Whether the method serves the focused window and composes: its frontend connects a moment after the
// window shows, as a user sees its indicator appear.
bool methodComposes()
{
    QProcess remote;
    remote.start(QStringLiteral("fcitx5-remote"), QStringList());
    return remote.waitForFinished(5000) && remote.readAllStandardOutput().trimmed() == "2";
}

// Types pinyin as a keyboard does and takes the method's first choice with the space bar.
bool typePinyin(const QString& syllables)
{
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                                         QStringLiteral("60"), syllables}) == 0 &&
           QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")}) ==
               0;
}

// The session bus the method serves, as the test was started with it.
QByteArray& sessionBus()
{
    static QByteArray address;
    return address;
}

bool pressKey(const char* key)
{
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(key)}) == 0;
}

} // namespace

class TestInputMethod : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;
    MainWindow& w() { return *f->window; }
    ShortcutListView* list() { return shortcutList(&w()); }
    QLineEdit* field() { return child<QLineEdit>(&w(), "findField"); }
    QString selectedName()
    {
        const QList<int> selected = list()->selectedRows();
        return selected.size() == 1 ? list()->shortcutAt(selected.first())->name : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariable("QT_IM_MODULE") != QLatin1String("fcitx"))
            QSKIP("runs with fcitx5 under tests/desktop/with-input-method.sh");
    }
    void init()
    {
        f = std::make_unique<MainWindowFixture>();
        // The fixture's environment keeps tests off the session bus; the method's frontend connects once
        // the first window shows, and must find the bus then.
        qputenv("DBUS_SESSION_BUS_ADDRESS", sessionBus());
        f->catalogue().addGroup(QStringLiteral("工具"));
        f->catalogue().addGroup(QStringLiteral("音乐"));
        for (const auto& [group, name] :
             {std::pair{"工具", "计算器"}, std::pair{"工具", "记事本"}, std::pair{"音乐", "网易云音乐"}})
            storeShortcut({QString::fromUtf8(group), QString::fromUtf8(name),
                           f->env->makeProgram(QStringLiteral("bin/") + QString::fromUtf8(name)), false,
                           false, QString()});
        w().start();
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        QVERIFY(QTest::qWaitForWindowActive(&w()));
    }
    void cleanup() { f.reset(); }

    void pinyinFindsFromTheFirstKey_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("right after start") << "start";
        QTest::newRow("after a click on the list") << "click";
        QTest::newRow("after Escape") << "escape";
    }
    void pinyinFindsFromTheFirstKey()
    {
        QFETCH(QString, where);
        if (where == QLatin1String("click")) {
            clickItem(list(), 0);
            QCOMPARE(selectedName(), QStringLiteral("计算器"));
        } else if (where == QLatin1String("escape")) {
            QVERIFY(pressKey("slash"));
            QTRY_VERIFY(field()->hasFocus());
            QVERIFY(pressKey("Escape"));
            QTRY_VERIFY(!field()->isVisible());
        }
        QTRY_VERIFY_WITH_TIMEOUT(methodComposes(), 10000);
        QVERIFY(typePinyin(QStringLiteral("jishiben")));
        QTRY_COMPARE(field()->text(), QStringLiteral("记事本"));
        QTRY_COMPARE(selectedName(), QStringLiteral("记事本"));
    }

    void pinyinInTheEditorsNameField()
    {
        QString typed;
        whenModal<ShortcutEditor>([&](ShortcutEditor* editor) {
            auto* name = child<QLineEdit>(editor, "nameEdit");
            name->setFocus();
            if (QTest::qWaitFor([&] { return name->hasFocus() && methodComposes(); }, 10000) &&
                typePinyin(QStringLiteral("jishiben")))
                (void)QTest::qWaitFor([&] { return name->text() == QStringLiteral("记事本"); });
            typed = name->text();
            editor->reject();
        });
        action(&w(), "newShortcutAction")->trigger();
        QCOMPARE(typed, QStringLiteral("记事本"));
    }
};

// As every test program, but the method talks to the program over the session bus that the test
// environment otherwise keeps the program from.
int main(int argc, char** argv)
{
    sessionBus() = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    TestEnvironment environment;
    qputenv("DBUS_SESSION_BUS_ADDRESS", sessionBus());
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("kestrune-tests"));
    useTestIconTheme();
    TestInputMethod test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_inputmethod.moc"
