#pragma once

// The editor of one shortcut: its group, name, target (a file or a folder), parameters, window mode and
// whether it opens when Kestrune starts. It never writes to the catalogue; its caller does.

#include "model/Shortcut.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFormLayout;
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
    // 0: the target is a file; 1: a folder (no parameters, no window mode). The kind the user or the caller
    // chose: a typed target that names an existing file or folder shows its own kind over it, and one that
    // names nothing brings this one back.
    void setKind(int kind);
    void selectGroup(const QString& groupName);
    // Shows a copy of the record, which the dialog edits from here on: the caller's own record may be gone
    // by the time the dialog closes (a list refilled meanwhile), and stays as it was.
    void loadFrom(const Shortcut& shortcut);
    // Writes the controls into the edited record and returns it; its index is the loaded record's, its kind
    // the one the dialog shows.
    const Shortcut& saveTo();

    int mode() const { return m_mode; }
    int kind() const { return m_kind; }

    void browseForTarget();
    void onKindChanged();
    void onTargetTyped();
    void checkAndAccept();

private:
    Catalogue& m_catalogue;

    void load();
    // Shows a kind without making it the chosen one.
    void showKind(int kind);
    // 0 when the target names an existing file, 1 an existing folder, -1 neither (or nothing yet).
    int kindOfTarget() const;
    // Says under the target when its kind is not the chosen one: switched to it, or (where the kind cannot
    // change) at odds with it.
    void updateKindNote();

    int m_mode = 0;
    int m_kind = 0;
    Shortcut m_shortcut;
    // The name the dialog last derived from the target: while the name still reads so, it follows the
    // target; once the user types a name of their own, it stays.
    QString m_derivedName;
    int m_chosenKind = 0;

    QComboBox* m_groupBox;
    QLineEdit* m_nameEdit;
    QLineEdit* m_targetEdit;
    QLabel* m_kindNote;
    QLabel* m_parametersLabel;
    QLineEdit* m_parametersEdit;
    QLabel* m_showCmdLabel;
    QComboBox* m_showCmdBox;
    QCheckBox* m_autoRunBox;
    QComboBox* m_kindBox;
    QFormLayout* m_form;
    QDialogButtonBox* m_buttons;
};
