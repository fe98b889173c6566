#pragma once

// The icon in the notification area: a click brings the window back, its menu offers the window's size
// presets and the commands the window hands it.

#include <QList>
#include <QObject>
#include <QSize>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

class TrayIcon : public QObject
{
    Q_OBJECT

public:
    // The window is the parent of the icon and of its menu.
    TrayIcon(const QList<QAction*>& commands, QWidget* window);

    // Whether there is a notification area to live in; without one the window must never hide.
    bool isAvailable() const;
    QMenu* menu() const { return m_menu; }

Q_SIGNALS:
    void restoreRequested();
    // A size preset: the window's outer size, frame included.
    void resizeRequested(const QSize& outerSize);

private:
    QMenu* m_menu;
    QSystemTrayIcon* m_icon;
};
