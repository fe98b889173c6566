#include "store/Picture.h"

#include "model/Shortcut.h"

#include <QBuffer>
#include <QPainter>
#include <QtEndian>

#include <cstring>

QByteArray pictureToBmp(const QImage& picture)
{
    if (picture.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP");
    return bytes;
}

// The pictures the store writes itself are plain 24- or 32-bit BMP images; reading them directly is
// several times faster than going through the image plug-ins, which matters when a list of thousands fills.
// handled says whether the bytes were of that plain kind at all; a plain picture cut short is damaged.
static QImage decodePlainBmp(const QByteArray& bytes, bool& handled)
{
    handled = false;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 54 || data[0] != 'B' || data[1] != 'M')
        return {};
    const quint32 offset = qFromLittleEndian<quint32>(data + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(data + 14);
    const qint32 width = qFromLittleEndian<qint32>(data + 18);
    const qint32 height = qFromLittleEndian<qint32>(data + 22);
    const quint16 bits = qFromLittleEndian<quint16>(data + 28);
    const quint32 compression = qFromLittleEndian<quint32>(data + 30);
    if (headerSize < 40 || compression != 0 || (bits != 24 && bits != 32) || width <= 0 || width > 4096 ||
        height == 0 || height < -4096 || height > 4096)
        return {};
    handled = true;
    const qsizetype rows = height < 0 ? -qsizetype(height) : qsizetype(height);
    const qsizetype stride = ((qsizetype(width) * bits + 31) / 32) * 4;
    if (qsizetype(offset) + stride * rows > size)
        return {};
    QImage image(width, int(rows), QImage::Format_RGB32);
    uchar* const pixels = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const int step = bits / 8;
    for (qsizetype y = 0; y < rows; ++y) {
        const uchar* __restrict src = data + offset + stride * (height > 0 ? rows - 1 - y : y);
        auto* __restrict dst = reinterpret_cast<quint32*>(pixels + y * bytesPerLine);
        qint32 x = 0;
        if (step == 3) {
            // Four pixels from three little-endian words: the BGR bytes already are 0x00RRGGBB.
            for (; x + 4 <= width; x += 4, src += 12) {
                quint32 w[3];
                memcpy(w, src, sizeof w);
                dst[x] = 0xFF000000u | (w[0] & 0xFFFFFFu);
                dst[x + 1] = 0xFF000000u | (w[0] >> 24) | ((w[1] & 0xFFFFu) << 8);
                dst[x + 2] = 0xFF000000u | (w[1] >> 16) | ((w[2] & 0xFFu) << 16);
                dst[x + 3] = 0xFF000000u | (w[2] >> 8);
            }
        }
        for (; x < width; ++x, src += step)
            dst[x] = 0xFF000000u | quint32(src[2]) << 16 | quint32(src[1]) << 8 | quint32(src[0]);
    }
    return image;
}

QImage bmpToPicture(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    bool handled = false;
    const QImage plain = decodePlainBmp(bytes, handled);
    if (handled)
        return plain;
    // Anything else a BMP may be; a damaged picture reads as the empty one, which the views capture afresh.
    return QImage::fromData(bytes, "BMP");
}

QByteArray largePictureToPng(const QImage& picture)
{
    if (picture.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format named, so that Qt's own PNG code writes it without asking every image plug-in.
    if (!picture.save(&buffer, "PNG"))
        return {};
    return bytes;
}

QImage storedLargePicture(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    if (bytes.startsWith("\x89PNG"))
        return QImage::fromData(bytes, "PNG");
    return bmpToPicture(bytes);
}

QImage fittedPicture(const QImage& picture)
{
    if (picture.isNull())
        return {};
    constexpr int side = Shortcut::kIconSize;
    if (picture.width() == side && picture.height() == side && !picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage fitted = whiteSquare();
    // At least a pixel across, however thin the picture.
    const QSize size = picture.size().scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    QPainter painter(&fitted);
    painter.drawImage(QPoint((side - size.width()) / 2, (side - size.height()) / 2),
                      size == picture.size()
                          ? picture
                          : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return fitted;
}
