#pragma once

// Desktop entries as the desktop reads them: GLib's key file and GDesktopAppInfo do the reading, so that
// quoting, escapes, translations and the picture come out as they do in the desktop's own menus.

#include "platform/xdg/Glib.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Platform::Xdg {

// The key file of an entry, read by GLib's parser; null when it is no regular file of an entry's size or
// no key file at all.
GKeyFilePtr loadKeyFile(const QString& path);

// A picture an entry names: theme icon names to try in turn, or a picture file.
struct IconSource
{
    QStringList themeNames;
    QString file;
    bool isEmpty() const { return themeNames.isEmpty() && file.isEmpty(); }
};

// An Icon= value read by GLib's rule: a full path names a picture file, anything else a theme icon, without
// the picture suffix that some entries give it.
IconSource iconSourceFromValue(const QString& value);

// The picture an entry file names; empty when it names none. Only a regular file is read.
IconSource entryIcon(const QString& entryPath);

// Why an entry file cannot be started as an application, as a phrase in the user's language for the end of a
// sentence.
QString whyEntryCannotStart(const QString& entryPath);

// The Exec= value that starts this one program file, read alike by GLib and by systemd's autostart
// generator; nothing, with the reason as a clause naming the path, for a path no value can carry to both.
std::optional<QString> execValueForProgram(const QString& programPath, QString* why);

// The Icon= of an installed application entry whose program is this file; empty when none is known.
QString iconOfInstalledProgram(const QString& programPath);

} // namespace Platform::Xdg
