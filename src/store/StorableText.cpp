#include "store/StorableText.h"

#include "base/Exception.h"
#include "common/PathNames.h"

#include <QCoreApplication>

namespace {

// This file's sentences, translated in the context "Catalogue".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Catalogue)
};

// The length of the character at i that the catalogue cannot hold (1), or 0 for one it can; a whole
// surrogate pair is one character of two units and is skipped by the caller.
bool unstorable(const QString& text, qsizetype i, qsizetype& length)
{
    const char16_t c = text.at(i).unicode();
    length = 1;
    if (c == 0)
        return true;
    if (QChar::isHighSurrogate(c)) {
        if (i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            length = 2;
            return false;
        }
        return true;
    }
    return QChar::isLowSurrogate(c);
}

} // namespace

qsizetype unstorableAt(const QString& text)
{
    qsizetype length = 1;
    for (qsizetype i = 0; i < text.size(); i += length) {
        if (unstorable(text, i, length))
            return i;
    }
    return -1;
}

QString unstorableCharacter(const QString& text, qsizetype at, const QString& what)
{
    const char16_t c = text.at(at).unicode();
    const QString code = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    const QString position = QString::number(characterCount(text.left(at)) + 1);
    if (c == 0)
        return Text::tr("%1的第%2个字符是空字符（%3）").arg(what, position, code);
    return Text::tr("%1的第%2个字符是不成对的代理项（%3），它不是一个字符").arg(what, position, code);
}

void requireStorableText(const QString& text, const QString& what)
{
    const qsizetype at = unstorableAt(text);
    if (at >= 0)
        throw Exception(Text::tr("%1，快捷方式库不能保存这样的文字，没有做任何修改。")
                            .arg(unstorableCharacter(text, at, what)));
}

QString storableText(const QString& text)
{
    if (unstorableAt(text) < 0)
        return text;
    QString kept;
    kept.reserve(text.size());
    qsizetype length = 1;
    for (qsizetype i = 0; i < text.size(); i += length) {
        if (unstorable(text, i, length))
            kept += QChar(QChar::ReplacementCharacter);
        else
            kept += text.mid(i, length);
    }
    return kept;
}
