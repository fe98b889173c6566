#include "platform/xdg/Glib.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {

// This file's sentences, translated in the context "Glib".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Glib)
};

} // namespace

namespace Platform::Xdg {

namespace {

struct Loaded
{
    Gio functions;
    QString why; // empty when every function was found
};

Loaded load()
{
    Loaded loaded;
    // The library stays loaded for the life of the program: GIO keeps threads and types of its own.
    static QLibrary library(QStringLiteral("gio-2.0"), 0);
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) {
        loaded.why = Text::tr("无法载入 GIO 库（libgio-2.0.so.0）：%1").arg(library.errorString());
        return loaded;
    }
#define KESTRUNE_GIO_RESOLVE(name)                                                                           \
    loaded.functions.name = reinterpret_cast<decltype(&::name)>(library.resolve(#name));                     \
    if (!loaded.functions.name && loaded.why.isEmpty())                                                      \
        loaded.why = Text::tr("GIO 库（libgio-2.0.so.0）缺少函数 %1，版本可能太旧").arg(QLatin1String(#name));
    KESTRUNE_GIO_FUNCTIONS(KESTRUNE_GIO_RESOLVE)
#undef KESTRUNE_GIO_RESOLVE
    return loaded;
}

} // namespace

const Gio* gio(QString* why)
{
    static const Loaded loaded = load();
    if (!loaded.why.isEmpty()) {
        if (why)
            *why = loaded.why;
        return nullptr;
    }
    return &loaded.functions;
}

} // namespace Platform::Xdg
