#include "ui/common/InterfaceFont.h"

#include "platform/Platform.h"

#include <QApplication>
#include <QFont>

void useChineseInterfaceFont()
{
    const QString family = Platform::sansSerifFamilyFor(QStringLiteral("zh-cn"));
    if (family.isEmpty()) // no Chinese font installed: the fallbacks are all there is
        return;
    QFont font = QApplication::font();
    if (font.family() == family)
        return;
    font.setFamilies({family});
    QApplication::setFont(font);
}
