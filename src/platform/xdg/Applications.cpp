#include "platform/Platform.h"
#include "platform/xdg/DesktopEntry.h"
#include "platform/xdg/Glib.h"

#include <QFile>
#include <QFileInfo>

#include <gio/gdesktopappinfo.h>

// The applications menu as the desktop builds it: GIO walks $XDG_DATA_HOME and $XDG_DATA_DIRS in their order
// of precedence and leaves out what the menu would not show (Hidden, NoDisplay, OnlyShowIn and NotShowIn for
// $XDG_CURRENT_DESKTOP, a TryExec or Exec program that is not installed).

namespace Platform {

namespace {

struct GListFree
{
    void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};

// The registered main categories; an entry's first one among its Categories is where menus file it.
const QStringList& mainCategories()
{
    static const QStringList names = {
        QStringLiteral("AudioVideo"),  QStringLiteral("Audio"),     QStringLiteral("Video"),
        QStringLiteral("Development"), QStringLiteral("Education"), QStringLiteral("Game"),
        QStringLiteral("Graphics"),    QStringLiteral("Network"),   QStringLiteral("Office"),
        QStringLiteral("Science"),     QStringLiteral("Settings"),  QStringLiteral("System"),
        QStringLiteral("Utility")};
    return names;
}

QString mainCategoryOf(GDesktopAppInfo* info)
{
    const QStringList categories = QString::fromUtf8(g_desktop_app_info_get_categories(info))
                                       .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& category : categories) {
        if (mainCategories().contains(category))
            return category;
    }
    return {};
}

// The Chinese name the entry gives, whatever the language the program runs in: the key file's own lookup
// tries Name[zh_CN], then Name[zh], then Name.
QString chineseName(GAppInfo* info, const QString& entryFile)
{
    if (const Xdg::GKeyFilePtr keys = Xdg::loadKeyFile(entryFile)) {
        const Xdg::GCharPtr name(
            g_key_file_get_locale_string(keys.get(), G_KEY_FILE_DESKTOP_GROUP, "Name", "zh_CN", nullptr));
        if (name && *name.get())
            return QString::fromUtf8(name.get());
    }
    return QString::fromUtf8(g_app_info_get_name(info));
}

QString iconOf(GAppInfo* info)
{
    GIcon* icon = g_app_info_get_icon(info);
    if (!icon)
        return {};
    if (G_IS_THEMED_ICON(icon)) {
        const char* const* names = g_themed_icon_get_names(G_THEMED_ICON(icon));
        return names && *names ? QString::fromUtf8(*names) : QString();
    }
    if (G_IS_FILE_ICON(icon)) {
        const Xdg::GCharPtr path(g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon))));
        return path ? QFile::decodeName(path.get()) : QString();
    }
    return {};
}

// The program file the Exec line starts, found in PATH as GIO finds it, links resolved.
QString programOf(GAppInfo* info)
{
    const char* executable = g_app_info_get_executable(info);
    if (!executable || !*executable)
        return {};
    const Xdg::GCharPtr found(g_find_program_in_path(executable));
    return found ? QFileInfo(QFile::decodeName(found.get())).canonicalFilePath() : QString();
}

} // namespace

QList<MenuApplication> menuApplications()
{
    QList<MenuApplication> applications;
    const std::unique_ptr<GList, GListFree> all(g_app_info_get_all());
    for (GList* item = all.get(); item; item = item->next) {
        GAppInfo* info = G_APP_INFO(item->data);
        if (!G_IS_DESKTOP_APP_INFO(info) || !g_app_info_should_show(info))
            continue;
        const char* file = g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(info));
        if (!file)
            continue;
        MenuApplication application;
        application.entryFile = QFile::decodeName(file);
        application.name = chineseName(info, application.entryFile);
        application.icon = iconOf(info);
        application.mainCategory = mainCategoryOf(G_DESKTOP_APP_INFO(info));
        application.program = programOf(info);
        applications.append(application);
    }
    return applications;
}

} // namespace Platform
