#pragma once

// Which language Kestrune speaks. Chinese is its own language, the one its texts are written in; English
// comes from the catalogue the program carries. The user picks one in the options, or leaves it to the
// languages the desktop session names.

#include <QString>
#include <QStringList>

enum class InterfaceLanguage
{
    Chinese,
    English
};

// The option as config.ini keeps it: "auto", "zh_CN" or "en".
enum class LanguageChoice
{
    FollowSystem,
    Chinese,
    English
};

QString languageChoiceText(LanguageChoice choice);
// Letter case and "-" for "_" do not matter; any other text (a hand-edited file) follows the system.
LanguageChoice parseLanguageChoice(const QString& text);

// userLanguages: the user's languages, most wanted first, as QLocale::uiLanguages() names them ("en-GB",
// "zh-Hans-CN", "C"). The first one that names a language decides: Chinese for Chinese, English for English
// and for every language Kestrune lacks. A list that names none (the C or POSIX locale) gets Kestrune's own.
InterfaceLanguage interfaceLanguageFor(LanguageChoice choice, const QStringList& userLanguages);
