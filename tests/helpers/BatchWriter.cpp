// Adds shortcuts to the catalogue of the state folder given as the first argument, one after another as a
// batch creation does, and prints each index once addShortcut has returned. The durability test kills it
// half way and then checks that every printed shortcut is there.
#include "settings/Settings.h"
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
    for (int i = 0; i < count; ++i) {
        Shortcut shortcut;
        shortcut.groupName = QStringLiteral("batch");
        shortcut.name = QStringLiteral("program %1").arg(i);
        shortcut.path = QStringLiteral("/opt/vendor/app%1/bin/app%1").arg(i);
        store.addShortcut(shortcut);
        std::printf("%d\n", shortcut.index);
        std::fflush(stdout);
    }
    return 0;
}
