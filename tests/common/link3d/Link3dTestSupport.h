#pragma once

// What the link tests share: changing a segment's bytes as another process
// of the same user could, through the segment's own key, announcing a run of
// the link, and whether this process may act as another user.

#include "CLinkAnnouncement.h"
#include "CSharedSegment.h"
#include "Com3D2Config.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryFile>

#include <functional>

#include <unistd.h>

namespace link3dtest {

// Announces a fresh token for this login, as a link starting alone does;
// "" when the runtime folder is refused.
inline QString announceRun()
{
    com3d2::CLinkAnnouncement announcement(com3d2::currentDisplay());
    if (!announcement.open())
        return QString();
    const QString token = com3d2::CLinkAnnouncement::freshToken();
    return announcement.announce(token) ? token : QString();
}

// Opens the segment of that name (this user, this login), lets damage change
// its bytes under the copy lock and writes them back; false when the segment
// cannot be opened or copied.
inline bool editSegment(const QString &name, qint64 size, const std::function<void(char *)> &damage)
{
    com3d2::CSharedSegment raw(com3d2::segmentKey(name));
    if (!raw.open(size) || !raw.lock())
        return false;
    QByteArray bytes(int(size), '\0');
    bool copied = raw.readAt(0, bytes.data(), size);
    if (copied) {
        damage(bytes.data());
        copied = raw.writeAt(0, bytes.constData(), size);
    }
    return raw.unlock() && copied;
}

template <class Record>
bool editRecord(const QString &name, const std::function<void(Record &)> &damage)
{
    return editSegment(name, qint64(sizeof(Record)), [&damage](char *bytes) {
        damage(*reinterpret_cast<Record *>(bytes));
    });
}

// The user the tests give objects to, or become, as another user of the
// machine.
constexpr uid_t otherUser = 65534;

// Whether this process can give a file to otherUser (and so become it):
// root of the machine can, a user cannot, and neither can root of a user
// namespace in which that user is not mapped. Tried once on a scratch file.
inline bool canActAsAnotherUser()
{
    static const bool can = [] {
        if (geteuid() != 0)
            return false;
        QTemporaryFile probe;
        return probe.open() && fchown(probe.handle(), otherUser, otherUser) == 0;
    }();
    return can;
}

} // namespace link3dtest
