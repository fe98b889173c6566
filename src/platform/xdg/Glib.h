#pragma once

// Owners for what GLib hands out, so that every early return frees it. Only the platform's own sources
// include this: no GLib header reaches the layers above.

#include <QString>

#include <gio/gio.h>
#include <memory>

namespace Platform::Xdg {

struct GObjectUnref
{
    void operator()(gpointer object) const { g_object_unref(object); }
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
