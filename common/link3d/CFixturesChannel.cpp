/*
 * Fills and edits the patch records on top of CListChannel. The addFixture() forms append through
 * fill() under the channel's guard and do not publish, so a whole patch can be gathered before the
 * commit. Position changes go through editKeyed(), which finds a record, edits it and publishes at
 * once.
 */
#include "CFixturesChannel.h"

namespace com3d2 {

CFixturesChannel::CFixturesChannel(CCom3D2 *link, bool withChannel)
    : CListChannel<SFixtures>(link, QStringLiteral("Com3D2_Fixtures"), withChannel)
{
}

// The caller must hold the guard, because the returned pointer leads into the channel's list.
// UUID, coordinates and positionSet are left as appendRecord() delivers them; callers set what
// they need before unlocking.
SFixtureRecord *CFixturesChannel::fill(const QString &profilePath, int absoluteChannel, int modeNumber, quint64 key)
{
    SFixtureRecord *record = appendRecord();
    if (!record)
        return nullptr;
    record->key = key;
    record->absoluteChannel = absoluteChannel;
    // Mode numbers of 128 and above (and negative ones) are not carried.
    record->modeNumber = modeNumber >= 0 && modeNumber < 128 ? modeNumber : 0;
    writeText(record->profilePath, 512, profilePath);
    return record;
}

bool CFixturesChannel::addFixture(const QString &profilePath, int absoluteChannel, int modeNumber,
                                  const QString &uuid, int x, int y)
{
    if (!channel())
        return false;
    QMutexLocker lock(&channel()->guard());
    SFixtureRecord *record = fill(profilePath, absoluteChannel, modeNumber, 0);
    if (!record)
        return false;
    record->x = x;
    record->y = y;
    record->positionSet = 1;
    writeUuid(record->uuid, uuid);
    return true;
}

bool CFixturesChannel::addFixture(const QString &profilePath, int absoluteChannel, int modeNumber, quint64 key)
{
    if (!channel())
        return false;
    QMutexLocker lock(&channel()->guard());
    return fill(profilePath, absoluteChannel, modeNumber, key) != nullptr;
}

bool CFixturesChannel::addFixture(const QString &profilePath, int absoluteChannel, int modeNumber, quint64 key, int x,
                                  int y)
{
    if (!channel())
        return false;
    QMutexLocker lock(&channel()->guard());
    SFixtureRecord *record = fill(profilePath, absoluteChannel, modeNumber, key);
    if (!record)
        return false;
    record->x = x;
    record->y = y;
    record->positionSet = 1;
    return true;
}

bool CFixturesChannel::setFixturePosition(quint64 key, int x, int y)
{
    return editKeyed(key, [x, y](SFixtureRecord &record) {
        record.x = x;
        record.y = y;
        record.positionSet = 1;
    });
}

bool CFixturesChannel::clearFixturePosition(quint64 key)
{
    // The old x and y stay in the record, so readers have to test positionSet before using them.
    return editKeyed(key, [](SFixtureRecord &record) { record.positionSet = 0; });
}

// Shared path of both position edits. Records added by UUID all carry key 0, so a key cannot tell
// them apart.
bool CFixturesChannel::editKeyed(quint64 key, const std::function<void(SFixtureRecord &)> &edit)
{
    if (!channel())
        return false;
    {
        QMutexLocker lock(&channel()->guard());
        SFixtureRecord *record = findKey(key);
        if (!record)
            return false;
        edit(*record);
        publishEdit();
    }
    // Outside the block, so that receivers of the pass's signals can take the guard themselves.
    runChangeCheck();
    // Reported done even when the write failed: the record is changed here.
    return true;
}

} // namespace com3d2
