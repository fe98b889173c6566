#pragma once

// Names and paths shared by every layer. Paths use the platform's own separator ('/' here).

#include <QString>

QString fileNameNoExt(const QString& path);
QString lastDirName(const QString& path);
// The folder part of a path: everything up to and including its last separator (empty when it has none).
QString folderPart(const QString& path);
// The folder that holds a path, without a trailing separator except where it is the root itself.
QString containingFolder(const QString& path);
// The number of characters of a text as the catalogue counts them: code points, not UTF-16 units.
qsizetype characterCount(const QString& text);
QString replaceAll(const QString& text, const QString& search, const QString& replacement);
bool dirExists(const QString& path);
bool fileExists(const QString& path);
// Creates the one folder (its parent must exist); raises Exception when it cannot.
void ensureDir(const QString& path);
