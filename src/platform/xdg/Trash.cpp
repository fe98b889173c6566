#include "platform/Platform.h"
#include "platform/xdg/Glib.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// This file's sentences, translated in the context "Trash".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Trash)
};

} // namespace

// GLib keeps the trash as the desktop keeps it: the home trash for the home's file system, a trash folder
// at the top of any other volume with paths relative to it, names escaped as in URLs, and a refusal rather
// than a silent fall-back where no trash can be kept.

namespace Platform {

bool moveToTrash(const QString& path, QString* error)
{
    QString why;
    const Xdg::Gio* gio = Xdg::gio(&why);
    if (!gio) {
        if (error)
            *error = Text::tr("无法将 %1 移到回收站\n%2").arg(path, why);
        return false;
    }
    const Xdg::GObjectPtr<GFile> file(gio->g_file_new_for_path(QFile::encodeName(path).constData()));
    GError* trashError = nullptr;
    if (gio->g_file_trash(file.get(), nullptr, &trashError))
        return true;
    const Xdg::GErrorPtr owned(trashError);
    if (error)
        *error = Text::tr("无法将 %1 移到回收站\n%2").arg(path, Xdg::errorMessage(trashError));
    return false;
}

} // namespace Platform
