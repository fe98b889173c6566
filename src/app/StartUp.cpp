#include "app/StartUp.h"

#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// This file's sentences, translated in the context "Commands".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Commands)
};

// The program holding the lock may be another command (which never answers) or a window still starting:
// the sentences say only that it is in use.
QString waitingSentence(const QString& obstacle)
{
    const QString sentence = Text::tr("另一个Kestrune正在使用这个快捷方式库，等它用完……");
    return obstacle.isEmpty() ? sentence : sentence + QLatin1Char('\n') + obstacle;
}

QString stillHeldSentence(const Claim& claim)
{
    const QString sentence =
        Text::tr("另一个Kestrune一直在使用这个快捷方式库，等了%1秒仍未用完。请稍后再试。")
            .arg(kClaimWaitMs / 1000);
    return claim.obstacle.isEmpty() ? sentence : claim.obstacle + QLatin1Char('\n') + sentence;
}

} // namespace

Turn takeTurn(InstanceLock& lock, const TurnRequest& request)
{
    const Claim claim = claimStateFolder(lock, kClaimWaitMs, kClaimNoticeMs, [&](const QString& obstacle) {
        request.notice(waitingSentence(obstacle));
    });
    switch (claim.outcome) {
    case Claim::Outcome::WindowListens:
        if (const std::optional<int> code = handOver(*claim.channel, request.arguments, request.timeoutMs))
            return {*code};
        request.failure(request.noAnswer);
        return {1};
    case Claim::Outcome::StillHeld:
        request.failure(stillHeldSentence(claim));
        return {1};
    case Claim::Outcome::Locked:
        return {std::nullopt, Catalogue::Access::ReadWrite};
    case Claim::Outcome::Unavailable:
        break;
    }
    // Without the lock another program may be writing; on a medium that cannot be written there is nothing
    // to lose by reading.
    return {std::nullopt, Catalogue::Access::ReadOnly};
}

std::optional<int> handOver(Platform::LocalClient& channel, const QStringList& arguments, int timeoutMs)
{
    // The desktop gives the start it launched a token that lets a window of it take the focus; the window
    // that shows is the running program's, so the token goes there.
    QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    if (token.isEmpty())
        token = qEnvironmentVariable("DESKTOP_STARTUP_ID");
    const std::optional<InstanceReply> reply =
        exchangeWith(channel, {arguments, QDir::currentPath(), token}, timeoutMs);
    if (!reply)
        return std::nullopt;
    const bool written = printOut(reply->text);
    printError(reply->errorText);
    return written ? reply->exitCode : 1;
}

// Written by length. A reader that has gone is no failure of the command: it ends quietly with its own exit
// code. A write that failed is, and says so.
bool printOut(const QString& text)
{
    if (text.isEmpty())
        return true;
    QString error;
    if (Platform::writeStandardOutput(text.toUtf8() + '\n', &error) != Platform::OutputResult::Failed)
        return true;
    Platform::writeStandardError(error.toUtf8() + '\n');
    return false;
}

void printError(const QString& text)
{
    if (!text.isEmpty())
        Platform::writeStandardError(text.toUtf8() + '\n');
}
