#pragma once

// Real file systems for the tests that need a full disk, a read-only medium or a second volume. Only root
// may mount; otherwise, or where the machine refuses, the mount is not made and why() says why, for the
// test's skip message or its fallback.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <unistd.h>

class ScopedMount
{
public:
    ScopedMount() = default;
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;
    ~ScopedMount() { unmount(); }

    // A tmpfs of the given size ("64k") at where.
    static void tmpfs(ScopedMount& m, const QString& where, const QString& size)
    {
        m.mountWith({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=") + size + QStringLiteral(",mode=0755"), QStringLiteral("tmpfs"),
                     where},
                    where);
    }

    // source shown read-only at where: a bind mount, then remounted without write access.
    static void readOnlyBind(ScopedMount& m, const QString& source, const QString& where)
    {
        if (!m.mountWith({QStringLiteral("--bind"), source, where}, where))
            return;
        if (!run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro,bind"), where},
                 &m.m_why)) {
            m.unmount();
            m.m_why = QStringLiteral("remount read-only refused: ") + m.m_why;
        }
    }

    // A fresh ext4 file system in an image file of the given size, mounted through a loop device.
    static void ext4Image(ScopedMount& m, const QString& image, const QString& where, int megabytes)
    {
        if (!isRoot()) {
            m.m_why = QStringLiteral("mounting needs root");
            return;
        }
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(megabytes) << 20)) {
            m.m_why = QStringLiteral("cannot make the image ") + image;
            return;
        }
        file.close();
        if (!run(QStringLiteral("mkfs.ext4"), {QStringLiteral("-q"), QStringLiteral("-F"), image}, &m.m_why))
            return;
        m.mountWith({QStringLiteral("-o"), QStringLiteral("loop"), image, where}, where);
    }

    bool ok() const { return m_mounted; }
    const QString& why() const { return m_why; }
    const QString& where() const { return m_where; }

    void unmount()
    {
        if (!m_mounted)
            return;
        QString ignored;
        if (!run(QStringLiteral("umount"), {m_where}, &ignored))
            run(QStringLiteral("umount"), {QStringLiteral("-l"), m_where}, &ignored);
        m_mounted = false;
    }

    static bool isRoot() { return ::geteuid() == 0; }

private:
    bool mountWith(const QStringList& arguments, const QString& where)
    {
        if (!isRoot()) {
            m_why = QStringLiteral("mounting needs root");
            return false;
        }
        QDir().mkpath(where);
        if (!run(QStringLiteral("mount"), arguments, &m_why))
            return false;
        m_where = where;
        m_mounted = true;
        return true;
    }

    static bool run(const QString& program, const QStringList& arguments, QString* why)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            *why = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                   QString::fromLocal8Bit(process.readAll()).trimmed();
            if (process.error() != QProcess::UnknownError)
                *why += QLatin1Char(' ') + process.errorString();
            return false;
        }
        return true;
    }

    bool m_mounted = false;
    QString m_where;
    QString m_why;
};
