#pragma once

// Raw statements on a catalogue, for the tests and benchmarks that build or damage a catalogue the way
// another program would. The program itself goes through Catalogue's own operations and never includes this.

#include "store/Catalogue.h"

struct RawSql
{
    static void execute(Catalogue& catalogue, const QString& statement, const QVariantList& values = {})
    {
        catalogue.executeStatement(statement, values);
    }
};
