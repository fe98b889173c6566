// Runs one call of the OS layer in a process of its own, for the tests that need what a test process cannot
// change for itself: GLib reads HOME and XDG_DATA_HOME once per process, and a file size limit must not
// stop the test's own writes. Prints the error text and exits with 1 when the call fails.
//
//   kestrune_platformcall [--file-size-limit BYTES] trash PATH
//   kestrune_platformcall [--file-size-limit BYTES] set-search-dir STATE_DIR VALUE
//   kestrune_platformcall [--file-size-limit BYTES] set-variable NAME VALUE
//   kestrune_platformcall [--file-size-limit BYTES] write-autostart PROGRAM
#include "base/Exception.h"
#include "common/Shell.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

int fail(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    return 1;
}

int call(const QStringList& args)
{
    const QString command = args.value(0);
    QString error;
    if (command == QLatin1String("trash") && args.size() == 2)
        return deleteToRecycleBin(args.at(1), &error) ? 0 : fail(error);
    if (command == QLatin1String("set-search-dir") && args.size() == 3) {
        Settings settings(args.at(1));
        settings.setDefaultSearchDir(args.at(2));
        return 0;
    }
    if (command == QLatin1String("set-variable") && args.size() == 3)
        return Platform::writePersistentVariable(args.at(1), args.at(2), &error) ? 0 : fail(error);
    if (command == QLatin1String("write-autostart") && args.size() == 2) {
        Platform::writeAutostartEntry(args.at(1));
        return 0;
    }
    return fail(QStringLiteral("unknown call: ") + args.join(QLatin1Char(' ')));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--file-size-limit") && args.size() > 1) {
        // A write past the limit then fails with EFBIG instead of killing the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(args.at(1).toULongLong()), rlim_t(args.at(1).toULongLong())};
        setrlimit(RLIMIT_FSIZE, &limit);
        args = args.mid(2);
    }
    try {
        return call(args);
    } catch (const Exception& e) {
        return fail(e.message());
    }
}
