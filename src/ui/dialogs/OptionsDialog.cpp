#include "ui/dialogs/OptionsDialog.h"

#include "platform/Platform.h"
#include "settings/Settings.h"
#include "ui/common/Guard.h"
#include "ui/common/MessageBox.h"
#include "ui/dialogs/DialogButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

namespace {

const QString kRemoveDriveName = QStringLiteral("removedrive");

} // namespace

OptionsDialog::OptionsDialog(Settings& settings, QWidget* parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("optionsDialog"));
    setWindowTitle(tr("设置"));

    auto* general = new QGroupBox(tr("通用"), this);
    general->setObjectName(QStringLiteral("generalGroup"));
    // The system's own autostart is named: the login session on Linux, Windows' start on Windows.
    m_loginStartBox = new QCheckBox(Platform::autostartKind() == Platform::AutostartKind::SystemStart
                                        ? tr("Windows启动时运行")
                                        : tr("登录时运行"),
                                    general);
    m_loginStartBox->setObjectName(QStringLiteral("loginStartBox"));
    m_minimizeToTrayBox = new QCheckBox(tr("启动时最小化到系统托盘"), general);
    m_minimizeToTrayBox->setObjectName(QStringLiteral("minimizeToTrayBox"));
    auto* languageLabel = new QLabel(tr("界面语言："), general);
    m_languageBox = new QComboBox(general);
    m_languageBox->setObjectName(QStringLiteral("languageBox"));
    m_languageBox->addItem(tr("跟随系统"), int(LanguageChoice::FollowSystem));
    // untranslated: each language by its own name, so that whoever reads the list finds their own
    m_languageBox->addItem(QStringLiteral("简体中文"), int(LanguageChoice::Chinese));
    m_languageBox->addItem(QStringLiteral("English"), int(LanguageChoice::English));
    languageLabel->setBuddy(m_languageBox);
    auto* languageNote = new QLabel(tr("界面语言在下次启动Kestrune时生效。"), general);
    languageNote->setObjectName(QStringLiteral("languageNote"));
    languageNote->setWordWrap(true);
    languageNote->setForegroundRole(QPalette::PlaceholderText);
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(languageLabel);
    languageRow->addWidget(m_languageBox);
    languageRow->addStretch();
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(m_loginStartBox);
    generalLayout->addWidget(m_minimizeToTrayBox);
    // Without a tray (GNOME as it comes) a minimised window stays in the task bar instead, and the user
    // should know before choosing to start minimised.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        auto* noTray = new QLabel(tr("这个桌面没有系统托盘：最小化的窗口留在任务栏中。"), general);
        noTray->setObjectName(QStringLiteral("noTrayNote"));
        noTray->setWordWrap(true);
        noTray->setForegroundRole(QPalette::PlaceholderText);
        generalLayout->addWidget(noTray);
    }
    generalLayout->addLayout(languageRow);
    generalLayout->addWidget(languageNote);

    auto* media = new QGroupBox(tr("移动介质"), this);
    media->setObjectName(QStringLiteral("mediaGroup"));
    auto* label = new QLabel(QStringLiteral("%removedrive%"), media);
    label->setObjectName(QStringLiteral("driveLabel"));
    m_driveBox = new QComboBox(media);
    m_driveBox->setObjectName(QStringLiteral("driveBox"));
    // Drives here are mount points such as /media/alice/STICK: the box grows to show them whole.
    m_driveBox->setMinimumWidth(60);
    m_driveBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(m_driveBox);
    m_autoCorrectBox = new QCheckBox(tr("启动时自动纠正%removedrive%值"), media);
    m_autoCorrectBox->setObjectName(QStringLiteral("autoCorrectBox"));
    auto* driveRow = new QHBoxLayout;
    driveRow->addWidget(label);
    driveRow->addWidget(m_driveBox);
    driveRow->addStretch();
    auto* mediaLayout = new QVBoxLayout(media);
    mediaLayout->addLayout(driveRow);
    mediaLayout->addWidget(m_autoCorrectBox);

    auto* buttons = makeDialogButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(general);
    layout->addWidget(media);
    layout->addStretch();
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { runGuarded(this, [this] { save(); }); });
    load();
    // Sized once the drive names are in, so that the longest of them shows whole.
    setFixedSize(QSize(292, 209).expandedTo(sizeHint()));
}

void OptionsDialog::load()
{
    m_minimizeToTrayBox->setChecked(m_settings.minimizeToTray());
    m_autoCorrectBox->setChecked(m_settings.autoCorrectRemoveDrive());
    m_languageBox->setCurrentIndex(m_languageBox->findData(int(m_settings.languageChoice())));
    fillDrives();
    m_loginStartBox->setChecked(Platform::autostartEntryExists());
}

void OptionsDialog::fillDrives()
{
    m_driveBox->clear();
    m_driveBox->addItems(Platform::driveList());
    // An undefined variable reads as "%removedrive%" and an absent drive matches nothing: then no entry
    // is selected and the box shows nothing.
    const QString current = m_settings.removeDrive();
    int selected = -1;
    for (int i = 0; i < m_driveBox->count(); ++i) {
        if (m_driveBox->itemText(i).compare(current, Qt::CaseInsensitive) == 0) {
            selected = i;
            break;
        }
    }
    m_driveBox->setCurrentIndex(selected);
}

void OptionsDialog::save()
{
    // Only a drive the user chose is written, and only when it differs from the value in force: with no
    // entry selected the variable stays as it was instead of being emptied.
    const QString current = m_settings.removeDrive();
    const bool driveChosen = m_driveBox->currentIndex() >= 0;
    const QString drive = m_driveBox->currentText();
    const bool driveChanged = driveChosen && drive != current;
    // A medium unplugged while the dialog was open must not become the drive that every path points at.
    if (driveChanged && !Platform::driveList().contains(drive)) {
        MessageBox::error(this, tr("驱动器%1已不可用，请重新选择").arg(drive));
        fillDrives();
        return;
    }

    m_settings.setMinimizeToTray(m_minimizeToTrayBox->isChecked());
    m_settings.setAutoCorrectRemoveDrive(m_autoCorrectBox->isChecked());
    // Written only when changed, so that a config.ini without the option keeps following the system.
    const auto language = LanguageChoice(m_languageBox->currentData().toInt());
    if (language != m_settings.languageChoice())
        m_settings.setLanguageChoice(language);
    QString error;
    if (driveChanged && !m_settings.setEnvironmentValue(kRemoveDriveName, drive, &error)) {
        if (error.isEmpty())
            MessageBox::warning(this, tr("无法保存%removedrive%的新值：%1").arg(drive));
        else
            //: %1 is a drive, %2 says why it could not be saved.
            MessageBox::warning(this, tr("无法保存%removedrive%的新值：%1\n%2").arg(drive, error));
    }
    if (m_loginStartBox->isChecked())
        Platform::writeAutostartEntry(Platform::programFilePath());
    else
        Platform::removeAutostartEntry();
    accept();
}
