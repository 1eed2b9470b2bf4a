#pragma once

#include <QVector>

#include "CListChannel.h"

namespace com3d2 {

// The fixtures' 2D plan positions and beam offsets as the controller
// publishes them ("Com3D2_FixturesPos"), built and committed like the patch.
class CFixturesPosChannel : public CListChannel<SFixturesPos>
{
public:
    CFixturesPosChannel(CCom3D2 *link, bool withChannel);

    // The controller's form: key 0 and the UUID's RFC 4122 bytes. A fixture
    // of more than 255 beams stays in the list without beams and the add
    // reports false.
    bool addFixture(const QString &uuid, int x, int y, const QVector<SBeam> &beams);
    // Keyed form: no UUID.
    bool addFixture(quint64 key, int x, int y, const QVector<SBeam> &beams);

private:
    SFixturePosRecord *fill(quint64 key, int x, int y);
    static bool storeBeams(SFixturePosRecord *record, const QVector<SBeam> &beams);
};

} // namespace com3d2
