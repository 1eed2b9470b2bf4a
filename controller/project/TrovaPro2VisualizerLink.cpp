#include "TrovaPro2VisualizerLink.h"

#include "CCom3D2.h"
#include "CDmxDataChannel.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFixture.h"
#include "CFixtureAddr.h"
#include "CFixtureBeam.h"
#include "CFixtures.h"
#include "CFixturesChannel.h"
#include "CFixturesPosChannel.h"
#include "CShow.h"
#include "Com3D2_SharedSettings.h"
#include "UniverseBufferList.h"

#include <QVector>

CCom3D2 *TrovaPro2VisualizerLink::create(QObject *parent)
{
    auto *link = new CCom3D2(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"), parent);
    link->settings()->setCloseVisualizerOnExit(true);
    return link;
}

bool TrovaPro2VisualizerLink::publishFixtures(CShow *show)
{
    CCom3D2 *link = CCom3D2::instance();
    if (!link || !link->fixturesChannel())
        return false;
    com3d2::CFixturesChannel *channel = link->fixturesChannel();
    if (show) {
        for (CFixture *fixture : *show->getFixtures()) {
            if (!fixture || !fixture->isPatched())
                continue;
            const CFXLFixture *profile = fixture->getFXLFixture();
            int mode = 0;
            if (profile) {
                const CFXLMode *current = profile->getMode();
                mode = current ? current->index : profile->currentMode;
            }
            const QPoint at = fixture->getPosition();
            channel->addFixture(profile ? profile->fileName : QString(), fixture->getAddress()->getAbsoluteChannel(),
                                mode < 0 ? 0 : mode, fixture->getUuid(), at.x(), at.y());
        }
    }
    return channel->commit();
}

bool TrovaPro2VisualizerLink::publishPositions(CShow *show)
{
    CCom3D2 *link = CCom3D2::instance();
    if (!link || !link->fixturesPosChannel())
        return false;
    com3d2::CFixturesPosChannel *channel = link->fixturesPosChannel();
    if (show) {
        QVector<com3d2::SBeam> beams;
        for (CFixture *fixture : *show->getFixtures()) {
            if (!fixture || !fixture->isPatched())
                continue;
            const QPoint at = fixture->getPosition();
            // A fixture without a drawing size has its beams at its centre.
            const float size = fixture->getSize() > 0 ? float(fixture->getSize()) : 1.0f;
            beams.clear();
            for (const CFixtureBeam *beam : fixture->getBeams()) {
                const QPoint p = beam->getPosition();
                beams.append({beam->getIndex(), float(p.x() - at.x()) / size, float(p.y() - at.y()) / size});
            }
            channel->addFixture(fixture->getUuid(), at.x(), at.y(), beams);
        }
    }
    return channel->commit();
}

int TrovaPro2VisualizerLink::publishDmx(const UniverseBufferList &outputs, int universeCount)
{
    CCom3D2 *link = CCom3D2::instance();
    com3d2::CDmxDataChannel *channel = link ? link->dmxChannel() : nullptr;
    if (!channel || !channel->channel())
        return 0;
    // Nobody reads the frames while no visualizer is attached: no copy and
    // no change pass (each takes the segments' locks). The polling thread
    // notices a visualizer that attaches; from the next tick on it gets the
    // frames again. Without the polling thread nothing would notice, so the
    // frames are then always published.
    if (link->isPolling() && !link->isVisualizerPresent())
        return 0;
    const int n = qMin(qMin(universeCount, outputs.count()), com3d2::kMaxUniverses);
    if (n <= 0)
        return 0;
    const quint8 *frames[com3d2::kMaxUniverses] = {};
    for (int u = 0; u < n; ++u)
        frames[u] = outputs.getChannels() >= com3d2::kUniverseSize ? outputs.buffer(u) : nullptr;
    return channel->writeUniverses(frames, n);
}
