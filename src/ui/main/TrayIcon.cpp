/*
 * Builds the notification-area icon and the menu it opens. The menu starts with a submenu of three
 * window sizes, each of which emits resizeRequested with its own size, and then lists the commands
 * the caller passes in. A plain, double or middle click on the icon emits restoreRequested.
 */
#include "ui/main/TrayIcon.h"

#include "ui/art/Artwork.h"

#include <QMenu>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(const QList<QAction*>& commands, QWidget* window)
    : QObject(window), m_menu(new QMenu(window)),
      m_icon(new QSystemTrayIcon(Artwork::applicationIcon(), this))
{
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    QMenu* sizes = m_menu->addMenu(tr("窗口"));
    sizes->setObjectName(QStringLiteral("windowMenu"));
    for (const QSize size : {QSize(400, 300), QSize(640, 480), QSize(800, 600)}) {
        // Each action captures its own size by value, so the entry labelled "640x480" always emits
        // QSize(640, 480).
        sizes->addAction(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), this,
                         [this, size] { Q_EMIT resizeRequested(size); });
    }
    m_menu->addActions(commands);

    m_icon->setObjectName(QStringLiteral("trayIcon"));
    m_icon->setToolTip(QStringLiteral("Kestrune"));
    m_icon->setContextMenu(m_menu);
    // A click brings the window back; the context click only opens the menu, which Qt shows by itself.
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick ||
            reason == QSystemTrayIcon::MiddleClick)
            Q_EMIT restoreRequested();
    });
    m_icon->show();
}

bool TrayIcon::isAvailable() const
{
    // This asks about the whole desktop, not about this icon, so the answer does not depend on
    // whether show() took effect.
    return QSystemTrayIcon::isSystemTrayAvailable();
}
