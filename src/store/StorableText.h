#pragma once

// Text the catalogue can hold. UTF-8 carries every character, but not half of a UTF-16 surrogate pair on its
// own, which is no character at all (SQLite would keep bytes that are not UTF-8, and every reader would see
// something else); and a NUL ends the text for too many of the catalogue's readers (SQLite's own text
// functions, C strings, the command line's output), so what follows it would be lost on the way.

#include <QString>

// The position (in UTF-16 units) of the first character the catalogue cannot hold; -1 when there is none.
qsizetype unstorableAt(const QString& text);
// What is at that position and where, as a clause of a message about the field what names:
// "名称的第3个字符是空字符（U+0000）".
QString unstorableCharacter(const QString& text, qsizetype at, const QString& what);
// Raises Exception when the text holds such a character; what names the field ("名称").
void requireStorableText(const QString& text, const QString& what);
// The text with each such character replaced by U+FFFD, for rows that are kept whatever they hold.
QString storableText(const QString& text);
