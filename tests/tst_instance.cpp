// One program per state folder: the lock, the channel, and real second starts of the real program.
#include "TestSupport.h"
#include "app/CommandLine.h"
#include "app/SingleInstance.h"
#include "helpers/Mounts.h"
#include "platform/LocalChannel.h"
#include "settings/Settings.h"
#include "store/Catalogue.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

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

void startProgram(QProcess& program, const TestEnvironment& env, const QStringList& arguments = {})
{
    program.setProgram(QStringLiteral(KESTRUNE_PROGRAM));
    program.setArguments(arguments);
    program.setProcessEnvironment(programEnvironment(env));
    program.start();
}

// A program that holds the state folder's lock as a command does while it works: it never listens.
class LockHeldByACommand
{
public:
    explicit LockHeldByACommand(const TestEnvironment& env)
    {
        m_holder.start(QStringLiteral(KESTRUNE_LOCKHOLDER), {env.stateDir()});
        m_locked = m_holder.waitForReadyRead(10000) && m_holder.readAllStandardOutput().trimmed() == "locked";
    }
    ~LockHeldByACommand() { release(); }
    bool locked() const { return m_locked; }
    void release()
    {
        if (m_holder.state() == QProcess::NotRunning)
            return;
        m_holder.kill();
        m_holder.waitForFinished(10000);
    }

private:
    QProcess m_holder;
    bool m_locked = false;
};

// The shortcuts a command finds in the catalogue, one line each, without the heading.
QStringList listedShortcuts(const TestEnvironment& env)
{
    QProcess list;
    startProgram(list, env, {QStringLiteral("--list")});
    if (!list.waitForFinished(60000) || list.exitCode() != 0)
        return {QStringLiteral("(--list failed)")};
    QStringList lines =
        QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeFirst();
    return lines;
}

void stopProgram(QProcess& program)
{
    if (program.state() == QProcess::NotRunning)
        return;
    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished();
    }
}

QString lockFileOf(const TestEnvironment& env)
{
    return env.stateDir() + QStringLiteral("/kestrune.lock");
}

// What an older Kestrune took the lock with, told to keep a live program's lock however long it runs.
bool olderProgramLocks(QLockFile& lock)
{
    lock.setStaleLockTime(0);
    return lock.tryLock(0);
}

// One message as the channel carries it: its length, most significant byte first, then the payload.
QByteArray framed(const QByteArray& payload)
{
    QByteArray message;
    QDataStream(&message, QIODevice::WriteOnly) << quint32(payload.size());
    return message + payload;
}

// A peer that speaks to the channel directly, for peers that do not follow its rules.
bool connectWithin(Platform::LocalClient& peer, const QString& socket, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (peer.connectTo(socket, deadline) != Platform::LocalClient::Connection::Connected) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// A program of another user (nobody) against the channel, started from root; see helpers/OtherUser.cpp.
class OtherUser
{
public:
    ~OtherUser() { stop(); }
    // Starts a listener; false, with why(), when it did not get ready.
    bool listen(const QStringList& arguments)
    {
        m_process.start(QStringLiteral(KESTRUNE_OTHERUSER), arguments);
        const bool ready = m_process.waitForReadyRead(10000) && m_process.readLine().trimmed() == "ready";
        if (!ready) {
            m_process.waitForFinished(10000);
            m_why = QString::fromUtf8(m_process.readAll());
            m_cannot = m_process.exitCode() == 77;
        }
        return ready;
    }
    // Sends a request as nobody; what came of it.
    QString request(const QString& address, const QStringList& arguments)
    {
        m_process.start(QStringLiteral(KESTRUNE_OTHERUSER),
                        QStringList{QStringLiteral("request"), address} + arguments);
        m_process.waitForFinished(30000);
        m_cannot = m_process.exitCode() == 77;
        return m_why = QString::fromUtf8(m_process.readAll()).trimmed();
    }
    // Whether nobody could be had at all (the test skips then), and what it said.
    bool cannot() const { return m_cannot; }
    const QString& why() const { return m_why; }
    // What the listener heard so far.
    QString heard()
    {
        m_heard += QString::fromUtf8(m_process.readAll());
        return m_heard;
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    QString m_why;
    QString m_heard;
    bool m_cannot = false;
};

// Sets an environment variable for the life of the object (for this process and the programs it starts).
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const QString& value) : m_name(name)
    {
        qputenv(name, QFile::encodeName(value));
    }
    ~ScopedVariable() { qunsetenv(m_name); }

private:
    const char* m_name;
};

// Waits until a process has said something on standard error (gathered into err).
bool waitForSaying(QProcess& program, QString& err, const QString& words, int timeoutMs = 10000)
{
    return QTest::qWaitFor(
        [&] {
            err += QString::fromUtf8(program.readAllStandardError());
            return err.contains(words);
        },
        timeoutMs);
}

bool setMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// The session's runtime folder, private to the user, as a desktop login makes it: the channel lies there,
// under the name every version of the program has used.
class SessionRuntimeFolder
{
public:
    explicit SessionRuntimeFolder(const TestEnvironment& env)
        : m_folder(env.makeFolder(QStringLiteral("runtime"))),
          m_set("XDG_RUNTIME_DIR", (setMode(m_folder, 0700), m_folder))
    {}
    const QString& path() const { return m_folder; }

private:
    QString m_folder;
    ScopedVariable m_set;
};

// Raw peers of the channel, for peers that do not follow its rules at the level of single bytes.
int rawConnect(const QString& address)
{
    sockaddr_un name{};
    name.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(address);
    if (size_t(native.size()) >= sizeof name.sun_path)
        return -1;
    std::memcpy(name.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&name), sizeof name) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// The window binds its address a moment before it listens on it, and a connection is refused in between: a
// test waits for a connection to be taken, not for the address to appear.
bool listening(const QString& address)
{
    const int fd = rawConnect(address);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Whether the other end has closed the connection (or reset it) by now.
bool closedByPeer(int fd)
{
    char byte;
    const ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

qint64 openDescriptors(qint64 pid)
{
    return QDir(QStringLiteral("/proc/%1/fd").arg(pid))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
        .size();
}

// Raises or lowers this process's soft limit on descriptors (the programs it starts inherit it).
bool setDescriptorLimit(rlim_t soft)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return false;
    limit.rlim_cur = qMin(soft, limit.rlim_max);
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

enum class PeerOutcome
{
    Nothing, // the peer leaves or stalls; nothing is owed to it
    CutOff,  // the program closes the connection at once
    Refused  // answered with exit code 2
};

} // namespace

Q_DECLARE_METATYPE(PeerOutcome)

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
        // A start while the medium could be written left its lock file there: it opens, but not for writing.
        QCOMPARE(InstanceLock(env.stateDir()).acquire(), InstanceLock::State::Acquired);
        QVERIFY(QFile::exists(lockFileOf(env)));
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
        const QString one = InstanceLock(env.stateDir()).channelAddress();
        const QString other = InstanceLock(deep).channelAddress();
        QVERIFY(one != other);
        QVERIFY(other.size() <= 100); // the socket path limit, however deep the folder
        QCOMPARE(InstanceLock(env.stateDir() + QStringLiteral("/../state")).channelAddress(), one);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(env.root()));
        QVERIFY(InstanceLock(env.stateDir()).channelAddress().startsWith(env.root() + QLatin1Char('/')));
        qunsetenv("XDG_RUNTIME_DIR");
    }

    void requestAndAnswerCrossTheChannel()
    {
        TestEnvironment env;
        const QString path = InstanceLock(env.stateDir()).channelAddress();
        QFile stale(path); // left by a program that died
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        InstanceRequest received;
        InstanceServer server([&](const InstanceRequest& request) {
            received = request;
            return InstanceReply{3, QStringLiteral("答复 %1").arg(request.arguments.size()), {}};
        });
        QVERIFY(server.listen(path));
        // Nobody but the user may talk to the program.
        QCOMPARE(QFile::permissions(path),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        std::optional<InstanceReply> reply;
        bool done = false;
        std::thread client([&] {
            reply = sendToRunningInstance(
                path, {{QStringLiteral("show"), QStringLiteral("参数 一")}, QStringLiteral("/some/where")},
                5000);
            done = true;
        });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
        client.join();
        QVERIFY(reply);
        QCOMPARE(reply->exitCode, 3);
        QCOMPARE(reply->text, QStringLiteral("答复 2"));
        QCOMPARE(received.arguments, (QStringList{QStringLiteral("show"), QStringLiteral("参数 一")}));
        QCOMPARE(received.workingFolder, QStringLiteral("/some/where"));
    }

    // The desktop's activation token travels with the request, and a start of a version from before the
    // token still speaks to the running program: its request, without one, is understood as it was.
    void activationTokenCrossesTheChannel_data()
    {
        QTest::addColumn<QByteArray>("payload"); // what the start sends, framed by the test
        QTest::addColumn<QString>("token");
        const auto request = [](const QStringList& arguments, const QString& folder,
                                const std::optional<QString>& token) {
            QByteArray payload;
            QDataStream out(&payload, QIODevice::WriteOnly);
            out << quint32(0x4b535452) << quint32(1) << arguments << folder;
            if (token)
                out << *token;
            return payload;
        };
        QTest::newRow("a Wayland token")
            << request({QStringLiteral("show")}, QStringLiteral("/w"), QStringLiteral("kestrune-token_1234"))
            << "kestrune-token_1234";
        QTest::newRow("an X11 start id") << request({QStringLiteral("toggle")}, QStringLiteral("/w"),
                                                    QStringLiteral("xterm-1-host-0_TIME42"))
                                         << "xterm-1-host-0_TIME42";
        QTest::newRow("none given") << request({QStringLiteral("show")}, QStringLiteral("/w"), QString())
                                    << "";
        QTest::newRow("a start from before the token")
            << request({QStringLiteral("show")}, QStringLiteral("/w"), std::nullopt) << "";
        QByteArray cut = request({QStringLiteral("show")}, QStringLiteral("/w"), QStringLiteral("abcdef"));
        cut.chop(3);
        QTest::newRow("a token cut short is none") << cut << "";
        QTest::newRow("a token far too long is none")
            << request({QStringLiteral("show")}, QStringLiteral("/w"), QString(10000, QLatin1Char('t')))
            << "";
    }
    void activationTokenCrossesTheChannel()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, token);
        TestEnvironment env;
        const QString path = InstanceLock(env.stateDir()).channelAddress();
        std::optional<InstanceRequest> received;
        InstanceServer server([&](const InstanceRequest& request) {
            received = request;
            return InstanceReply{};
        });
        QVERIFY(server.listen(path));
        QByteArray answer;
        bool done = false;
        std::thread client([&] {
            Platform::LocalClient peer;
            if (connectWithin(peer, path, 5000) && peer.write(framed(payload), QDeadlineTimer(5000)))
                answer = peer.read(QDeadlineTimer(5000));
            done = true;
        });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
        client.join();
        QVERIFY(!answer.isEmpty());
        QVERIFY(received);
        QCOMPARE(received->arguments.size(), 1);
        QCOMPARE(received->workingFolder, QStringLiteral("/w"));
        QCOMPARE(received->activationToken, token);
    }

    // What the program sends itself carries the token and reaches a program that reads it.
    void sentRequestCarriesTheToken()
    {
        TestEnvironment env;
        const QString path = InstanceLock(env.stateDir()).channelAddress();
        InstanceRequest received;
        InstanceServer server([&](const InstanceRequest& request) {
            received = request;
            return InstanceReply{};
        });
        QVERIFY(server.listen(path));
        std::optional<InstanceReply> reply;
        bool done = false;
        std::thread client([&] {
            reply = sendToRunningInstance(
                path, {{QStringLiteral("show")}, QStringLiteral("/here"), QStringLiteral("token-42")}, 5000);
            done = true;
        });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
        client.join();
        QVERIFY(reply);
        QCOMPARE(received.activationToken, QStringLiteral("token-42"));
    }

    void nobodyListeningIsNoAnswer()
    {
        TestEnvironment env;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!sendToRunningInstance(InstanceLock(env.stateDir()).channelAddress(),
                                       {{QStringLiteral("show")}, {}}, 300));
        QVERIFY(timer.elapsed() < 5000);
    }

    // A lock file that no live program holds never stops a start, whatever it says.
    void leftoverLockFileDoesNotStopAStart_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("an older Kestrune's, naming a live program")
            << QByteArray::number(QCoreApplication::applicationPid()) + "\nkestrune\n" +
                   QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
                   QSysInfo::bootUniqueId() + '\n';
        QTest::newRow("not text") << QByteArray("\0\xff\xfe", 3) + QByteArray(5000, '\x7f');
    }

    void leftoverLockFileDoesNotStopAStart()
    {
        QFETCH(QByteArray, content);
        TestEnvironment env;
        QFile file(lockFileOf(env));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        file.close();
        InstanceLock lock(env.stateDir());
        QCOMPARE(lock.acquire(), InstanceLock::State::Acquired);
        // Taken for real: another program cannot have it now.
        QProcess other;
        other.start(QStringLiteral(KESTRUNE_LOCKHOLDER), {env.stateDir()});
        QVERIFY(other.waitForFinished(10000));
        QCOMPARE(other.exitCode(), 1);
        // Whoever looks finds the holder, and nothing of what was there before.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray now = file.readAll();
        QCOMPARE(now.left(now.indexOf('\n')), QByteArray::number(QCoreApplication::applicationPid()));
        QVERIFY(!now.contains("kestrune") && !now.contains('\x7f'));
    }

    // A Kestrune from before took the lock with QLockFile. Either version must see the other's live lock and
    // take over what the other left, or a mixed pair would run twice on one catalogue or never start.
    void olderAndNewerProgramsSeeEachOthersLock()
    {
        TestEnvironment env;
        {
            QLockFile older(lockFileOf(env));
            QVERIFY(olderProgramLocks(older));
            QCOMPARE(InstanceLock(env.stateDir()).acquire(), InstanceLock::State::HeldByRunning);
        }
        {
            InstanceLock newer(env.stateDir());
            QCOMPARE(newer.acquire(), InstanceLock::State::Acquired);
            QLockFile older(lockFileOf(env));
            QVERIFY(!olderProgramLocks(older));
            QCOMPARE(older.error(), QLockFile::LockFailedError);
        }
        // The newer one let go (the file stays, naming this live test program), then one was killed.
        {
            QLockFile older(lockFileOf(env));
            QVERIFY(olderProgramLocks(older));
        }
        QProcess killed;
        killed.start(QStringLiteral(KESTRUNE_LOCKHOLDER), {env.stateDir()});
        QVERIFY(killed.waitForReadyRead(10000));
        ::kill(pid_t(killed.processId()), SIGKILL);
        QVERIFY(killed.waitForFinished(10000));
        QLockFile older(lockFileOf(env));
        QVERIFY(olderProgramLocks(older));
    }

    // Kestrune starts programs that outlive it; they must not take its lock along.
    void startedProgramsDoNotKeepTheLock()
    {
        TestEnvironment env;
        QProcess started;
        {
            InstanceLock lock(env.stateDir());
            QCOMPARE(lock.acquire(), InstanceLock::State::Acquired);
            started.start(QStringLiteral("sleep"), {QStringLiteral("60")});
            QVERIFY(started.waitForStarted(10000));
        }
        const auto stop = qScopeGuard([&started] { stopProgram(started); });
        QCOMPARE(InstanceLock(env.stateDir()).acquire(), InstanceLock::State::Acquired);
    }

    // A killed program leaves its lock file and a socket nobody listens on; the next start takes both.
    void killedProgramsLockAndSocketAreTakenOver()
    {
        TestEnvironment env;
        const QString socket = InstanceLock(env.stateDir()).channelAddress();
        QProcess killed;
        startProgram(killed, env);
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(socket); }, 20000));
        ::kill(pid_t(killed.processId()), SIGKILL);
        QVERIFY(killed.waitForFinished(10000));
        QVERIFY(QFile::exists(socket) && QFile::exists(lockFileOf(env)));
        QVERIFY(!sendToRunningInstance(socket, {{QStringLiteral("show")}, {}}, 300));

        QProcess next;
        startProgram(next, env);
        QVERIFY(next.waitForStarted(10000));
        const auto stop = qScopeGuard([&next] { stopProgram(next); });
        const std::optional<InstanceReply> reply =
            sendToRunningInstance(socket, {{QStringLiteral("show")}, {}}, 20000);
        QVERIFY2(reply, "the next start does not answer");
        QCOMPARE(reply->exitCode, 0);
        QCOMPARE(next.state(), QProcess::Running);
    }

    // Anything of the user's may connect: a peer that breaks off, stalls or sends what is not a request must
    // neither stop nor hang the program, which answers the next request as ever.
    void misbehavingPeersLeaveTheProgramAnswering_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("staysConnected");
        QTest::addColumn<PeerOutcome>("outcome");
        const QByteArray begun = framed(QByteArray(100, 'x')).left(14);
        QTest::newRow("connects and leaves") << QByteArray() << false << PeerOutcome::Nothing;
        QTest::newRow("leaves within the length") << QByteArray(2, '\0') << false << PeerOutcome::Nothing;
        QTest::newRow("leaves mid-message") << begun << false << PeerOutcome::Nothing;
        QTest::newRow("stalls mid-message") << begun << true << PeerOutcome::Nothing;
        QTest::newRow("stalls in a long message")
            << framed(QByteArray(8 << 20, 'x')).left(3 << 20) << true << PeerOutcome::Nothing;
        QTest::newRow("announces too long a message")
            << QByteArray("\xff\xff\xff\xff", 4) << true << PeerOutcome::CutOff;
        QTest::newRow("leaves before its answer")
            << framed("GET / HTTP/1.0\r\n\r\n") << false << PeerOutcome::Nothing;
        QByteArray countless;
        QDataStream(&countless, QIODevice::WriteOnly)
            << quint32(0x4b535452) << quint32(1) << quint32(0x7fffffff);
        QTest::newRow("names billions of arguments") << framed(countless) << true << PeerOutcome::Refused;
        QTest::newRow("sends what is not a request")
            << framed("GET / HTTP/1.0\r\n\r\n") << true << PeerOutcome::Refused;
    }

    void misbehavingPeersLeaveTheProgramAnswering()
    {
        QFETCH(QByteArray, sent);
        QFETCH(bool, staysConnected);
        QFETCH(PeerOutcome, outcome);
        TestEnvironment env;
        QProcess program;
        startProgram(program, env);
        const auto stop = qScopeGuard([&program] { stopProgram(program); });
        const QString socket = InstanceLock(env.stateDir()).channelAddress();
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(socket); }, 20000));

        Platform::LocalClient peer;
        QVERIFY(connectWithin(peer, socket, 10000));
        QVERIFY(peer.write(sent, QDeadlineTimer(10000)));
        QElapsedTimer timer;
        timer.start();
        if (outcome == PeerOutcome::CutOff) {
            QVERIFY(peer.read(QDeadlineTimer(10000)).isEmpty());
            QVERIFY2(timer.elapsed() < 5000, "the program kept the connection open");
        } else if (outcome == PeerOutcome::Refused) {
            QByteArray answer;
            for (QByteArray bytes;
                 answer.size() < 12 && !(bytes = peer.read(QDeadlineTimer(10000))).isEmpty();)
                answer += bytes;
            QDataStream in(answer);
            quint32 size = 0;
            quint32 magic = 0;
            qint32 exitCode = 0;
            in >> size >> magic >> exitCode;
            QCOMPARE(in.status(), QDataStream::Ok);
            QCOMPARE(magic, quint32(0x4b535452));
            QCOMPARE(exitCode, 2);
        }
        if (!staysConnected)
            peer.close();

        const std::optional<InstanceReply> reply =
            sendToRunningInstance(socket, {{QStringLiteral("show")}, {}}, 10000);
        QVERIFY2(reply, "the program no longer answers");
        QCOMPARE(reply->exitCode, 0);
        QCOMPARE(program.state(), QProcess::Running);
    }

    // The channel's place is the user's alone: the session's runtime folder when it is one, else a folder
    // of our own that nobody else made and nobody else can enter.
    void channelAddressIsAPlaceOfTheUsersOwn_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("expected"); // "runtime", "own", or the words of the refusal
        QTest::newRow("a private runtime folder") << "runtime 700"
                                                  << "runtime";
        QTest::newRow("a link to a private runtime folder") << "runtime link"
                                                            << "runtime";
        QTest::newRow("another user's runtime folder (su)") << "runtime nobody"
                                                            << "own";
        QTest::newRow("a runtime folder others may enter") << "runtime 755"
                                                           << "own";
        QTest::newRow("no runtime folder") << ""
                                           << "own";
        QTest::newRow("our folder, made before") << "own 700"
                                                 << "own";
        QTest::newRow("our folder made by another user") << "own nobody"
                                                         << "属于另一个用户";
        QTest::newRow("our folder open to others") << "own 755"
                                                   << "允许其他用户进入";
        QTest::newRow("a file where our folder goes") << "own file"
                                                      << "不是文件夹";
        QTest::newRow("a link where our folder goes") << "own link"
                                                      << "不是文件夹";
    }

    void channelAddressIsAPlaceOfTheUsersOwn()
    {
        QFETCH(QString, setUp);
        QFETCH(QString, expected);
        if (!ScopedMount::isRoot() && setUp.endsWith(QLatin1String("nobody")))
            QSKIP("giving a folder to another user needs root");
        TestEnvironment env;
        const QString runtime = env.makeFolder(QStringLiteral("runtime"));
        const QString temporary = env.makeFolder(QStringLiteral("tmp"));
        const QString own = temporary + QStringLiteral("/kestrune-%1").arg(::geteuid());
        const QString elsewhere = env.makeFolder(QStringLiteral("elsewhere"));
        QVERIFY(setMode(runtime, 0700) && setMode(temporary, 01777) && setMode(elsewhere, 0700));
        const QByteArray nativeOwn = QFile::encodeName(own);
        const QString kind = setUp.section(QLatin1Char(' '), 0, 0);
        const QString how = setUp.section(QLatin1Char(' '), 1);
        const QString folder = kind == QLatin1String("own") ? own : runtime;
        if (kind == QLatin1String("own") && how != QLatin1String("file") && how != QLatin1String("link"))
            QVERIFY(QDir().mkdir(own) && setMode(own, 0700));
        if (how == QLatin1String("755"))
            QVERIFY(setMode(folder, 0755));
        if (how == QLatin1String("nobody"))
            QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
        if (how == QLatin1String("file"))
            QVERIFY(QFile(own).open(QIODevice::WriteOnly));
        if (kind == QLatin1String("own") && how == QLatin1String("link"))
            QVERIFY(QFile::link(elsewhere, own));
        QString runtimeVariable = kind == QLatin1String("runtime") ? runtime : QString();
        if (kind == QLatin1String("runtime") && how == QLatin1String("link")) {
            runtimeVariable = env.root() + QStringLiteral("/runtime-link");
            QVERIFY(QFile::link(runtime, runtimeVariable));
        }
        ScopedVariable temporaryVariable("TMPDIR", temporary);
        std::optional<ScopedVariable> runtimeSet;
        if (!runtimeVariable.isEmpty())
            runtimeSet.emplace("XDG_RUNTIME_DIR", runtimeVariable);

        QString error;
        const QString address = Platform::channelAddress(env.stateDir(), &error);
        if (expected == QLatin1String("runtime")) {
            QVERIFY2(address.startsWith(runtimeVariable + QLatin1Char('/')), qPrintable(address + error));
        } else if (expected == QLatin1String("own")) {
            QVERIFY2(address.startsWith(own + QLatin1Char('/')), qPrintable(address + error));
            struct stat made;
            QVERIFY(::lstat(nativeOwn.constData(), &made) == 0);
            QVERIFY(S_ISDIR(made.st_mode) && made.st_uid == ::geteuid());
            QCOMPARE(made.st_mode & 0777, mode_t(0700));
        } else {
            QVERIFY2(address.isEmpty(), qPrintable(address));
            QVERIFY2(error.contains(expected) && error.contains(own), qPrintable(error));
        }
        // The same place, and the same answer, every time.
        QString again;
        QCOMPARE(Platform::channelAddress(env.stateDir(), &again), address);
    }

    // Nothing of a command reaches a program of another user that listens under the channel's name: it is
    // never written to, and the command does its own work once the lock is free.
    void commandsTalkOnlyToTheirOwnUser()
    {
        TestEnvironment env;
        const QString runtime = env.makeFolder(QStringLiteral("runtime"));
        QVERIFY(setMode(runtime, 0700));
        ScopedVariable runtimeSet("XDG_RUNTIME_DIR", runtime);
        const QString address = InstanceLock(env.stateDir()).channelAddress();
        QVERIFY(address.startsWith(runtime));
        LockHeldByACommand holder(env);
        QVERIFY(holder.locked());
        OtherUser squatter;
        if (!squatter.listen({QStringLiteral("socket"), address})) {
            if (squatter.cannot())
                QSKIP(qPrintable(squatter.why()));
            QFAIL(qPrintable(squatter.why()));
        }

        const QString file = env.makeFile(QStringLiteral("f.txt"));
        QProcess add;
        startProgram(add, env, {QStringLiteral("--add"), file});
        const auto stop = qScopeGuard([&add] { stopProgram(add); });
        QString err;
        QVERIFY2(waitForSaying(add, err, QStringLiteral("属于另一个用户")), qPrintable(err));
        holder.release();
        QVERIFY(add.waitForFinished(20000));
        err += QString::fromUtf8(add.readAllStandardError());
        QVERIFY2(add.exitCode() == 0, qPrintable(err));
        QVERIFY2(!squatter.heard().contains(QLatin1String("received")), qPrintable(squatter.heard()));
        QCOMPARE(listedShortcuts(env).size(), 1);
    }

    // A window that finds the channel's place taken by another user does not listen there, says so, and
    // runs on; commands never write to the squatter.
    void theWindowRefusesAPlaceOfAnotherUser_data()
    {
        QTest::addColumn<bool>("theirFolder");
        QTest::newRow("their folder where ours goes") << true;
        QTest::newRow("their socket in our folder") << false;
    }

    void theWindowRefusesAPlaceOfAnotherUser()
    {
        QFETCH(bool, theirFolder);
        TestEnvironment env;
        // A temporary folder as /tmp is: everyone may make things in it.
        QVERIFY(setMode(env.root(), 0755));
        const QString temporary = env.makeFolder(QStringLiteral("tmp"));
        QVERIFY(setMode(temporary, 01777));
        QString address;
        {
            ScopedVariable elsewhere("TMPDIR", env.makeFolder(QStringLiteral("elsewhere")));
            address = InstanceLock(env.stateDir()).channelAddress();
        }
        const QString own = temporary + QStringLiteral("/kestrune-%1").arg(::geteuid());
        address = own + QLatin1Char('/') + QFileInfo(address).fileName();
        ScopedVariable temporarySet("TMPDIR", temporary);
        OtherUser squatter;
        const bool listening = theirFolder ? squatter.listen({QStringLiteral("folder"), own, address})
                                           : (InstanceLock(env.stateDir()).channelAddress() == address &&
                                              squatter.listen({QStringLiteral("their-socket"), address}));
        if (!listening) {
            if (squatter.cannot())
                QSKIP(qPrintable(squatter.why()));
            QFAIL(qPrintable(squatter.why()));
        }

        QProcess window;
        startProgram(window, env);
        const auto stopWindow = qScopeGuard([&window] { stopProgram(window); });
        QString err;
        QVERIFY2(waitForSaying(window, err, QStringLiteral("无法转交给这个窗口"), 20000), qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("另一个用户")), qPrintable(err));
        QCOMPARE(window.state(), QProcess::Running);

        const QString file = env.makeFile(QStringLiteral("f.txt"));
        QProcess add;
        startProgram(add, env, {QStringLiteral("--add"), file});
        const auto stopAdd = qScopeGuard([&add] { stopProgram(add); });
        QString addErr;
        QVERIFY2(waitForSaying(add, addErr, QStringLiteral("另一个用户")), qPrintable(addErr));
        stopProgram(window);
        QVERIFY(add.waitForFinished(20000));
        QVERIFY2(add.exitCode() == 0, qPrintable(addErr + QString::fromUtf8(add.readAllStandardError())));
        QVERIFY2(!squatter.heard().contains(QLatin1String("received")), qPrintable(squatter.heard()));
        QCOMPARE(listedShortcuts(env).size(), 1);
    }

    // Should another user reach the socket all the same (a folder opened by mistake), the window drops the
    // connection before reading a byte of it, and does nothing it asked.
    void theWindowDropsPeersOfAnotherUser()
    {
        TestEnvironment env;
        const QString runtime = env.makeFolder(QStringLiteral("runtime"));
        QVERIFY(setMode(runtime, 0700));
        ScopedVariable runtimeSet("XDG_RUNTIME_DIR", runtime);
        const QString address = InstanceLock(env.stateDir()).channelAddress();
        QProcess window;
        startProgram(window, env);
        const auto stop = qScopeGuard([&window] { stopProgram(window); });
        QVERIFY(QTest::qWaitFor([&] { return listening(address); }, 20000));
        const QString file = env.makeFile(QStringLiteral("f.txt"));

        QVERIFY(setMode(env.root(), 0755) && setMode(runtime, 0711) && setMode(address, 0666));
        OtherUser peer;
        const QString outcome = peer.request(address, {QStringLiteral("--add"), file});
        QVERIFY(setMode(runtime, 0700));
        if (peer.cannot())
            QSKIP(qPrintable(outcome));
        QCOMPARE(outcome, QStringLiteral("dropped"));
        QCOMPARE(listedShortcuts(env), QStringList());
        QCOMPARE(window.state(), QProcess::Running);
    }

    // A request arrives whole within a few seconds or its connection is dropped, however its peer stalls.
    void slowPeersAreDropped_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("trickles");
        QTest::newRow("sends nothing") << QByteArray() << false;
        QTest::newRow("stalls mid-message") << framed(QByteArray(100, 'x')).left(14) << false;
        QTest::newRow("sends a byte at a time") << framed(QByteArray(1000, 'x')) << true;
    }

    void slowPeersAreDropped()
    {
        QFETCH(QByteArray, sent);
        QFETCH(bool, trickles);
        TestEnvironment env;
        SessionRuntimeFolder runtime(env);
        QProcess program;
        startProgram(program, env);
        const auto stop = qScopeGuard([&program] { stopProgram(program); });
        const QString address = InstanceLock(env.stateDir()).channelAddress();
        QVERIFY(QTest::qWaitFor([&] { return listening(address); }, 20000));
        const int peer = rawConnect(address);
        QVERIFY(peer >= 0);
        const auto closePeer = qScopeGuard([peer] { ::close(peer); });
        if (!trickles)
            QCOMPARE(::send(peer, sent.constData(), size_t(sent.size()), MSG_NOSIGNAL), ssize_t(sent.size()));
        QElapsedTimer timer;
        timer.start();
        qsizetype next = 0;
        while (!closedByPeer(peer) && timer.elapsed() < 20000) {
            if (trickles && next < sent.size() &&
                ::send(peer, sent.constData() + next++, 1, MSG_NOSIGNAL) != 1)
                break;
            QThread::msleep(200);
        }
        QVERIFY2(timer.elapsed() < 10000,
                 qPrintable(QStringLiteral("still open after %1 ms").arg(timer.elapsed())));
        QCOMPARE(program.state(), QProcess::Running);
    }

    // Idle connections by the thousand must not use up the window's descriptors and keep a real command
    // out: the window keeps a bounded number open and lets the oldest go for a newcomer.
    void idlePeersDoNotKeepOutARealRequest()
    {
        TestEnvironment env;
        SessionRuntimeFolder runtime(env);
        // The window gets the soft limit most desktops give, this test as many as it may have.
        QVERIFY(setDescriptorLimit(1024));
        QProcess program;
        startProgram(program, env);
        QVERIFY(program.waitForStarted(10000));
        QVERIFY(setDescriptorLimit(RLIM_INFINITY));
        const auto stop = qScopeGuard([&program] { stopProgram(program); });
        const QString address = InstanceLock(env.stateDir()).channelAddress();
        QVERIFY(QTest::qWaitFor([&] { return listening(address); }, 20000));

        rlimit limit{};
        QVERIFY(::getrlimit(RLIMIT_NOFILE, &limit) == 0);
        const int wanted = int(qMin<rlim_t>(20000, limit.rlim_cur) - 200);
        std::vector<int> idle;
        const auto closeIdle = qScopeGuard([&idle] {
            for (const int fd : idle)
                ::close(fd);
        });
        QElapsedTimer timer;
        timer.start();
        while (int(idle.size()) < wanted && timer.elapsed() < 30000) {
            const int fd = rawConnect(address);
            if (fd >= 0)
                idle.push_back(fd);
            else
                QThread::msleep(1); // its queue is full for now
        }
        qInfo("%zu idle connections made", idle.size());
        QVERIFY(idle.size() > 4096); // more than the queue of unaccepted connections holds

        QProcess list;
        startProgram(list, env, {QStringLiteral("--list")});
        QVERIFY2(list.waitForFinished(30000), "--list did not come through");
        QVERIFY2(list.exitCode() == 0, list.readAllStandardError().constData());
        QVERIFY2(openDescriptors(program.processId()) < 500,
                 qPrintable(QStringLiteral("%1 descriptors open").arg(openDescriptors(program.processId()))));
    }

    // A hundred peers that each send most of the largest message and stall must neither hold gigabytes in
    // the window nor keep a real command waiting.
    void floodingPeersNeitherStarveNorSwell()
    {
        TestEnvironment env;
        SessionRuntimeFolder runtime(env);
        QProcess program;
        startProgram(program, env);
        const auto stop = qScopeGuard([&program] { stopProgram(program); });
        const QString address = InstanceLock(env.stateDir()).channelAddress();
        QVERIFY(QTest::qWaitFor([&] { return listening(address); }, 20000));
        QVERIFY(sendToRunningInstance(address, {{QStringLiteral("show")}, {}}, 20000));

        constexpr int peers = 100;
        constexpr qsizetype perPeer = 15 << 20;
        const QByteArray chunk = framed(QByteArray(16 << 20, 'x')).left(1 << 20);
        std::vector<int> flood;
        std::vector<qsizetype> sent(peers, 0);
        std::vector<bool> dropped(peers, false);
        const auto closeFlood = qScopeGuard([&flood] {
            for (const int fd : flood)
                ::close(fd);
        });
        for (int i = 0; i < peers; ++i) {
            const int fd = rawConnect(address);
            QVERIFY(fd >= 0);
            flood.push_back(fd);
        }
        // Sends what the window takes, round and round, for as long as the flood lasts.
        auto pump = [&] {
            for (std::size_t i = 0; i < flood.size(); ++i) {
                if (dropped[i] || sent[i] >= perPeer)
                    continue;
                // The length goes first, once; the rest is its payload.
                const qsizetype skip = sent[i] == 0 ? 0 : 4;
                const ssize_t n = ::send(flood[i], chunk.constData() + skip,
                                         size_t(qMin<qsizetype>(chunk.size() - skip, perPeer - sent[i])),
                                         MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n > 0)
                    sent[i] += n;
                else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                    dropped[i] = true; // by the window
            }
        };
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 1000)
            pump();
        QProcess list;
        startProgram(list, env, {QStringLiteral("--list")});
        while (list.state() != QProcess::NotRunning && timer.elapsed() < 30000) {
            pump();
            list.waitForFinished(5);
        }
        QVERIFY2(list.state() == QProcess::NotRunning, "--list did not come through the flood");
        QVERIFY2(list.exitCode() == 0, list.readAllStandardError().constData());
        while (timer.elapsed() < 8000)
            pump();
        // What the peers got rid of is what the window took in, or what waits for it in the system's buffers
        // (a few hundred kilobytes a connection): were the window to keep taking, that would be the whole
        // 1.5 GB by now.
        qint64 taken = 0;
        for (const qsizetype bytes : sent)
            taken += bytes;
        qInfo("the peers could send %lld MB", taken >> 20);
        QVERIFY2(taken < (300 << 20), qPrintable(QStringLiteral("the window took %1 MB").arg(taken >> 20)));
        QCOMPARE(program.state(), QProcess::Running);
    }

    // The limits leave room for what real commands send: an --add of ten thousand paths.
    void tenThousandPathsPass()
    {
        TestEnvironment env;
        SessionRuntimeFolder runtime(env);
        const QString folder = env.makeFolder(QStringLiteral("many"));
        QStringList arguments{QStringLiteral("--add")};
        for (int i = 0; i < 10000; ++i) {
            const QString name = QStringLiteral("a file with a name of some length, number %1.txt").arg(i);
            QFile file(folder + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            arguments << name;
        }
        QProcess program;
        startProgram(program, env);
        const auto stop = qScopeGuard([&program] { stopProgram(program); });
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(InstanceLock(env.stateDir()).channelAddress()); },
                                20000));
        QProcess add;
        add.setWorkingDirectory(folder);
        startProgram(add, env, arguments);
        QVERIFY(add.waitForFinished(120000));
        QVERIFY2(add.exitCode() == 0, add.readAllStandardError().constData());
        QCOMPARE(add.readAllStandardOutput().count('\n'), 10000);
    }

    // A command holds the lock for as long as its work takes and never answers on the channel. A start that
    // comes meanwhile waits for the lock, says after a second that it waits, and then does its own work (a
    // command) or starts (a window).
    void startsWaitForACommandThatHoldsTheLock_data()
    {
        QTest::addColumn<bool>("window");
        QTest::newRow("a command") << false;
        QTest::newRow("a window") << true;
    }

    void startsWaitForACommandThatHoldsTheLock()
    {
        QFETCH(bool, window);
        TestEnvironment env;
        const QString file = env.makeFile(QStringLiteral("f.txt"));
        LockHeldByACommand command(env);
        QVERIFY(command.locked());
        QProcess program;
        startProgram(program, env, window ? QStringList() : QStringList{QStringLiteral("--add"), file});
        const auto stop = qScopeGuard([&program] { stopProgram(program); });
        QString err;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         err += QString::fromUtf8(program.readAllStandardError());
                         return err.contains(QStringLiteral("等它用完"));
                     },
                     10000),
                 qPrintable(err));
        QTest::qWait(1500); // longer than an older start waited before it gave up
        QCOMPARE(program.state(), QProcess::Running);
        command.release();

        if (window) {
            const std::optional<InstanceReply> reply = sendToRunningInstance(
                InstanceLock(env.stateDir()).channelAddress(), {{QStringLiteral("show")}, {}}, 20000);
            QVERIFY2(reply, "the window did not start once the lock was free");
            QCOMPARE(reply->exitCode, 0);
            QCOMPARE(program.state(), QProcess::Running);
        } else {
            QVERIFY(program.waitForFinished(20000));
            err += QString::fromUtf8(program.readAllStandardError());
            QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                     qPrintable(err));
            QCOMPARE(listedShortcuts(env).size(), 1);
        }
        QVERIFY2(!err.contains(QStringLiteral("没有回应")), qPrintable(err));
    }

    // Two scripts adding at once with no window: each command waits its turn, none fails, none is lost.
    void parallelWritersWithoutAWindowAllSucceed()
    {
        TestEnvironment env;
        constexpr int perWriter = 50;
        std::vector<std::unique_ptr<QProcess>> commands;
        for (int i = 0; i < perWriter; ++i) {
            for (const char* writer : {"A", "B"}) {
                const QString file =
                    env.makeFile(QStringLiteral("%1/%2.txt").arg(QLatin1String(writer)).arg(i));
                commands.push_back(std::make_unique<QProcess>());
                startProgram(
                    *commands.back(), env,
                    {QStringLiteral("--add"), file, QStringLiteral("--group"), QLatin1String(writer)});
            }
        }
        int failed = 0;
        QString why;
        for (const auto& command : commands) {
            const bool ended = command->waitForFinished(90000);
            if (!ended || command->exitStatus() != QProcess::NormalExit || command->exitCode() != 0) {
                ++failed;
                why = QString::fromUtf8(command->readAllStandardError());
            }
        }
        QVERIFY2(failed == 0, qPrintable(QStringLiteral("%1 failed: %2").arg(failed).arg(why)));
        const QStringList listed = listedShortcuts(env);
        QCOMPARE(listed.size(), 2 * perWriter);
        QCOMPARE(listed.filter(QRegularExpression(QStringLiteral("^A\t"))).size(), perWriter);
    }

    // "没有回应" is for a window that holds the lock and does not answer; a lock held all the time by a
    // command that never ends is said to be in use.
    void aLockHeldThroughTheWaitIsNotAWindowThatDoesNotAnswer()
    {
        TestEnvironment env;
        LockHeldByACommand command(env);
        QVERIFY(command.locked());
        QElapsedTimer timer;
        timer.start();
        QProcess list;
        startProgram(list, env, {QStringLiteral("--list")});
        QVERIFY(list.waitForFinished(60000));
        QVERIFY2(timer.elapsed() >= 25000, "gave up before its time");
        QCOMPARE(list.exitCode(), 1);
        const QString err = QString::fromUtf8(list.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("一直在使用")) && !err.contains(QStringLiteral("没有回应")),
                 qPrintable(err));
    }

    void secondStartHandsOverAndExits()
    {
        TestEnvironment env;
        QProcess first;
        startProgram(first, env);
        const QString socket = InstanceLock(env.stateDir()).channelAddress();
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
