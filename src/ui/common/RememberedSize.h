#pragma once

// A dialog whose content can grow opens at the size the user last gave it, and keeps that size when it
// closes; a smaller size than it needs is not taken back, nor a larger one than the screen has room for.

#include <QString>

class QDialog;
class Settings;

void rememberSize(QDialog* dialog, Settings& settings, const QString& name);
