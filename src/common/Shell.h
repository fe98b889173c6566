#pragma once

// What the program hands to the desktop: the trash and the web browser.

#include <QString>

// Moves a file or a folder with everything in it to the trash. Refuses, touching nothing, an empty,
// relative or missing path, the root and the home folder; false with the reason in error.
bool deleteToRecycleBin(const QString& path, QString* error = nullptr);
// False when no browser could be asked.
bool openInBrowser(const QString& address);
