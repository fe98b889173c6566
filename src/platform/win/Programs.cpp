#include "platform/Platform.h"
#include "platform/win/WinSupport.h"

#include <knownfolders.h>

// A program is what the shell starts by itself: a file whose extension names an executable type, or a
// shell link to one.

namespace Platform {

namespace {

bool hasProgramExtension(const QString& path)
{
    static const QLatin1String extensions[] = {QLatin1String(".exe"), QLatin1String(".com"),
                                               QLatin1String(".bat"), QLatin1String(".cmd"),
                                               QLatin1String(".lnk")};
    for (const QLatin1String& extension : extensions) {
        if (path.endsWith(extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

QString defaultSearchFolder()
{
    const QString programs = Win::knownFolder(FOLDERID_ProgramFiles);
    return programs.isEmpty() ? QStringLiteral("C:\\Program Files") : programs;
}

QString defaultSearchMask()
{
    return QStringLiteral("*.exe");
}

bool isProgramFile(const QString& path)
{
    return hasProgramExtension(path) && isExistingFile(path);
}

} // namespace Platform
