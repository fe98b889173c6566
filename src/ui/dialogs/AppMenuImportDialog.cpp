#include "ui/dialogs/AppMenuImportDialog.h"

#include "ui/dialogs/DialogButtons.h"

#include <QCollator>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

constexpr int kApplicationRole = Qt::UserRole;
constexpr int kPictureSize = 24;

QString canonical(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

} // namespace

const QStringList& AppMenuImportDialog::groupOrder()
{
    static const QStringList groups = {QStringLiteral("办公"), QStringLiteral("网络"), QStringLiteral("图形"),
                                       QStringLiteral("影音"), QStringLiteral("开发"), QStringLiteral("教育"),
                                       QStringLiteral("游戏"), QStringLiteral("系统"), QStringLiteral("工具"),
                                       QStringLiteral("其他")};
    return groups;
}

QString AppMenuImportDialog::groupOfCategory(const QString& mainCategory)
{
    static const QHash<QString, QString> groups = {
        {QStringLiteral("Office"), QStringLiteral("办公")},
        {QStringLiteral("Network"), QStringLiteral("网络")},
        {QStringLiteral("Graphics"), QStringLiteral("图形")},
        {QStringLiteral("AudioVideo"), QStringLiteral("影音")},
        {QStringLiteral("Audio"), QStringLiteral("影音")},
        {QStringLiteral("Video"), QStringLiteral("影音")},
        {QStringLiteral("Development"), QStringLiteral("开发")},
        {QStringLiteral("Education"), QStringLiteral("教育")},
        {QStringLiteral("Science"), QStringLiteral("教育")},
        {QStringLiteral("Game"), QStringLiteral("游戏")},
        {QStringLiteral("System"), QStringLiteral("系统")},
        {QStringLiteral("Settings"), QStringLiteral("系统")},
        {QStringLiteral("Utility"), QStringLiteral("工具")},
    };
    return groups.value(mainCategory, QStringLiteral("其他"));
}

bool AppMenuImportDialog::isPresent(const Platform::MenuApplication& application,
                                    const QSet<QString>& presentTargets)
{
    const QString entry = canonical(application.entryFile);
    const QString program = canonical(application.program);
    return (!entry.isEmpty() && presentTargets.contains(entry)) ||
           (!program.isEmpty() && presentTargets.contains(program));
}

AppMenuImportDialog::AppMenuImportDialog(const QList<Platform::MenuApplication>& applications,
                                         const QSet<QString>& presentTargets, QWidget* parent)
    : QDialog(parent), m_applications(applications)
{
    setObjectName(QStringLiteral("appMenuImportDialog"));
    setWindowTitle(QStringLiteral("从应用菜单导入"));
    auto* intro =
        new QLabel(QStringLiteral("选中的程序将按类别建立快捷方式；目录中已有的程序未选中。"), this);
    intro->setWordWrap(true);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("applicationTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setIconSize(QSize(kPictureSize, kPictureSize));
    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("countLabel"));
    auto* buttons = makeDialogButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_countLabel);
    layout->addWidget(buttons);
    resize(QSize(420, 520));

    fill(presentTargets);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_tree, &QTreeWidget::itemChanged, this, [this] { updateCount(); });
    updateCount();
}

void AppMenuImportDialog::fill(const QSet<QString>& presentTargets)
{
    // Names in the order a Chinese reader looks them up; the collator sorts Han characters by their reading.
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setNumericMode(true);
    QList<int> order(m_applications.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return collator.compare(m_applications[a].name, m_applications[b].name) < 0;
    });

    QHash<QString, QTreeWidgetItem*> groupItems;
    for (const QString& group : groupOrder()) {
        auto* item = new QTreeWidgetItem(QStringList{group});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        groupItems.insert(group, item);
    }
    for (int i : std::as_const(order)) {
        const Platform::MenuApplication& application = m_applications[i];
        QTreeWidgetItem* group = groupItems.value(groupOfCategory(application.mainCategory));
        auto* item = new QTreeWidgetItem(group, QStringList{application.name});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren);
        item->setData(0, kApplicationRole, i);
        item->setIcon(0,
                      QPixmap::fromImage(Platform::targetIcon(application.entryFile, false, kPictureSize)));
        const bool present = isPresent(application, presentTargets);
        item->setCheckState(0, present ? Qt::Unchecked : Qt::Checked);
        item->setToolTip(0, present ? application.entryFile + QStringLiteral("\n目录中已有这个程序")
                                    : application.entryFile);
        if (present)
            item->setForeground(0, palette().brush(QPalette::Disabled, QPalette::Text));
    }
    // Groups with nothing in them are left out; the others keep the fixed order.
    for (const QString& group : groupOrder()) {
        QTreeWidgetItem* item = groupItems.value(group);
        if (item->childCount() == 0) {
            delete item;
            continue;
        }
        m_tree->addTopLevelItem(item);
        item->setExpanded(true);
    }
}

QList<AppMenuImportDialog::Choice> AppMenuImportDialog::chosen() const
{
    QList<Choice> choices;
    for (int g = 0; g < m_tree->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* group = m_tree->topLevelItem(g);
        for (int c = 0; c < group->childCount(); ++c) {
            const QTreeWidgetItem* item = group->child(c);
            if (item->checkState(0) == Qt::Checked)
                choices.append({group->text(0), m_applications[item->data(0, kApplicationRole).toInt()]});
        }
    }
    return choices;
}

void AppMenuImportDialog::updateCount()
{
    const qsizetype checked = chosen().size();
    m_countLabel->setText(QStringLiteral("共 %1 个程序，已选 %2 个").arg(m_applications.size()).arg(checked));
    m_ok->setEnabled(checked > 0);
}
