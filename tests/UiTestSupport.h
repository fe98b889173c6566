#pragma once

// What the window tests share: answered message boxes, modal dialogs driven from a timer, and a main
// window on a real catalogue in a temporary folder.

#include "TestSupport.h"
#include "settings/Settings.h"
#include "ui/common/FileDialogs.h"
#include "ui/common/MessageBox.h"
#include "ui/main/GroupTabBar.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ShortcutListView.h"
#include "ui/main/ShortcutModel.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

// Ends a dialog that nobody answers: a command that opens a dialog the test did not expect would otherwise
// wait for ever. The dialog is rejected and the test fails, naming it.
class UnansweredDialogGuard
{
public:
    explicit UnansweredDialogGuard(int patienceMs = 15000)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, patienceMs] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != m_modal) {
                m_modal = modal;
                m_since.start();
                return;
            }
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (!dialog || m_since.elapsed() < patienceMs)
                return;
            const QByteArray what =
                QByteArray("a dialog nobody answered: ") + dialog->metaObject()->className();
            dialog->reject();
            m_modal = nullptr;
            QTest::qFail(what.constData(), __FILE__, __LINE__);
        });
        m_timer.start(250);
    }

private:
    QTimer m_timer;
    QPointer<QWidget> m_modal;
    QElapsedTimer m_since;
};

// Records every message box and answers the ones with Yes and No from a queue (Yes when it runs dry); a
// dialog that the test leaves unanswered fails it rather than stopping it.
class MessageRecorder
{
public:
    MessageRecorder()
    {
        MessageBox::setResponder([this](const MessageBox::Message& message) {
            messages.append(message);
            return answers.isEmpty() ? true : answers.takeFirst();
        });
        MessageBox::setChoiceResponder([this](const MessageBox::Message& message) {
            messages.append(message);
            return choices.isEmpty() ? message.safeChoice : choices.takeFirst();
        });
    }
    ~MessageRecorder()
    {
        MessageBox::setResponder({});
        MessageBox::setChoiceResponder({});
    }

    QStringList texts() const
    {
        QStringList texts;
        for (const auto& m : messages)
            texts << m.text;
        return texts;
    }
    bool has(MessageBox::Kind kind, const QString& text) const
    {
        for (const auto& m : messages)
            if (m.kind == kind && m.text == text)
                return true;
        return false;
    }

    QList<MessageBox::Message> messages;
    QList<bool> answers;
    QList<int> choices; // the answers to boxes of choices, in order; the safe choice when it runs dry

private:
    UnansweredDialogGuard m_unanswered;
};

// Runs fn on the next modal dialog of type D as soon as it is open; the test then starts the command that
// opens it. fn decides how the dialog ends (accept, reject, press OK...).
template <typename D> void whenModal(std::function<void(D*)> fn, int timeoutMs = 10000)
{
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, fn, timeoutMs] {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            fn(dialog);
            return;
        }
        *waited += 10;
        if (*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            // Another dialog, or none at all: the command did not do what the test expects of it.
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                other->reject();
            QTest::qFail("no modal dialog of the expected type appeared", __FILE__, __LINE__);
        }
    });
    timer->start(10);
}

// The child of a dialog or window by its object name; a missing one ends the test program at once.
template <typename W> W* child(QObject* parent, const char* name)
{
    auto* child = parent->findChild<W*>(QLatin1String(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

// A catalogue in a fresh temporary tree, with every message answered.
struct TestCatalogue
{
    TestEnvironment env;
    CatalogueFixture store{env.stateDir()};
    MessageRecorder messages;
    Catalogue& catalogue() { return store.catalogue(); }
    Settings& settings() { return store.settings(); }
};

// The main window's widgets and actions, found by their object names as a user's eye finds them.
inline ShortcutListView* shortcutList(QObject* window)
{
    return child<ShortcutListView>(window, "shortcutList");
}
inline GroupTabBar* groupTabs(QObject* window)
{
    return child<GroupTabBar>(window, "groupTabs");
}
inline QAction* action(QObject* window, const char* name)
{
    return child<QAction>(window, name);
}

// The widget that takes a drop at a point of a window, as Qt picks it: the deepest widget there that
// accepts drops. A view whose viewport refuses them hands the drop to a parent, as in the real window.
inline QWidget* dropTargetAt(QWidget* window, const QPoint& windowPos)
{
    QWidget* target = window->childAt(windowPos);
    if (!target)
        target = window;
    while (target && !target->acceptDrops() && !target->isWindow())
        target = target->parentWidget();
    return target && target->acceptDrops() ? target : nullptr;
}

// Drags mime over a point of the window and drops it there, with the events Qt sends to the widget it
// picks. Without drop the drag only enters and moves. True when the widget accepted the drop.
inline bool dropAt(QWidget* window, const QPoint& windowPos, QMimeData* mime, bool drop = true)
{
    QWidget* target = dropTargetAt(window, windowPos);
    if (!target)
        return false;
    const QPoint local = target->mapFrom(window, windowPos);
    QDragEnterEvent enter(local, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(local, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!drop)
        return move.isAccepted();
    QDropEvent dropped(QPointF(local), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
}

// Where an item of the shortcut list is, in the coordinates of its window.
inline QPoint centreOfItem(ShortcutListView* list, int row)
{
    return list->viewport()->mapTo(list->window(), list->rowRect(row).center());
}

// Clicks an item of the list as a user does: on the viewport, where the mouse events arrive.
inline void clickItem(ShortcutListView* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->rowRect(row).center());
}

// The picture the list paints for a row, as its model hands it to the view.
inline QImage shownPicture(ShortcutListView* list, int row)
{
    return list->model()->data(list->model()->index(row, 0), Qt::DecorationRole).value<QPixmap>().toImage();
}

// The names the list shows, in its order.
inline QStringList shownNamesOf(ShortcutListView* list)
{
    QStringList names;
    for (int row = 0; row < list->rowCount(); ++row)
        names << list->shortcutAt(row)->name;
    return names;
}

// Where a row's check box is drawn, as the item view's delegate lays it out.
inline QPoint checkBoxOf(QTreeWidget* list, int row)
{
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualItemRect(list->topLevelItem(row));
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = list->topLevelItem(row)->text(0);
    return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();
}

inline void clickCheckBox(QTreeWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, checkBoxOf(list, row));
}

// Presses a dialog's OK button.
inline void pressOk(QDialog* dialog)
{
    child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok)->click();
}

// A main window on a fresh catalogue, with messages answered by the test.
class MainWindowFixture
{
public:
    MainWindowFixture()
        : env(std::make_unique<TestEnvironment>()),
          store(std::make_unique<CatalogueFixture>(env->stateDir())),
          window(std::make_unique<MainWindow>(store->catalogue(), store->settings()))
    {}
    ~MainWindowFixture()
    {
        window.reset();
        store.reset();
    }
    Catalogue& catalogue() { return store->catalogue(); }
    Settings& settings() { return store->settings(); }

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<CatalogueFixture> store;
    std::unique_ptr<MainWindow> window;
    MessageRecorder messages;
};
