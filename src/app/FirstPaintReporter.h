#pragma once

// For the start-up benchmark: says "painted" on standard output once the window's list has painted for the
// first time, then "filled" once it holds the whole group, and ends the program.

#include <QObject>

class MainWindow;

class FirstPaintReporter : public QObject
{
public:
    // Watches the window's list; owned by the window.
    static void watch(MainWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FirstPaintReporter(MainWindow* window);
    static void say(const char* what);
    static void leave();

    MainWindow* m_window;
    bool m_done = false;
};
