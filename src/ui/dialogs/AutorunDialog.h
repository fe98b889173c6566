#pragma once

// The shortcuts that open whenever Kestrune starts, each with a tick; OK takes the unticked ones off that
// list. Putting a shortcut on it is the editor's business.

#include <QDialog>

class QListWidget;
class QMenu;

class Catalogue;
class CatalogueChange;

class AutorunDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AutorunDialog(Catalogue& catalogue, QWidget* parent = nullptr);

    void clearTicks();  // clear the ticks
    void invertTicks(); // invert the ticks
    void save();
    // The rows OK changes are watched in change before it writes, so it can be taken back.
    void recordChangesIn(CatalogueChange* change) { m_change = change; }

private:
    Catalogue& m_catalogue;
    CatalogueChange* m_change = nullptr;

    void load();

    QListWidget* m_autorunList;
    QMenu* m_listMenu;
};
