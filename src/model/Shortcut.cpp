#include "model/Shortcut.h"

#include "base/Exception.h"
#include "common/PathNames.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QPainter>

QImage whiteSquare()
{
    QImage image(Shortcut::kIconSize, Shortcut::kIconSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

Shortcut shortcutToPath(const QString& groupName, const QString& path)
{
    Shortcut shortcut;
    shortcut.groupName = groupName;
    shortcut.path = path;
    shortcut.isDir = dirExists(path);
    // A launcher is named as the applications menu names it, not after its file (org.example.App).
    const QString launcher = shortcut.isDir ? QString() : Platform::launcherName(path);
    shortcut.name = shortcut.isDir ? lastDirName(path) : launcher.isEmpty() ? fileNameNoExt(path) : launcher;
    return shortcut;
}

QString Shortcut::target(const Settings& settings) const
{
    return settings.expandPath(path);
}

namespace {

// The target's icon at a size, on white.
QImage pictureOf(const QString& target, bool isDir, int size)
{
    QImage picture(size, size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QImage image = Platform::targetIcon(target, isDir, size);
    if (!image.isNull()) {
        QPainter painter(&picture);
        painter.drawImage(0, 0, image);
    }
    return picture;
}

} // namespace

void Shortcut::captureIcon(const Settings& settings)
{
    const QString where = target(settings);
    // Each size is taken from the icon itself, not scaled from the other: a theme draws its small
    // pictures apart from its large ones.
    icon = pictureOf(where, isDir, kIconSize);
    largeIcon = pictureOf(where, isDir, kLargeIconSize);
}

bool Shortcut::targetExists(const Settings& settings) const
{
    const QString where = target(settings);
    return isDir ? dirExists(where) : fileExists(where);
}

bool Shortcut::open(const Settings& settings, QString* error) const
{
    const QString where = target(settings);
    if (isDir)
        return Platform::openTarget(where, QString(), QString(), showCmd, error);
    return Platform::openTarget(where, settings.expandPath(parameters), folderPart(where), showCmd, error);
}

void Shortcut::openFolder(const Settings& settings) const
{
    const QString where = target(settings);
    const QString folder = isDir ? where : folderPart(where);
    if (!dirExists(folder))
        return;
    QString error;
    if (!Platform::openFolder(folder, showCmd, &error))
        throw Exception(error);
}
