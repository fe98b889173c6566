#pragma once

// What GLib itself makes of a desktop entry: the reader the desktop uses, for the tests to hold the entries
// we write against it.

#include <QFile>
#include <QString>
#include <QStringList>

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

struct GioEntry
{
    bool loaded = false;
    QStringList commandLine; // the Exec line split by GLib's rules
};

inline GioEntry readWithGio(const QString& path)
{
    GioEntry entry;
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(QFile::encodeName(path).constData());
    if (!info)
        return entry;
    entry.loaded = true;
    int argc = 0;
    char** argv = nullptr;
    const char* line = g_app_info_get_commandline(G_APP_INFO(info));
    if (line && g_shell_parse_argv(line, &argc, &argv, nullptr)) {
        for (int i = 0; i < argc; ++i)
            entry.commandLine << QFile::decodeName(argv[i]);
        g_strfreev(argv);
    }
    g_object_unref(info);
    return entry;
}
