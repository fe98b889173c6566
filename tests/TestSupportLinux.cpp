// The parts of the test support that differ on Linux.
#include "TestSupport.h"

#include <QFile>
#include <QProcess>

#include <unistd.h>

void startAsAFreshUser(const QString& config, const QString& data)
{
    // Only the two variables are set. The folders are expected to exist already.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
}

ReadOnlyMount::ReadOnlyMount(const QString& folder) : m_folder(folder)
{
    // An effective user id other than 0 means no mount is tried at all.
    if (::geteuid() != 0) {
        m_reason = QStringLiteral("a read-only bind mount needs root");
        return;
    }
    // A run counts as successful only if mount finishes within ten seconds, exits normally and
    // returns code 0.
    auto run = [](const QStringList& arguments) {
        QProcess mount;
        mount.start(QStringLiteral("mount"), arguments);
        return mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit &&
               mount.exitCode() == 0;
    };
    if (!run({QStringLiteral("--bind"), folder, folder})) {
        m_reason = QStringLiteral("mount --bind is not allowed here");
        return;
    }
    // This is set as soon as the bind exists, so the destructor unmounts it even when the
    // read-only remount fails.
    m_mounted = true;
    if (!run({QStringLiteral("-o"), QStringLiteral("remount,ro,bind"), folder})) {
        m_reason = QStringLiteral("a bind mount cannot be made read-only here");
        return;
    }
}

ReadOnlyMount::~ReadOnlyMount()
{
    if (m_mounted) {
        QProcess umount;
        umount.start(QStringLiteral("umount"), {m_folder});
        // The result of umount is not checked; the wait is capped at ten seconds.
        umount.waitForFinished(10000);
    }
}
