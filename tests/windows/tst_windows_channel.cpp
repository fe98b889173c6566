// The hand-over channel on Windows: a named pipe per user and state folder, open to that user only, its name
// claimed with the first instance so that nobody can take it first, its peers held to the channel's limits,
// and the real program answering across processes whatever its peers do. Run under Wine
// (scripts/windows/test).
#include "TestSupport.h"
#include "app/SingleInstance.h"
#include "platform/LocalChannel.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <atomic>
#include <thread>

// windows.h comes first: the headers after it build on it.
// clang-format off
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
// clang-format on

namespace {

using Connection = Platform::LocalClient::Connection;

const wchar_t* wide(const QString& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

// This process's user as text, read the way the system hands it out.
QString ownSid()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    char buffer[512];
    DWORD size = 0;
    QString text;
    if (::GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size)) {
        wchar_t* sid = nullptr;
        if (::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &sid)) {
            text = QString::fromWCharArray(sid);
            ::LocalFree(sid);
        }
    }
    ::CloseHandle(token);
    return text;
}

// A pipe by that name made by another program before Kestrune, open to this user as the system's default
// security makes it.
class ForeignPipe
{
public:
    explicit ForeignPipe(const QString& name)
        : m_pipe(::CreateNamedPipeW(wide(name), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT,
                                    PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr))
    {}
    ~ForeignPipe()
    {
        if (m_pipe != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_pipe);
    }
    bool ok() const { return m_pipe != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_pipe;
};

// One message as the channel carries it: its length, most significant byte first, then the payload.
QByteArray framed(const QByteArray& payload)
{
    QByteArray message;
    QDataStream(&message, QIODevice::WriteOnly) << quint32(payload.size());
    return message + payload;
}

bool connectWithin(Platform::LocalClient& peer, const QString& address, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (peer.connectTo(address, deadline) != Connection::Connected) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// A listening end in this process that keeps every connection it is given, in the order they came, and
// notes which have ended.
class Listener : public QObject
{
public:
    explicit Listener(const Platform::ChannelLimits& limits) : m_server(limits)
    {
        QObject::connect(&m_server, &Platform::LocalServer::newConnection, this,
                         [this](Platform::LocalConnection* connection) {
                             const int index = int(connections.size());
                             connections << connection;
                             closed << false;
                             received << QByteArray();
                             QObject::connect(connection, &Platform::LocalConnection::closed, this,
                                              [this, index] { closed[index] = true; });
                             QObject::connect(connection, &Platform::LocalConnection::received, this,
                                              [this, index, connection] {
                                                  received[index] += connection->takeReceived();
                                                  if (onReceived)
                                                      onReceived(connection, received[index]);
                                              });
                             if (onConnection)
                                 onConnection(connection);
                         });
    }
    bool listen(const QString& address, QString* error = nullptr) { return m_server.listen(address, error); }

    QList<QPointer<Platform::LocalConnection>> connections;
    QList<bool> closed;
    QList<QByteArray> received;
    std::function<void(Platform::LocalConnection*)> onConnection;
    std::function<void(Platform::LocalConnection*, const QByteArray&)> onReceived;

private:
    Platform::LocalServer m_server;
};

// A client's blocking calls on a thread of their own, so that the listening end's event loop runs meanwhile.
class ClientThread
{
public:
    template <typename Work>
    explicit ClientThread(Work work)
        : m_thread([this, work] {
              work();
              m_done = true;
          })
    {}
    ~ClientThread() { m_thread.join(); }
    bool waitForEnd(int timeoutMs)
    {
        return QTest::qWaitFor([this] { return m_done.load(); }, timeoutMs);
    }

private:
    std::atomic<bool> m_done = false;
    std::thread m_thread;
};

// The real program on a state folder, offscreen, with its messages on standard error.
void startProgram(QProcess& program, const TestEnvironment& env, const QStringList& arguments = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KESTRUNE_HOME"), env.stateDir());
    environment.insert(QStringLiteral("KESTRUNE_MESSAGES_TO_STDERR"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    // What it says of itself (a channel it could not make) shows beside the test's own output.
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(KESTRUNE_PROGRAM), arguments);
}

void stopProgram(QProcess& program)
{
    if (program.state() == QProcess::NotRunning)
        return;
    program.kill();
    program.waitForFinished(30000);
}

enum class PeerOutcome
{
    Nothing, // the peer leaves or stalls; nothing is owed to it
    CutOff,  // the program closes the connection at once
    Refused  // answered with exit code 2
};

} // namespace

Q_DECLARE_METATYPE(PeerOutcome)
Q_DECLARE_METATYPE(Platform::LocalClient::Connection)

class WindowsChannelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One name per user and folder, whichever way the folder is written.
    void addressNamesTheUserAndTheFolder_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("same");
        QTest::newRow("as it is") << "state" << true;
        QTest::newRow("in capitals") << "STATE" << true;
        QTest::newRow("with backslashes") << "state\\" << true;
        QTest::newRow("through ..") << "other/../state" << true;
        QTest::newRow("another folder") << "other" << false;
        QTest::newRow("a folder inside") << "state/data" << false;
    }
    void addressNamesTheUserAndTheFolder()
    {
        QFETCH(QString, written);
        QFETCH(bool, same);
        TestEnvironment env;
        env.makeFolder(QStringLiteral("other"));
        env.makeFolder(QStringLiteral("state/data"));
        QString error;
        const QString address = Platform::channelAddress(env.stateDir(), &error);
        QVERIFY2(error.isEmpty(), qUtf8Printable(error));
        const QString prefix = QStringLiteral("\\\\.\\pipe\\kestrune-") + ownSid() + QLatin1Char('-');
        QVERIFY2(address.startsWith(prefix) && address.size() > prefix.size(), qUtf8Printable(address));
        QVERIFY(address.size() < 256); // the longest pipe name there is
        const QString other =
            Platform::channelAddress(QDir::toNativeSeparators(env.root() + QLatin1Char('/') + written));
        QCOMPARE(other == address, same);
        // A folder not made yet is named as it will be once made.
        const QString later = env.root() + QStringLiteral("/later");
        const QString before = Platform::channelAddress(QDir::toNativeSeparators(later));
        env.makeFolder(QStringLiteral("later"));
        QCOMPARE(Platform::channelAddress(later), before);
    }

    // Nobody but the user can open the pipe: its access list has one entry, the user's, and inherits none.
    void pipeIsOpenToTheUserOnly()
    {
        TestEnvironment env;
        const QString address = Platform::channelAddress(env.stateDir());
        Listener listener({});
        QString error;
        QVERIFY2(listener.listen(address, &error), qUtf8Printable(error));
        const HANDLE pipe =
            ::CreateFileW(wide(address), GENERIC_READ | READ_CONTROL, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        QVERIFY(pipe != INVALID_HANDLE_VALUE);
        const auto closePipe = qScopeGuard([pipe] { ::CloseHandle(pipe); });
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        PACL acl = nullptr;
        QCOMPARE(::GetSecurityInfo(pipe, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl,
                                   nullptr, &descriptor),
                 DWORD(ERROR_SUCCESS));
        const auto freeDescriptor = qScopeGuard([descriptor] { ::LocalFree(descriptor); });
        QVERIFY(acl);
        QCOMPARE(int(acl->AceCount), 1);
        void* entry = nullptr;
        QVERIFY(::GetAce(acl, 0, &entry));
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        QCOMPARE(int(allowed->Header.AceType), ACCESS_ALLOWED_ACE_TYPE);
        wchar_t* sid = nullptr;
        QVERIFY(::ConvertSidToStringSidW(const_cast<DWORD*>(&allowed->SidStart), &sid));
        const QString text = QString::fromWCharArray(sid);
        ::LocalFree(sid);
        QCOMPARE(text, ownSid());
    }

    // A name some other program made first is never listened on: its maker would hear every request. Once
    // it has gone, the name is Kestrune's again.
    void aNameTakenFirstIsRefused()
    {
        TestEnvironment env;
        const QString address = Platform::channelAddress(env.stateDir());
        {
            const ForeignPipe squatter(address);
            QVERIFY(squatter.ok());
            Listener listener({});
            QString error;
            QVERIFY(!listener.listen(address, &error));
            QVERIFY2(error.contains(QStringLiteral("已被另一个程序占用")) && error.contains(address),
                     qUtf8Printable(error));
        }
        Listener listener({});
        QString error;
        QVERIFY2(listener.listen(address, &error), qUtf8Printable(error));
    }

    // A peer may come and go between the pipe's making and the wait for peers, as a start's probe does: the
    // name stays Kestrune's, and the next peer is heard.
    void aPeerThatComesAndGoesAtOnceStopsNothing()
    {
        TestEnvironment env;
        const QString address = Platform::channelAddress(env.stateDir());
        std::atomic<bool> stop = false;
        std::thread prober([&] {
            while (!stop) {
                Platform::LocalClient probe;
                probe.connectTo(address, QDeadlineTimer(0));
            }
        });
        auto join = qScopeGuard([&] {
            stop = true;
            prober.join();
        });
        std::unique_ptr<InstanceServer> server;
        for (int attempt = 0; attempt < 300; ++attempt) {
            server.reset();
            server = std::make_unique<InstanceServer>([](const InstanceRequest&) {
                return InstanceReply{0, QStringLiteral("在"), {}};
            });
            QString error;
            QVERIFY2(server->listen(address, &error),
                     qUtf8Printable(QStringLiteral("%1: %2").arg(attempt).arg(error)));
            QTest::qWait(1); // the probes that came meanwhile are taken
        }
        join.dismiss();
        stop = true;
        prober.join();
        std::optional<InstanceReply> reply;
        ClientThread client([&] {
            reply = sendToRunningInstance(address, {{QStringLiteral("show")}, {}}, 20000);
        });
        QVERIFY(client.waitForEnd(30000));
        QVERIFY(reply);
        QCOMPARE(reply->text, QStringLiteral("在"));
    }

    // Connecting says who is there: nobody (try again later), or the user's own program. (Another user's
    // pipe cannot be had under Wine, which runs every program as one user and lets it open any pipe.)
    void connectingTellsWhoListens_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<Connection>("expected");
        QTest::newRow("nobody") << false << Connection::NotListening;
        QTest::newRow("Kestrune of the same user") << true << Connection::Connected;
    }
    void connectingTellsWhoListens()
    {
        QFETCH(bool, listening);
        QFETCH(Connection, expected);
        TestEnvironment env;
        const QString address = Platform::channelAddress(env.stateDir());
        Listener listener({});
        if (listening)
            QVERIFY(listener.listen(address));
        Platform::LocalClient client;
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(client.connectTo(address, QDeadlineTimer(20000)), expected);
        // The answer comes at once, not when the deadline has passed.
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        if (expected != Connection::Connected)
            QVERIFY(!client.write("x", QDeadlineTimer(1000)));
    }

    // The real program answers across processes whatever a peer does before or meanwhile.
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
        const QString address = Platform::channelAddress(env.stateDir());

        Platform::LocalClient peer;
        QVERIFY(connectWithin(peer, address, 60000));
        QVERIFY(peer.write(sent, QDeadlineTimer(20000)));
        QElapsedTimer timer;
        timer.start();
        if (outcome == PeerOutcome::CutOff) {
            QVERIFY(peer.read(QDeadlineTimer(20000)).isEmpty());
            QVERIFY2(timer.elapsed() < 5000, "the program kept the connection open");
        } else if (outcome == PeerOutcome::Refused) {
            QByteArray answer;
            for (QByteArray bytes;
                 answer.size() < 12 && !(bytes = peer.read(QDeadlineTimer(20000))).isEmpty();)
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
            sendToRunningInstance(address, {{QStringLiteral("show")}, {}}, 20000);
        QVERIFY2(reply, "the program no longer answers");
        QCOMPARE(reply->exitCode, 0);
        QCOMPARE(program.state(), QProcess::Running);
    }

    // Past the most connections at once, a newcomer takes the place of the one open longest.
    void theOldestConnectionMakesRoom()
    {
        TestEnvironment env;
        const QString address = Platform::channelAddress(env.stateDir());
        Platform::ChannelLimits limits;
        limits.maxConnections = 2;
        Listener listener(limits);
        QVERIFY(listener.listen(address));
        Platform::LocalClient clients[3];
        for (int i = 0; i < 3; ++i) {
            QVERIFY(connectWithin(clients[i], address, 10000));
            QVERIFY(QTest::qWaitFor([&] { return listener.connections.size() == i + 1; }, 10000));
        }
        QTRY_VERIFY(listener.closed.value(0));
        QVERIFY(!listener.closed.value(1) && !listener.closed.value(2));
        QVERIFY(clients[0].read(QDeadlineTimer(5000)).isEmpty()); // its end was closed
        // The two still open are heard.
        for (int i = 1; i < 3; ++i) {
            QVERIFY(clients[i].write(QByteArray::number(i), QDeadlineTimer(5000)));
            QTRY_COMPARE(listener.received.value(i), QByteArray::number(i));
        }
    }

    // A peer that sends more than any request, sends nothing, or does not take its answer is let go.
    void peersPastTheLimitsAreLetGo_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::newRow("sends too much") << "floods";
        QTest::newRow("sends nothing") << "idles";
        QTest::newRow("takes no answer") << "never reads";
    }
    void peersPastTheLimitsAreLetGo()
    {
        QFETCH(QString, peer);
        TestEnvironment env;
        const QString address = Platform::channelAddress(env.stateDir());
        Platform::ChannelLimits limits;
        limits.maxRequestBytes = 100000;
        limits.receiveTimeoutMs = peer == QLatin1String("idles") ? 300 : 60000;
        limits.sendTimeoutMs = 300;
        Listener listener(limits);
        // The answer is far more than the pipe holds, so that it waits for the peer to take it.
        listener.onReceived = [](Platform::LocalConnection* connection, const QByteArray& received) {
            if (received.endsWith("?")) {
                connection->write(QByteArray(4 << 20, 'a'));
                connection->closeAfterWriting();
            }
        };
        QVERIFY(listener.listen(address));
        Platform::LocalClient client;
        QVERIFY(connectWithin(client, address, 10000));
        std::unique_ptr<ClientThread> sender;
        if (peer == QLatin1String("floods"))
            sender = std::make_unique<ClientThread>(
                [&client] { client.write(QByteArray(1 << 20, 'x'), QDeadlineTimer(20000)); });
        else if (peer == QLatin1String("never reads"))
            QVERIFY(client.write("?", QDeadlineTimer(5000)));
        QVERIFY(QTest::qWaitFor([&] { return listener.closed.value(0); }, 20000));
        if (peer == QLatin1String("floods")) {
            QVERIFY(sender->waitForEnd(30000));
            QVERIFY(listener.received.value(0).size() <= limits.maxRequestBytes);
        }
    }

    // An answer larger than the pipe holds reaches a peer that reads it, every byte in order.
    void aLargeAnswerArrivesWhole()
    {
        TestEnvironment env;
        const QString address = Platform::channelAddress(env.stateDir());
        QByteArray answer(3 << 20, Qt::Uninitialized);
        for (qsizetype i = 0; i < answer.size(); ++i)
            answer[i] = char(i * 7 % 251);
        Listener listener({});
        listener.onReceived = [&answer](Platform::LocalConnection* connection, const QByteArray&) {
            connection->write(answer);
            connection->closeAfterWriting();
        };
        QVERIFY(listener.listen(address));
        QByteArray got;
        ClientThread reader([&] {
            Platform::LocalClient client;
            if (client.connectTo(address, QDeadlineTimer(10000)) != Connection::Connected ||
                !client.write("?", QDeadlineTimer(10000)))
                return;
            for (QByteArray bytes; !(bytes = client.read(QDeadlineTimer(20000))).isEmpty();)
                got += bytes;
        });
        QVERIFY(reader.waitForEnd(60000));
        QCOMPARE(got.size(), answer.size());
        QVERIFY(got == answer);
    }

    // Each of many peers at once is heard and answered; none waits for another.
    void manyPeersAtOnceAreEachAnswered()
    {
        TestEnvironment env;
        const QString address = Platform::channelAddress(env.stateDir());
        InstanceServer server([](const InstanceRequest& request) {
            return InstanceReply{0, request.arguments.join(QLatin1Char(' ')), {}};
        });
        QVERIFY(server.listen(address));
        constexpr int peers = 50;
        std::vector<std::optional<InstanceReply>> replies(peers);
        std::vector<std::unique_ptr<ClientThread>> threads;
        for (int i = 0; i < peers; ++i)
            threads.push_back(std::make_unique<ClientThread>([&replies, &address, i] {
                replies[i] = sendToRunningInstance(address, {{QStringLiteral("请求 %1").arg(i)}, {}}, 30000);
            }));
        for (auto& thread : threads)
            QVERIFY(thread->waitForEnd(60000));
        for (int i = 0; i < peers; ++i) {
            QVERIFY2(replies[i], qPrintable(QString::number(i)));
            QCOMPARE(replies[i]->text, QStringLiteral("请求 %1").arg(i));
        }
    }
};

KESTRUNE_TEST_MAIN(QCoreApplication, WindowsChannelTest)
#include "tst_windows_channel.moc"
