/*
 * Works out the demonstration's output one tick at a time. compute() has refreshTargets() line up
 * the fixtures with their data records, then applies the blocks that cover the current tick, in
 * list order, to each fixture.
 */
#include "CDemoScene.h"

#include "CFixture.h"
#include "CFixtures.h"
#include "CShowWithScene.h"
#include "QKvlColor.h"

#include <QColor>
#include <QPointF>

#include <cmath>

CDemoScene::CDemoScene() = default;

CDemoScene::~CDemoScene() = default;

void CDemoScene::addBlock(const Block &block)
{
    Block b = block;
    b.lengthTicks = qMax(1, b.lengthTicks);
    // compute() divides by this value, so a zero must not get into the list.
    b.cycleTicks = qMax(1, b.cycleTicks);
    b.startTick = qMax(0, b.startTick);
    blockList.append(b);
}

int CDemoScene::durationTicks() const
{
    // Starting at 1 gives an empty scene one tick. A block at 50 lasting 200 ticks makes the end
    // 250.
    int end = 1;
    for (const Block &b : blockList)
        end = qMax(end, b.startTick + b.lengthTicks);
    return end;
}

KVLTime CDemoScene::getDuration()
{
    return KVLTime(durationTicks());
}

void CDemoScene::refreshTargets()
{
    CShowWithScene *owner = getShow();
    const int count = owner ? owner->getFixtures()->count() : 0;
    // The lists are kept while the counts and the first fixture match. Otherwise both are rebuilt
    // together, so that entry i of one always belongs to entry i of the other.
    if (count == targets.size() && getFixtureDatas().size() == records.size()
        && (count == 0 || targets.first() == owner->getFixtures()->at(0)))
        return;
    targets.clear();
    records.clear();
    if (!owner)
        return;
    for (CFixture *f : owner->getFixtures()->toList()) {
        targets.append(f);
        records.append(CDmxFixtureData::getMapEntry(getFixtureDatas(), f));
    }
}

void CDemoScene::compute()
{
    refreshTargets();
    // Past the end (the engine let it run on: looping) it starts over.
    int tick = getCurrentTime().toTicks();
    if (tick >= durationTicks() || tick < 0)
        tick = 0;
    const int n = targets.size();
    for (const Block &b : qAsConst(blockList)) {
        if (tick < b.startTick || tick >= b.startTick + b.lengthTicks)
            continue;
        const int local = tick - b.startTick;
        for (int i = 0; i < n; ++i) {
            CDmxFixtureData *d = records.at(i);
            // With a cycle of 100 ticks, local tick 25 and fixture 1 of 4 give 0.25 + 0.25 = 0.5,
            // half way round the hues or the circle.
            const double phase = double(local) / b.cycleTicks + (n > 0 ? double(i) / n : 0.0);
            const double cycle = phase - std::floor(phase);
            if (b.kind == Block::Colour) {
                const QColor c = QColor::fromHsvF(cycle, 1.0, 1.0);
                d->setColor(QKvlColor(float(c.redF()), float(c.greenF()), float(c.blueF()), 1.0f), -1);
                d->setIntensity(1.0f, -1);
            } else {
                const double angle = cycle * 2.0 * M_PI;
                // A radius of 0.3 around 0.5 keeps both coordinates between 0.2 and 0.8.
                d->setBeamPosition(QPointF(0.5 + 0.3 * std::cos(angle), 0.5 + 0.3 * std::sin(angle)), -1);
            }
        }
    }
    if (getState() == 1)
        setCurrentTime(KVLTime(tick + 1));
}
