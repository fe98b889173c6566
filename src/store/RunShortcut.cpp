#include "store/RunShortcut.h"

#include "base/Exception.h"
#include "store/Catalogue.h"

void runShortcut(Catalogue& catalogue, const Shortcut& shortcut)
{
    QString error;
    const bool started = shortcut.open(catalogue.settings(), &error);
    // A catalogue that cannot be written still launches; it just cannot count.
    if (!catalogue.isReadOnly())
        catalogue.incRunCount(shortcut.index);
    if (!started)
        throw Exception(error);
}
