#include "QGlobalIni.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace {

QMutex g_globalIniMutex;
QString g_globalIniPath;

// "_global.ini" in the user's configuration folder of these names (what
// QStandardPaths::AppConfigLocation gives for them), never the program's
// folder, which a user may not write to and which updates replace.
QString globalIniPathOf(const QString &organization, const QString &application)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!organization.isEmpty())
        folder += QLatin1Char('/') + organization;
    if (!application.isEmpty())
        folder += QLatin1Char('/') + application;
    return folder + QStringLiteral("/_global.ini");
}

// Earlier versions kept the file as "<application>.ini" beside the
// organisation's folder: the first run with the new place takes it over,
// so that no setting is lost.
void globalIniTakeOverOldFile(const QString &organization, const QString &application, const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    const QString old = QSettings(QSettings::IniFormat, QSettings::UserScope, organization, application).fileName();
    if (old == path || !QFileInfo::exists(old))
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!QFile::copy(old, path))
        qWarning().noquote() << "QGlobalIni: the settings of" << old << "could not be taken over";
}

// A file larger than this is no settings file of the program's (it writes a
// few kilobytes): it is not read into memory to be checked.
constexpr qint64 kGlobalIniMaxCheckedSize = 16 * 1024 * 1024;

// Whether one line (without its line end) reads as the INI reader reads
// what the settings writer writes: empty, a comment, "[section]", or
// "key=value", with its quotes and backslashes closed within the line (the
// reader would otherwise run on into the lines after it). The writer writes
// printable text only (everything else escaped); a control character means
// bytes of something else. Bytes above 127 (a path typed by hand) are taken.
bool globalIniLineIsWhole(const QByteArray &line)
{
    for (const char c : line) {
        const uchar u = uchar(c);
        if ((u < 0x20 && u != '\t') || u == 0x7F)
            return false;
    }
    // What the reader takes: up to a ';' outside quotes (a comment).
    int end = line.size();
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const char c = line.at(i);
        if (c == '\\') {
            // An escape takes the next character; one at the end joins the
            // next line to this one.
            if (++i == line.size())
                return false;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            end = i;
            break;
        }
    }
    if (quoted)
        return false;
    const QByteArray taken = line.left(end).trimmed();
    if (taken.isEmpty())
        return true;
    if (taken.startsWith('['))
        return taken.indexOf(']') > 0;
    const int equals = taken.indexOf('=');
    return equals > 0 && !taken.left(equals).trimmed().isEmpty();
}

// What a damaged line still holds of a section's start, or nothing. The
// keys after it belong to that section: left out with the line, they would
// be read as the previous section's. Either a section that ends the line
// (bytes of something else put in before it with no line end between: what
// is before its "[" is the damage), or the line's start when it begins with
// "[" (damage in or after a section's name) as the reader takes it: the name
// up to "]" or the line's end, its bytes that are no text written as the
// writer writes them ("%XX"), so that the name reads back the same.
QByteArray globalIniSectionOf(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    const int open = trimmed.lastIndexOf('[');
    if (open >= 0 && trimmed.endsWith(']') && trimmed.indexOf(']', open) == trimmed.size() - 1) {
        const QByteArray section = trimmed.mid(open);
        const QByteArray name = section.mid(1, section.size() - 2).trimmed();
        const bool text = std::all_of(name.cbegin(), name.cend(), [](char c) { return c >= 0x20 && c < 0x7F; });
        if (!name.isEmpty() && text && globalIniLineIsWhole(section))
            return section;
    }
    if (!trimmed.startsWith('['))
        return QByteArray();
    int close = trimmed.indexOf(']');
    if (close < 0)
        close = trimmed.size();
    const QByteArray name = trimmed.mid(1, close - 1).trimmed();
    if (name.isEmpty())
        return QByteArray();
    QByteArray section = "[";
    for (const char c : name) {
        const uchar u = uchar(c);
        if (u < 0x20 || u >= 0x7F || c == '"' || c == ';')
            section += '%' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
        else
            section += c;
    }
    return section + ']';
}

// "<file>.damaged-<date>-<time>", numbered when that exists.
QString globalIniCopyPath(const QString &path)
{
    const QString base =
        path + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString copy = base;
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = base + QLatin1Char('-') + QString::number(n);
    return copy;
}

} // namespace

QGlobalIni::QGlobalIni()
    : QSettings(filePath(), QSettings::IniFormat)
{
}

void QGlobalIni::setLocation(const QString &organization, const QString &application)
{
    const QString path = globalIniPathOf(organization, application);
    globalIniTakeOverOldFile(organization, application, path);
    setFilePath(path);
}

void QGlobalIni::setFilePath(const QString &path)
{
    QMutexLocker lock(&g_globalIniMutex);
    g_globalIniPath = path;
}

QString QGlobalIni::filePath()
{
    QMutexLocker lock(&g_globalIniMutex);
    if (g_globalIniPath.isEmpty()) {
        const QString organization = QCoreApplication::organizationName();
        const QString application = QCoreApplication::applicationName();
        g_globalIniPath = globalIniPathOf(organization, application);
        globalIniTakeOverOldFile(organization, application, g_globalIniPath);
    }
    return g_globalIniPath;
}

QGlobalIni::Repair QGlobalIni::repairFile()
{
    Repair repair;
    const QString path = filePath();
    QFile file(path);
    if (!file.exists() || file.size() > kGlobalIniMaxCheckedSize || !file.open(QIODevice::ReadOnly))
        return repair;
    const QByteArray bytes = file.readAll();
    file.close();
    // Lines end as the reader ends them: at "\n", "\r\n" or "\r".
    QList<QByteArray> kept;
    // The section a damaged line started, until a key is found in it: one
    // that holds none (the next section follows) is left out with its line.
    int started = -1;
    const auto endStarted = [&kept, &started] {
        if (started >= 0)
            kept.removeAt(started);
        started = -1;
    };
    int start = 0;
    while (start < bytes.size()) {
        int end = start;
        while (end < bytes.size() && bytes.at(end) != '\n' && bytes.at(end) != '\r')
            ++end;
        const QByteArray line = bytes.mid(start, end - start);
        if (globalIniLineIsWhole(line)) {
            const QByteArray taken = line.trimmed();
            if (taken.startsWith('['))
                endStarted();
            else if (!taken.isEmpty() && !taken.startsWith(';'))
                started = -1;
            kept.append(line);
        } else {
            ++repair.droppedLines;
            const QByteArray section = globalIniSectionOf(line);
            if (!section.isEmpty()) {
                endStarted();
                started = kept.size();
                kept.append(section);
            }
        }
        if (end + 1 < bytes.size() && bytes.at(end) == '\r' && bytes.at(end + 1) == '\n')
            ++end;
        start = end + 1;
    }
    endStarted();
    if (repair.droppedLines == 0)
        return repair;
    repair.damaged = true;
    // The file as it was, first: without its copy the file is not touched.
    const QString copy = globalIniCopyPath(path);
    QSaveFile aside(copy);
    if (!aside.open(QIODevice::WriteOnly) || aside.write(bytes) != bytes.size() || !aside.commit()) {
        qWarning().noquote() << "QGlobalIni::repairFile: the damaged settings file" << path
                             << "could not be copied to" << copy << "; it is left as it is";
        return repair;
    }
    repair.copyPath = copy;
    QByteArray whole;
    for (const QByteArray &line : qAsConst(kept))
        whole += line + '\n';
    QSaveFile rewritten(path);
    repair.rewritten = rewritten.open(QIODevice::WriteOnly) && rewritten.write(whole) == whole.size() && rewritten.commit();
    qWarning().noquote() << "QGlobalIni::repairFile:" << repair.droppedLines << "damaged line(s) in" << path
                         << "left out; the file as it was is kept as" << copy
                         << (repair.rewritten ? QString() : QStringLiteral("(the file could not be rewritten)"));
    return repair;
}
