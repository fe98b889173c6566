#pragma once

// Shell links (.lnk), the Start menu's and the desktop's shortcuts, read and written through the shell's
// own IShellLinkW.

#include <QString>

#include <optional>

namespace Platform::Win {

struct ShellLink
{
    QString target;        // the file or folder it starts, variables expanded; empty for a shell item
    QString arguments;     // what it passes on
    QString workingFolder; // where it starts; empty for none
    QString iconFile;      // the file its own icon comes from; empty when it shows its target's
    int iconIndex = 0;
};

// What the link at path says, without searching for a target that moved: a link to something gone reads
// as it was written.
std::optional<ShellLink> readShellLink(const QString& path);
// False when the shell could not make or save it.
bool writeShellLink(const QString& path, const ShellLink& link);

} // namespace Platform::Win
