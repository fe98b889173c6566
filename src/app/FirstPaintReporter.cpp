/*
 * Reports start-up timing through an event filter on the list's viewport: watch() installs it, the
 * first Paint event queues a call that prints "painted" after that paint ends, then prints
 * "filled" and quits once the window's fill is complete, at once or on fillCompleted.
 */
#include "app/FirstPaintReporter.h"

#include "ui/main/MainWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>

#include <cstdio>

FirstPaintReporter::FirstPaintReporter(MainWindow* window) : QObject(window), m_window(window) {}

void FirstPaintReporter::watch(MainWindow* window)
{
    auto* list = window->findChild<QAbstractItemView*>(QStringLiteral("shortcutList"));
    list->viewport()->installEventFilter(new FirstPaintReporter(window));
}

bool FirstPaintReporter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !m_done) {
        // Set before queuing, so later paints queue nothing more.
        m_done = true;
        // Said once the paint is over, not in the middle of it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                say("painted");
                // The fill may already be over by now, and fillCompleted would then never arrive.
                if (m_window->isFillComplete())
                    leave();
                else
                    connect(m_window, &MainWindow::fillCompleted, this, [] { leave(); });
            },
            Qt::QueuedConnection);
    }
    // The paint is passed on, never swallowed.
    return QObject::eventFilter(watched, event);
}

void FirstPaintReporter::say(const char* what)
{
    std::puts(what);
    // Piped standard output is buffered, so the line reaches a waiting reader only when flushed.
    std::fflush(stdout);
}

void FirstPaintReporter::leave()
{
    say("filled");
    QApplication::quit();
}
