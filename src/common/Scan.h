#pragma once

// Collecting the files under a folder whose names match a wildcard mask, for batch creation. Files of a
// folder come before the contents of its subfolders; hidden folders and links to folders are not entered.
// Files and folders whose names are not UTF-8 are passed over: no text the catalogue stores leads to them.

#include <QString>
#include <QStringList>

bool isDotDir(const QString& name);
void findFiles(const QString& folder, const QString& mask, bool recursive, QStringList& list);
// The start folder is level 0; a depth of n reaches n + 1 levels below it, a negative one none.
void findFilesToDepth(const QString& folder, const QString& mask, int depth, QStringList& list);

// Whether a found file is something to start: a program (an ELF executable or a #! script), a desktop
// entry or an AppImage. A Linux folder holds libraries, readmes and licences beside its programs.
bool isLaunchableFile(const QString& path);
QStringList launchableFilesOnly(const QStringList& found);
