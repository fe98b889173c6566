#include "ui/common/RememberedSize.h"

#include "settings/Settings.h"

#include <QDialog>

void rememberSize(QDialog* dialog, Settings& settings, const QString& name)
{
    if (const std::optional<QRect> kept = settings.windowGeometry(name))
        dialog->resize(kept->size().expandedTo(dialog->minimumSizeHint()));
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, &settings, name] {
        settings.setWindowGeometry(name, QRect(QPoint(), dialog->size()));
    });
}
