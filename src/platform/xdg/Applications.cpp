#include "base/Exception.h"
#include "platform/Platform.h"
#include "platform/xdg/DesktopEntry.h"
#include "platform/xdg/Glib.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// This file's sentences, translated in the context "Applications".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Applications)
};

} // namespace

// The applications menu as the desktop builds it: GIO walks $XDG_DATA_HOME and $XDG_DATA_DIRS in their order
// of precedence and leaves out what the menu would not show (Hidden, NoDisplay, OnlyShowIn and NotShowIn for
// $XDG_CURRENT_DESKTOP, a TryExec or Exec program that is not installed).

namespace Platform {

namespace {

struct GListFree
{
    void operator()(GList* list) const { g_list_free_full(list, Xdg::gio()->g_object_unref); }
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

QString mainCategoryOf(const Xdg::Gio& gio, GDesktopAppInfo* info)
{
    const QStringList categories = QString::fromUtf8(gio.g_desktop_app_info_get_categories(info))
                                       .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& category : categories) {
        if (mainCategories().contains(category))
            return category;
    }
    return {};
}

// The Chinese name the entry gives, whatever the language the program runs in: the key file's own lookup
// tries Name[zh_CN], then Name[zh], then Name.
QString chineseName(const Xdg::Gio& gio, GAppInfo* info, const QString& entryFile)
{
    if (const Xdg::GKeyFilePtr keys = Xdg::loadKeyFile(entryFile)) {
        const Xdg::GCharPtr name(
            g_key_file_get_locale_string(keys.get(), G_KEY_FILE_DESKTOP_GROUP, "Name", "zh_CN", nullptr));
        if (name && *name.get())
            return QString::fromUtf8(name.get());
    }
    return QString::fromUtf8(gio.g_app_info_get_name(info));
}

QString iconOf(const Xdg::Gio& gio, GAppInfo* info)
{
    GIcon* icon = gio.g_app_info_get_icon(info);
    if (!icon)
        return {};
    if (gio.isA(icon, gio.g_themed_icon_get_type)) {
        const char* const* names = gio.g_themed_icon_get_names(reinterpret_cast<GThemedIcon*>(icon));
        return names && *names ? QString::fromUtf8(*names) : QString();
    }
    if (gio.isA(icon, gio.g_file_icon_get_type)) {
        const Xdg::GCharPtr path(
            gio.g_file_get_path(gio.g_file_icon_get_file(reinterpret_cast<GFileIcon*>(icon))));
        return path ? QFile::decodeName(path.get()) : QString();
    }
    return {};
}

// The program file the Exec line starts, found in PATH as GIO finds it, links resolved.
QString programOf(const Xdg::Gio& gio, GAppInfo* info)
{
    const char* executable = gio.g_app_info_get_executable(info);
    if (!executable || !*executable)
        return {};
    const Xdg::GCharPtr found(g_find_program_in_path(executable));
    return found ? QFileInfo(QFile::decodeName(found.get())).canonicalFilePath() : QString();
}

} // namespace

QList<MenuApplication> menuApplications()
{
    QString why;
    const Xdg::Gio* gio = Xdg::gio(&why);
    if (!gio)
        throw Exception(Text::tr("无法读取应用菜单\n%1").arg(why));
    QList<MenuApplication> applications;
    const std::unique_ptr<GList, GListFree> all(gio->g_app_info_get_all());
    for (GList* item = all.get(); item; item = item->next) {
        auto* info = static_cast<GAppInfo*>(item->data);
        if (!gio->isA(info, gio->g_desktop_app_info_get_type) || !gio->g_app_info_should_show(info))
            continue;
        auto* desktopInfo = reinterpret_cast<GDesktopAppInfo*>(info);
        const char* file = gio->g_desktop_app_info_get_filename(desktopInfo);
        if (!file)
            continue;
        MenuApplication application;
        application.entryFile = QFile::decodeName(file);
        application.name = chineseName(*gio, info, application.entryFile);
        application.icon = iconOf(*gio, info);
        application.mainCategory = mainCategoryOf(*gio, desktopInfo);
        application.program = programOf(*gio, info);
        applications.append(application);
    }
    return applications;
}

} // namespace Platform
