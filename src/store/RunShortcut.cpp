#include "store/RunShortcut.h"

#include "base/Exception.h"
#include "store/Catalogue.h"

void runShortcut(Catalogue& catalogue, const Shortcut& shortcut)
{
    QString error;
    const bool started = shortcut.open(catalogue.settings(), &error);
    catalogue.incRunCount(shortcut.index);
    if (!started)
        throw Exception(error);
}
