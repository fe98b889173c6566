#include "ui/common/RememberedSize.h"

#include "settings/Settings.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

void rememberSize(QDialog* dialog, Settings& settings, const QString& name)
{
    if (const std::optional<QRect> kept = settings.windowGeometry(name)) {
        QSize size = kept->size();
        // A size left on a larger screen (or a damaged line) would open the dialog past this one's edges.
        const QWidget* where = dialog->parentWidget() ? dialog->parentWidget()->window() : dialog;
        if (const QScreen* screen = where->screen() ? where->screen() : QGuiApplication::primaryScreen())
            size = size.boundedTo(screen->availableGeometry().size());
        dialog->resize(size.expandedTo(dialog->minimumSizeHint()));
    }
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, &settings, name] {
        settings.setWindowGeometry(name, QRect(QPoint(), dialog->size()));
    });
}
