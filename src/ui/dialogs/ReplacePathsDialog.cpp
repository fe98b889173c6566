#include "ui/dialogs/ReplacePathsDialog.h"

#include "common/PathNames.h"
#include "model/Limits.h"
#include "model/Shortcut.h"
#include "store/Catalogue.h"
#include "store/CatalogueChange.h"
#include "ui/common/Guard.h"
#include "ui/common/MessageBox.h"
#include "ui/common/WaitCursor.h"
#include "ui/dialogs/DialogButtons.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr qsizetype kMaxPathLength = Limits::kText; // the width of the catalogue's Path column

// The first stored path that the replacement would make too long for the catalogue; empty when none.
QString overlongPathAfter(Catalogue& catalogue, const QString& search, const QString& replacement)
{
    if (replacement.size() <= search.size())
        return {};
    const ShortcutList all = catalogue.loadShortcuts(QString());
    for (const auto& shortcut : all) {
        if (characterCount(replaceAll(shortcut->path, search, replacement)) > kMaxPathLength)
            return shortcut->path;
    }
    return {};
}

} // namespace

ReplacePathsDialog::ReplacePathsDialog(Catalogue& catalogue, QWidget* parent)
    : QDialog(parent), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("replacePathsDialog"));
    setWindowTitle(tr("替代"));
    auto* label1 = new QLabel(tr("寻找："), this);
    label1->setObjectName(QStringLiteral("searchLabel"));
    m_searchEdit = new QLineEdit(this);
    m_searchEdit->setObjectName(QStringLiteral("searchEdit"));
    auto* label2 = new QLabel(tr("替换："), this);
    label2->setObjectName(QStringLiteral("replacementLabel"));
    m_replacementEdit = new QLineEdit(this);
    m_replacementEdit->setObjectName(QStringLiteral("replacementEdit"));
    label1->setBuddy(m_searchEdit);
    label2->setBuddy(m_replacementEdit);
    auto* buttons = makeDialogButtons(this);

    auto* grid = new QGridLayout;
    grid->addWidget(label1, 0, 0);
    grid->addWidget(m_searchEdit, 0, 1);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(m_replacementEdit, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(buttons);
    setFixedSize(QSize(292, 116).expandedTo(sizeHint()));
    connect(buttons, &QDialogButtonBox::accepted, this,
            [this] { runGuarded(this, [this] { replaceInAllPaths(); }); });
}

void ReplacePathsDialog::replaceInAllPaths()
{
    const QString search = m_searchEdit->text();
    const QString replacement = m_replacementEdit->text();
    if (search.isEmpty()) {
        MessageBox::error(this, tr("寻找的字符串不能为空"));
        return;
    }
    QString overlong;
    {
        WaitCursor wait;
        // One statement changes every row or none; a path that would outgrow its column would make the
        // catalogue refuse them all with a reason no user can read, so the refusal is said here instead.
        overlong = overlongPathAfter(m_catalogue, search, replacement);
        if (overlong.isEmpty()) {
            if (m_change)
                m_change->watchShortcutsWithPathContaining(search);
            m_catalogue.replaceInPaths(search, replacement);
        }
    }
    if (!overlong.isEmpty()) {
        //: %1 is a path that would grow too long.
        MessageBox::error(
            this,
            tr("替换后路径将超过%n个字符，没有替换任何路径：\n%1", nullptr, kMaxPathLength).arg(overlong));
        return;
    }
    accept();
}
