#pragma once

// The reload test's helper program (showreload_child, beside the test
// program) run as a second controller process would be: a saved project
// opened by the program's own set-up and loader there and saved again.

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace showreloadtest {

// The project file opened and saved again to `to` by the helper program, as
// File > Save As does (with the program's LED-pixel profiles for a file
// saved from the program's window); an empty string when it was saved, else
// what the helper said or why it did not finish.
enum class SavedFrom { Model, ProgramWindow };
inline QString savedAgainInAnotherProcess(const QString &from, const QString &to,
                                          SavedFrom savedFrom = SavedFrom::Model)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/showreload_child"),
                {savedFrom == SavedFrom::Model ? QStringLiteral("--save") : QStringLiteral("--program-save"), from, to});
    if (!child.waitForStarted(30000))
        return QStringLiteral("showreload_child did not start: ") + child.errorString();
    if (!child.waitForFinished(120000))
        return QStringLiteral("showreload_child did not finish");
    const QString said = QString::fromLocal8Bit(child.readAll());
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return QStringLiteral("showreload_child exited with %1: %2").arg(child.exitCode()).arg(said);
    return QString();
}

} // namespace showreloadtest
