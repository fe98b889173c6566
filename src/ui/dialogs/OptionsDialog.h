#pragma once

// The options: starting with the desktop session, starting minimised to the tray, the language of the
// interface, the drive that %removedrive% names, and whether that value is corrected at start.

#include <QDialog>

class QCheckBox;
class QComboBox;

class Settings;

class OptionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OptionsDialog(Settings& settings, QWidget* parent = nullptr);

    void save();

private:
    Settings& m_settings;

    void load();
    void fillDrives();

    QCheckBox* m_loginStartBox;
    QCheckBox* m_minimizeToTrayBox;
    QComboBox* m_languageBox;
    QComboBox* m_driveBox;
    QCheckBox* m_autoCorrectBox;
};
