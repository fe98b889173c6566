#pragma once

// environment.d files by systemd's own rules (those of systemd 252, which Debian 12 runs): how they are
// split into assignments, how values are quoted, and how a session expands them at login.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace Platform::Xdg {

struct EnvironmentAssignment
{
    QByteArray name;
    std::optional<QByteArray>
        value;           // as written, unquoted but not expanded; nothing for "NAME=", which is ignored
    qsizetype begin = 0; // where the name starts
    qsizetype end = 0;   // past the line break that ends the assignment
};

QList<EnvironmentAssignment> parseEnvironmentText(const QByteArray& text);

// The variables a session takes from the text, in order, each value expanded as the session expands it.
QList<QPair<QByteArray, QByteArray>> evaluateEnvironmentText(const QByteArray& text);

// NAME="VALUE" for a value the file can carry: one that has no line break or other control character and
// is not empty (the session ignores an empty value). Nothing, with the reason as a phrase in the user's
// language, else.
std::optional<QByteArray> environmentAssignment(const QString& name, const QString& value, QString* why);

// The text with every assignment of the name replaced by one line, where the first of them stood (at the
// end when there was none); every other byte stays as it was.
QByteArray withAssignment(const QByteArray& text, const QByteArray& name, const QByteArray& assignment);

} // namespace Platform::Xdg
