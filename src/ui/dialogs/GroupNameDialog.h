#pragma once
#include "model/Limits.h"

// Asks for a group name, for a new group or for renaming one; refuses an empty name, one longer than the
// catalogue holds, and one that exists already.

#include <QDialog>

class QLineEdit;

class Catalogue;

class GroupNameDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxGroupName = Limits::kGroupName;

    explicit GroupNameDialog(Catalogue& catalogue, QWidget* parent = nullptr);

    void setGroupName(const QString& name);
    // The name as the catalogue keeps a new or renamed group's: without blanks around it, in composed form.
    QString groupName() const;
    static QString normalizedGroupName(const QString& typed);

    void checkAndAccept();

private:
    Catalogue& m_catalogue;
    QString m_presetName; // the group's name when renaming; null for a new group

    QLineEdit* m_nameEdit;
};
