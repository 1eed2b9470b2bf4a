#include "SwapTP2FixtureCommand.h"

#include "CArea.h"
#include "CBlockRack.h"
#include "CBlockRackWithSteps.h"
#include "CFXLFixture.h"
#include "CFixture.h"
#include "CDmxAddr.h"
#include "CFixtureAddr.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelections.h"
#include "CSceneArchi.h"
#include "CShowArchi.h"
#include "CStep.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "EditBlockCommand.h"
#include "QTimerLocker.h"
#include "QtKvlCore.h"
#include "QtKvlCoreBuilder.h"

#include <QSet>

namespace {

// Profile fixture types: 10 strip, 12 relay.
constexpr int SWAP_FIXTURE_STRIP_TYPE = 10;

} // namespace

CFixtureBeam *SwapTP2FixtureCommand::matchingBeam(CFixture *fixture, int index)
{
    if (!fixture)
        return nullptr;
    CFixtureBeam *beam = fixture->getBeam(index);
    return beam ? beam : fixture->getBeam(0);
}

SwapTP2FixtureCommand::SwapTP2FixtureCommand(const QList<CFixture *> &oldFixtures, CFXLFixture *profile,
                                             QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
{
    auto *show = dynamic_cast<CShowArchi *>(currentShow());
    QtKvlCoreBuilder *builder = QtKvlCore::instance()->getBuilder();
    if (!show || !profile || !builder)
        return;
    QTimerLocker lock(QStringLiteral("SwapTP2FixtureCommand"));
    const int channels = profile->getNumberOfChannels();

    // 1. The new fixtures.
    for (CFixture *old : oldFixtures) {
        // Only fixtures of the patch, each once; DALI gear keeps its own.
        if (!old || m_oldFixtures.contains(old) || !show->containsFixture(old) || old->getKind() == 1)
            continue;
        const CFixtureAddr *address = old->getAddress();
        const bool keepsAddress = address && address->getAddress() != 0
                                  && show->IsAddressFreeFor(address, channels, old);
        CFixture *fixture = builder->createFixture(profile, old->getKind());
        if (!fixture)
            continue;
        fixture->setParams(old->getParams());
        // The number is the fixture's identity in lists and names: kept.
        fixture->setIndex(old->getIndex());
        fixture->setArea(old->getArea());
        if (profile->fixtureType == SWAP_FIXTURE_STRIP_TYPE)
            fixture->setControlPoints(old->getControlPoints());
        if (keepsAddress) {
            fixture->setAddress(address);
        } else {
            const CDmxAddr unpatched(0, 1);
            fixture->setAddress(&unpatched);
        }
        m_oldFixtures.append(old);
        m_newFixtures.append(fixture);
        if (old->getArea() && !m_zones.contains(old->getArea()))
            m_zones.append(old->getArea());
    }

    // 2. The named selections that hold old beams.
    for (int i = 0; i < m_oldFixtures.size(); ++i) {
        CFixture *old = m_oldFixtures.at(i);
        const QList<CFixtureBeam *> beams = old->getBeams();
        for (CFixtureBeam *beam : beams) {
            CFixtureBeam *replacement = matchingBeam(m_newFixtures.at(i), beam->getIndex());
            if (!replacement)
                continue;
            for (CFixtureBeamSelections *selection : beam->getSelections()) {
                if (!selection || !selection->contains(beam))
                    continue;
                quint16 group = 0;
                for (const auto &entry : selection->getEntries()) {
                    if (entry.first == beam)
                        group = entry.second;
                }
                m_selectionChanges.append({selection, beam, replacement, group});
            }
        }
    }
    if (show->getArea(0) && !m_zones.contains(show->getArea(0)))
        m_zones.append(show->getArea(0));

    // 3. The blocks of the zones' scenes whose selections held old beams.
    QHash<CFixtureBeam *, CFixtureBeam *> replaced;
    for (int i = 0; i < m_oldFixtures.size(); ++i) {
        for (CFixtureBeam *beam : m_oldFixtures.at(i)->getBeams()) {
            if (CFixtureBeam *replacement = matchingBeam(m_newFixtures.at(i), beam->getIndex()))
                replaced.insert(beam, replacement);
        }
    }
    QList<CTimeLineBlockParams> oldParams;
    QList<CTimeLineBlockParams> newParams;
    for (CArea *zone : qAsConst(m_zones)) {
        for (int s = 0; s < zone->getNumberOfScenes(); ++s) {
            auto *scene = dynamic_cast<CSceneArchi *>(zone->getScene(s));
            for (int t = 0; scene && t < scene->timeLineCount(); ++t) {
                CTimeLineArchi *timeLine = scene->timeLine(t);
                for (CTimeLineBlock *b : timeLine->blocks()) {
                    auto *block = dynamic_cast<CTimeLineBlockArchi *>(b);
                    CBlockRack *rack = block ? block->rack() : nullptr;
                    if (!rack || m_blocks.contains(block) || m_sourcedBlocks.contains(block))
                        continue;
                    const CFixtureBeamSelections &now = rack->selection();
                    CFixtureBeamSelections changed;
                    bool any = false;
                    for (const auto &entry : now.getEntries()) {
                        CFixtureBeam *replacement = replaced.value(entry.first, nullptr);
                        any = any || replacement;
                        changed.addBeam(replacement ? replacement : entry.first, entry.second);
                    }
                    if (!any)
                        continue;
                    if (rack->source()) {
                        m_sourcedBlocks.append(block);
                        continue;
                    }
                    CTimeLineBlockParams before;
                    block->readParams(before);
                    CTimeLineBlockParams after = before;
                    after.selection = changed;
                    m_blocks.append(block);
                    oldParams.append(before);
                    newParams.append(after);
                }
            }
        }
    }
    // The block states (selection and feature groups), as one child step
    // that runs after the fixtures are swapped.
    if (!m_blocks.isEmpty())
        new EditBlockCommand(m_blocks, oldParams, newParams, this, nullptr);
}

SwapTP2FixtureCommand::~SwapTP2FixtureCommand()
{
    if (m_applied) {
        // The steps of the blocks keep no data of fixtures that are gone.
        const QSet<CFixture *> gone(m_oldFixtures.begin(), m_oldFixtures.end());
        for (CTimeLineBlockArchi *block : qAsConst(m_blocks)) {
            auto *steps = dynamic_cast<CBlockRackWithSteps *>(block->rack());
            if (!steps)
                continue;
            for (CStep *step : steps->steps()) {
                CFixtureDataMap &datas = step->getFixtureDatas();
                for (CFixture *fixture : gone)
                    delete datas.take(fixture);
            }
        }
        qDeleteAll(m_oldFixtures);
    } else {
        qDeleteAll(m_newFixtures);
    }
}

void SwapTP2FixtureCommand::swap(bool forward)
{
    auto *show = dynamic_cast<CShowArchi *>(currentShow());
    if (!show)
        return;
    const QList<CFixture *> &out = forward ? m_oldFixtures : m_newFixtures;
    const QList<CFixture *> &in = forward ? m_newFixtures : m_oldFixtures;
    for (const SelectionChange &change : qAsConst(m_selectionChanges))
        change.selection->removeBeam(forward ? change.oldBeam : change.newBeam);
    show->DeleteFixtures(out);
    show->AddFixtures(in);
    for (const SelectionChange &change : qAsConst(m_selectionChanges)) {
        CFixtureBeam *beam = forward ? change.newBeam : change.oldBeam;
        change.selection->addBeam(beam, change.group);
        if (!beam->getSelections().contains(change.selection))
            beam->getSelections().append(change.selection);
    }
    for (CArea *zone : qAsConst(m_zones)) {
        if (show->indexOfArea(zone) >= 0)
            show->updateArea(zone);
    }
    for (CTimeLineBlockArchi *block : qAsConst(m_sourcedBlocks)) {
        if (block->rack())
            block->rack()->update();
    }
}

void SwapTP2FixtureCommand::mapBlocksToZones()
{
    // A block finds its beams among its zone's beams when it maps them
    // (CBlockRack::update): the block states the child step gave back
    // were mapped while the other fixtures were in the zones, and would
    // leave the fixtures now patched dark.
    for (CTimeLineBlockArchi *block : qAsConst(m_blocks)) {
        if (block->rack())
            block->rack()->update();
    }
}

void SwapTP2FixtureCommand::redo()
{
    m_applied = true;
    QTimerLocker lock(QStringLiteral("SwapTP2FixtureCommand::redo"));
    swap(true);
    emit updateView();
    // The child block command follows the fixtures.
    QKvlUndoCommand::redo();
    mapBlocksToZones();
}

void SwapTP2FixtureCommand::undo()
{
    m_applied = false;
    QTimerLocker lock(QStringLiteral("SwapTP2FixtureCommand::undo"));
    QKvlUndoCommand::undo();
    swap(false);
    mapBlocksToZones();
    emit updateView();
}
