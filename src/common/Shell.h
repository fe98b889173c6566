#pragma once

// What the program hands to the desktop: the trash and the web browser.

#include <QString>

// Moves a file or a folder with everything in it to the trash. Refuses, touching nothing, an empty,
// relative or missing path, and any folder the system or the user's desktop needs (see folderMustStay);
// false with the reason in error.
bool deleteToRecycleBin(const QString& path, QString* error = nullptr);
// False when no browser could be asked.
bool openInBrowser(const QString& address);

// The folder a delete with the application's folder offers for a target (its path expanded): the folder
// that holds it, or for a launcher such as a desktop entry the folder of the program it starts.
QString applicationFolder(const QString& target);
// Why a folder must stay whatever the user would answer, as a phrase: it is, or holds, something the
// system or the user's desktop needs, or the catalogue in stateFolder. Empty when it may go to the trash.
QString whyFolderMustStay(const QString& folder, const QString& stateFolder = QString());
