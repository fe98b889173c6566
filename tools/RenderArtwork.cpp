// Renders the program's pictures at the sizes its window shows them, as C++ tables the program is built
// with; usage:
//     kestrune_render_artwork OUTPUT-FILE
#include "ui/art/ArtworkDrawing.h"

#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QString>

#include <cstdio>

namespace {

// Appends one brace-enclosed table row: every pixel of the image in row order, each as a
// hexadecimal unsigned literal followed by a comma, then a comment naming the row.
void writeTable(QByteArray& out, const QByteArray& name, const QImage& image)
{
    // Premultiplied ARGB32 stores each pixel as one quint32, so a scanline can be read as an array
    // of them; the image must hold size*size pixels to match the declared row length.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    out += "    {";
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            out += "0x" + QByteArray::number(line[x], 16) + "u,";
        out += '\n';
    }
    out += "    }, // " + name + '\n';
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: kestrune_render_artwork OUTPUT-FILE\n", stderr);
        return 2;
    }
    QByteArray out = "// Made by kestrune_render_artwork from the drawing code while Kestrune was built.\n\n";
    for (const int size : Artwork::kRenderedToolbarSizes) {
        // Each table is declared with an inner length of size*size (size 16 gives [][256]) and
        // holds one row per picture index.
        out += "constexpr quint32 kToolbar" + QByteArray::number(size) + "[][" +
               QByteArray::number(size * size) + "] = {\n";
        for (int index = 0; index < Artwork::ToolbarPictureCount; ++index)
            writeTable(out, "picture " + QByteArray::number(index), Artwork::drawToolbarImage(index, size));
        out += "};\n";
    }
    out += "\nstruct RenderedEmblem\n{\n    int size;\n    const quint32* pixels;\n};\n";
    for (const int size : Artwork::kRenderedApplicationSizes) {
        out += "constexpr quint32 kApplication" + QByteArray::number(size) + "[][" +
               QByteArray::number(size * size) + "] = {\n";
        writeTable(out, "emblem", Artwork::drawApplicationImage(size));
        out += "};\n";
    }
    // Pairs each size with a pointer to its single emblem row, in the order of
    // kRenderedApplicationSizes.
    out += "constexpr RenderedEmblem kApplication[] = {";
    for (const int size : Artwork::kRenderedApplicationSizes)
        out += "{" + QByteArray::number(size) + ", kApplication" + QByteArray::number(size) + "[0]},";
    out += "};\n";

    // QSaveFile replaces the target only on commit, so a failed write leaves any earlier output
    // untouched.
    QSaveFile file(QFile::decodeName(argv[1]));
    // A short write counts as a failure, as does a failed commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        std::fprintf(stderr, "kestrune_render_artwork: cannot write %s: %s\n", argv[1],
                     qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
