#include "app/Translations.h"

#include "app/CommandLine.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

InterfaceLanguage chosenLanguage(const Settings& settings)
{
    return interfaceLanguageFor(settings.languageChoice(), QLocale::system().uiLanguages());
}

void loadTranslations(QCoreApplication& application, InterfaceLanguage language)
{
    if (language == InterfaceLanguage::Chinese) {
        // Kestrune's texts are Chinese as written; only Qt's own need a catalogue.
        loadQtTranslations(application);
        return;
    }
    // Qt's own texts are English as written; Kestrune's come from the catalogue built into the program.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral(":/i18n/kestrune_en.qm"))) {
        QCoreApplication::installTranslator(translator);
        return;
    }
    delete translator;
    // Only a broken build lacks it; the program still works, in Chinese.
    std::fputs("kestrune: the English catalogue is missing from this program\n", stderr);
}

InterfaceLanguage loadTranslations(QCoreApplication& application)
{
    const Settings settings;
    const InterfaceLanguage language = chosenLanguage(settings);
    loadTranslations(application, language);
    return language;
}
