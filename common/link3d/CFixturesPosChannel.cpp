/*
 * Appends position records, each with its beams, to the list that CListChannel keeps. Both
 * addFixture() forms hold the guard while fill() and storeBeams() complete the record, and neither
 * publishes it.
 */
#include "CFixturesPosChannel.h"

#include <cstring>

namespace com3d2 {

CFixturesPosChannel::CFixturesPosChannel(CCom3D2 *link, bool withChannel)
    : CListChannel<SFixturesPos>(link, QStringLiteral("Com3D2_FixturesPos"), withChannel)
{
}

SFixturePosRecord *CFixturesPosChannel::fill(quint64 key, int x, int y)
{
    SFixturePosRecord *record = appendRecord();
    if (!record)
        return nullptr;
    record->key = key;
    record->x = x;
    record->y = y;
    return record;
}

bool CFixturesPosChannel::storeBeams(SFixturePosRecord *record, const QVector<SBeam> &beams)
{
    // Too many beams are not cut down to the limit: the record stays in the list with its position
    // and no beams, and the caller gets false.
    if (beams.size() > kMaxBeams) {
        record->beamCount = 0;
        return false;
    }
    // Entries past beamCount are not cleared here, so readers must go by the count.
    record->beamCount = quint32(beams.size());
    if (!beams.isEmpty())
        std::memcpy(record->beams, beams.constData(), size_t(beams.size()) * sizeof(SBeam));
    return true;
}

bool CFixturesPosChannel::addFixture(const QString &uuid, int x, int y, const QVector<SBeam> &beams)
{
    if (!channel())
        return false;
    QMutexLocker lock(&channel()->guard());
    // Key 0 marks a record that is identified by its UUID instead.
    SFixturePosRecord *record = fill(0, x, y);
    if (!record)
        return false;
    writeUuid(record->uuid, uuid);
    return storeBeams(record, beams);
}

bool CFixturesPosChannel::addFixture(quint64 key, int x, int y, const QVector<SBeam> &beams)
{
    if (!channel())
        return false;
    QMutexLocker lock(&channel()->guard());
    SFixturePosRecord *record = fill(key, x, y);
    if (!record)
        return false;
    return storeBeams(record, beams);
}

} // namespace com3d2
