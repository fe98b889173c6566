/*
 * Builds the application font's family list from the platform's sans-serif families for English
 * and simplified Chinese, and sets it only when it differs from the current list, keeping the
 * size.
 */
#include "ui/common/InterfaceFont.h"

#include "platform/Platform.h"

#include <QApplication>
#include <QFont>

void useInterfaceFont(InterfaceLanguage language)
{
    const QString chinese = Platform::sansSerifFamilyFor(QStringLiteral("zh-cn"));
    QStringList families;
    if (language == InterfaceLanguage::English) {
        const QString english = Platform::sansSerifFamilyFor(QStringLiteral("en"));
        // The English family is skipped when it is the same as the Chinese one, so no family is
        // listed twice.
        if (!english.isEmpty() && english != chinese)
            families << english;
    }
    if (!chinese.isEmpty())
        families << chinese;
    if (families.isEmpty()) // no font for the language installed: the fallbacks are all there is
        return;
    QFont font = QApplication::font();
    // When the families already match, the application font is left untouched.
    if (font.families() == families)
        return;
    font.setFamilies(families);
    QApplication::setFont(font);
}
