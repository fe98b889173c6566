#pragma once

// The program's language, chosen once at start for the window and the commands alike.

#include "settings/InterfaceLanguage.h"

class QCoreApplication;
class Settings;

// The language the option in config.ini names, or else the one the user's languages ask for.
InterfaceLanguage chosenLanguage(const Settings& settings);

// Installs the catalogues for a language: Kestrune's English one (carried in the program) for English, Qt's
// own Chinese one (from the system's folder) for Chinese, so that the standard choosers and context menus
// speak the same language as the window.
void loadTranslations(QCoreApplication& application, InterfaceLanguage language);
// The same for the language of the settings of the state folder in use, which it returns.
InterfaceLanguage loadTranslations(QCoreApplication& application);
