// Stores the group order of the catalogue in the state folder given as its argument again and again, each
// time the reverse of the last, as the group order dialog does on OK. It says "ready" once it has read the
// groups and the number of each order once it is stored. The durability test kills it in the middle of one
// and then checks that the catalogue holds a whole order, the old one or the new one.
#include "settings/Settings.h"
#include "store/Catalogue.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    Settings settings(QString::fromLocal8Bit(argv[1]));
    Catalogue store(settings);
    store.open();
    QStringList names = store.loadGroupNames();
    std::puts("ready");
    std::fflush(stdout);
    for (int n = 1;; ++n) {
        std::reverse(names.begin(), names.end());
        store.setGroupOrder(names);
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
}
