/*
 * Converts the language option between the text config.ini keeps and LanguageChoice, and turns a
 * choice into the interface language, consulting the user's locale names only when the choice is
 * to follow the system.
 */
#include "settings/InterfaceLanguage.h"

namespace {

const QString kFollowSystem = QStringLiteral("auto");
const QString kChinese = QStringLiteral("zh_CN");
const QString kEnglish = QStringLiteral("en");

// "zh" of "zh-Hans-CN", "zh_CN.UTF-8" or "zh@stroke"; empty for the locales that name no language.
QString languagePart(const QString& name)
{
    qsizetype end = 0;
    while (end < name.size() && name.at(end).isLetter())
        ++end;
    const QString language = name.left(end).toLower();
    // C and POSIX give back an empty language, so that interfaceLanguageFor skips them and goes on
    // to the next name.
    if (language == QLatin1String("c") || language == QLatin1String("posix"))
        return QString();
    return language;
}

} // namespace

QString languageChoiceText(LanguageChoice choice)
{
    switch (choice) {
    case LanguageChoice::Chinese:
        return kChinese;
    case LanguageChoice::English:
        return kEnglish;
    case LanguageChoice::FollowSystem:
        break;
    }
    // FollowSystem breaks out of the switch to share this return with any value the switch does
    // not list.
    return kFollowSystem;
}

LanguageChoice parseLanguageChoice(const QString& text)
{
    // "zh-CN" becomes "zh_CN" and matches kChinese, while "en_US" matches neither text and so
    // follows the system.
    const QString normal = text.trimmed().replace(QLatin1Char('-'), QLatin1Char('_'));
    if (normal.compare(kChinese, Qt::CaseInsensitive) == 0)
        return LanguageChoice::Chinese;
    if (normal.compare(kEnglish, Qt::CaseInsensitive) == 0)
        return LanguageChoice::English;
    return LanguageChoice::FollowSystem;
}

InterfaceLanguage interfaceLanguageFor(LanguageChoice choice, const QStringList& userLanguages)
{
    switch (choice) {
    case LanguageChoice::Chinese:
        return InterfaceLanguage::Chinese;
    case LanguageChoice::English:
        return InterfaceLanguage::English;
    case LanguageChoice::FollowSystem:
        break;
    }
    for (const QString& name : userLanguages) {
        const QString language = languagePart(name);
        if (language.isEmpty())
            continue;
        // Only the first name that has a language decides; for example ["C", "de-DE", "zh-CN"]
        // skips "C", stops at "de" and gives English.
        return language == QLatin1String("zh") ? InterfaceLanguage::Chinese : InterfaceLanguage::English;
    }
    return InterfaceLanguage::Chinese;
}
