#include "platform/Platform.h"
#include "platform/xdg/DesktopEntry.h"
#include "platform/xdg/Files.h"

#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QStorageInfo>

namespace Platform {

namespace {

// Pictures larger than this are no icons; reading them would only cost time.
constexpr qint64 kMaxPictureFile = 16 << 20;

// The whole picture at size x size in device pixels: scaled to fit, centred on transparency. A picture
// made for a screen of another device pixel ratio would otherwise be cut or drawn magnified.
QImage fitted(QImage image, int size)
{
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(1.0);
    const bool tooLarge = image.width() > size || image.height() > size;
    const bool tooSmall = image.width() < size && image.height() < size;
    if (tooLarge || tooSmall)
        image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (image.size() == QSize(size, size))
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage square(size, size, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawImage((size - image.width()) / 2, (size - image.height()) / 2, image);
    return square;
}

// Theme icons are looked up once per name and size; a batch of a thousand programs shares a handful. The
// pixmap is asked for at ratio 1 whatever the screen's: the caller wants size x size pixels.
QImage themeIcon(const QString& name, int size)
{
    static QHash<QString, QImage> cache;
    const QString key = name + QLatin1Char('@') + QString::number(size);
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    QImage image;
    const QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull())
        image = fitted(icon.pixmap(QSize(size, size), 1.0).toImage(), size);
    cache.insert(key, image);
    return image;
}

QImage pictureFile(const QString& path, int size)
{
    const std::optional<QByteArray> bytes = Xdg::readRegularFile(path, kMaxPictureFile);
    return bytes ? fitted(QImage::fromData(*bytes), size) : QImage();
}

QImage firstThemeIcon(const QStringList& names, int size)
{
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        const QImage image = themeIcon(name, size);
        if (!image.isNull())
            return image;
    }
    return {};
}

QImage sourceImage(const Xdg::IconSource& source, int size)
{
    return source.file.isEmpty() ? firstThemeIcon(source.themeNames, size) : pictureFile(source.file, size);
}

// A window with a title bar and a prompt, for a program when not even the theme has a program picture:
// the list is white, and a white square would show nothing at all.
QImage drawnProgram(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(0x2E, 0x34, 0x36), 1));
    p.setBrush(QColor(0xEE, 0xEE, 0xEC));
    p.drawRoundedRect(QRectF(2.5, 4.5, 27, 23), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x34, 0x65, 0xA4));
    p.drawRect(QRectF(3, 5, 26, 5));
    p.setBrush(QColor(0x2E, 0x34, 0x36));
    p.drawRect(QRectF(5, 13, 22, 12));
    p.setPen(QPen(QColor(0x8A, 0xE2, 0x34), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath prompt;
    prompt.moveTo(8, 16);
    prompt.lineTo(12, 19);
    prompt.lineTo(8, 22);
    p.drawPath(prompt);
    p.drawLine(QPointF(14, 22), QPointF(19, 22));
    return image;
}

// A program's own picture when it has one, else the theme's picture of a program, else a drawn one.
QImage programPicture(const Xdg::IconSource& own, int size)
{
    QImage image = sourceImage(own, size);
    if (image.isNull())
        image = themeIcon(QStringLiteral("application-x-executable"), size);
    return image.isNull() ? drawnProgram(size) : image;
}

QImage folderIcon(const QString& path, int size)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return {};
    const QString canonical = info.canonicalFilePath();
    if (canonical == QLatin1String("/"))
        return firstThemeIcon({QStringLiteral("drive-harddisk"), QStringLiteral("folder")}, size);
    if (canonical == QFileInfo(homeFolder()).canonicalFilePath())
        return firstThemeIcon({QStringLiteral("user-home"), QStringLiteral("folder")}, size);
    if (QStorageInfo(canonical).rootPath() == canonical)
        return firstThemeIcon({QStringLiteral("drive-removable-media"), QStringLiteral("drive-harddisk"),
                               QStringLiteral("folder")},
                              size);
    return firstThemeIcon({QStringLiteral("folder"), QStringLiteral("inode-directory")}, size);
}

} // namespace

QImage targetIcon(const QString& path, bool isDir, int size)
{
    if (isDir)
        return folderIcon(path, size);

    // Only a regular file is ever opened; anything else is pictured by its name.
    const QFileInfo info(path);
    if (info.isFile()) {
        if (path.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
            return programPicture(Xdg::entryIcon(path), size);
        if (isProgramFile(path))
            return programPicture(Xdg::iconSourceFromValue(Xdg::iconOfInstalledProgram(path)), size);
    }
    // Other files get the icon of their type, judged by name alone: the file need not exist.
    static const QMimeDatabase mimes;
    const QMimeType type = mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return firstThemeIcon({type.iconName(), type.genericIconName(), QStringLiteral("text-x-generic")}, size);
}

} // namespace Platform
