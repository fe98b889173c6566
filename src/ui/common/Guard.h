#pragma once

// The one place where an error that leaves a command or an event handler is shown: the standard error box
// with its text, and the program goes on.

#include "base/Exception.h"
#include "ui/common/MessageBox.h"

#include <exception>

class QWidget;

template <typename Body> void runGuarded(QWidget* parent, Body&& body)
{
    try {
        body();
    } catch (const Exception& e) {
        MessageBox::error(parent, e.message());
    } catch (const std::exception& e) {
        MessageBox::error(parent, QString::fromLocal8Bit(e.what()));
    }
}
