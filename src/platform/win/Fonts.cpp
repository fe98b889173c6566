#include "platform/Platform.h"
#include "platform/win/WinSupport.h"

// Chinese text is drawn in the font Windows itself uses for its Chinese interface; where that is missing
// (an older system, Wine), in the system's message font when that has Chinese characters.

namespace Platform {

namespace {

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0; // one is enough
}

// Whether a font of that family with characters of that set is installed.
bool hasFont(const QString& family, BYTE charset)
{
    if (family.isEmpty() || family.size() >= LF_FACESIZE)
        return false;
    LOGFONTW wanted = {};
    wanted.lfCharSet = charset;
    family.toWCharArray(wanted.lfFaceName);
    const HDC screen = ::GetDC(nullptr);
    if (!screen)
        return false;
    bool found = false;
    ::EnumFontFamiliesExW(screen, &wanted, noteFound, reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, screen);
    return found;
}

QString messageFont()
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return {};
    return Win::fromWide(metrics.lfMessageFont.lfFaceName);
}

} // namespace

QString sansSerifFamilyFor(const QString& language)
{
    if (language.compare(QLatin1String("zh-cn"), Qt::CaseInsensitive) != 0)
        return messageFont();
    for (const QString& family : {QStringLiteral("Microsoft YaHei UI"), QStringLiteral("Microsoft YaHei")}) {
        if (hasFont(family, GB2312_CHARSET))
            return family;
    }
    const QString system = messageFont();
    return hasFont(system, GB2312_CHARSET) ? system : QString();
}

} // namespace Platform
