#include "ui/dialogs/GroupNameDialog.h"

#include "common/PathNames.h"
#include "store/Catalogue.h"
#include "ui/common/Guard.h"
#include "ui/common/MessageBox.h"
#include "ui/dialogs/DialogButtons.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

GroupNameDialog::GroupNameDialog(Catalogue& catalogue, QWidget* parent)
    : QDialog(parent), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("groupNameDialog"));
    setWindowTitle(tr("快速启动分类"));
    m_nameEdit = new QLineEdit(tr("请输入"), this);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_nameEdit->selectAll();
    auto* buttons = makeDialogButtons(this);
    auto* form = new QFormLayout;
    form->addRow(tr("分类名称："), m_nameEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setFixedSize(QSize(192, 66).expandedTo(sizeHint()));
    connect(buttons, &QDialogButtonBox::accepted, this,
            [this] { runGuarded(this, [this] { checkAndAccept(); }); });
}

void GroupNameDialog::setGroupName(const QString& name)
{
    m_presetName = name;
    m_nameEdit->setText(name);
    m_nameEdit->selectAll();
}

QString GroupNameDialog::groupName() const
{
    return normalizedGroupName(m_nameEdit->text());
}

QString GroupNameDialog::normalizedGroupName(const QString& typed)
{
    // "网络" and "网络 " would be two tabs that look the same, and so would a name typed in composed and in
    // decomposed characters.
    return typed.trimmed().normalized(QString::NormalizationForm_C);
}

void GroupNameDialog::checkAndAccept()
{
    const QString name = groupName();
    // Renaming a group to the name it has is no change, not a clash with itself.
    if (!m_presetName.isNull() && name == m_presetName) {
        accept();
        return;
    }
    if (name.isEmpty()) {
        MessageBox::error(this, tr("请输入类别名称"));
        return;
    }
    // The catalogue holds 50 characters of a group name; say so here rather than fail in the store.
    if (characterCount(name) > kMaxGroupName) {
        MessageBox::error(this, tr("类别名称不能超过%n个字符", nullptr, kMaxGroupName));
        return;
    }
    const QStringList existing = m_catalogue.loadGroupNames();
    for (const QString& group : std::as_const(existing)) {
        if (normalizedGroupName(group) == name && group != m_presetName) {
            MessageBox::error(this, tr("存在同名类别"));
            return;
        }
    }
    accept();
}
