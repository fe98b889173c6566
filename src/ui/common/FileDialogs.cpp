/*
 * Opens file, folder and save dialogs and returns the choice with native separators, unless
 * scripted results were set: then each call takes the next result without showing a dialog and
 * records the preset it was given.
 */
#include "ui/common/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// Shared by all three choosers; active stays true once the results run out, so later calls return
// empty strings instead of opening dialogs.
struct Scripted
{
    bool active = false;
    QStringList results;
    QStringList presets;
};

Scripted& script()
{
    static Scripted script;
    return script;
}

} // namespace

void FileDialogs::setNextResults(const QStringList& results)
{
    // An empty list turns scripting off; every call also clears the recorded presets.
    script() = {!results.isEmpty(), results, {}};
}

QStringList FileDialogs::presets()
{
    return script().presets;
}

bool FileDialogs::takeNext(const QString& preset, QString& result)
{
    if (!script().active)
        return false;
    script().presets << preset;
    result = script().results.isEmpty() ? QString() : script().results.takeFirst();
    return true;
}

QString FileDialogs::chooseFile(QWidget* parent, const QString& preset)
{
    QString result;
    if (takeNext(preset, result))
        return result;
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Hidden and system entries are listed too, without the . and .. entries.
    dialog.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (!preset.isEmpty()) {
        const QFileInfo info(preset);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dialog.selectedFiles().first());
}

QString FileDialogs::chooseFolder(QWidget* parent, const QString& preset)
{
    QString result;
    if (takeNext(preset, result))
        return result;
    return QDir::toNativeSeparators(QFileDialog::getExistingDirectory(parent, QString(), preset));
}

QString FileDialogs::chooseSaveFile(QWidget* parent, const QString& preset)
{
    QString result;
    if (takeNext(preset, result))
        return result;
    return QDir::toNativeSeparators(
        QFileDialog::getSaveFileName(parent, QString(), preset, QStringLiteral("JSON (*.json);;*")));
}
