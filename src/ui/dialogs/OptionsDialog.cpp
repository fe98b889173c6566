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
#include <QVBoxLayout>

namespace {

const QString kRemoveDriveName = QStringLiteral("removedrive");

} // namespace

OptionsDialog::OptionsDialog(Settings& settings, QWidget* parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("optionsDialog"));
    setWindowTitle(QStringLiteral("设置"));

    auto* general = new QGroupBox(QStringLiteral("通用"), this);
    general->setObjectName(QStringLiteral("generalGroup"));
    m_loginStartBox = new QCheckBox(Platform::autostartKind() == Platform::AutostartKind::SystemStart
                                        ? QStringLiteral("Windows启动时运行")
                                        : QStringLiteral("登录时运行"),
                                    general);
    m_loginStartBox->setObjectName(QStringLiteral("loginStartBox"));
    m_minimizeToTrayBox = new QCheckBox(QStringLiteral("启动时最小化到系统托盘"), general);
    m_minimizeToTrayBox->setObjectName(QStringLiteral("minimizeToTrayBox"));
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(m_loginStartBox);
    generalLayout->addWidget(m_minimizeToTrayBox);

    auto* media = new QGroupBox(QStringLiteral("移动介质"), this);
    media->setObjectName(QStringLiteral("mediaGroup"));
    auto* label = new QLabel(QStringLiteral("%removedrive%"), media);
    label->setObjectName(QStringLiteral("driveLabel"));
    m_driveBox = new QComboBox(media);
    m_driveBox->setObjectName(QStringLiteral("driveBox"));
    // Drives here are mount points such as /media/alice/STICK: the box grows to show them whole.
    m_driveBox->setMinimumWidth(60);
    m_driveBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(m_driveBox);
    m_autoCorrectBox = new QCheckBox(QStringLiteral("启动时自动纠正%removedrive%值"), media);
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
        MessageBox::error(this, QStringLiteral("驱动器%1已不可用，请重新选择").arg(drive));
        fillDrives();
        return;
    }

    m_settings.setMinimizeToTray(m_minimizeToTrayBox->isChecked());
    m_settings.setAutoCorrectRemoveDrive(m_autoCorrectBox->isChecked());
    QString error;
    if (driveChanged && !m_settings.setEnvironmentValue(kRemoveDriveName, drive, &error))
        MessageBox::warning(this, QStringLiteral("无法保存%removedrive%的新值：%1").arg(drive) +
                                      (error.isEmpty() ? QString() : QLatin1Char('\n') + error));
    if (m_loginStartBox->isChecked())
        Platform::writeAutostartEntry(Platform::programFilePath());
    else
        Platform::removeAutostartEntry();
    accept();
}
