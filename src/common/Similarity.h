#pragma once

// The name-likeness measure that ranks found programs against the name of the folder that holds them.

#include <QString>
#include <QStringList>

// 0 to 100: how many characters of the shorter text are found in order, near their own position, in the
// longer one, as a share of the longer one. 0 when either text is empty.
int similarity(const QString& a, const QString& b);
void splitString(const QString& text, QChar separator, QStringList& list);
// The last two folder names of a folder path that ends with a separator (Games/Chess of /opt/Games/Chess/).
QString pathTail(const QString& path);
