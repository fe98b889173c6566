#pragma once

// Owners for what GLib hands out, so that every early return frees it, and GIO, loaded on first use. Only
// the platform's own sources include this: no GLib header reaches the layers above.

#include <QString>

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <memory>

namespace Platform::Xdg {

// The GIO and GObject functions the platform calls. GIO is loaded the first time one is needed, not with
// the program: linking it would load it and the half-dozen libraries under it before the window could
// show, for launches of desktop entries, the trash and the applications menu, which come later if at all.
// GLib itself is linked: the toolkit has loaded it already.
#define KESTRUNE_GIO_FUNCTIONS(X)                                                                            \
    X(g_object_unref)                                                                                        \
    X(g_type_check_instance_is_a)                                                                            \
    X(g_io_error_quark)                                                                                      \
    X(g_app_info_get_type)                                                                                   \
    X(g_app_info_launch_default_for_uri)                                                                     \
    X(g_app_info_get_all)                                                                                    \
    X(g_app_info_get_commandline)                                                                            \
    X(g_app_info_get_executable)                                                                             \
    X(g_app_info_get_icon)                                                                                   \
    X(g_app_info_get_name)                                                                                   \
    X(g_app_info_should_show)                                                                                \
    X(g_desktop_app_info_get_type)                                                                           \
    X(g_desktop_app_info_get_boolean)                                                                        \
    X(g_desktop_app_info_get_categories)                                                                     \
    X(g_desktop_app_info_get_filename)                                                                       \
    X(g_desktop_app_info_launch_uris_as_manager)                                                             \
    X(g_desktop_app_info_new_from_filename)                                                                  \
    X(g_desktop_app_info_new_from_keyfile)                                                                   \
    X(g_file_get_path)                                                                                       \
    X(g_file_icon_get_file)                                                                                  \
    X(g_file_icon_get_type)                                                                                  \
    X(g_file_new_for_path)                                                                                   \
    X(g_file_trash)                                                                                          \
    X(g_themed_icon_get_names)                                                                               \
    X(g_themed_icon_get_type)

struct Gio
{
#define KESTRUNE_GIO_MEMBER(name) decltype(&::name) name = nullptr;
    KESTRUNE_GIO_FUNCTIONS(KESTRUNE_GIO_MEMBER)
#undef KESTRUNE_GIO_MEMBER

    // Whether object is an instance of the type (the G_IS_… macros, which would call GObject directly).
    bool isA(gpointer object, GType (*type)()) const
    {
        return object && g_type_check_instance_is_a(static_cast<GTypeInstance*>(object), type());
    }
};

// GIO, loaded the first time; nullptr, with a sentence in the user's language in why, when it cannot be
// loaded.
const Gio* gio(QString* why = nullptr);

struct GObjectUnref
{
    // An object exists only once GIO has handed it out, so GIO is loaded by then.
    void operator()(gpointer object) const { gio()->g_object_unref(object); }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GFree
{
    void operator()(gpointer memory) const { g_free(memory); }
};
using GCharPtr = std::unique_ptr<char, GFree>;

struct GStrvFree
{
    void operator()(char** strings) const { g_strfreev(strings); }
};
using GStrvPtr = std::unique_ptr<char*, GStrvFree>;

struct GErrorFree
{
    void operator()(GError* error) const { g_error_free(error); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct GKeyFileFree
{
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using GKeyFilePtr = std::unique_ptr<GKeyFile, GKeyFileFree>;

inline QString errorMessage(const GError* error)
{
    return error ? QString::fromUtf8(error->message) : QString();
}

} // namespace Platform::Xdg
