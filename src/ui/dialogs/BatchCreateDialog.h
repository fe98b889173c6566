#pragma once

// Batch creation: scans a folder tree for files that match a mask, keeps the best-named file of each folder
// and score, and files a shortcut for every one of them into the chosen or typed group.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSpinBox;
class QStatusBar;

// What one run searches, as the controls stood when OK was pressed.
struct SearchRequest
{
    QString dir;
    QString mask;
    bool limitDepth = false;
    bool allSubDirs = false;
    int depth = 0;
    bool onlyPrograms = true;
};

class Catalogue;
class Settings;

class BatchCreateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit BatchCreateDialog(Catalogue& catalogue, QWidget* parent = nullptr);

    // Preselects a group of the list (the current one, when the dialog opens); a name that is not in the list
    // leaves the box empty.
    void selectGroup(const QString& groupName);
    void showStatus(const QString& text);
    // The group box's text as typed or chosen, blanks and all.
    QString groupName() const;
    // What the run stored: the new shortcuts in order, and whether the group was new. A run stores what it
    // found even when it ends early, so these hold whatever the dialog's result.
    const QList<int>& createdIndexes() const { return m_created; }
    bool addedGroup() const { return m_groupAdded; }

    void browseForFolder();
    void onAllSubfoldersToggled();
    void onLimitDepthToggled();
    void runBatch();

Q_SIGNALS:
    // Every text the status pane shows, in order, so that the progress of a run can be followed.
    void statusShown(const QString& text);

public Q_SLOTS:
    // Refused while a run is under way, so that closing the window cannot cut a batch in half.
    void reject() override;

private:
    Catalogue& m_catalogue;
    Settings& m_settings;

    void load();
    SearchRequest searchRequest() const;
    // Runs the scan off the window's thread and keeps the window painting until it is done.
    QStringList findMatchingFiles(const SearchRequest& info);
    void createShortcuts(const QStringList& found, const QString& groupName);

    bool m_busy = false;
    QList<int> m_created;
    bool m_groupAdded = false;

    QLineEdit* m_maskEdit;
    QLineEdit* m_folderEdit;
    QCheckBox* m_allSubfoldersBox;
    QCheckBox* m_limitDepthBox;
    QCheckBox* m_onlyProgramsBox;
    QSpinBox* m_depthEdit;
    QComboBox* m_groupBox;
    QDialogButtonBox* m_buttons;
    QStatusBar* m_statusBar;
    QLabel* m_statusText;
    QProgressBar* m_progress;
};
