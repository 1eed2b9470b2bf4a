#include "QGlobalIni.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Pieces the file is read in, and the longest line taken whole: the program
// writes lines of a few kilobytes; a longer one is damage, of which its
// start and its end are kept (a section's name may begin it, or end it).
constexpr qint64 kGlobalIniPiece = 64 * 1024;
constexpr int kGlobalIniLongLine = 1024 * 1024;
constexpr int kGlobalIniLongLineKept = 4096;

// A line of the file as the reader ends it, or the start and the end of a
// long one.
struct GlobalIniLine
{
    QByteArray text;
    QByteArray tail;
    bool longLine = false;
    // A line end followed it (the last line of a file cut off has none).
    bool ended = false;
};

// The lines of a device as the INI reader ends them ("\n", "\r\n" or "\r"),
// read in pieces.
class GlobalIniLineReader
{
public:
    explicit GlobalIniLineReader(QIODevice &in)
        : m_in(in)
    {
    }

    bool next(GlobalIniLine &line)
    {
        line = GlobalIniLine();
        for (;;) {
            int end = m_at;
            while (end < m_held.size() && m_held.at(end) != '\n' && m_held.at(end) != '\r')
                ++end;
            if (end < m_held.size()) {
                // A "\r" that ends what is held may begin a "\r\n".
                if (m_held.at(end) == '\r' && end + 1 == m_held.size() && fill())
                    continue;
                append(line, m_held.constData() + m_at, end - m_at);
                m_at = end + 1;
                if (m_held.at(end) == '\r' && m_at < m_held.size() && m_held.at(m_at) == '\n')
                    ++m_at;
                line.ended = true;
                return true;
            }
            append(line, m_held.constData() + m_at, m_held.size() - m_at);
            m_held.clear();
            m_at = 0;
            if (!fill())
                return !line.text.isEmpty();
        }
    }

    bool failed() const { return m_failed; }

private:
    bool fill()
    {
        const QByteArray piece = m_in.read(kGlobalIniPiece);
        if (piece.isEmpty()) {
            m_failed = !m_in.atEnd();
            return false;
        }
        m_held = m_held.mid(m_at) + piece;
        m_at = 0;
        return true;
    }

    static void append(GlobalIniLine &line, const char *bytes, int size)
    {
        if (!line.longLine) {
            line.text.append(bytes, size);
            if (line.text.size() > kGlobalIniLongLine) {
                line.longLine = true;
                line.tail = line.text.right(kGlobalIniLongLineKept);
                line.text.truncate(kGlobalIniLongLineKept);
            }
            return;
        }
        line.tail.append(bytes, size);
        if (line.tail.size() > 2 * kGlobalIniLongLineKept)
            line.tail = line.tail.right(kGlobalIniLongLineKept);
    }

    QIODevice &m_in;
    QByteArray m_held;
    int m_at = 0;
    bool m_failed = false;
};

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
QByteArray globalIniTrailingSection(const QByteArray &line)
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
    return QByteArray();
}

QByteArray globalIniLeadingSection(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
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

QByteArray globalIniSectionOf(const GlobalIniLine &line)
{
    const QByteArray trailing = globalIniTrailingSection(line.longLine ? line.tail : line.text);
    return trailing.isEmpty() ? globalIniLeadingSection(line.text) : trailing;
}

// The setting a damaged line held, as the program names it ("section/key",
// a key of [General] alone), or nothing when it names none readable.
QString globalIniSettingOf(const QByteArray &line, const QString &section)
{
    const int equals = line.indexOf('=');
    if (equals <= 0)
        return QString();
    const QByteArray key = line.left(equals).trimmed();
    const bool text = std::all_of(key.cbegin(), key.cend(), [](char c) { return c > 0x20 && c < 0x7F && c != '"'; });
    if (key.isEmpty() || key.size() > 200 || !text || key.startsWith('[') || key.startsWith(';'))
        return QString();
    const QString name = QString::fromLatin1(key).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return section.isEmpty() || section == QLatin1String("General") ? name : section + QLatin1Char('/') + name;
}

// The section a line that starts one names, as the program names it.
QString globalIniSectionName(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    const int close = trimmed.indexOf(']');
    return QString::fromLatin1(trimmed.mid(1, close > 0 ? close - 1 : -1).trimmed())
        .replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Whether the two files hold the same bytes, read in pieces.
bool globalIniSameBytes(const QString &a, const QString &b)
{
    QFile first(a);
    QFile second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    for (;;) {
        const QByteArray x = first.read(kGlobalIniPiece);
        const QByteArray y = second.read(kGlobalIniPiece);
        if (x != y)
            return false;
        if (x.isEmpty())
            return first.atEnd() && second.atEnd();
    }
}

// A copy of the file made before, of the same bytes ("<file>.damaged-..."
// beside it), or nothing.
QString globalIniEarlierCopy(const QString &path)
{
    const QFileInfo info(path);
    const QStringList copies = info.dir().entryList({info.fileName() + QStringLiteral(".damaged-*")},
                                                    QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : copies) {
        const QString copy = info.dir().filePath(name);
        if (!QFileInfo(copy).isSymLink() && globalIniSameBytes(path, copy))
            return copy;
    }
    return QString();
}

// Copies the file (through a link, its target) to the new path, made with
// the file's own permissions (never wider): the settings may hold device
// credentials. Nothing stays at the new path when the copy fails.
bool globalIniCopyAside(const QString &path, const QString &copy)
{
    struct stat original {};
    if (::stat(QFile::encodeName(path).constData(), &original) != 0)
        return false;
    const mode_t mode = original.st_mode & 0777;
    const QByteArray target = QFile::encodeName(copy);
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    // Made under the umask: the original's bits exactly, which are no wider.
    bool ok = ::fchmod(fd, mode) == 0;
    QFile in(path);
    QFile out;
    ok = ok && in.open(QIODevice::ReadOnly) && out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    while (ok) {
        const QByteArray piece = in.read(kGlobalIniPiece);
        if (piece.isEmpty()) {
            ok = in.atEnd();
            break;
        }
        ok = out.write(piece) == piece.size();
    }
    ok = ok && out.flush() && ::fsync(fd) == 0;
    if (out.isOpen())
        out.close();
    else
        ::close(fd);
    if (!ok)
        ::unlink(target.constData());
    return ok;
}

// "<file>.<kind>-<date>-<time>", numbered when that exists (a link too).
QString globalIniAsidePath(const QString &path, const char *kind)
{
    const QString base = path + QLatin1Char('.') + QLatin1String(kind) + QLatin1Char('-')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString copy = base;
    for (int n = 2; QFileInfo::exists(copy) || QFileInfo(copy).isSymLink(); ++n)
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
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists()) {
        // Every write would make the file the link points to, wherever that
        // is: the link goes aside, the settings are made in the folder.
        repair.linkTarget = info.symLinkTarget();
        const QString aside = globalIniAsidePath(path, "link");
        if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0)
            repair.linkAside = aside;
        qWarning().noquote() << "QGlobalIni::repairFile: the settings file" << path << "is a link to"
                             << repair.linkTarget << "which does not exist;"
                             << (repair.linkAside.isEmpty() ? QStringLiteral("the link could not be moved aside")
                                                            : QStringLiteral("the link is kept as ") + aside);
        return repair;
    }
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return repair;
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
    QString section;
    GlobalIniLineReader lines(file);
    GlobalIniLine line;
    while (lines.next(line)) {
        if (!line.longLine && line.ended && globalIniLineIsWhole(line.text)) {
            const QByteArray taken = line.text.trimmed();
            if (taken.startsWith('[')) {
                endStarted();
                section = globalIniSectionName(taken);
            } else if (!taken.isEmpty() && !taken.startsWith(';')) {
                started = -1;
            }
            kept.append(line.text);
            continue;
        }
        ++repair.droppedLines;
        repair.cutOff = repair.cutOff || !line.ended;
        const QString setting = line.longLine ? QString() : globalIniSettingOf(line.text, section);
        if (!setting.isEmpty() && repair.droppedSettings.size() < MaxNamedSettings
            && !repair.droppedSettings.contains(setting))
            repair.droppedSettings.append(setting);
        const QByteArray opened = globalIniSectionOf(line);
        if (!opened.isEmpty()) {
            endStarted();
            started = kept.size();
            kept.append(opened);
            section = globalIniSectionName(opened);
        }
    }
    endStarted();
    file.close();
    if (lines.failed()) {
        qWarning().noquote() << "QGlobalIni::repairFile: the settings file" << path << "could not be read whole";
        return repair;
    }
    if (repair.droppedLines == 0)
        return repair;
    repair.damaged = true;
    // The file as it was, first: without its copy the file is not touched.
    // A copy of these bytes made at an earlier start (a file that could not
    // be rewritten) is the one kept.
    QString copy = globalIniEarlierCopy(path);
    repair.copyExisted = !copy.isEmpty();
    if (copy.isEmpty()) {
        copy = globalIniAsidePath(path, "damaged");
        if (!globalIniCopyAside(path, copy)) {
            qWarning().noquote() << "QGlobalIni::repairFile: the damaged settings file" << path
                                 << "could not be copied to" << copy << "; it is left as it is";
            return repair;
        }
    }
    repair.copyPath = copy;
    QByteArray whole;
    for (const QByteArray &keptLine : qAsConst(kept))
        whole += keptLine + '\n';
    // Through a link its target is written, keeping its permissions.
    QSaveFile rewritten(path);
    repair.rewritten = rewritten.open(QIODevice::WriteOnly) && rewritten.write(whole) == whole.size() && rewritten.commit();
    const QString named = repair.droppedSettings.isEmpty()
        ? QString()
        : QStringLiteral("(") + repair.droppedSettings.join(QStringLiteral(", ")) + QStringLiteral(")");
    qWarning().noquote() << "QGlobalIni::repairFile:" << repair.droppedLines << "damaged line(s) in" << path
                         << "left out" << named << "; the file as it was is kept as" << copy
                         << (repair.rewritten ? QString() : QStringLiteral("(the file could not be rewritten)"));
    return repair;
}
