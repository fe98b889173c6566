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

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Records every message box and answers the ones with Yes and No from a queue (Yes when it runs dry).
class MessageRecorder
{
public:
    MessageRecorder()
    {
        MessageBox::setResponder([this](const MessageBox::Message& message) {
            messages.append(message);
            return answers.isEmpty() ? true : answers.takeFirst();
        });
    }
    ~MessageRecorder() { MessageBox::setResponder({}); }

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
            qWarning("no modal dialog of the expected type appeared");
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                other->reject();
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
