// Runs a batch creation into the catalogue of the state folder given as the first argument, as the search
// dialog does, and prints how many entries are done after each one. The durability test kills it half way
// and then checks that the catalogue holds whole chunks only, each with its group.
#include "settings/Settings.h"
#include "store/BatchCreation.h"
#include "store/Catalogue.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 2;
    Settings settings(QString::fromLocal8Bit(argv[1]));
    Catalogue store(settings);
    store.open();
    const int count = QByteArray(argv[2]).toInt();
    std::vector<FoundProgram> entries;
    for (int i = 0; i < count; ++i) {
        const QString folder = QStringLiteral("/opt/vendor/app%1/bin/").arg(i);
        entries.push_back({folder + QStringLiteral("app%1").arg(i), folder, 0});
    }
    const BatchOutcome outcome = createBatch(store, QStringLiteral("batch"), entries, [](int done) {
        std::printf("%d\n", done);
        std::fflush(stdout);
    });
    return outcome.failure.isEmpty() ? 0 : 1;
}
