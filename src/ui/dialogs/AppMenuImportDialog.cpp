#include "ui/dialogs/AppMenuImportDialog.h"

#include "ui/common/RememberedSize.h"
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

// The groups an import makes, named in the language in use when they are made; a group keeps its name after.
const char* const kGroupNames[] = {
    //: A group for the desktop menu's office programs.
    QT_TRANSLATE_NOOP("AppMenuImportDialog", "办公"),
    //: A group for the desktop menu's internet programs.
    QT_TRANSLATE_NOOP("AppMenuImportDialog", "网络"),
    //: A group for the desktop menu's graphics programs.
    QT_TRANSLATE_NOOP("AppMenuImportDialog", "图形"),
    //: A group for the desktop menu's sound and video programs.
    QT_TRANSLATE_NOOP("AppMenuImportDialog", "影音"),
    //: A group for the desktop menu's programming tools.
    QT_TRANSLATE_NOOP("AppMenuImportDialog", "开发"),
    //: A group for the desktop menu's education and science programs.
    QT_TRANSLATE_NOOP("AppMenuImportDialog", "教育"),
    //: A group for the desktop menu's games.
    QT_TRANSLATE_NOOP("AppMenuImportDialog", "游戏"),
    //: A group for the desktop menu's system programs and settings.
    QT_TRANSLATE_NOOP("AppMenuImportDialog", "系统"),
    //: A group for the desktop menu's utilities.
    QT_TRANSLATE_NOOP("AppMenuImportDialog", "工具"),
    //: A group for the desktop menu's programs of no other group.
    QT_TRANSLATE_NOOP("AppMenuImportDialog", "其他"),
};

} // namespace

QStringList AppMenuImportDialog::groupOrder()
{
    QStringList groups;
    for (const char* name : kGroupNames)
        groups << tr(name);
    return groups;
}

QString AppMenuImportDialog::groupOfCategory(const QString& mainCategory)
{
    static const QHash<QString, const char*> groups = {
        {QStringLiteral("Office"), kGroupNames[0]},      {QStringLiteral("Network"), kGroupNames[1]},
        {QStringLiteral("Graphics"), kGroupNames[2]},    {QStringLiteral("AudioVideo"), kGroupNames[3]},
        {QStringLiteral("Audio"), kGroupNames[3]},       {QStringLiteral("Video"), kGroupNames[3]},
        {QStringLiteral("Development"), kGroupNames[4]}, {QStringLiteral("Education"), kGroupNames[5]},
        {QStringLiteral("Science"), kGroupNames[5]},     {QStringLiteral("Game"), kGroupNames[6]},
        {QStringLiteral("System"), kGroupNames[7]},      {QStringLiteral("Settings"), kGroupNames[7]},
        {QStringLiteral("Utility"), kGroupNames[8]},
    };
    return tr(groups.value(mainCategory, kGroupNames[9]));
}

bool AppMenuImportDialog::isPresent(const Platform::MenuApplication& application,
                                    const QSet<QString>& presentTargets)
{
    // The entry, not the program it starts: one program behind Writer, Calc and Impress is three
    // applications, and a shortcut to the program is none of them.
    const QString entry = canonical(application.entryFile);
    return !entry.isEmpty() && presentTargets.contains(entry);
}

AppMenuImportDialog::AppMenuImportDialog(const QList<Platform::MenuApplication>& applications,
                                         const QSet<QString>& presentTargets, Settings& settings,
                                         QWidget* parent)
    : QDialog(parent), m_applications(applications)
{
    setObjectName(QStringLiteral("appMenuImportDialog"));
    setWindowTitle(tr("从应用菜单导入"));
    auto* intro = new QLabel(tr("选中的程序将按类别建立快捷方式；目录中已有的程序未选中。"), this);
    intro->setWordWrap(true);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("applicationTree"));
    m_tree->setAccessibleName(tr("应用程序"));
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
    rememberSize(this, settings, objectName());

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
        //: %1 is the desktop entry's file.
        item->setToolTip(0, present ? tr("%1\n目录中已有这个程序").arg(application.entryFile)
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
    //: %1 is how many of them are chosen.
    m_countLabel->setText(tr("共 %n 个程序，已选 %1 个", nullptr, int(m_applications.size())).arg(checked));
    m_ok->setEnabled(checked > 0);
}
