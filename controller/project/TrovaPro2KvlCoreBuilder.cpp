#include "TrovaPro2KvlCoreBuilder.h"

#include "CArea.h"
#include "CBlockRack.h"
#include "CChannel.h"
#include "CDaliFixture.h"
#include "CDaliFixtureBeam.h"
#include "CDmxFixtureBeam.h"
#include "CLedPixelFixture.h"
#include "CLedPixelFixtureBeam.h"
#include "CRelayFixture.h"
#include "CRelayFixtureBeam.h"
#include "CSceneArchiDali.h"
#include "CSceneArchiSteps.h"
#include "CTLScenario.h"
#include "CTLSequence.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2Area.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTrovaPro2Project.h"

#include <QColor>

TrovaPro2KvlCoreBuilder::TrovaPro2KvlCoreBuilder() = default;
TrovaPro2KvlCoreBuilder::~TrovaPro2KvlCoreBuilder() = default;

CFixture *TrovaPro2KvlCoreBuilder::createFixture(CFXLFixture *profile, int kind)
{
    switch (kind) {
    case 0:
        if (CRelayFixture::isRelayProfile(profile))
            return new CRelayFixture(profile);
        return new CTrovaPro2DmxFixture(profile);
    case 2:
        return new CLedPixelFixture(profile);
    default:
        return nullptr;
    }
}

CShow *TrovaPro2KvlCoreBuilder::createShow()
{
    return new CTrovaPro2Project;
}

CFixtureBeam *TrovaPro2KvlCoreBuilder::createFixtureBeam(CFixture *fixture, CFXLBeam *profileBeam, int index)
{
    if (!fixture)
        return nullptr;
    switch (fixture->getKind()) {
    case 0:
        if (CRelayFixture::isRelayProfile(fixture->getFXLFixture()))
            return new CRelayFixtureBeam(fixture, profileBeam, index);
        return new CDmxFixtureBeam(fixture, profileBeam, index);
    case 1:
        return createDaliFixtureBeam(fixture, profileBeam, index);
    case 2:
        return new CLedPixelFixtureBeam(fixture, profileBeam, index);
    default:
        return nullptr;
    }
}

CFixture *TrovaPro2KvlCoreBuilder::cloneFixture(CFixture *source)
{
    if (!source || !source->getFXLFixture())
        return nullptr;
    CFixture *clone = nullptr;
    switch (source->getKind()) {
    case 2:
        clone = new CLedPixelFixture(source->getFXLFixture());
        break;
    case 1:
        clone = new CDaliFixture(source->getFXLFixture());
        clone->setAddress(source->getAddress());
        break;
    case 0:
        clone = createFixture(source->getFXLFixture(), 0);
        if (!dynamic_cast<CRelayFixture *>(clone)) {
            clone->setAddress(source->getAddress());
            const int n = qMin(clone->getNumberOfChannels(), source->getNumberOfChannels());
            for (int i = 0; i < n; ++i) {
                clone->getChannel(i)->setDimmer(source->getChannel(i)->isDimmer());
                clone->getChannel(i)->setFade(source->getChannel(i)->isFade());
            }
        }
        break;
    default:
        return nullptr;
    }
    clone->setColorIndex(source->getColorIndex());
    clone->setIndex(source->getIndex());
    clone->setArea(source->getArea());
    clone->setParams(source->getParams());
    clone->setControlPoints(source->getControlPoints());
    clone->setPosition(source->getPosition());
    return clone;
}

CDaliFixture *TrovaPro2KvlCoreBuilder::createDaliFixture(CFXLFixture *profile)
{
    auto *fixture = new CDaliFixture(profile);
    fixture->setAddress(&CDaliAddr::noAddress());
    return fixture;
}

CFixtureBeam *TrovaPro2KvlCoreBuilder::createDaliFixtureBeam(CFixture *fixture, CFXLBeam *profileBeam, int index)
{
    return new CDaliFixtureBeam(fixture, profileBeam, index);
}

CArea *TrovaPro2KvlCoreBuilder::createArea(CShowArchi *show, const QString &name, const QColor &color)
{
    return new CTrovaPro2Area(show, name, color);
}

CSceneArchi *TrovaPro2KvlCoreBuilder::createSceneArchi(CShowArchi *show, CArea *area, int type, bool withTimeLine)
{
    CSceneArchi *scene = nullptr;
    switch (type) {
    case 0:
        scene = new CTLScenario(show, area, false);
        break;
    case 1:
        scene = new CTLSequence(show, area, false);
        break;
    case 2:
        scene = new CSceneArchiDali(show, area);
        break;
    case 3:
        scene = new CSceneArchiSteps(show, area);
        break;
    default:
        return nullptr;
    }
    if (withTimeLine) {
        CTimeLineArchi *timeLine = createTimeLine(scene, QStringLiteral("Timeline"));
        scene->insertTimeLine(timeLine, -1);
        if (type == 3)
            scene->addBlock(timeLine, new CTimeLineBlockArchi(timeLine, 10));
    }
    return scene;
}

CSceneArchi *TrovaPro2KvlCoreBuilder::createSceneFromBlock(CShowArchi *show, CArea *area, CTimeLineBlockArchi *block)
{
    if (!block || !block->rack())
        return nullptr;
    const int type = block->rackType();
    if (type == 9) {
        auto *scene = new CSceneArchiDali(show, area);
        CTimeLineArchi *timeLine = createTimeLine(scene, QStringLiteral("Timeline"));
        scene->insertTimeLine(timeLine, -1);
        // A new DALI block whose content copies the source's action and
        // targets.
        auto *dali = new CTimeLineBlockArchi(timeLine, 9);
        dali->setRack(dali->copyRack(block->rack()));
        dali->setStartTime(KVLTime(0));
        scene->addBlock(timeLine, dali);
        return scene;
    }
    if (type == 10 || type == 11) {
        auto *scene = new CSceneArchiSteps(show, area);
        scene->setName(block->name());
        CTimeLineArchi *timeLine = createTimeLine(scene, QStringLiteral("Timeline"));
        scene->insertTimeLine(timeLine, -1);
        auto *copy = new CTimeLineBlockArchi(*block, timeLine);
        // The sequence is as long as the content: it plays from its start.
        copy->setStartTime(KVLTime(0));
        if (type == 11 && copy->rack())
            copy->rack()->setSelection(CFixtureBeamSelections(area ? area->getBeams() : QList<CFixtureBeam *>()));
        timeLine->addBlock(copy);
        timeLine->keyTimes();
        scene->updateKeyTimes(false);
        scene->updateAutomationKinds();
        scene->computeEndTime();
        return scene;
    }
    return nullptr;
}

CTimeLineArchi *TrovaPro2KvlCoreBuilder::createTimeLine(CSceneArchi *owner, const QString &name)
{
    return new CTimeLineArchi(owner, name);
}

CTimeLineArchi *TrovaPro2KvlCoreBuilder::createAudioTimeLine(CSceneArchi *owner)
{
    return createTimeLine(owner, QStringLiteral("Audio Timeline"));
}
