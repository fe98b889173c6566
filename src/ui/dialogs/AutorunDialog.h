#pragma once

// The shortcuts that open whenever Kestrune starts, each with a tick; OK takes the unticked ones off that
// list. Putting a shortcut on it is the editor's business.

#include <QDialog>

class QListWidget;
class QMenu;

class Catalogue;

class AutorunDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AutorunDialog(Catalogue& catalogue, QWidget* parent = nullptr);

    void clearTicks();  // clear the ticks
    void invertTicks(); // invert the ticks
    void save();

private:
    Catalogue& m_catalogue;

    void load();

    QListWidget* m_autorunList;
    QMenu* m_listMenu;
};
