#pragma once

// What the catalogue's statements share: the engine's own error text and how texts are bound.

#include <QSqlDatabase>
#include <QSqlError>

inline QString engineText(const QSqlError& error)
{
    const QString engine = error.databaseText();
    return engine.isEmpty() ? error.text() : engine;
}

#include <QVariant>

// Texts are bound as texts even when empty: a null QString would reach the engine as NULL, and then
// "GroupName=?" could never find the shortcuts stored without a group.
inline QVariant textValue(const QString& text)
{
    return text.isNull() ? QVariant(QString::fromLatin1("", 0)) : QVariant(text);
}
