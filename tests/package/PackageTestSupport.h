#pragma once

// What the installation and package tests share: running the tools they check with, and the committed list
// of the files an installed Kestrune consists of.

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>

struct ToolRun
{
    int exitCode = -1;
    QString output; // standard output and error together, for the failure message
};

inline ToolRun runTool(const QString& program, const QStringList& arguments,
                       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                       int timeoutMs = 120000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.output = QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
        return run;
    }
    run.output = QString::fromUtf8(process.readAll());
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

// "/usr/bin/kestrune" and the like, sorted, from tests/package/files.txt.
inline QStringList listedFiles()
{
    QFile file(QStringLiteral(KESTRUNE_PACKAGE_FILE_LIST));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList files;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString path = QString::fromUtf8(line.trimmed());
        if (!path.isEmpty() && !path.startsWith(QLatin1Char('#')))
            files << path;
    }
    std::sort(files.begin(), files.end());
    return files;
}
