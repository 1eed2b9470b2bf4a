#pragma once

#include <functional>

#include "CListChannel.h"

namespace com3d2 {

// The patch as the controller publishes it to the visualizer
// ("Com3D2_Fixtures"): one record per patched fixture. The controller adds
// records and commits; the visualizer reads records() after a change.
class CFixturesChannel : public CListChannel<SFixtures>
{
public:
    CFixturesChannel(CCom3D2 *link, bool withChannel);

    // The controller's form: key 0, the UUID's 16 RFC 4122 bytes, position set.
    bool addFixture(const QString &profilePath, int absoluteChannel, int modeNumber, const QString &uuid, int x,
                    int y);
    // Keyed forms: no UUID; the position is set only by the second.
    bool addFixture(const QString &profilePath, int absoluteChannel, int modeNumber, quint64 key);
    bool addFixture(const QString &profilePath, int absoluteChannel, int modeNumber, quint64 key, int x, int y);

    // The record with that key gets the position (or loses it), then the
    // list is written and one change pass runs; false when the segment cannot
    // be read or no record has the key.
    bool setFixturePosition(quint64 key, int x, int y);
    bool clearFixturePosition(quint64 key);

private:
    SFixtureRecord *fill(const QString &profilePath, int absoluteChannel, int modeNumber, quint64 key);
    bool editKeyed(quint64 key, const std::function<void(SFixtureRecord &)> &edit);
};

} // namespace com3d2
