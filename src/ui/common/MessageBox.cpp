#include "ui/common/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

MessageBox::Responder& currentResponder()
{
    static MessageBox::Responder responder;
    return responder;
}

} // namespace

void MessageBox::setResponder(Responder responder)
{
    currentResponder() = std::move(responder);
}

bool MessageBox::ask(QWidget* parent, const QString& text, Kind kind)
{
    return show(parent, {kind, text, true});
}

void MessageBox::information(QWidget* parent, const QString& text)
{
    show(parent, {Kind::Information, text, false});
}

void MessageBox::warning(QWidget* parent, const QString& text)
{
    show(parent, {Kind::Warning, text, false});
}

void MessageBox::error(QWidget* parent, const QString& text)
{
    show(parent, {Kind::Error, text, false});
}

bool MessageBox::show(QWidget* parent, const Message& message)
{
    if (currentResponder())
        return currentResponder()(message);

    QMessageBox::Icon icon = QMessageBox::Information;
    switch (message.kind) {
    case Kind::Question:
        icon = QMessageBox::Question;
        break;
    case Kind::Information:
        icon = QMessageBox::Information;
        break;
    case Kind::Warning:
        icon = QMessageBox::Warning;
        break;
    case Kind::Error:
        icon = QMessageBox::Critical;
        break;
    }
    QMessageBox box(icon, QStringLiteral("Kestrune"), message.text, QMessageBox::NoButton, parent);
    if (message.withYesNo) {
        box.addButton(tr("是"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(tr("否"), QMessageBox::NoRole);
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.exec();
        return box.buttonRole(box.clickedButton()) == QMessageBox::YesRole;
    }
    box.addButton(tr("确定"), QMessageBox::AcceptRole);
    box.exec();
    return true;
}
