#include "platform/xdg/DesktopEntry.h"

#include "platform/xdg/Files.h"
#include "platform/xdg/Glib.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

// This file's sentences, translated in the context "DesktopEntry".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(DesktopEntry)
};

} // namespace

namespace Platform::Xdg {

namespace {

// Entries are a few kilobytes; a larger file under that name is no entry.
constexpr qint64 kMaxEntrySize = 1 << 20;

} // namespace

GKeyFilePtr loadKeyFile(const QString& path)
{
    const std::optional<QByteArray> bytes = readRegularFile(path, kMaxEntrySize);
    if (!bytes)
        return nullptr;
    GKeyFilePtr file(g_key_file_new());
    // Every translation is kept: GLib would otherwise drop those of languages other than the process's own,
    // and the applications menu is read in Chinese whatever the language Kestrune runs in.
    if (!g_key_file_load_from_data(file.get(), bytes->constData(), gsize(bytes->size()),
                                   G_KEY_FILE_KEEP_TRANSLATIONS, nullptr))
        return nullptr;
    return file;
}

namespace {

std::optional<QString> entryString(GKeyFile* file, const char* key)
{
    const GCharPtr value(g_key_file_get_string(file, G_KEY_FILE_DESKTOP_GROUP, key, nullptr));
    if (!value)
        return std::nullopt;
    return QString::fromUtf8(value.get());
}

// The program a command line starts, split by GLib's shell rules and looked up in PATH as GLib does.
QString programOfCommandLine(const QString& commandLine)
{
    int argc = 0;
    char** argv = nullptr;
    if (!g_shell_parse_argv(commandLine.toUtf8().constData(), &argc, &argv, nullptr))
        return {};
    const GStrvPtr owned(argv);
    const GCharPtr found(g_find_program_in_path(argv[0]));
    return found ? QFileInfo(QFile::decodeName(found.get())).canonicalFilePath() : QString();
}

IconSource sourceOfIcon(const Gio& gio, GIcon* icon)
{
    IconSource source;
    if (gio.isA(icon, gio.g_themed_icon_get_type)) {
        for (const char* const* name = gio.g_themed_icon_get_names(reinterpret_cast<GThemedIcon*>(icon));
             name && *name; ++name)
            source.themeNames << QString::fromUtf8(*name);
    } else if (gio.isA(icon, gio.g_file_icon_get_type)) {
        const GCharPtr path(
            gio.g_file_get_path(gio.g_file_icon_get_file(reinterpret_cast<GFileIcon*>(icon))));
        if (path)
            source.file = QFile::decodeName(path.get());
    }
    return source;
}

} // namespace

IconSource iconSourceFromValue(const QString& value)
{
    if (value.isEmpty())
        return {};
    if (QDir::isAbsolutePath(value))
        return {{}, value};
    QString name = value;
    for (const char* suffix : {".png", ".xpm", ".svg"}) {
        if (name.endsWith(QLatin1String(suffix))) {
            name.chop(4);
            break;
        }
    }
    return {{name}, {}};
}

IconSource entryIcon(const QString& entryPath)
{
    const GKeyFilePtr keys = loadKeyFile(entryPath);
    if (!keys)
        return {};
    if (const Gio* gio = Xdg::gio()) {
        const GObjectPtr<GDesktopAppInfo> info(gio->g_desktop_app_info_new_from_keyfile(keys.get()));
        if (info)
            return sourceOfIcon(*gio, gio->g_app_info_get_icon(reinterpret_cast<GAppInfo*>(info.get())));
    }
    // GLib loads no entry whose program is missing, yet the entry still names its picture (and without GIO,
    // the entry's own Icon key is all there is).
    return iconSourceFromValue(entryString(keys.get(), "Icon").value_or(QString()));
}

QString whyEntryCannotStart(const QString& entryPath)
{
    const GKeyFilePtr keys = loadKeyFile(entryPath);
    if (!keys || !g_key_file_has_group(keys.get(), G_KEY_FILE_DESKTOP_GROUP))
        return Text::tr("这不是有效的桌面启动项文件");
    const QString type = entryString(keys.get(), "Type").value_or(QString());
    if (type != QLatin1String("Application"))
        return Text::tr("这不是应用程序启动项（Type=%1）").arg(type);
    if (const auto tryExec = entryString(keys.get(), "TryExec");
        tryExec && !GCharPtr(g_find_program_in_path(tryExec->toUtf8().constData())))
        return Text::tr("找不到 TryExec 指定的程序 %1").arg(*tryExec);
    const GCharPtr raw(g_key_file_get_value(keys.get(), G_KEY_FILE_DESKTOP_GROUP, "Exec", nullptr));
    if (!raw)
        return Text::tr("启动项中没有 Exec 命令");
    if (!g_utf8_validate(raw.get(), -1, nullptr))
        return Text::tr("Exec 命令中有不是 UTF-8 的字节，桌面同样无法启动它");
    const QString exec = entryString(keys.get(), "Exec").value_or(QString());
    int argc = 0;
    char** argv = nullptr;
    if (!g_shell_parse_argv(exec.toUtf8().constData(), &argc, &argv, nullptr))
        return Text::tr("无法解析 Exec 命令 %1").arg(exec);
    const GStrvPtr owned(argv);
    if (!GCharPtr(g_find_program_in_path(argv[0])))
        return Text::tr("找不到程序 %1").arg(QFile::decodeName(argv[0]));
    return Text::tr("桌面无法读取这个启动项");
}

std::optional<QString> execValueForProgram(const QString& programPath, QString* why)
{
    auto refuse = [&](const QString& text) {
        if (why)
            *why = text;
        return std::optional<QString>();
    };
    if (programPath.isEmpty())
        return refuse(Text::tr("程序路径  为空"));
    // GLib reads "%%" in the program's name as two characters and finds no such file, and systemd turns a
    // backslash left after the quoting into a C escape: neither can be written so that both agree.
    for (const QChar c : programPath) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return refuse(Text::tr("程序路径 %1 含有控制字符（如制表符或换行符）").arg(programPath));
        if (c == QLatin1Char('%'))
            return refuse(Text::tr("程序路径 %1 含有百分号（%）").arg(programPath));
        if (c == QLatin1Char('\\'))
            return refuse(Text::tr("程序路径 %1 含有反斜杠（\\）").arg(programPath));
    }
    static const QString reserved = QStringLiteral(" \"'><~|&;$*?#()`");
    bool needsQuotes = false;
    for (const QChar c : programPath)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString value;
    if (needsQuotes) {
        value += QLatin1Char('"');
        for (const QChar c : programPath) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
                value += QLatin1Char('\\');
            value += c;
        }
        value += QLatin1Char('"');
    } else {
        value = programPath;
    }
    // The key file's own escapes are undone before the quoting is read, so each backslash is written twice.
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return value;
}

// The installed applications by the program file their Exec starts. The key files are read with GLib's
// parsers directly, since only two keys are needed of each. The table is built again only when the set of
// application folders or the time one of them was changed is no longer the same, so that a program
// installed while Kestrune runs is seen, and a batch of a thousand programs reads the folders once.
struct InstalledIcons
{
    QStringList folders;
    QList<qint64> stamps;
    QHash<QString, QString> iconByProgram;
};

static qint64 changeStamp(const QString& folder)
{
    struct stat st;
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return -1;
    return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

static const QHash<QString, QString>& installedProgramIcons()
{
    static InstalledIcons installed;
    const QStringList folders = QStandardPaths::locateAll(
        QStandardPaths::GenericDataLocation, QStringLiteral("applications"), QStandardPaths::LocateDirectory);
    QList<qint64> stamps;
    for (const QString& folder : folders)
        stamps.append(changeStamp(folder));
    if (folders == installed.folders && stamps == installed.stamps)
        return installed.iconByProgram;
    installed = {folders, stamps, {}};
    for (const QString& folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const GKeyFilePtr keys = loadKeyFile(it.next());
            if (!keys)
                continue;
            const QString icon = entryString(keys.get(), "Icon").value_or(QString());
            const QString exec = entryString(keys.get(), "Exec").value_or(QString());
            if (icon.isEmpty() || exec.isEmpty())
                continue;
            const QString program = programOfCommandLine(exec);
            if (!program.isEmpty() && !installed.iconByProgram.contains(program))
                installed.iconByProgram.insert(program, icon);
        }
    }
    return installed.iconByProgram;
}

QString iconOfInstalledProgram(const QString& programPath)
{
    const QString canonical = QFileInfo(programPath).canonicalFilePath();
    if (canonical.isEmpty())
        return {};
    return installedProgramIcons().value(canonical);
}

} // namespace Platform::Xdg

namespace Platform {

QString launcherProgram(const QString& path)
{
    if (!path.endsWith(QLatin1String(".desktop")))
        return {};
    const Xdg::GKeyFilePtr keys = Xdg::loadKeyFile(path);
    if (!keys)
        return {};
    const Xdg::GCharPtr exec(g_key_file_get_string(keys.get(), G_KEY_FILE_DESKTOP_GROUP, "Exec", nullptr));
    return exec ? Xdg::programOfCommandLine(QString::fromUtf8(exec.get())) : QString();
}

QString launcherName(const QString& path)
{
    if (!path.endsWith(QLatin1String(".desktop")))
        return {};
    const Xdg::GKeyFilePtr keys = Xdg::loadKeyFile(path);
    if (!keys)
        return {};
    // GLib's own lookup goes from zh_CN to zh to the untranslated name.
    const Xdg::GCharPtr name(
        g_key_file_get_locale_string(keys.get(), G_KEY_FILE_DESKTOP_GROUP, "Name", "zh_CN", nullptr));
    return name ? QString::fromUtf8(name.get()).trimmed() : QString();
}

} // namespace Platform
