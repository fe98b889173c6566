#include "platform/Platform.h"
#include "platform/xdg/EnvironmentFile.h"
#include "platform/xdg/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// This file's sentences, translated in the context "Environment".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Environment)
};

} // namespace

// The persistent value lives in an environment.d file, which systemd-based sessions read at login. It is
// written and read by the session's own rules, so that what is read back is what the session will see.

namespace Platform {

namespace {

constexpr qint64 kMaxEnvironmentFile = 1 << 20;

QString environmentFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/environment.d/kestrune.conf");
}

} // namespace

std::optional<QString> readPersistentVariable(const QString& name)
{
    const std::optional<QByteArray> text = Xdg::readRegularFile(environmentFilePath(), kMaxEnvironmentFile);
    if (!text)
        return std::nullopt;
    const QByteArray key = name.toUtf8();
    std::optional<QString> value;
    for (const auto& [variable, content] : Xdg::evaluateEnvironmentText(*text))
        if (variable == key)
            value = QString::fromUtf8(content);
    return value;
}

bool writePersistentVariable(const QString& name, const QString& value)
{
    return writePersistentVariable(name, value, nullptr);
}

bool writePersistentVariable(const QString& name, const QString& value, QString* error)
{
    const QString path = environmentFilePath();
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    QString why;
    const std::optional<QByteArray> assignment = Xdg::environmentAssignment(name, value, &why);
    if (!assignment)
        return fail(Text::tr("无法保存变量 %1：%2").arg(name, why));
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(Text::tr("无法保存 %1：无法建立它所在的文件夹").arg(path));
    // The whole file is written anew from what the session would read in it, so that no piece of an
    // earlier value can stay behind as a line of its own.
    const QByteArray old = Xdg::readRegularFile(path, kMaxEnvironmentFile).value_or(QByteArray());
    QString saveError;
    if (!saveFile(path, Xdg::withAssignment(old, name.toUtf8(), *assignment), &saveError))
        return fail(saveError);
    return true;
}

void setProcessVariable(const QString& name, const QString& value)
{
    qputenv(name.toLocal8Bit().constData(), value.toLocal8Bit());
}

void announceVariable(const QString& name, const QString& value)
{
    // Only a running session has a manager to tell; the call is started and never waited for.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") &&
        qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QString systemctl = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
    if (systemctl.isEmpty())
        return;
    QProcess::startDetached(systemctl, {QStringLiteral("--user"), QStringLiteral("set-environment"),
                                        name + QLatin1Char('=') + value});
}

} // namespace Platform
