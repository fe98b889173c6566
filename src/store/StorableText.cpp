#include "store/StorableText.h"

#include "base/Exception.h"
#include "common/PathNames.h"

namespace {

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

QString unstorableCharacter(const QString& text, qsizetype at)
{
    const char16_t c = text.at(at).unicode();
    const QString code = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    const QString what = c == 0 ? QStringLiteral("空字符（%1）").arg(code)
                                : QStringLiteral("不成对的代理项（%1），它不是一个字符").arg(code);
    return QStringLiteral("第%1个字符是%2").arg(characterCount(text.left(at)) + 1).arg(what);
}

void requireStorableText(const QString& text, const QString& what)
{
    const qsizetype at = unstorableAt(text);
    if (at >= 0)
        throw Exception(QStringLiteral("%1的%2，快捷方式库不能保存这样的文字，没有做任何修改。")
                            .arg(what, unstorableCharacter(text, at)));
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
