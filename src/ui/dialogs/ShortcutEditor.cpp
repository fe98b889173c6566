/*
 * Adds or edits one shortcut: its group, name, target, parameters, window choice, autorun and
 * whether it is a file (kind 0) or a folder (kind 1). m_mode 1 locks the kind box. m_chosenKind
 * holds the kind set by setKind or picked by the user, and m_kind the kind shown, which can follow
 * a typed target. loadFrom fills the fields and keeps the whole shortcut, so fields this form does
 * not edit survive into saveTo. onTargetTyped, browseForTarget and updateKindNote keep the kind,
 * the derived name and the note in step with the target. checkAndAccept refuses empty, too long or
 * mismatched input before accepting.
 */
#include "ui/dialogs/ShortcutEditor.h"

#include "common/PathNames.h"
#include "model/Limits.h"
#include "settings/Settings.h"
#include "store/Catalogue.h"
#include "ui/common/FileDialogs.h"
#include "ui/common/Guard.h"
#include "ui/common/MessageBox.h"
#include "ui/common/RememberedSize.h"
#include "ui/dialogs/DialogButtons.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kMaxText = Limits::kText; // the width of the catalogue's text columns, in characters

QLineEdit* makeEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // The edit counts UTF-16 units, the catalogue characters: the edit lets through what a text of
    // characters beyond the basic plane needs, and OK checks the characters.
    edit->setMaxLength(2 * kMaxText);
    return edit;
}

} // namespace

ShortcutEditor::ShortcutEditor(Catalogue& catalogue, QWidget* parent)
    : QDialog(parent), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("shortcutEditor"));
    setWindowTitle(tr("快速启动"));

    m_groupBox = new QComboBox(this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    m_nameEdit = makeEdit(this, "nameEdit");
    m_targetEdit = makeEdit(this, "targetEdit");
    // The browse button sits inside the target field at its trailing edge.
    QAction* browse =
        m_targetEdit->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setObjectName(QStringLiteral("browseButton"));
    browse->setToolTip(tr("浏览..."));
    // The button the field makes for it is spoken by the action's text.
    browse->setText(tr("浏览..."));
    m_kindNote = new QLabel(this);
    m_kindNote->setObjectName(QStringLiteral("kindNote"));
    m_parametersEdit = makeEdit(this, "parametersEdit");
    m_parametersLabel = new QLabel(tr("参数："), this);
    m_parametersLabel->setObjectName(QStringLiteral("parametersLabel"));
    m_showCmdBox = new QComboBox(this);
    m_showCmdBox->setObjectName(QStringLiteral("showCmdBox"));
    // The item data is what saveTo stores in showCmd and what loadFrom matches against; only the
    // labels are shown to the user.
    m_showCmdBox->addItem(tr("正常"), 5);
    m_showCmdBox->addItem(tr("最小化"), 2);
    m_showCmdBox->addItem(tr("最大化"), 3);
    m_showCmdLabel = new QLabel(tr("窗口："), this);
    m_showCmdLabel->setObjectName(QStringLiteral("showCmdLabel"));
    m_autoRunBox = new QCheckBox(tr("Kestrune启动时打开"), this);
    m_autoRunBox->setObjectName(QStringLiteral("autoRunBox"));
    m_kindBox = new QComboBox(this);
    m_kindBox->setObjectName(QStringLiteral("kindBox"));
    // Index 0 is the file kind and index 1 the folder kind, the same values setKind and showKind
    // take.
    m_kindBox->addItems({tr("文件"), tr("文件夹")});
    m_buttons = makeDialogButtons(this);

    m_form = new QFormLayout;
    auto* form = m_form;
    // A long path shows whole when the user widens the dialog.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(tr("分类："), m_groupBox);
    form->addRow(tr("名称："), m_nameEdit);
    form->addRow(tr("地址："), m_targetEdit);
    form->addRow(QString(), m_kindNote);
    form->addRow(m_parametersLabel, m_parametersEdit);
    form->addRow(m_showCmdLabel, m_showCmdBox);
    form->addRow(QString(), m_autoRunBox);
    form->addRow(tr("属性："), m_kindBox);
    // The note row stays hidden until updateKindNote has something to say.
    form->setRowVisible(m_kindNote, false);
    // A drop-down is spoken by the value it shows unless it has a name; these are named as their labels
    // read. On Linux Qt names a drop-down by its value whatever its name, and screen readers take the name
    // from the label that has it as its buddy.
    m_groupBox->setAccessibleName(tr("分类"));
    m_showCmdBox->setAccessibleName(tr("窗口"));
    m_kindBox->setAccessibleName(tr("属性"));
    m_parametersLabel->setBuddy(m_parametersEdit);
    m_showCmdLabel->setBuddy(m_showCmdBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(m_buttons);
    resize(QSize(386, 216).expandedTo(sizeHint()));
    rememberSize(this, catalogue.settings(), objectName());

    connect(browse, &QAction::triggered, this, [this] { runGuarded(this, [this] { browseForTarget(); }); });
    // showKind blocks this box's signals, so only a pick by the user reaches onKindChanged.
    connect(m_kindBox, &QComboBox::currentIndexChanged, this, [this] { onKindChanged(); });
    // textEdited fires on typing but not on setText, so loadFrom and browsing do not start the
    // kind guess or the name derivation.
    connect(m_targetEdit, &QLineEdit::textEdited, this, [this] { onTargetTyped(); });
    // The tooltip always shows the full path, even when the field is too narrow for it.
    connect(m_targetEdit, &QLineEdit::textChanged, m_targetEdit, &QWidget::setToolTip);
    connect(m_buttons, &QDialogButtonBox::accepted, this,
            [this] { runGuarded(this, [this] { checkAndAccept(); }); });
    load();
}

ShortcutEditor::~ShortcutEditor() = default;

void ShortcutEditor::load()
{
    m_groupBox->clear();
    m_showCmdBox->setCurrentIndex(0);
    m_mode = 0;
    m_kind = 0;
    m_chosenKind = 0;
    // Clearing the shortcut and the kinds makes a fresh editor a new file shortcut with no stored
    // fields.
    m_shortcut = Shortcut();
    const QStringList groups = m_catalogue.loadGroupNames();
    m_groupBox->addItems(groups);
}

void ShortcutEditor::setMode(int mode)
{
    m_mode = mode;
    // Modes other than 0 and 1 leave the title and the kind box as they are.
    if (mode == 0) {
        setWindowTitle(tr("新建快速启动项目"));
    } else if (mode == 1) {
        setWindowTitle(tr("修改快速启动项目"));
        // With the box locked, onTargetTyped never changes the kind, and checkAndAccept asks for a
        // new shortcut instead of a kind change.
        m_kindBox->setEnabled(false);
    }
}

void ShortcutEditor::setKind(int kind)
{
    // The chosen kind is the fallback used while a typed path names nothing on disk.
    m_chosenKind = kind;
    showKind(kind);
}

void ShortcutEditor::showKind(int kind)
{
    m_kind = kind;
    // Values other than 0 and 1 are stored in m_kind but change nothing on screen.
    if (kind != 0 && kind != 1)
        return;
    const bool file = kind == 0;
    // Whole rows, so that the hidden ones leave no gap.
    m_form->setRowVisible(m_parametersEdit, file);
    m_form->setRowVisible(m_showCmdBox, file);
    m_shortcut.isDir = !file;
    // Without the blocker, setCurrentIndex would fire onKindChanged, and a kind guessed from the
    // path would overwrite m_chosenKind.
    const QSignalBlocker blocker(m_kindBox);
    m_kindBox->setCurrentIndex(kind);
}

void ShortcutEditor::selectGroup(const QString& groupName)
{
    // The match ignores case; with no match the first group is selected, or none when the list is
    // empty.
    for (int i = 0; i < m_groupBox->count(); ++i) {
        if (m_groupBox->itemText(i).compare(groupName, Qt::CaseInsensitive) == 0) {
            m_groupBox->setCurrentIndex(i);
            return;
        }
    }
    m_groupBox->setCurrentIndex(m_groupBox->count() > 0 ? 0 : -1);
}

void ShortcutEditor::loadFrom(const Shortcut& shortcut)
{
    selectGroup(shortcut.groupName);
    m_nameEdit->setText(shortcut.name);
    m_targetEdit->setText(shortcut.path);
    m_parametersEdit->setText(shortcut.parameters);
    // If no item's data matches, the box keeps the index it already had.
    for (int i = 0; i < m_showCmdBox->count(); ++i) {
        if (m_showCmdBox->itemData(i).toInt() == shortcut.showCmd)
            m_showCmdBox->setCurrentIndex(i);
    }
    m_autoRunBox->setChecked(shortcut.autoRun);
    // Stored last so that fields the form lacks are carried into saveTo.
    m_shortcut = shortcut;
}

const Shortcut& ShortcutEditor::saveTo()
{
    m_shortcut.groupName = m_groupBox->currentText();
    m_shortcut.name = m_nameEdit->text();
    m_shortcut.path = m_targetEdit->text();
    m_shortcut.parameters = m_parametersEdit->text();
    m_shortcut.showCmd = m_showCmdBox->currentData().toInt();
    m_shortcut.autoRun = m_autoRunBox->isChecked();
    // A kind outside 0 and 1 leaves isDir as it was loaded.
    if (m_kind == 0 || m_kind == 1)
        m_shortcut.isDir = m_kind == 1;
    return m_shortcut;
}

void ShortcutEditor::onKindChanged()
{
    setKind(m_kindBox->currentIndex());
    updateKindNote();
}

int ShortcutEditor::kindOfTarget() const
{
    // The path is expanded with settings and tested as a folder first, returning 1 for a folder, 0
    // for a file and -1 when it names nothing.
    const QString target = m_catalogue.settings().expandPath(m_targetEdit->text());
    if (dirExists(target))
        return 1;
    return fileExists(target) ? 0 : -1;
}

void ShortcutEditor::onTargetTyped()
{
    // A path typed on its way to the target passes folders (/, /opt ...) and names nothing in between:
    // the kind follows what the path names now, and falls back to the chosen one where it names nothing.
    if (m_kindBox->isEnabled()) {
        const int found = kindOfTarget();
        // Typing "/opt" shows the folder kind; "/opt/ap" names nothing, so the chosen kind
        // returns; "/opt/app.sh", if it exists, shows the file kind.
        showKind(found >= 0 ? found : m_chosenKind);
    }
    updateKindNote();

    const QString name = m_nameEdit->text();
    // The name is replaced only while it is empty or still the one derived last time, so a name
    // the user typed is kept.
    if (name.isEmpty() || name == m_derivedName) {
        const QString target = m_targetEdit->text();
        // The name is derived by m_kind, which showKind has just updated.
        m_derivedName = m_kind == 1 ? lastDirName(target) : fileNameNoExt(target);
        m_nameEdit->setText(m_derivedName);
    }
}

void ShortcutEditor::updateKindNote()
{
    const int found = kindOfTarget();
    QString note;
    if (found == 0 || found == 1) {
        // The shown kind differs from what the path names when the box is locked or the user
        // picked the other kind after typing; the second note says the box was switched
        // automatically away from the chosen kind.
        if (found != m_kind)
            note = found == 1 ? tr("这个地址是文件夹，而这个快捷方式是文件。")
                              : tr("这个地址是文件，而这个快捷方式是文件夹。");
        else if (found != m_chosenKind)
            note = found == 1 ? tr("这个地址是文件夹，属性已改为“文件夹”。")
                              : tr("这个地址是文件，属性已改为“文件”。");
    }
    m_kindNote->setText(note);
    m_form->setRowVisible(m_kindNote, !note.isEmpty());
}

void ShortcutEditor::browseForTarget()
{
    const QString preset = m_targetEdit->text();
    // The picker (file or folder) follows the shown kind; any other kind opens none and only
    // refreshes the note.
    if (m_kind == 0) {
        const QString file = FileDialogs::chooseFile(this, preset);
        if (file.isEmpty())
            return;
        // Browsing always overwrites the name, unlike typing, and records it as derived, so later
        // typing may still replace it.
        m_derivedName = fileNameNoExt(file);
        m_nameEdit->setText(m_derivedName);
        m_targetEdit->setText(file);
    } else if (m_kind == 1) {
        const QString folder = FileDialogs::chooseFolder(this, preset);
        if (folder.isEmpty())
            return;
        m_derivedName = lastDirName(folder);
        m_nameEdit->setText(m_derivedName);
        m_targetEdit->setText(folder);
    }
    updateKindNote();
}

void ShortcutEditor::checkAndAccept()
{
    // A shortcut needs a group, and with none in the catalogue the box offers none.
    if (m_groupBox->count() == 0) {
        MessageBox::warning(this, tr("请先建立快速启动类别"));
        return;
    }
    if (m_nameEdit->text().isEmpty()) {
        MessageBox::warning(this, tr("快速启动名称不能为空"));
        return;
    }
    if (m_targetEdit->text().isEmpty()) {
        MessageBox::warning(this, tr("程序不能为空"));
        return;
    }
    // The fields are checked in this order and only the first one that is too long is reported,
    // counted in characters rather than the UTF-16 units the edit limits.
    const std::pair<QLineEdit*, QString> limited[] = {
        {m_nameEdit, tr("名称不能超过%n个字符", nullptr, kMaxText)},
        {m_targetEdit, tr("地址不能超过%n个字符", nullptr, kMaxText)},
        {m_parametersEdit, tr("参数不能超过%n个字符", nullptr, kMaxText)}};
    for (const auto& [edit, tooLong] : limited) {
        if (characterCount(edit->text()) > kMaxText) {
            MessageBox::warning(this, tooLong);
            return;
        }
    }
    // A file shortcut to a folder would be stored dead (and the reverse): it could never be opened.
    const int found = kindOfTarget();
    // A target that does not exist passes this check; only an existing target whose kind
    // contradicts the shortcut's kind is refused.
    if ((m_kind == 0 || m_kind == 1) && found >= 0 && found != m_kind) {
        const QString target = m_targetEdit->text();
        QString text = found == 1 ? tr("“%1”是一个文件夹，不是文件。").arg(target)
                                  : tr("“%1”是一个文件，不是文件夹。").arg(target);
        text += QLatin1Char('\n');
        // An open kind box can be fixed by changing it; a locked one cannot, so the message asks
        // for a new shortcut instead.
        if (m_kindBox->isEnabled())
            text += found == 1 ? tr("请把属性改为“文件夹”。") : tr("请把属性改为“文件”。");
        else
            text += tr("已有快捷方式的属性不能更改，请为它新建一个快捷方式。");
        MessageBox::warning(this, text);
        return;
    }
    accept();
}
