#pragma once

// Asks for a group name, for a new group or for renaming one; refuses an empty name, one longer than the
// catalogue holds, and one that exists already.

#include <QDialog>

class QLineEdit;

class Catalogue;

class GroupNameDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxGroupName = 50;

    explicit GroupNameDialog(Catalogue& catalogue, QWidget* parent = nullptr);

    void setGroupName(const QString& name);
    QString groupName() const;

    void checkAndAccept();

private:
    Catalogue& m_catalogue;

    QLineEdit* m_nameEdit;
};
