#include "ui/dialogs/BatchCreateDialog.h"

#include "base/Exception.h"
#include "common/PathNames.h"
#include "common/Scan.h"
#include "model/Shortcut.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "store/BatchCreation.h"
#include "store/Catalogue.h"
#include "ui/common/FileDialogs.h"
#include "ui/common/Guard.h"
#include "ui/common/MessageBox.h"
#include "ui/common/RememberedSize.h"
#include "ui/common/WaitCursor.h"
#include "ui/dialogs/DialogButtons.h"
#include "ui/dialogs/GroupNameDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include <chrono>
#include <future>
#include <thread>

namespace {

// Every file matches here: Linux programs carry no common extension.

// Often enough that the bar moves smoothly, rarely enough that repainting costs nothing next to the icons.
constexpr int kRepaintEvery = 32;

// A whole number with digit grouping, negatives in brackets: "(1,200)" reads as -1200, and so does
// "-1200" when typed.
class NumericEdit : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int value) const override
    {
        const QString digits = grouping().toString(qAbs(value));
        return value < 0 ? QLatin1Char('(') + digits + QLatin1Char(')') : digits;
    }

    int valueFromText(const QString& text) const override
    {
        bool negative = false;
        bool complete = false;
        bool ok = false;
        const int magnitude = parse(text, negative, complete, ok);
        return negative ? -magnitude : magnitude;
    }

    QValidator::State validate(QString& input, int& /*pos*/) const override
    {
        bool negative = false;
        bool complete = false;
        bool ok = false;
        const int magnitude = parse(input, negative, complete, ok);
        if (!ok)
            return complete ? QValidator::Invalid : QValidator::Intermediate;
        const int value = negative ? -magnitude : magnitude;
        if (!complete || value < minimum() || value > maximum())
            return QValidator::Intermediate;
        return QValidator::Acceptable;
    }

private:
    QLocale grouping() const
    {
        // The C locale leaves the separator out unless asked.
        QLocale grouping = locale();
        grouping.setNumberOptions(grouping.numberOptions() & ~QLocale::OmitGroupSeparator);
        return grouping;
    }

    // complete: the brackets, if any, are closed and digits are there. ok: the digits read as a number.
    int parse(const QString& text, bool& negative, bool& complete, bool& ok) const
    {
        QString digits = text.trimmed();
        negative = false;
        complete = true;
        if (digits.startsWith(QLatin1Char('('))) {
            negative = true;
            digits.remove(0, 1);
            if (digits.endsWith(QLatin1Char(')')))
                digits.chop(1);
            else
                complete = false;
        } else if (digits.startsWith(QLatin1Char('-'))) {
            negative = true;
            digits.remove(0, 1);
        }
        digits.remove(grouping().groupSeparator());
        if (digits.isEmpty()) {
            complete = false;
            ok = false;
            return 0;
        }
        const int magnitude = grouping().toInt(digits, &ok);
        if (!ok)
            complete = true; // something that is no number at all cannot become one by typing on
        return ok ? magnitude : 0;
    }
};

} // namespace

BatchCreateDialog::BatchCreateDialog(Catalogue& catalogue, QWidget* parent)
    : QDialog(parent), m_catalogue(catalogue), m_settings(catalogue.settings())
{
    setObjectName(QStringLiteral("batchCreateDialog"));
    setWindowTitle(tr("查找"));

    m_maskEdit = new QLineEdit(Platform::defaultSearchMask(), this);
    m_maskEdit->setObjectName(QStringLiteral("maskEdit"));
    m_folderEdit = new QLineEdit(this);
    m_folderEdit->setObjectName(QStringLiteral("folderEdit"));
    QAction* browse =
        m_folderEdit->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setObjectName(QStringLiteral("browseButton"));
    browse->setToolTip(tr("浏览..."));
    browse->setText(tr("浏览..."));
    m_allSubfoldersBox = new QCheckBox(tr("包含子目录"), this);
    m_allSubfoldersBox->setObjectName(QStringLiteral("allSubfoldersBox"));
    m_limitDepthBox = new QCheckBox(tr("包含n级子目录"), this);
    m_limitDepthBox->setObjectName(QStringLiteral("limitDepthBox"));
    m_limitDepthBox->setChecked(true);
    m_depthEdit = new NumericEdit(this);
    m_depthEdit->setObjectName(QStringLiteral("depthEdit"));
    // It stands beside its check box with no label of its own.
    m_depthEdit->setAccessibleName(tr("子目录层数"));
    m_depthEdit->setRange(-9999, 9999);
    m_depthEdit->setValue(1);
    m_groupBox = new QComboBox(this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    m_groupBox->setEditable(true);
    // A typed name is used as it stands; Enter must not slip it into the list as if it were a group.
    m_groupBox->setInsertPolicy(QComboBox::NoInsert);
    m_buttons = makeDialogButtons(this);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setSizeGripEnabled(true);
    m_statusText = new QLabel(m_statusBar);
    m_statusText->setObjectName(QStringLiteral("statusText"));
    m_statusText->setAccessibleName(tr("状态"));
    m_progress = new QProgressBar(m_statusBar);
    m_progress->setObjectName(QStringLiteral("progress"));
    // An empty bar until a run gives it its total; Qt would animate a bar of no parts as "busy".
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setFixedWidth(90);
    // An empty bar at rest reads as a field to type into; it shows once a run has something to count.
    m_progress->hide();
    m_statusBar->addWidget(m_statusText, 1);
    m_statusBar->addPermanentWidget(m_progress);

    m_onlyProgramsBox = new QCheckBox(tr("只查找程序"), this);
    m_onlyProgramsBox->setObjectName(QStringLiteral("onlyProgramsBox"));
    auto* levels = new QHBoxLayout;
    levels->addWidget(m_limitDepthBox);
    levels->addWidget(m_depthEdit);
    levels->addStretch();
    auto* form = new QFormLayout;
    // A deep folder's path shows whole when the user widens the dialog.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(tr("文件类型："), m_maskEdit);
    form->addRow(tr("目录："), m_folderEdit);
    form->addRow(QString(), m_allSubfoldersBox);
    form->addRow(QString(), levels);
    form->addRow(QString(), m_onlyProgramsBox);
    form->addRow(tr("类别："), m_groupBox);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 9, 0, 0);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(9, 0, 9, 0);
    body->addLayout(form);
    body->addWidget(m_buttons);
    layout->addLayout(body);
    layout->addStretch();
    layout->addWidget(m_statusBar);
    resize(QSize(292, 181).expandedTo(sizeHint()));
    rememberSize(this, m_settings, objectName());

    connect(browse, &QAction::triggered, this, [this] { runGuarded(this, [this] { browseForFolder(); }); });
    connect(m_allSubfoldersBox, &QCheckBox::toggled, this, [this] { onAllSubfoldersToggled(); });
    connect(m_limitDepthBox, &QCheckBox::toggled, this, [this] { onLimitDepthToggled(); });
    connect(m_buttons, &QDialogButtonBox::accepted, this,
            [this] { runGuarded(this, [this] { runBatch(); }); });
    load();
}

void BatchCreateDialog::load()
{
    m_folderEdit->setText(m_settings.defaultSearchDir());
    m_onlyProgramsBox->setChecked(m_settings.onlyPrograms());
    const QStringList groups = m_catalogue.loadGroupNames();
    m_groupBox->addItems(groups);
    m_groupBox->setCurrentIndex(-1);
    m_groupBox->setEditText(QString());
}

void BatchCreateDialog::selectGroup(const QString& groupName)
{
    const int index = m_groupBox->findText(groupName, Qt::MatchExactly);
    m_groupBox->setCurrentIndex(index);
    if (index < 0)
        m_groupBox->setEditText(QString());
}

void BatchCreateDialog::browseForFolder()
{
    const QString folder = FileDialogs::chooseFolder(this, QString());
    if (!folder.isEmpty())
        m_folderEdit->setText(folder);
}

void BatchCreateDialog::onAllSubfoldersToggled()
{
    if (m_allSubfoldersBox->isChecked())
        m_limitDepthBox->setChecked(false);
}

void BatchCreateDialog::onLimitDepthToggled()
{
    if (m_limitDepthBox->isChecked() && m_allSubfoldersBox->isChecked())
        m_allSubfoldersBox->setChecked(false);
}

void BatchCreateDialog::showStatus(const QString& text)
{
    m_statusText->setText(text);
    Q_EMIT statusShown(text);
}

QString BatchCreateDialog::groupName() const
{
    return m_groupBox->currentText();
}

void BatchCreateDialog::reject()
{
    if (!m_busy)
        QDialog::reject();
}

SearchRequest BatchCreateDialog::searchRequest() const
{
    SearchRequest info;
    info.dir = m_folderEdit->text();
    info.mask = m_maskEdit->text();
    info.limitDepth = m_limitDepthBox->isChecked();
    info.onlyPrograms = m_onlyProgramsBox->isChecked();
    info.allSubDirs = m_allSubfoldersBox->isChecked();
    info.depth = m_depthEdit->value();
    return info;
}

QStringList BatchCreateDialog::findMatchingFiles(const SearchRequest& info)
{
    QStringList found;
    std::promise<void> finished;
    std::future<void> done = finished.get_future();
    {
        // The scan reads only the request and fills only its own list, so the window's thread is free
        // to paint meanwhile; the list is not looked at until the scanner has ended.
        std::jthread scanner([&info, &found, &finished] {
            try {
                if (info.allSubDirs)
                    findFiles(info.dir, info.mask, true, found);
                else if (info.limitDepth)
                    findFilesToDepth(info.dir, info.mask, info.depth, found);
                else
                    findFiles(info.dir, info.mask, false, found);
                // Telling a program from a library reads the start of each file: off the window's thread.
                if (info.onlyPrograms)
                    found = launchableFilesOnly(found);
                finished.set_value();
            } catch (...) {
                finished.set_exception(std::current_exception());
            }
        });
        using namespace std::chrono_literals;
        // processEvents returns at once when nothing is pending; the wait between its calls keeps this loop
        // from spinning a core while the scanner works.
        do {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
        } while (done.wait_for(20ms) != std::future_status::ready);
    }
    done.get();
    return found;
}

void BatchCreateDialog::createShortcuts(const QStringList& found, const QString& groupName)
{
    BatchOutcome outcome;
    int skipped = 0;
    {
        WaitCursor wait;
        // Paths the catalogue cannot hold are left out rather than failing the whole run.
        const QStringList storable = storablePaths(found, skipped);
        const std::vector<FoundProgram> results =
            storable.isEmpty() ? std::vector<FoundProgram>() : m_catalogue.classifySearchResults(storable);
        const int total = int(results.size());
        m_progress->setRange(0, qMax(total, 1));
        m_progress->setValue(0);
        m_progress->show();
        //: %1 files of the %n found are done.
        const QString processing = tr("正在处理%1/%n个文件", nullptr, int(found.size()));
        outcome = createBatch(m_catalogue, groupName, results, [&](int k) {
            m_progress->setValue(k);
            showStatus(processing.arg(k));
            // Painted on the spot, not through the event loop: the shortcuts are being written in a
            // transaction, and a request handed over meanwhile must not run inside it.
            if (k % kRepaintEvery == 0 || k == total)
                m_statusBar->repaint();
        });
        m_created = outcome.indexes;
        m_groupAdded = outcome.groupAdded;
        showStatus(outcome.failure.isEmpty() ? tr("批量处理文件结束。") : tr("批量处理文件中止。"));
    }
    // Each sentence whole, one to a line: what was made, what was left out, and why the run stopped.
    QStringList lines;
    lines << (outcome.failure.isEmpty()
                  ? tr("搜索到的文件已归类到 [%1] 中").arg(groupName)
                  : tr("批量处理中止：已建立%n个快捷方式，其余的未能保存。", nullptr, outcome.created));
    if (skipped > 0)
        lines << tr("有%n个文件的路径超过512个字符，没有建立快捷方式。", nullptr, skipped);
    if (outcome.failure.isEmpty()) {
        MessageBox::information(this, lines.join(QLatin1Char('\n')));
        return;
    }
    lines << outcome.failure;
    const QString text = lines.join(QLatin1Char('\n'));
    if (!outcome.catalogueFull) {
        MessageBox::error(this, text);
        return;
    }
    //: %1 says why no more shortcuts could be added.
    if (MessageBox::ask(
            this, tr("%1\n\n是否现在把所有快捷方式按原来的顺序重新编号为1、2、3……，以便再次添加？").arg(text),
            MessageBox::Kind::Warning)) {
        WaitCursor wait;
        m_catalogue.renumberShortcuts();
    }
}

void BatchCreateDialog::runBatch()
{
    if (!dirExists(m_folderEdit->text())) {
        MessageBox::error(this, tr("请输入要查找的目录"));
        return;
    }
    const QString group = groupName();
    // A name of blanks only would become a tab without a caption.
    if (group.trimmed().isEmpty()) {
        MessageBox::error(this, tr("类别不能为空"));
        return;
    }
    // Said here, before anything is stored, rather than by the catalogue when the new group's tab is made.
    if (characterCount(group) > GroupNameDialog::kMaxGroupName) {
        MessageBox::error(this, tr("类别名称不能超过%n个字符", nullptr, GroupNameDialog::kMaxGroupName));
        return;
    }
    const SearchRequest info = searchRequest();
    m_settings.setDefaultSearchDir(info.dir);
    if (info.onlyPrograms != m_settings.onlyPrograms())
        m_settings.setOnlyPrograms(info.onlyPrograms);

    m_busy = true;
    const auto idle = qScopeGuard([this] { m_busy = false; });
    QStringList found;
    {
        WaitCursor wait;
        found = findMatchingFiles(info);
    }
    if (found.isEmpty()) {
        MessageBox::information(this, tr("没有搜索到文件"));
        accept();
        return;
    }
    createShortcuts(found, group);
    accept();
}
