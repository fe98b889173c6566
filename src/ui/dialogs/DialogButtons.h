#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

// The OK and Cancel bar of every dialog, with the program's own captions. OK is left to the dialog's own
// handler, which closes the dialog only when its checks pass; Cancel rejects.
inline QDialogButtonBox* makeDialogButtons(QDialog* parent)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, parent);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setText(QCoreApplication::translate("DialogButtons", "确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("DialogButtons", "取消"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, parent, &QDialog::reject);
    return buttons;
}
