/*
 * Keeps one token per login in a small file of the runtime folder and guards it with a lock over
 * the whole file. open() checks the folder, opens and checks the file, then waits for the write
 * lock. announced() and announce() work through the descriptor that open() leaves in fd, and
 * close() gives up both lock and descriptor. currentToken() stands apart: it opens the file by
 * itself and holds a read lock for one read, so it waits while a link holds the announcement.
 */
#include "CLinkAnnouncement.h"

#include "Com3D2Config.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A token is 32 hexadecimal digits; the file holds it and a line end.
constexpr int kLinkTokenLength = 32;

// The lock belongs to the open file description, not to the process, so two opens within one
// process exclude each other too. Length 0 reaches to the end of the file however it grows, and
// l_pid must stay 0 for this kind of lock.
bool linkAnnouncementLock(int fd, short type)
{
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 0;
    for (;;) {
        if (fcntl(fd, F_OFD_SETLKW, &range) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

QString linkAnnouncementRead(int fd)
{
    // Room for 39 bytes, more than the 33 of a valid line, so that longer content shows up as too
    // long and is rejected instead of being cut to a valid token.
    char text[kLinkTokenLength + 8] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0)
        return QString();
    const QString token = QString::fromLatin1(text, int(n)).trimmed();
    return com3d2::CLinkAnnouncement::isToken(token) ? token : QString();
}

} // namespace

namespace com3d2 {

CLinkAnnouncement::CLinkAnnouncement(const QString &display)
    : login(display)
{
}

CLinkAnnouncement::~CLinkAnnouncement()
{
    close();
}

QString CLinkAnnouncement::runtimeFolder(QString *why)
{
    QString folder = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    auto refuse = [&](const QString &text) {
        if (why)
            *why = QStringLiteral("Com3D2 : The runtime folder %1 %2: the link is not opened.").arg(folder, text);
        return QString();
    };
    if (folder.isEmpty()) {
        if (why)
            *why = QStringLiteral("Com3D2 : There is no runtime folder: the link is not opened.");
        return QString();
    }
    struct stat info = {};
    if (stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return refuse(QStringLiteral("is no folder"));
    if (info.st_uid != geteuid())
        return refuse(QStringLiteral("belongs to another user"));
    // Any permission bit for group or others refuses the folder: mode 0750 leaves 050 here and is
    // reported as 750, while 0700 leaves 0 and passes.
    if ((info.st_mode & 077) != 0)
        return refuse(QStringLiteral("is open to other users (mode %1)").arg(info.st_mode & 0777, 3, 8, QLatin1Char('0')));
    return folder;
}

QString CLinkAnnouncement::announcementPath(const QString &folder, const QString &display)
{
    // The segment key's form without a token: prefix, name, user, login.
    return folder + QLatin1Char('/') + segmentKey(QStringLiteral("Com3D2_Link"), currentUserId(), display);
}

bool CLinkAnnouncement::open()
{
    if (fd >= 0)
        return true;
    refusalText.clear();
    const QString folder = runtimeFolder(&refusalText);
    if (folder.isEmpty())
        return false;
    filePath = announcementPath(folder, login);
    // A symbolic link under this name is refused. Closing on exec keeps a started program from
    // inheriting the descriptor and, with it, the lock.
    fd = ::open(QFile::encodeName(filePath).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    struct stat info = {};
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
        refusalText = QStringLiteral("Com3D2 : The link's announcement %1 cannot be used: the link is not opened.")
                          .arg(filePath);
        close();
        return false;
    }
    // Inside a folder nobody else enters; closed to others all the same.
    if ((info.st_mode & 077) != 0)
        fchmod(fd, S_IRUSR | S_IWUSR);
    if (!linkAnnouncementLock(fd, F_WRLCK)) {
        refusalText = QStringLiteral("Com3D2 : The link's announcement %1 cannot be locked: the link is not opened.")
                          .arg(filePath);
        close();
        return false;
    }
    return true;
}

void CLinkAnnouncement::close()
{
    if (fd < 0)
        return;
    // Unlocked explicitly because a forked child shares the open description: closing our
    // descriptor alone would leave the lock in place until the child closed its own.
    linkAnnouncementLock(fd, F_UNLCK);
    ::close(fd);
    fd = -1;
}

QString CLinkAnnouncement::announced() const
{
    return fd >= 0 ? linkAnnouncementRead(fd) : QString();
}

bool CLinkAnnouncement::announce(const QString &token)
{
    if (fd < 0 || !isToken(token))
        return false;
    const QByteArray line = token.toLatin1() + '\n';
    // Emptied first so that nothing of a longer content remains behind the 33 bytes written. The
    // file is empty in between, which readers that take the lock cannot see.
    return ftruncate(fd, 0) == 0 && pwrite(fd, line.constData(), size_t(line.size()), 0) == line.size();
}

QString CLinkAnnouncement::freshToken()
{
    QString token;
    // Four 32-bit values of eight digits each make the 32. Without the zero padding a value such
    // as 0x1f would add two digits and isToken() would reject the result.
    for (int i = 0; i < 4; ++i)
        token += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return token;
}

bool CLinkAnnouncement::isToken(const QString &text)
{
    if (text.size() != kLinkTokenLength)
        return false;
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

QString CLinkAnnouncement::currentToken(const QString &display)
{
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return QString();
    const int file = ::open(QFile::encodeName(announcementPath(folder, display)).constData(),
                            O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0)
        return QString();
    QString token;
    // Must not run on a thread that has the same login's announcement open: this second
    // description would wait for the write lock of the first.
    if (linkAnnouncementLock(file, F_RDLCK)) {
        token = linkAnnouncementRead(file);
        linkAnnouncementLock(file, F_UNLCK);
    }
    ::close(file);
    return token;
}

} // namespace com3d2
