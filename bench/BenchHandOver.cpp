// The hot key's path: `kestrune --toggle` started while a Kestrune runs on the same state folder, until it
// has handed over and ended, against the same program answering --version, which starts and ends without
// a window or a hand-over.
#include "BenchSupport.h"
#include "app/SingleInstance.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

QProcessEnvironment environmentFor(const QString& stateDir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KESTRUNE_HOME"), stateDir);
    return environment;
}

// Milliseconds from start to end of one run; -1 when it failed.
double timedRun(const QString& stateDir, const QString& argument)
{
    QProcess program;
    program.setProcessEnvironment(environmentFor(stateDir));
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    const auto start = Clock::now();
    program.start(QStringLiteral(KESTRUNE_PROGRAM), {argument});
    if (!program.waitForFinished(10000) || program.exitCode() != 0)
        return -1;
    return elapsedMs(start);
}

} // namespace

void benchHandOver(std::vector<Row>& rows)
{
    QTemporaryDir state;
    QProcess running;
    running.setProcessEnvironment(environmentFor(state.path()));
    running.setStandardOutputFile(QProcess::nullDevice());
    running.setStandardErrorFile(QProcess::nullDevice());
    running.start(QStringLiteral(KESTRUNE_PROGRAM), QStringList());
    // A probe started before the program holds its lock would become the running program itself (and the
    // program would hand over to it): probes start only once the lock is taken, which the socket shows, since
    // only the lock's holder makes it (the lock file itself stays after a program ends). Ready once a probe
    // finds someone to hand over to.
    const QString socket = InstanceLock(state.path()).channelAddress();
    for (int i = 0; i < 1000 && !QFile::exists(socket); ++i)
        QThread::msleep(10);
    for (int i = 0; i < 200 && timedRun(state.path(), QStringLiteral("--show")) < 0; ++i)
        QThread::msleep(50);
    const Pair times = measureSideBySide(
        15, [&] { return timedRun(state.path(), QStringLiteral("--toggle")); },
        [&] { return timedRun(state.path(), QStringLiteral("--version")); });
    running.terminate();
    if (!running.waitForFinished(10000))
        running.kill();
    rows.push_back({QStringLiteral("kestrune --toggle handed to the running program"), QStringLiteral("ms"),
                    times.kestrune, times.baseline, QStringLiteral("<= 100 ms"),
                    times.kestrune > 0 && times.kestrune <= 100});
}
