#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// What a Linux desktop cannot do without. A folder is needed when it is one of these or holds one: trashing
// /home/alice/.local would take the applications menu and every program's data with it.

namespace Platform {

namespace {

// The path as the file system resolves it; as written, cleaned, where it does not exist.
QString resolved(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

bool isUnder(const QString& path, const QString& folder)
{
    return path.startsWith(folder) && path.size() > folder.size() &&
           path.at(folder.size()) == QLatin1Char('/');
}

// Whether folder is location, or holds it, by the name given and by its resolved name.
bool isOrHolds(const QString& folder, const QString& location)
{
    for (const QString& name : {QDir::cleanPath(location), resolved(location)}) {
        if (!name.isEmpty() && (name == folder || isUnder(name, folder)))
            return true;
    }
    return false;
}

QStringList userLocations()
{
    const QString home = homeFolder();
    QStringList locations{home, home + QStringLiteral("/.local"), home + QStringLiteral("/.config")};
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        locations << data << data + QStringLiteral("/applications");
    locations << QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const auto kind : {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation,
                            QStandardPaths::DownloadLocation, QStandardPaths::MusicLocation,
                            QStandardPaths::PicturesLocation, QStandardPaths::MoviesLocation,
                            QStandardPaths::TemplatesLocation, QStandardPaths::PublicShareLocation})
        locations << QStandardPaths::standardLocations(kind);
    locations.removeAll(QString());
    return locations;
}

} // namespace

NeededFolder neededFolder(const QString& folder)
{
    const QString path = resolved(folder);
    if (path.isEmpty() || path == QLatin1String("/") || path.lastIndexOf(QLatin1Char('/')) == 0)
        return NeededFolder::SystemRoot;
    for (const char* system : {"/usr", "/etc", "/var", "/boot"}) {
        const QString name = QLatin1String(system);
        if (path == name || isUnder(path, name))
            return NeededFolder::System;
    }
    for (const QString& location : userLocations()) {
        if (isOrHolds(path, location))
            return NeededFolder::UserFolder;
    }
    for (const QString& point : mountedPoints()) {
        if (point != QLatin1String("/") && isOrHolds(path, point))
            return NeededFolder::MountPoint;
    }
    return NeededFolder::None;
}

} // namespace Platform
