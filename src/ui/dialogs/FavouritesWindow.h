#pragma once

// The ten most-run file shortcuts as large icons; the one the user double-clicks or confirms with Enter is
// launched and the window closes.

#include "store/Catalogue.h"
#include "ui/common/IconList.h"

#include <QDialog>

class QListWidget;

class Catalogue;
class Settings;
class ShortcutLauncher;

class FavouritesWindow : public QDialog
{
    Q_OBJECT

public:
    // Launches through the window's launcher, or one of its own when given none.
    explicit FavouritesWindow(Catalogue& catalogue, QWidget* parent = nullptr,
                              ShortcutLauncher* launcher = nullptr);

    // Launches the first selected shortcut, in list order, and closes; nothing happens with none selected.
    void runSelected();
    void onKeyTyped(QChar key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Catalogue& m_catalogue;
    Settings& m_settings;
    ShortcutLauncher* m_launcher;

    void load();
    // The height at which every item shows at the given width, none cut off at the bottom.
    int heightForAllItems(int width) const;

    QListWidget* m_shortcutList;
    // Picture 0 is the one shown for a missing target.
    IconList m_iconList;
};
