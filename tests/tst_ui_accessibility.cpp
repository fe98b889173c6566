// What a screen reader finds in the main window and in every dialog, read through Qt's accessibility
// interfaces as an assistive technology reads them: every control has a name of its own in its window, the
// status texts have names, and the editor's fields are named by their labels rather than by their values.
#include "UiTestSupport.h"
#include "platform/Platform.h"
#include "store/DeadShortcuts.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/AppMenuImportDialog.h"
#include "ui/dialogs/AutorunDialog.h"
#include "ui/dialogs/BatchCreateDialog.h"
#include "ui/dialogs/DeadShortcutsDialog.h"
#include "ui/dialogs/FavouritesWindow.h"
#include "ui/dialogs/FolderReviewDialog.h"
#include "ui/dialogs/GroupNameDialog.h"
#include "ui/dialogs/GroupOrderDialog.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/dialogs/ReplacePathsDialog.h"
#include "ui/dialogs/ShortcutEditor.h"

#include <QAccessible>
#include <QLineEdit>

namespace {

struct Control
{
    QAccessible::Role role;
    QString name;
    QString description;
    QString objectName;
    bool inStatusBar;
};

// The roles a user operates; their names must tell them apart.
bool isOperated(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::MenuItem:
    case QAccessible::ProgressBar:
        return true;
    default:
        return false;
    }
}

// The shown controls under an accessible node, as a screen reader walks them. The rows of lists and the
// entries of drop-downs are the user's data, not controls, so the walk does not go into them.
void walk(QAccessibleInterface* node, QList<Control>& controls, bool inStatusBar = false)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child || child->state().invisible)
            continue;
        const QAccessible::Role role = child->role();
        const bool statusBar = inStatusBar || role == QAccessible::StatusBar;
        if (child->state().focusable || isOperated(role) || (statusBar && role == QAccessible::StaticText))
            controls << Control{role, child->text(QAccessible::Name).trimmed(),
                                child->text(QAccessible::Description),
                                child->object() ? child->object()->objectName() : QString(), statusBar};
        if (role != QAccessible::List && role != QAccessible::Tree && role != QAccessible::Table &&
            role != QAccessible::ComboBox)
            walk(child, controls, statusBar);
    }
}

QList<Control> controlsOf(QWidget* window)
{
    QList<Control> controls;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    if (root)
        walk(root, controls);
    return controls;
}

QString describe(const Control& control)
{
    return QStringLiteral("%1 (role %2, \"%3\")")
        .arg(control.objectName.isEmpty() ? QStringLiteral("unnamed object") : control.objectName)
        .arg(int(control.role))
        .arg(control.name);
}

const Control* findControl(const QList<Control>& controls, const QString& objectName)
{
    for (const Control& control : controls) {
        if (control.objectName == objectName)
            return &control;
    }
    return nullptr;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;
    MainWindow& w() { return *f->window; }

    // The window the row names, shown, with content enough that its lists and fields are there.
    QWidget* openWindow(const QString& which)
    {
        if (which.startsWith(QLatin1String("main window"))) {
            w().start();
            w().show();
            if (which.contains(QLatin1String("find")))
                QTest::keyClicks(shortcutList(&w()), QStringLiteral("ji"));
            return &w();
        }
        QWidget* dialog = nullptr;
        if (which == QLatin1String("editor")) {
            auto* editor = new ShortcutEditor(f->catalogue(), &w());
            editor->selectGroup(QStringLiteral("常用"));
            dialog = editor;
        } else if (which == QLatin1String("batch creation")) {
            dialog = new BatchCreateDialog(f->catalogue(), &w());
        } else if (which == QLatin1String("group name")) {
            dialog = new GroupNameDialog(f->catalogue(), &w());
        } else if (which == QLatin1String("group order")) {
            dialog = new GroupOrderDialog(f->catalogue(), &w());
        } else if (which == QLatin1String("options")) {
            dialog = new OptionsDialog(f->settings(), &w());
        } else if (which == QLatin1String("autorun")) {
            dialog = new AutorunDialog(f->catalogue(), &w());
        } else if (which == QLatin1String("favourites")) {
            dialog = new FavouritesWindow(f->catalogue(), &w());
        } else if (which == QLatin1String("replace")) {
            dialog = new ReplacePathsDialog(f->catalogue(), &w());
        } else if (which == QLatin1String("about")) {
            dialog = new AboutBox(&w());
        } else if (which == QLatin1String("dead shortcuts")) {
            ShortcutList all = f->catalogue().loadShortcutsWithoutPictures(QString());
            dialog =
                new DeadShortcutsDialog({DeadShortcut{*all.front(), DeadReason::Gone}}, f->settings(), &w());
        } else if (which == QLatin1String("folder review")) {
            ShortcutList all = f->catalogue().loadShortcutsWithoutPictures(QString());
            dialog = new FolderReviewDialog({*all.front()}, f->settings(), &w());
        } else if (which == QLatin1String("applications menu import")) {
            Platform::MenuApplication application;
            application.entryFile = f->env->makeFile(QStringLiteral("apps/editor.desktop"));
            application.name = QStringLiteral("文本编辑器");
            application.mainCategory = QStringLiteral("Utility");
            application.program = f->env->makeProgram(QStringLiteral("bin/editor"));
            dialog = new AppMenuImportDialog({application}, {}, f->settings(), &w());
        }
        if (dialog)
            dialog->show();
        return dialog;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<MainWindowFixture>();
        // A group named as a toolbar command is, with a shortcut in it.
        f->catalogue().addGroup(QStringLiteral("常用"));
        f->catalogue().addGroup(QStringLiteral("音乐"));
        storeShortcut({QStringLiteral("常用"), QStringLiteral("记事本"),
                       f->env->makeProgram(QStringLiteral("bin/notes")), false, false, QString()});
    }
    void cleanup() { f.reset(); }

    void everyControlHasANameOfItsOwn_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* window :
             {"main window", "main window with the find open", "editor", "batch creation", "group name",
              "group order", "options", "autorun", "favourites", "replace", "about", "dead shortcuts",
              "folder review", "applications menu import"})
            QTest::newRow(window) << QString::fromLatin1(window);
    }
    void everyControlHasANameOfItsOwn()
    {
        QFETCH(QString, window);
        QWidget* shown = openWindow(window);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const QList<Control> controls = controlsOf(shown);
        QVERIFY(!controls.isEmpty());
        QHash<QString, QString> owners;
        for (const Control& control : controls) {
            QVERIFY2(!control.name.isEmpty(), qPrintable(describe(control) + QStringLiteral(" has no name")));
            // Qt names a tab strip by its current tab, so it shares that tab's name.
            if (control.inStatusBar || control.role == QAccessible::PageTabList)
                continue;
            const QString owner = owners.value(control.name);
            QVERIFY2(owner.isEmpty(),
                     qPrintable(QStringLiteral("%1 shares its name with %2").arg(describe(control), owner)));
            owners.insert(control.name, describe(control));
        }
    }

    // Named as the user reads them on the screen: by their labels, not by what they hold.
    void namesOfTheEditorAndTheWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("name");
        QTest::newRow("the editor's group") << "editor"
                                            << "groupBox"
                                            << "分类";
        QTest::newRow("the editor's window mode") << "editor"
                                                  << "showCmdBox"
                                                  << "窗口";
        QTest::newRow("the editor's kind") << "editor"
                                           << "kindBox"
                                           << "属性";
        QTest::newRow("the editor's parameters") << "editor"
                                                 << "parametersEdit"
                                                 << "参数";
        QTest::newRow("the editor's name") << "editor"
                                           << "nameEdit"
                                           << "名称";
        QTest::newRow("the batch dialog's depth") << "batch creation"
                                                  << "depthEdit"
                                                  << "子目录层数";
        QTest::newRow("the list") << "main window"
                                  << "shortcutList"
                                  << "快捷方式";
        QTest::newRow("the find field") << "main window with the find open"
                                        << "findField"
                                        << "查找快捷方式";
    }
    void namesOfTheEditorAndTheWindow()
    {
        QFETCH(QString, window);
        QFETCH(QString, objectName);
        QFETCH(QString, name);
        QWidget* shown = openWindow(window);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const auto controls = controlsOf(shown); // kept: the control found points into it
        const Control* control = findControl(controls, objectName);
        QVERIFY2(control, qPrintable(objectName));
        // Qt on Linux names a drop-down by its value, by design: screen readers speak the label whose buddy
        // it is. Elsewhere it takes its accessible name.
        QString spoken = control->name;
        if (control->role == QAccessible::ComboBox) {
            QWidget* box = child<QWidget>(shown, objectName.toLatin1().constData());
            const auto labels = QAccessible::queryAccessibleInterface(box)->relations(QAccessible::Label);
            QVERIFY2(!labels.isEmpty(), "no label names the drop-down");
            spoken = labels.first().first->text(QAccessible::Name);
            QCOMPARE(box->accessibleName(), name);
        }
        // A label's colon is no part of the name.
        if (spoken.endsWith(QChar(0xff1a)) || spoken.endsWith(QLatin1Char(':')))
            spoken.chop(1);
        QCOMPARE(spoken, name);
    }

    // A label tells the screen reader which field it names, so that reading either gives both.
    void labelsNameTheirFields_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::newRow("parameters") << "parametersEdit";
        QTest::newRow("window mode") << "showCmdBox";
        QTest::newRow("name") << "nameEdit";
        QTest::newRow("target") << "targetEdit";
    }
    void labelsNameTheirFields()
    {
        QFETCH(QString, objectName);
        auto* editor = static_cast<ShortcutEditor*>(openWindow(QStringLiteral("editor")));
        QWidget* field = child<QWidget>(editor, objectName.toLatin1().constData());
        QAccessibleInterface* fieldInterface = QAccessible::queryAccessibleInterface(field);
        QVERIFY(fieldInterface);
        const auto labels = fieldInterface->relations(QAccessible::Label);
        QVERIFY2(!labels.isEmpty(), "no label names the field");
        QVERIFY(labels.first().first->role() == QAccessible::StaticText);
    }
};

KESTRUNE_TEST_MAIN(QApplication, TestAccessibility)
#include "tst_ui_accessibility.moc"
