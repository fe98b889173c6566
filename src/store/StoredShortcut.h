#pragma once

// A shortcut's row exactly as stored, its picture as the stored bytes: what putting a row back needs to
// restore it bit for bit.

#include <QByteArray>
#include <QString>

struct StoredShortcut
{
    int index = 0;
    QString groupName;
    QString name;
    QString path;
    QString parameters;
    bool isDir = false;
    QByteArray picture;
    int showCmd = 5;
    bool autoRun = false;
    int runCount = 0;

    // The same in everything a user edits: all but the run count.
    bool sameAs(const StoredShortcut& other) const;
};
