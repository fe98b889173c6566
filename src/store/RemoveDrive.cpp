#include "store/RemoveDrive.h"

#include "common/PathNames.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "store/Catalogue.h"

bool probeRemoveDrive(Catalogue& catalogue)
{
    if (catalogue.removeDriveValueValid())
        return false;
    const QString sample = catalogue.removeDriveSamplePath();
    if (sample.isEmpty())
        return false;
    const QStringList drives = Platform::driveList();
    for (auto drive = drives.crbegin(); drive != drives.crend(); ++drive) {
        // Only a file counts: a folder of the same name on another medium proves nothing.
        if (fileExists(replaceAll(sample, QStringLiteral("%removedrive%"), *drive))) {
            catalogue.settings().setEnvironmentValue(QStringLiteral("removedrive"), *drive);
            return true;
        }
    }
    return false;
}
