#pragma once

// The file and folder choosers of the dialogs; a test hands in the next answer instead of a person.

#include <QString>
#include <QStringList>

class QWidget;

class FileDialogs
{
public:
    // An empty result means the user cancelled.
    static QString chooseFile(QWidget* parent, const QString& preset);
    static QString chooseFolder(QWidget* parent, const QString& preset);
    // A file to write, asking before one is replaced; preset names the folder and the suggested name.
    static QString chooseSaveFile(QWidget* parent, const QString& preset);

    // The answers of the next choosers, in order; an empty text answers "cancel".
    static void setNextResults(const QStringList& results);
    // What the choosers were preset with since the answers were set.
    static QStringList presets();

private:
    static bool takeNext(const QString& preset, QString& result);
};
