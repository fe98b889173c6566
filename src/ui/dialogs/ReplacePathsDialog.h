#pragma once

// Replaces a text in the stored target path of every shortcut of the catalogue, in all groups at once:
// a drive that changed its name, or a medium's mount point that should become %removedrive%.

#include <QDialog>

class QLineEdit;

class Catalogue;
class CatalogueChange;

class ReplacePathsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ReplacePathsDialog(Catalogue& catalogue, QWidget* parent = nullptr);

    // The rows a replacement changes are watched in change before it writes, so it can be taken back.
    void recordChangesIn(CatalogueChange* change) { m_change = change; }
    void replaceInAllPaths();

private:
    Catalogue& m_catalogue;
    CatalogueChange* m_change = nullptr;

    QLineEdit* m_searchEdit;
    QLineEdit* m_replacementEdit;
};
