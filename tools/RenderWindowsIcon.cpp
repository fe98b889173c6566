// Writes the program's emblem as a Windows icon file, for the program file's own icon (the one Explorer,
// the taskbar and the Start menu show); usage:
//     kestrune_render_windows_icon OUTPUT.ico
// Each size is the drawing code's own rendering at that size. The small ones are stored as 32-bit bitmaps
// with their masks, which every reader of icons understands; the 256-pixel one as PNG, as Windows expects.
#include "ui/art/ArtworkDrawing.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSaveFile>

#include <cstdio>
#include <iterator>

namespace {

constexpr int kSizes[] = {16, 20, 24, 32, 40, 48, 64, 256};

void put16(QByteArray& out, quint16 value)
{
    out.append(char(value & 0xff)).append(char(value >> 8));
}

void put32(QByteArray& out, quint32 value)
{
    put16(out, quint16(value & 0xffff));
    put16(out, quint16(value >> 16));
}

// BITMAPINFOHEADER, the colour rows bottom-up in BGRA, then the 1-bit mask, whose rows are padded to 32 bits.
QByteArray bitmapEntry(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int size = argb.width();
    QByteArray out;
    put32(out, 40);
    put32(out, quint32(size));
    put32(out, quint32(size * 2)); // the colour rows and the mask's, as icons count them
    put16(out, 1);
    put16(out, 32);
    put32(out, 0); // BI_RGB
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = size - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const quint32*>(argb.constScanLine(y));
        for (int x = 0; x < size; ++x)
            put32(out, line[x]);
    }
    const int maskRow = ((size + 31) / 32) * 4;
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        const auto* line = reinterpret_cast<const quint32*>(argb.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            if (qAlpha(line[x]) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out += row;
    }
    return out;
}

QByteArray pngEntry(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: kestrune_render_windows_icon OUTPUT.ico\n", stderr);
        return 2;
    }
    constexpr int count = int(std::size(kSizes));
    QList<QByteArray> entries;
    for (const int size : kSizes) {
        const QImage image = Artwork::drawApplicationImage(size);
        const QByteArray entry = image.isNull() ? QByteArray()
                                 : size >= 256  ? pngEntry(image)
                                                : bitmapEntry(image);
        if (entry.isEmpty()) {
            std::fprintf(stderr, "kestrune_render_windows_icon: cannot draw the emblem at %d pixels\n", size);
            return 1;
        }
        entries.append(entry);
    }
    QByteArray out;
    put16(out, 0);
    put16(out, 1); // an icon, not a cursor
    put16(out, quint16(count));
    quint32 offset = 6 + 16 * count;
    for (int i = 0; i < count; ++i) {
        const int size = kSizes[i];
        out.append(char(size >= 256 ? 0 : size)).append(char(size >= 256 ? 0 : size));
        out.append('\0').append('\0');
        put16(out, 1);
        put16(out, 32);
        put32(out, quint32(entries[i].size()));
        put32(out, offset);
        offset += quint32(entries[i].size());
    }
    for (const QByteArray& entry : entries)
        out += entry;

    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        std::fprintf(stderr, "kestrune_render_windows_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
