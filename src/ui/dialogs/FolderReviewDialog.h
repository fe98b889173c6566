#pragma once

// The review of a delete with the application folder: every folder the chosen shortcuts would take with
// them, once each, with the shortcuts that live there. Nothing is ticked: a folder goes to the trash only
// when the user ticks it. Folders that cannot go (the system's, the desktop's, the catalogue's own, or ones
// that are not there) are listed without a check box, with the reason.

#include "model/Shortcut.h"

#include <QDialog>
#include <QStringList>

#include <vector>

class QTreeWidget;

class Settings;

class FolderReviewDialog : public QDialog
{
    Q_OBJECT

public:
    // The folders are those of the shortcuts' targets, expanded with settings; settings also keeps the
    // dialog's size.
    FolderReviewDialog(const std::vector<Shortcut>& chosen, Settings& settings, QWidget* parent = nullptr);

    // The ticked folders, in list order, as they were shown. Only meaningful after OK.
    QStringList tickedFolders() const;

private:
    QTreeWidget* m_folderList;
};
