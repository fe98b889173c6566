// Takes the one-program lock of the state folder given as its argument, says "locked" and waits to be
// killed, so that a test can see a lock held by a live program and one left by a dead one.
#include "app/SingleInstance.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    InstanceLock lock(QString::fromLocal8Bit(argv[1]));
    if (lock.acquire() != InstanceLock::State::Acquired)
        return 1;
    std::puts("locked");
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
