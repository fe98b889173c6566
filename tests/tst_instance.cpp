// One program per state folder: the lock, the channel, and real second starts of the real program.
#include "TestSupport.h"
#include "app/CommandLine.h"
#include "app/SingleInstance.h"
#include "helpers/Mounts.h"
#include "settings/Settings.h"
#include "store/Catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <thread>

namespace {

// The real program on a state folder, offscreen, with its messages on standard error.
QProcessEnvironment programEnvironment(const TestEnvironment& env)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KESTRUNE_HOME"), env.stateDir());
    environment.insert(QStringLiteral("KESTRUNE_MESSAGES_TO_STDERR"), QStringLiteral("1"));
    return environment;
}

void startProgram(QProcess& program, const TestEnvironment& env)
{
    program.setProgram(QStringLiteral(KESTRUNE_PROGRAM));
    program.setProcessEnvironment(programEnvironment(env));
    program.start();
}

} // namespace

class TestInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void qtsOwnTextsSpeakChinese()
    {
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        loadQtTranslations(*QCoreApplication::instance());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != QLatin1String("Look in:"));
    }

    void commandLineAnswersWithoutADisplay()
    {
        for (const char* argument : {"--version", "--help", "--no-such-thing"}) {
            QProcess program;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove(QStringLiteral("DISPLAY"));
            environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
            program.setProcessEnvironment(environment);
            program.start(QStringLiteral(KESTRUNE_PROGRAM), {QLatin1String(argument)});
            QVERIFY(program.waitForFinished(10000));
            const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
            const QString err = QString::fromLocal8Bit(program.readAllStandardError());
            if (qstrcmp(argument, "--version") == 0) {
                QCOMPARE(program.exitCode(), 0);
                QCOMPARE(out.trimmed(), QStringLiteral("Kestrune %1").arg(QStringLiteral(KESTRUNE_VERSION)));
            } else if (qstrcmp(argument, "--help") == 0) {
                QCOMPARE(program.exitCode(), 0);
                QVERIFY2(out.contains(QStringLiteral("用法")) && out.contains(QStringLiteral("退出码")),
                         qPrintable(out));
            } else {
                QCOMPARE(program.exitCode(), 2);
                QVERIFY2(err.contains(QStringLiteral("kestrune --help")), qPrintable(err));
            }
        }
    }

    void lockOfADeadProgramIsTakenOver()
    {
        TestEnvironment env;
        QProcess holder;
        holder.start(QStringLiteral(KESTRUNE_LOCKHOLDER), {env.stateDir()});
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("locked"));
        InstanceLock second(env.stateDir());
        QCOMPARE(second.acquire(), InstanceLock::State::HeldByRunning);
        ::kill(pid_t(holder.processId()), SIGKILL);
        QVERIFY(holder.waitForFinished(10000));
        QCOMPARE(second.acquire(), InstanceLock::State::Acquired);
    }

    // On a medium that cannot be written there is no lock to take: the program still starts, read-only.
    void readOnlyMediumStartsWithoutALock()
    {
        TestEnvironment env;
        {
            Settings settings(env.stateDir());
            Catalogue catalogue(settings);
            catalogue.open();
            catalogue.addGroup(QStringLiteral("G"));
        }
        ScopedMount medium;
        const QString mediumDir = env.root() + QStringLiteral("/medium");
        ScopedMount::readOnlyBind(medium, env.stateDir(), mediumDir);
        if (!medium.ok())
            QSKIP(qPrintable(QStringLiteral("no read-only medium to be had: ") + medium.why()));
        InstanceLock lock(mediumDir);
        QCOMPARE(lock.acquire(), InstanceLock::State::Unavailable);

        QProcess program;
        QProcessEnvironment environment = programEnvironment(env);
        environment.insert(QStringLiteral("KESTRUNE_HOME"), mediumDir);
        environment.insert(QStringLiteral("KESTRUNE_BENCH_EXIT_AFTER_PAINT"), QStringLiteral("1"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KESTRUNE_PROGRAM), {});
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(program.readAllStandardOutput().contains("painted"));
        // Refused like every other writing command, with the read-only message.
        QProcess add;
        environment.remove(QStringLiteral("KESTRUNE_BENCH_EXIT_AFTER_PAINT"));
        add.setProcessEnvironment(environment);
        add.start(QStringLiteral(KESTRUNE_PROGRAM),
                  {QStringLiteral("--add"), env.makeFile(QStringLiteral("f"))});
        QVERIFY(add.waitForFinished(20000));
        QCOMPARE(add.exitCode(), 1);
        QVERIFY(QString::fromLocal8Bit(add.readAllStandardError()).contains(QStringLiteral("只读")));
    }

    void socketNameFitsAndDependsOnTheFolder()
    {
        TestEnvironment env;
        const QString deep = env.makeFolder(QString(200, QLatin1Char('d')));
        const QString one = InstanceLock(env.stateDir()).socketPath();
        const QString other = InstanceLock(deep).socketPath();
        QVERIFY(one != other);
        QVERIFY(other.size() <= 100); // the socket path limit, however deep the folder
        QCOMPARE(InstanceLock(env.stateDir() + QStringLiteral("/../state")).socketPath(), one);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(env.root()));
        QVERIFY(InstanceLock(env.stateDir()).socketPath().startsWith(env.root() + QLatin1Char('/')));
        qunsetenv("XDG_RUNTIME_DIR");
    }

    void requestAndAnswerCrossTheChannel()
    {
        TestEnvironment env;
        const QString path = InstanceLock(env.stateDir()).socketPath();
        QFile stale(path); // left by a program that died
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        InstanceRequest received;
        InstanceServer server([&](const InstanceRequest& request) {
            received = request;
            return InstanceReply{3, QStringLiteral("答复 %1").arg(request.arguments.size()), {}};
        });
        QVERIFY(server.listen(path));
        std::optional<InstanceReply> reply;
        bool done = false;
        std::thread client([&] {
            reply = sendToRunningInstance(
                path, {{QStringLiteral("show"), QStringLiteral("参数 一")}, "/some/where"}, 5000);
            done = true;
        });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
        client.join();
        QVERIFY(reply);
        QCOMPARE(reply->exitCode, 3);
        QCOMPARE(reply->text, QStringLiteral("答复 2"));
        QCOMPARE(received.arguments, (QStringList{"show", "参数 一"}));
        QCOMPARE(received.workingFolder, QStringLiteral("/some/where"));
    }

    void nobodyListeningIsNoAnswer()
    {
        TestEnvironment env;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!sendToRunningInstance(InstanceLock(env.stateDir()).socketPath(),
                                       {{QStringLiteral("show")}, {}}, 300));
        QVERIFY(timer.elapsed() < 5000);
    }

    void secondStartHandsOverAndExits()
    {
        TestEnvironment env;
        QProcess first;
        startProgram(first, env);
        const QString socket = InstanceLock(env.stateDir()).socketPath();
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(socket); }, 20000));

        QProcess second;
        startProgram(second, env);
        QVERIFY2(second.waitForFinished(10000), "the second start kept running beside the first");
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        // A first program that does not answer: the second says so, exits with 1 and writes nothing.
        ::kill(pid_t(first.processId()), SIGSTOP);
        const QStringList before = snapshotOf(env.stateDir());
        QProcess third;
        startProgram(third, env);
        QVERIFY(third.waitForFinished(10000));
        ::kill(pid_t(first.processId()), SIGCONT);
        QCOMPARE(third.exitCode(), 1);
        QVERIFY2(QString::fromLocal8Bit(third.readAllStandardError()).contains(QStringLiteral("没有回应")),
                 "no message");
        QCOMPARE(snapshotOf(env.stateDir()), before);

        first.terminate();
        QVERIFY(first.waitForFinished(10000));
    }
};

KESTRUNE_TEST_MAIN(QCoreApplication, TestInstance)
#include "tst_instance.moc"
