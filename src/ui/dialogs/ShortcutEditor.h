#pragma once

// The editor of one shortcut: its group, name, target (a file or a folder), parameters, window mode and
// whether it opens when Kestrune starts. It never writes to the catalogue; its caller does.

#include "model/Shortcut.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

class Catalogue;

class ShortcutEditor : public QDialog
{
    Q_OBJECT

public:
    explicit ShortcutEditor(Catalogue& catalogue, QWidget* parent = nullptr);
    ~ShortcutEditor() override;

    // 0: a new shortcut; 1: an existing one, whose kind cannot change.
    void setMode(int mode);
    // 0: the target is a file; 1: a folder (no parameters, no window mode).
    void setKind(int kind);
    void selectGroup(const QString& groupName);
    // Shows a copy of the record, which the dialog edits from here on: the caller's own record may be gone
    // by the time the dialog closes (a list refilled meanwhile), and stays as it was.
    void loadFrom(const Shortcut& shortcut);
    // Writes the controls into the edited record and returns it; its index is the loaded record's.
    const Shortcut& saveTo();

    int mode() const { return m_mode; }
    int kind() const { return m_kind; }

    void browseForTarget();
    void onKindChanged();
    void checkAndAccept();

private:
    Catalogue& m_catalogue;

    void load();

    int m_mode = 0;
    int m_kind = 0;
    Shortcut m_shortcut;

    QComboBox* m_groupBox;
    QLineEdit* m_nameEdit;
    QLineEdit* m_targetEdit;
    QLabel* m_parametersLabel;
    QLineEdit* m_parametersEdit;
    QLabel* m_showCmdLabel;
    QComboBox* m_showCmdBox;
    QCheckBox* m_autoRunBox;
    QComboBox* m_kindBox;
    QDialogButtonBox* m_buttons;
};
