/*
 * Shows the program's message boxes, or hands each one to a responder that a test sets. Every box
 * is described as a Message: show handles Yes/No and OK boxes, and choose handles boxes with one
 * button per choice. The two responders live in function-local statics, so each stays in force
 * until it is set again; an empty responder means a real box is shown.
 */
#include "ui/common/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

MessageBox::Responder& currentResponder()
{
    static MessageBox::Responder responder;
    return responder;
}

MessageBox::ChoiceResponder& currentChoiceResponder()
{
    static MessageBox::ChoiceResponder responder;
    return responder;
}

QMessageBox::Icon iconOf(MessageBox::Kind kind)
{
    switch (kind) {
    case MessageBox::Kind::Question:
        return QMessageBox::Question;
    case MessageBox::Kind::Information:
        return QMessageBox::Information;
    case MessageBox::Kind::Warning:
        return QMessageBox::Warning;
    case MessageBox::Kind::Error:
        return QMessageBox::Critical;
    }
    // Reached only for a value outside the enum's four cases.
    return QMessageBox::Information;
}

} // namespace

void MessageBox::setResponder(Responder responder)
{
    currentResponder() = std::move(responder);
}

void MessageBox::setChoiceResponder(ChoiceResponder responder)
{
    currentChoiceResponder() = std::move(responder);
}

int MessageBox::choose(QWidget* parent, Kind kind, const QString& text, const QStringList& choices,
                       int safeChoice)
{
    const Message message{kind, text, false, choices, safeChoice};
    // A choice responder takes priority; without one, the plain responder is told of the box, its
    // answer is ignored, and the safe choice is returned.
    if (currentChoiceResponder())
        return currentChoiceResponder()(message);
    if (currentResponder()) {
        currentResponder()(message);
        return safeChoice;
    }
    QMessageBox box(iconOf(kind), QStringLiteral("Kestrune"), text, QMessageBox::NoButton, parent);
    // Buttons are added in the order of the choices, so a button's position in this list is its
    // choice index.
    QList<QAbstractButton*> buttons;
    for (const QString& choice : choices)
        buttons << box.addButton(choice, QMessageBox::ActionRole);
    // An out-of-range safeChoice, such as -1, sets no default or escape button.
    if (safeChoice >= 0 && safeChoice < buttons.size()) {
        box.setDefaultButton(static_cast<QPushButton*>(buttons[safeChoice]));
        box.setEscapeButton(buttons[safeChoice]);
    }
    box.exec();
    // When no listed button was clicked, indexOf gives -1 and the safe choice is returned; for
    // example, with choices {A, B} and safeChoice 1, the result is 1.
    const int chosen = int(buttons.indexOf(box.clickedButton()));
    return chosen >= 0 ? chosen : safeChoice;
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
    // The responder's result is returned as is, also for boxes without Yes and No.
    if (currentResponder())
        return currentResponder()(message);

    QMessageBox box(iconOf(message.kind), QStringLiteral("Kestrune"), message.text, QMessageBox::NoButton,
                    parent);
    if (message.withYesNo) {
        box.addButton(tr("是"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(tr("否"), QMessageBox::NoRole);
        // No is both the default and the escape button, so Enter, Escape or closing the box
        // answers No.
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.exec();
        return box.buttonRole(box.clickedButton()) == QMessageBox::YesRole;
    }
    box.addButton(tr("确定"), QMessageBox::AcceptRole);
    box.exec();
    // An information, warning or error box always reports true.
    return true;
}
