#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>

class CrashDumpWriter;

// Process-wide crash handler: when the program dies of a fatal signal, a dump
// and a ".extra" description file (key=value lines) are written to the dump
// folder, then the crash reporter is started on the dump. The description is
// collected during start-up; on the crash path only prepared buffers and
// async-signal-safe calls are used.
class QCrashDumpHandler
{
public:
    enum Line {
        LineStartupTime = 0,
        LineProductName,
        LineSoftName,
        LineSoftExeName,
        LineOem,
        LineBuildId,
        LineVersion,
        LineCrashTime,
        LineKeepFiles,
        LineSendInBlindMode,
        LineCount
    };

    static QCrashDumpHandler *instance();

    // A relative path is taken from the program's folder; the folder is
    // created. Where it cannot be created or written (an installed program),
    // dumps go to a folder of the same name in the user's data folder.
    void setDumpPath(const QString &path);
    QString dumpPath() const;
    // The reporter program; a relative path is taken from the program's folder.
    void setReporter(const QString &path);
    QString reporter() const;

    void setProductName(const QString &value);
    void setProductName(const std::string &value);
    void setSoftName(const QString &value);
    void setSoftName(const std::string &value);
    void setSoftExeName(const QString &value);
    void setSoftExeName(const std::string &value);
    void setOem(const QString &value);
    void setOem(const std::string &value);
    void setBuildId(const QString &value);
    void setBuildId(const std::string &value);
    void setVersion(const QString &value);
    void setVersion(const std::string &value);
    void setKeepFiles(bool keep);
    void setSendInBlindMode(bool blind);
    void setReportHandled(int handled);

    // Gives the calling thread its own signal stack, so that a stack
    // overflow there still leaves a dump. Call first in every thread that
    // runs engine or show code (the main thread has one already).
    static void prepareThread();

    // Writes a dump of the running process now (and its description file).
    bool writeMinidump();
    // Starts the reporter on the last dump; returns false.
    bool launchReporter();
    void reinstall();
    void uninstall();

    // The description line as it would be written (empty while unset).
    QByteArray line(Line which) const;
    QString lastDumpPath() const;

    ~QCrashDumpHandler();

private:
    QCrashDumpHandler();
    void setLine(Line which, const QByteArray &text);
    static bool onMinidump(const char *dumpFolder, const char *dumpId, void *context, bool succeeded);

    std::unique_ptr<CrashDumpWriter> m_writer;
    QString m_dumpPath;
    QString m_reporterPath;
    int m_reportHandled = 1;
    long m_utcOffsetSeconds = 0;

    // Crash-path copies, written only from the GUI thread during start-up.
    static constexpr int kLineSize = 512;
    char m_lines[LineCount][kLineSize] = {};
    char m_reporterBuf[4096] = {};
};
