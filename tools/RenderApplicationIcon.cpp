// Writes the program's emblem as the PNG files of an icon theme, so that the desktop shows the very picture
// the program draws for its own window. Run by the build, offscreen; usage:
//     kestrune_render_application_icon ICON-NAME FOLDER SIZE...
// which writes FOLDER/SIZExSIZE/apps/ICON-NAME.png for each size, the layout of the hicolor theme.
#include "ui/art/Artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4) {
        std::fputs("usage: kestrune_render_application_icon ICON-NAME FOLDER SIZE...\n", stderr);
        return 2;
    }
    const QString& name = arguments.at(1);
    const QString& folder = arguments.at(2);
    for (qsizetype i = 3; i < arguments.size(); ++i) {
        bool ok = false;
        const int size = arguments.at(i).toInt(&ok);
        const QImage image = ok ? Artwork::applicationImage(size) : QImage();
        if (image.isNull()) {
            std::fprintf(stderr, "kestrune_render_application_icon: not a size: %s\n",
                         qPrintable(arguments.at(i)));
            return 2;
        }
        const QString appsFolder = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(appsFolder, name);
        if (!QDir().mkpath(appsFolder) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "kestrune_render_application_icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
