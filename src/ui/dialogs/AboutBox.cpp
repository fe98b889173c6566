#include "ui/dialogs/AboutBox.h"

#include "common/Shell.h"
#include "ui/art/Artwork.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

const QString AboutBox::kWebAddress = QStringLiteral("https://kestrune.org");

AboutBox::AboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(tr("关于"));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* programIcon = new QLabel(panel);
    programIcon->setObjectName(QStringLiteral("programIcon"));
    programIcon->setFixedSize(36, 36);
    programIcon->setPixmap(Artwork::applicationIcon().pixmap(QSize(36, 36)));
    programIcon->setScaledContents(true);
    auto* productName = new QLabel(QStringLiteral("Kestrune"), panel);
    productName->setObjectName(QStringLiteral("productName"));
    QFont nameFont = productName->font();
    nameFont.setBold(true);
    productName->setFont(nameFont);
    // The version the program was built as, the same text the program reports as its own.
    auto* version = new QLabel(tr("版本：%1").arg(QStringLiteral(KESTRUNE_VERSION)), panel);
    version->setObjectName(QStringLiteral("version"));
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* notice = new QLabel(tr("把程序、文档和文件夹的快捷方式按组保存，双击即可打开。"), panel);
    notice->setObjectName(QStringLiteral("notice"));
    notice->setWordWrap(true);
    // The program carries no licence of its own: what it may be used for is what its makers allow.
    auto* licence = new QLabel(tr("专有软件，保留所有权利。"), panel);
    licence->setObjectName(QStringLiteral("licence"));
    licence->setWordWrap(true);

    m_webLink = new QLabel(tr("访问我的博客"), panel);
    m_webLink->setObjectName(QStringLiteral("webLink"));
    QFont linkFont = m_webLink->font();
    linkFont.setUnderline(true);
    m_webLink->setFont(linkFont);
    QPalette linkPalette = m_webLink->palette();
    linkPalette.setColor(QPalette::WindowText, linkPalette.color(QPalette::Highlight));
    m_webLink->setPalette(linkPalette);
    m_webLink->setCursor(Qt::PointingHandCursor);
    m_webLink->setToolTip(kWebAddress);
    m_webLink->setFocusPolicy(Qt::TabFocus);
    m_webLink->installEventFilter(this);

    auto* okButton = new QPushButton(tr("关闭"), this);
    okButton->setObjectName(QStringLiteral("closeButton"));
    okButton->setDefault(true);

    auto* texts = new QVBoxLayout;
    texts->addWidget(productName);
    texts->addWidget(version);
    texts->addSpacing(6);
    texts->addWidget(notice);
    texts->addWidget(licence);
    texts->addStretch();
    texts->addWidget(m_webLink);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(programIcon, 0, Qt::AlignTop);
    panelLayout->addSpacing(8);
    panelLayout->addLayout(texts, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(okButton);
    buttonRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(buttonRow);
    // The notice wraps: its height depends on the width, which the plain size hint does not take in.
    const int width = qMax(298, sizeHint().width());
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : sizeHint().height();
    setFixedSize(width, qMax(213, height));

    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    // The box opens with the focus on 关闭, so that Enter closes it rather than opening the web page.
    setTabOrder(okButton, m_webLink);
    okButton->setFocus();
}

void AboutBox::openWebPage()
{
    openInBrowser(kWebAddress);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_webLink) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            m_webLink->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            openWebPage();
            return true;
        }
        // A link reached with Tab opens with Space; Enter stays with the default button, which closes.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            openWebPage();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
