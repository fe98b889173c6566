#include "platform/Platform.h"

#include <QLibraryInfo>

namespace Platform {

void attachCallersConsole()
{
    // A program started from a terminal has the terminal's streams already.
}

bool displayAvailable()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

std::optional<QStringList> systemArguments()
{
    return std::nullopt;
}

QByteArray windowlessQtPlatform()
{
    return QByteArrayLiteral("offscreen");
}

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace Platform
