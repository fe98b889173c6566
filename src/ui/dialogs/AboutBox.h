#pragma once

// The about box: the program's emblem, name and version, and a link to the project's web page.

#include <QDialog>

class QLabel;

class AboutBox : public QDialog
{
    Q_OBJECT

public:
    // The project's page, which the link opens in the desktop's browser.
    static const QString kWebAddress;

    explicit AboutBox(QWidget* parent = nullptr);

    void openWebPage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_webLink;
};
