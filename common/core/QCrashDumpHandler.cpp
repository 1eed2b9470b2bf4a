/*
 * Prepares everything a crash report needs while the program still runs normally, so that the
 * crash path only copies bytes and makes system calls. The setters format each value once into
 * fixed buffers of the singleton, and the dump folder is handed to the CrashDumpWriter. When that
 * reports a dump, onMinidump() stamps the crash time, writes the buffers to the description file
 * beside the dump and then starts the reporter. writeMinidump() and launchReporter() are the
 * entries for a program that is still running. Code reached from onMinidump() must not allocate,
 * take locks or use Qt.
 */
#include "QCrashDumpHandler.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include "CrashDumpWriter.h"

namespace {

// formatCrashTime() builds the same layout by hand, so that the start-up and crash times in a
// description read alike; change both together.
const char *const kTimeFormat = "dd.MM.yyyy hh:mm:ss.zzz";

#ifdef Q_OS_WIN
const char *const kExeSuffix = ".exe";
#else
const char *const kExeSuffix = "";
#endif

// The result depends on when it is called: applicationDirPath() needs an application object, so
// before one exists the current folder is used.
QString programFolder()
{
    if (QCoreApplication::instance())
        return QDir::cleanPath(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(QDir::currentPath());
}

// Creates the folder when missing; true when dumps can be written there.
bool QCrashDumpHandlerWritableFolder(const QString &folder)
{
    // mkpath() also succeeds for a folder that exists already, so the write permission is tested
    // separately.
    if (!QDir().mkpath(folder))
        return false;
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

// Appends to a fixed buffer without allocating.
void append(char *buf, size_t size, size_t &len, const char *s)
{
    // One byte is kept back for the terminator, so text that does not fit is cut and the buffer
    // stays a valid string. len must be below size on entry.
    while (*s && len + 1 < size)
        buf[len++] = *s++;
    buf[len] = 0;
}

// Digits come out lowest first, are padded with zeros and then copied backwards: 7 with width 3 is
// held as "700" and written as "007". A negative value becomes 0.
void appendNumber(char *buf, size_t size, size_t &len, long value, int width)
{
    char tmp[24];
    int n = 0;
    unsigned long v = value < 0 ? 0 : (unsigned long)value;
    do {
        tmp[n++] = char('0' + v % 10);
        v /= 10;
    } while (v && n < 23);
    while (n < width)
        tmp[n++] = '0';
    while (n && len + 1 < size)
        buf[len++] = tmp[--n];
    buf[len] = 0;
}

// Local time "dd.MM.yyyy hh:mm:ss.zzz" from the clock and an offset taken at
// start-up: localtime() is not safe inside a signal handler.
void formatCrashTime(char *buf, size_t size, size_t &len, long utcOffset)
{
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    long long secs = (long long)ts.tv_sec + utcOffset;
    long long days = secs / 86400;
    long rem = long(secs % 86400);
    // Division rounds towards zero, so a time before 1970 leaves a negative rest: -3600 seconds
    // give day 0 and rest -3600, corrected to day -1 and 82800, which is 23:00.
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    // Civil date from days since 1970-01-01.
    long long z = days + 719468;
    // Years are counted from 1 March, which puts the leap day last, in eras of 400 years or 146097
    // days. Day 0 gives z 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, hence 1 January;
    // y is 1969 until the step for January and February raises it to 1970.
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned doe = unsigned(z - era * 146097);
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = (long long)yoe + era * 400;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    unsigned d = doy - (153 * mp + 2) / 5 + 1;
    unsigned m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2)
        ++y;
    appendNumber(buf, size, len, long(d), 2);
    append(buf, size, len, ".");
    appendNumber(buf, size, len, long(m), 2);
    append(buf, size, len, ".");
    appendNumber(buf, size, len, long(y), 4);
    append(buf, size, len, " ");
    appendNumber(buf, size, len, rem / 3600, 2);
    append(buf, size, len, ":");
    appendNumber(buf, size, len, (rem / 60) % 60, 2);
    append(buf, size, len, ":");
    appendNumber(buf, size, len, rem % 60, 2);
    append(buf, size, len, ".");
    appendNumber(buf, size, len, ts.tv_nsec / 1000000, 3);
}

void writeAll(int fd, const char *data, size_t n)
{
    // write() may take only part of the data, so the loop goes on with the rest; an error or a
    // zero result ends it.
    while (n > 0) {
        ssize_t w = ::write(fd, data, n);
        if (w <= 0)
            return;
        data += w;
        n -= size_t(w);
    }
}

// Starts the reporter detached, with async-signal-safe calls only. Nothing
// is started when no reporter program is installed. fork() is not used: it
// runs the allocator's fork handlers, which wait for ever on a lock that a
// free() that found the heap damaged still holds. The raw system call copies
// the process without them; the copy only unblocks signals, leaves the
// session and replaces itself with the reporter.
void spawnReporter(const char *reporter, const char *dumpFile)
{
    if (!reporter[0] || ::access(reporter, X_OK) != 0)
        return;
#ifdef SYS_fork
    const long pid = ::syscall(SYS_fork);
#else
    const long pid = ::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0);
#endif
    if (pid == 0) {
        // The signal mask survives execve(), so signals blocked at the crash would stay blocked in
        // the reporter. If execve() fails, exit_group ends the copy, which would otherwise run on
        // through the parent's code.
        sigset_t none;
        sigemptyset(&none);
        ::syscall(SYS_rt_sigprocmask, SIG_SETMASK, &none, nullptr, _NSIG / 8);
        ::syscall(SYS_setsid);
        char *const argv[] = {const_cast<char *>(reporter), const_cast<char *>(dumpFile), nullptr};
        ::execve(reporter, argv, environ);
        ::syscall(SYS_exit_group, 127);
    }
}

} // namespace

QCrashDumpHandler *QCrashDumpHandler::instance()
{
    static QCrashDumpHandler handler;
    return &handler;
}

QCrashDumpHandler::QCrashDumpHandler()
{
    m_utcOffsetSeconds = QDateTime::currentDateTime().offsetFromUtc();
    // The writer has no folder yet; setDumpPath() supplies it.
    m_writer = std::make_unique<CrashDumpWriter>(std::string(), &QCrashDumpHandler::onMinidump, this);
    setReporter(QStringLiteral("crashreporter"));
    setLine(LineStartupTime,
            "StartupTime=" + QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat)).toLocal8Bit());
}

// Defined here because the unique_ptr needs the complete CrashDumpWriter, which the header only
// declares.
QCrashDumpHandler::~QCrashDumpHandler() = default;

// Text longer than 511 bytes is cut, leaving room for the terminator that onMinidump() needs for
// strlen().
void QCrashDumpHandler::setLine(Line which, const QByteArray &text)
{
    const size_t n = std::min(size_t(text.size()), size_t(kLineSize - 1));
    memcpy(m_lines[which], text.constData(), n);
    m_lines[which][n] = 0;
}

QByteArray QCrashDumpHandler::line(Line which) const
{
    return QByteArray(m_lines[which]);
}

void QCrashDumpHandler::setDumpPath(const QString &path)
{
    QString absolute = path;
    if (QDir::isRelativePath(path)) {
        absolute = programFolder() + QLatin1Char('/') + path;
        qDebug("BreakpadQt: setDumpPath: %s -> %s", qPrintable(path), qPrintable(absolute));
    }
    if (!QCrashDumpHandlerWritableFolder(absolute)) {
        // Beside an installed program the folder is usually read-only.
        const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // cleanPath() drops a trailing slash, which would make fileName() empty: "dumps/" still
        // becomes "dumps" in the data folder.
        const QString fallback = dataFolder + QLatin1Char('/') + QFileInfo(QDir::cleanPath(absolute)).fileName();
        qWarning("BreakpadQt: setDumpPath: %s is not writable, dumps go to %s", qPrintable(absolute),
                 qPrintable(fallback));
        QCrashDumpHandlerWritableFolder(fallback);
        absolute = fallback;
    }
    // Stored even when uninstall() has removed the writer, since reinstall() builds the next one
    // from it.
    m_dumpPath = absolute;
    if (m_writer)
        m_writer->setDumpFolder(QFile::encodeName(absolute).toStdString());
}

QString QCrashDumpHandler::dumpPath() const
{
    return m_dumpPath;
}

void QCrashDumpHandler::setReporter(const QString &path)
{
    QString resolved = path;
    if (QDir::isRelativePath(path)) {
        qDebug("BreakpadQt: setReporter: %s -> %s", qPrintable(path), qPrintable(path));
        // Taken from the program's folder, never from the current folder or
        // the search path: the reporter is started from inside a crash.
        resolved = programFolder() + QLatin1Char('/') + path;
    }
    if (!QFileInfo::exists(resolved) && !resolved.endsWith(QLatin1String(kExeSuffix)))
        resolved += QLatin1String(kExeSuffix);
    // Kept twice: as a QString for launchReporter(), and encoded in a fixed buffer because
    // encoding allocates, which the crash path must not do.
    m_reporterPath = resolved;
    const QByteArray encoded = QFile::encodeName(resolved);
    const size_t n = std::min(size_t(encoded.size()), sizeof(m_reporterBuf) - 1);
    memcpy(m_reporterBuf, encoded.constData(), n);
    m_reporterBuf[n] = 0;
}

QString QCrashDumpHandler::reporter() const
{
    return m_reporterPath;
}

// Each use defines two overloads. The std::string one reads its bytes as Latin-1 and calls the
// QString one, which stores key and value as one line, so an OEM of X becomes "OEM=X". The key and
// the slot must belong together.
#define KVL_TEXT_SETTER(fn, key, line)                                                                                 \
    void QCrashDumpHandler::fn(const QString &value) { setLine(line, QByteArray(key) + value.toLocal8Bit()); }          \
    void QCrashDumpHandler::fn(const std::string &value)                                                               \
    {                                                                                                                  \
        fn(QString::fromLatin1(value.data(), int(value.size())));                                                      \
    }

KVL_TEXT_SETTER(setProductName, "ProductName=", LineProductName)
KVL_TEXT_SETTER(setSoftName, "SoftName=", LineSoftName)
KVL_TEXT_SETTER(setSoftExeName, "SoftExeName=", LineSoftExeName)
KVL_TEXT_SETTER(setOem, "OEM=", LineOem)
KVL_TEXT_SETTER(setBuildId, "BuildID=", LineBuildId)
KVL_TEXT_SETTER(setVersion, "Version=", LineVersion)
#undef KVL_TEXT_SETTER

void QCrashDumpHandler::setKeepFiles(bool keep)
{
    setLine(LineKeepFiles, keep ? "bKeepFiles=1" : "bKeepFiles=0");
}

void QCrashDumpHandler::setSendInBlindMode(bool blind)
{
    setLine(LineSendInBlindMode, blind ? "bSendInBlindMode=1" : "bSendInBlindMode=0");
}

// Only 1, the initial value, lets onMinidump() pass on the writer's result; with any other value
// it returns false even after a successful dump.
void QCrashDumpHandler::setReportHandled(int handled)
{
    m_reportHandled = handled;
}

bool QCrashDumpHandler::onMinidump(const char *dumpFolder, const char *dumpId, void *context, bool succeeded)
{
    auto *self = static_cast<QCrashDumpHandler *>(context);
    char dumpFile[4096];
    char extraFile[4096];
    size_t dl = 0, el = 0;
    dumpFile[0] = extraFile[0] = 0;
    append(dumpFile, sizeof dumpFile, dl, dumpFolder);
    append(dumpFile, sizeof dumpFile, dl, "//");
    append(dumpFile, sizeof dumpFile, dl, dumpId);
    append(dumpFile, sizeof dumpFile, dl, ".dmp");
    append(extraFile, sizeof extraFile, el, dumpFolder);
    append(extraFile, sizeof extraFile, el, "//");
    append(extraFile, sizeof extraFile, el, dumpId);
    append(extraFile, sizeof extraFile, el, ".extra");

    size_t tl = 0;
    // Filled in before the slots are written out below, and restarted from empty so that a second
    // dump replaces the earlier time.
    char *crashLine = self->m_lines[LineCrashTime];
    crashLine[0] = 0;
    append(crashLine, kLineSize, tl, "CrashTime=");
    formatCrashTime(crashLine, kLineSize, tl, self->m_utcOffsetSeconds);

    // Readable by the owner only. If the file cannot be made, the reporter is still started on the
    // dump.
    int fd = ::open(extraFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        for (int i = 0; i < LineCount; ++i) {
            writeAll(fd, self->m_lines[i], strlen(self->m_lines[i]));
            writeAll(fd, "\n", 1);
        }
        ::close(fd);
    }

    // Holds the longest message: 9 + 4095 + 1 + 4095 + 1 = 8201 characters and the terminator.
    char msg[8300];
    size_t ml = 0;
    msg[0] = 0;
    append(msg, sizeof msg, ml, "launcher ");
    append(msg, sizeof msg, ml, self->m_reporterBuf);
    append(msg, sizeof msg, ml, " ");
    append(msg, sizeof msg, ml, dumpFile);
    append(msg, sizeof msg, ml, "\n");
    writeAll(STDERR_FILENO, msg, ml);
    // Comes last, so that the description file is complete and closed before the reporter can look
    // for it.
    spawnReporter(self->m_reporterBuf, dumpFile);

    return self->m_reportHandled == 1 ? succeeded : false;
}

bool QCrashDumpHandler::writeMinidump()
{
    if (!m_writer)
        return false;
    const bool ok = m_writer->writeMinidump();
    if (ok)
        qDebug("BreakpadQt: writeMinidump() successed.");
    else
        qWarning("BreakpadQt: writeMinidump() failed.");
    return ok;
}

QString QCrashDumpHandler::lastDumpPath() const
{
    if (!m_writer || m_writer->lastDumpId().empty())
        return QString();
    return m_dumpPath + QStringLiteral("//") + QString::fromStdString(m_writer->lastDumpId()) + QStringLiteral(".dmp");
}

// Runs outside a crash, so QProcess may be used. With no dump yet, the reporter gets an empty
// argument.
bool QCrashDumpHandler::launchReporter()
{
    const QString dump = lastDumpPath();
    qDebug("launcher %s %s", qPrintable(m_reporterPath), qPrintable(dump));
    QProcess::startDetached(m_reporterPath, {dump});
    return false;
}

void QCrashDumpHandler::prepareThread()
{
    CrashDumpWriter::prepareThread();
}

void QCrashDumpHandler::reinstall()
{
    // Without this reset the new writer would be built while the old one still exists, as
    // assignment destroys the old one last.
    m_writer.reset();
    m_writer = std::make_unique<CrashDumpWriter>(QFile::encodeName(m_dumpPath).toStdString(),
                                                 &QCrashDumpHandler::onMinidump, this);
}

// The paths and description lines stay, so reinstall() can resume with them; until then
// writeMinidump() returns false and lastDumpPath() is empty.
void QCrashDumpHandler::uninstall()
{
    m_writer.reset();
}
