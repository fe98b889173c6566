#pragma once

// Offers the applications of the desktop's menu, each with a check box, under the Chinese names of the
// groups they will go into. Everything starts checked except what the catalogue already has, so that a first
// start needs one click and a second import adds only what was installed since.

#include "platform/Platform.h"

#include <QDialog>
#include <QSet>

class QLabel;
class QPushButton;
class QTreeWidget;

class Settings;

class AppMenuImportDialog : public QDialog
{
    Q_OBJECT

public:
    // presentTargets: the files the catalogue's shortcuts point at, links resolved. settings keeps the
    // dialog's size.
    AppMenuImportDialog(const QList<Platform::MenuApplication>& applications,
                        const QSet<QString>& presentTargets, Settings& settings, QWidget* parent = nullptr);

    struct Choice
    {
        QString group;
        Platform::MenuApplication application;
    };
    // The checked applications, group by group and name by name, as shown.
    QList<Choice> chosen() const;

    // The group for a main category: 办公, 网络, 图形, 影音, 开发, 教育, 游戏, 系统, 工具, and 其他 for the
    // rest, in the language in use.
    static QString groupOfCategory(const QString& mainCategory);
    // The groups in the order the dialog shows them and the import appends them.
    static QStringList groupOrder();
    // Whether the catalogue already has the application: a shortcut to its entry file, or to the program
    // its Exec line starts.
    static bool isPresent(const Platform::MenuApplication& application, const QSet<QString>& presentTargets);

private:
    void fill(const QSet<QString>& presentTargets);
    void updateCount();

    QList<Platform::MenuApplication> m_applications;
    QTreeWidget* m_tree;
    QLabel* m_countLabel;
    QPushButton* m_ok = nullptr;
};
