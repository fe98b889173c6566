// Another user on the same machine, for the tests of the channel. Started as root, it becomes `nobody`
// before it does what a careless or hostile program of another user could do:
//   folder FOLDER SOCKET   makes FOLDER, open to everyone, and listens at SOCKET in it
//   socket SOCKET          binds SOCKET where it stands, as root, so that its name and file look like ours,
//                          and listens as nobody
//   their-socket SOCKET    the same, with the socket file given to nobody
//   request SOCKET ARG...  connects and sends a request with the arguments, as the program would
// A listener says "ready", then "received N" for every peer that sent it N bytes, and answers every whole
// request as the program would (exit code 0, "已添加"), to see whether anyone believes it. A requester says
// "answered CODE" or "dropped". Where it cannot become nobody it says why and ends with 77.
#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <grp.h>
#include <map>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr quint32 kMagic = 0x4b535452;

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

uid_t nobodyUser()
{
    const passwd* entry = ::getpwnam("nobody");
    return entry ? entry->pw_uid : 65534;
}

gid_t nobodyGroup()
{
    const passwd* entry = ::getpwnam("nobody");
    return entry ? entry->pw_gid : 65534;
}

bool becomeNobody()
{
    if (::geteuid() != 0) {
        say("cannot become nobody: not started as root");
        return false;
    }
    const uid_t uid = nobodyUser();
    const gid_t gid = nobodyGroup();
    if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0 ||
        ::geteuid() != uid) {
        std::printf("cannot become nobody: %s\n", std::strerror(errno));
        std::fflush(stdout);
        return false;
    }
    return true;
}

bool addressOf(const char* path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (std::strlen(path) >= sizeof address.sun_path)
        return false;
    std::strcpy(address.sun_path, path);
    return true;
}

QByteArray framed(const QByteArray& payload)
{
    QByteArray message;
    QDataStream(&message, QIODevice::WriteOnly) << quint32(payload.size());
    return message + payload;
}

void writeAll(int fd, const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += n;
    }
}

// Takes every peer, counts what it sends and answers a whole request with a forged success.
[[noreturn]] void serve(int listening)
{
    say("ready");
    std::map<int, QByteArray> peers;
    for (;;) {
        std::vector<pollfd> watched{{listening, POLLIN, 0}};
        for (const auto& [fd, bytes] : peers)
            watched.push_back({fd, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), -1) < 0)
            continue;
        if (watched[0].revents & POLLIN) {
            const int fd = ::accept(listening, nullptr, nullptr);
            if (fd >= 0)
                peers[fd];
        }
        for (std::size_t i = 1; i < watched.size(); ++i) {
            if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const int fd = watched[i].fd;
            char chunk[65536];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            QByteArray& bytes = peers[fd];
            if (n > 0)
                bytes.append(chunk, n);
            quint32 size = 0;
            if (bytes.size() >= 4)
                QDataStream(bytes.left(4)) >> size;
            const bool whole = bytes.size() >= 4 && bytes.size() >= 4 + qint64(size);
            if (n <= 0 || whole) {
                if (!bytes.isEmpty())
                    say(QByteArray("received " + QByteArray::number(bytes.size())).constData());
                if (whole) {
                    QByteArray payload;
                    QDataStream(&payload, QIODevice::WriteOnly)
                        << kMagic << qint32(0) << QStringLiteral("已添加") << QString();
                    writeAll(fd, framed(payload));
                }
                ::close(fd);
                peers.erase(fd);
            }
        }
    }
}

// Binds and listens at path; bound as root (and then become nobody) when asRoot, else as whoever runs.
int listenAt(const char* path, bool asRoot, bool giveAway)
{
    sockaddr_un address;
    if (!addressOf(path, address))
        return 2;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ::unlink(path);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::printf("cannot bind %s: %s\n", path, std::strerror(errno));
        return 2;
    }
    ::chmod(path, 0666);
    if (giveAway && ::chown(path, nobodyUser(), nobodyGroup()) != 0)
        return 2;
    // The kernel records who listens when listen() is called: from here on, that is nobody.
    if (asRoot && !becomeNobody())
        return 77;
    if (::listen(fd, 64) != 0)
        return 2;
    serve(fd);
}

int request(const char* path, const QStringList& arguments)
{
    sockaddr_un address;
    if (!addressOf(path, address))
        return 2;
    if (!becomeNobody())
        return 77;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::printf("cannot connect: %s\n", std::strerror(errno));
        return 2;
    }
    QByteArray payload;
    QDataStream(&payload, QIODevice::WriteOnly) << kMagic << quint32(1) << arguments << QStringLiteral("/");
    writeAll(fd, framed(payload));
    QByteArray answer;
    for (;;) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 10000) <= 0) {
            say("no answer");
            return 0;
        }
        char chunk[4096];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            break;
        answer.append(chunk, n);
    }
    QDataStream in(answer);
    quint32 size = 0;
    quint32 magic = 0;
    qint32 code = 0;
    in >> size >> magic >> code;
    if (in.status() != QDataStream::Ok || magic != kMagic)
        say("dropped");
    else
        say(QByteArray("answered " + QByteArray::number(code)).constData());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const QByteArray mode = argv[1];
    if (mode == "folder" && argc == 4) {
        if (!becomeNobody())
            return 77;
        ::umask(0);
        if (::mkdir(argv[2], 0777) != 0 && errno != EEXIST) {
            std::printf("cannot make %s: %s\n", argv[2], std::strerror(errno));
            return 2;
        }
        return listenAt(argv[3], false, false);
    }
    if (mode == "socket")
        return listenAt(argv[2], true, false);
    if (mode == "their-socket")
        return listenAt(argv[2], true, true);
    if (mode == "request") {
        QStringList arguments;
        for (int i = 3; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        return request(argv[2], arguments);
    }
    return 2;
}
