/*
 * Fills the plan widget with canvas items for a show and keeps the two in step. rebuild() makes or
 * reuses the items, and periodicUpdate() does nothing until it has been given a show. From then on
 * data flows both ways: the widget's signals lead to recordPositions(), addFrame() and
 * addMapping(), which carry gestures towards the model, while the sync methods bring the model's
 * values back onto the items. periodicUpdate() adds the live looks of the beams, guided by frame
 * and patch numbers that rebuild() sets back to 0. Where a method takes the QTimerLocker, it does
 * so in an inner block, so that undo commands, automatic placing and repainting come after it.
 */
#include "QView2DPlanHost.h"

#include "C2DFrameItem.h"
#include "CDaliFixture.h"
#include "CFXLFixture.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CMappingItem.h"
#include "CShow.h"
#include "CShowWithScene.h"
#include "CTrovaPro2Project.h"
#include "ChangeFixture2DPosCommand.h"
#include "ChangeFrame2DPosCommand.h"
#include "ChangeMapping2DPosCommand.h"
#include "KvlUndoStack.h"
#include "QKvlUndoCommand.h"
#include "QTimerLocker.h"
#include "QView2DItemFixture.h"
#include "QView2DItemFixtureBeam.h"
#include "QView2DItemFrame.h"
#include "QView2DItemGear.h"
#include "QView2DItemMapping.h"
#include "QView2DItemRelay.h"
#include "QView2DItemStrip.h"
#include "QView2DWidget.h"

#include <QHash>
#include <QPair>
#include <QSet>

#include <typeinfo>
#include <vector>

namespace {

// The profile type of LED strips: drawn along their bend points.
constexpr int planHostStripProfileType = 10;

} // namespace

QView2DPlanHost::QView2DPlanHost(QView2DWidget *w, QObject *parent)
    : QObject(parent)
    , widget(w)
{
    // The host is the context object of these connections, so Qt drops them when it is destroyed
    // and no lambda runs with a dangling this.
    connect(widget, &QView2DWidget::positionChanged, this, [this]() { recordPositions(); });
    connect(widget, &QView2DWidget::frameAdded, this,
            [this](QPainterPath &path, const C2DFrameItemSettings &params) { addFrame(path, params); });
    connect(widget, &QView2DWidget::mappingAdded, this,
            [this](QPainterPath &path, QPoint &position) { addMapping(path, position); });
}

QView2DPlanHost::~QView2DPlanHost()
{
    // The host lives as long as its widget (it is made its child): the
    // mapping items are gone or go with the widget.
    qDeleteAll(ownMappings);
}

// Judges by comparing what the item shows with what the fixture says now, so no change flag has to
// be kept. The exact typeid test turns away subclasses such as strips, gears and relays; the kind
// and relay tests look at the fixture as well, which may have changed since the item was made. The
// null test must stay first because the later ones dereference the item.
bool QView2DPlanHost::keepsItem(const QView2DItemFixture *item, CFixture *fixture) const
{
    // A plain fixture item drawn from the fixture as it is now: the same
    // beams with the same places, sizes and outlines, and turn.
    if (!item || item->fixture() != fixture || typeid(*item) != typeid(QView2DItemFixture) || fixture->getKind() == 1
        || fixture->getKind() == 2 || (isRelay && isRelay(fixture)) || item->rotation() != double(fixture->getAngle()))
        return false;
    // Beams and child items are paired by index, so a mere change in the order of the beams also
    // makes the item unfit. The size test comes before the loop because at(i) needs both lists to
    // be equally long.
    const QList<CFixtureBeam *> &beams = fixture->getBeams();
    const QList<QView2DItem *> children = item->children();
    if (children.size() != beams.size())
        return false;
    const bool square = fixture->getShape() != 0;
    for (int i = 0; i < beams.size(); ++i) {
        // The cast is unchecked: it relies on a plain fixture item having only beam items as
        // children. A new kind of child needs a test here.
        const auto *beam = static_cast<const QView2DItemFixtureBeam *>(children.at(i));
        if (beam->beam() != beams.at(i) || beam->rect() != QRectF(beams.at(i)->getRect())
            || beam->localPosition() != beams.at(i)->getOffset() || beam->hasSquareOutline() != square)
            return false;
    }
    return true;
}

// Sorts the fixtures into two groups: those with a plan position go onto the widget at once, the
// others are collected in toPlace and placed together at the end. With a null show it only clears
// the canvas and resets the live state, then returns.
void QView2DPlanHost::rebuild(CShow *target)
{
    // Has to be worked out before show is overwritten. A null target gives false, so nothing is
    // reused then.
    const bool sameShow = target && target == show;
    show = target;
    // With drawnFrame and drawnPatch at 0, the next periodicUpdate() starts from since = 0
    // whatever patch stamp the frame carries, so new items don't wait for a value to change before
    // they get their looks.
    lastFrame = 0;
    drawnFrame = 0;
    drawnPatch = 0;
    // These are record numbers within the patch drawn so far and may mean other fixtures after a
    // rebuild.
    movingRecords.clear();
    // The engine copies what the beams show from its next tick on.
    if (auto *project = dynamic_cast<CTrovaPro2Project *>(show))
        project->liveSnapshot().want();
    QList<QView2DItemFixture *> toPlace;
    {
        QTimerLocker lock(QStringLiteral("QView2DPlanHost::rebuild"));
        // The patch's fixtures, then the DALI gears.
        QList<CFixture *> fixtures;
        if (show) {
            fixtures = show->getFixtures()->toList();
            if (auto *project = dynamic_cast<CTrovaPro2Project *>(show)) {
                for (CDaliFixture *gear : project->getDaliFixtures())
                    fixtures.append(gear);
            }
        }
        // A rebuild of the same show keeps the items of the fixtures that
        // are drawn as they were (with their looks): after adding or
        // removing some of a large patch, only theirs are made or deleted.
        QHash<CFixture *, QView2DItemFixture *> reusable;
        // The same items are held in two forms: kept tells the widget which ones to spare,
        // reusable finds the item again for its fixture in the loop below. An item in reusable but
        // not in kept would be a dangling pointer after the clearing.
        QSet<QView2DItem *> kept;
        if (sameShow) {
            // Indexing the items by fixture avoids searching the whole canvas for each fixture.
            // The stored pointer serves only as a key, so an item whose fixture has left the show
            // is not looked up, and isn't kept.
            QHash<CFixture *, QView2DItemFixture *> shown;
            shown.reserve(widget->fixtureItems().size());
            for (QView2DItemFixture *item : widget->fixtureItems()) {
                if (item->fixture())
                    shown.insert(item->fixture(), item);
            }
            reusable.reserve(fixtures.size());
            for (CFixture *fixture : qAsConst(fixtures)) {
                QView2DItemFixture *item = shown.value(fixture, nullptr);
                if (item && keepsItem(item, fixture)) {
                    reusable.insert(fixture, item);
                    kept.insert(item);
                }
            }
        }
        // Must come before the loop below, which adds the kept items again along with the new
        // ones, in the order of the fixture list.
        widget->clearItemsKeeping(kept);
        widget->clearFrames();
        if (!show)
            return;
        for (CFixture *fixture : qAsConst(fixtures)) {
            QView2DItemFixture *item = reusable.value(fixture, nullptr);
            if (item) {
                // QPoint::isNull() is true only when both coordinates are 0. A fixture at (0, 0)
                // therefore counts as not placed yet, while one at (0, 5) stays where it is.
                if (fixture->getPosition().isNull()) {
                    toPlace.append(item);
                } else {
                    item->setPosition(fixture->getPosition());
                    widget->addFixtureItem(item);
                }
                continue;
            }
            // The first match decides the class, so a fixture of kind 1 becomes a gear even if the
            // relay test would accept it. isRelay is tested before the call because calling an
            // empty std::function throws, and getFXLFixture() is tested for null before its type
            // is read.
            if (fixture->getKind() == 1)
                item = new QView2DItemGear(fixture, widget);
            else if (isRelay && isRelay(fixture))
                item = new QView2DItemRelay(fixture, widget);
            else if (fixture->getFXLFixture() && fixture->getFXLFixture()->fixtureType == planHostStripProfileType)
                item = new QView2DItemStrip(fixture, widget);
            else
                item = new QView2DItemFixture(fixture, widget);
            if (fixture->getPosition().isNull()) {
                toPlace.append(item);
            } else {
                item->setPosition(fixture->getPosition());
                widget->addFixtureItem(item);
            }
        }
        // Only a CShowWithScene has frames; for other shows this step is skipped. The items are
        // new, so the selection is taken over from the model.
        if (auto *withScenes = dynamic_cast<CShowWithScene *>(show)) {
            for (C2DFrameItem *frame : withScenes->getFrames()) {
                auto *item = new QView2DItemFrame(frame, widget);
                widget->addFrameItem(item);
                if (frame->isSelected())
                    item->setSelected(true);
            }
        }
        // The mapping models stay with the host between rebuilds; only their canvas items are made
        // again.
        for (CMappingItem *mapping : qAsConst(ownMappings))
            widget->addMappingItem(new QView2DItemMapping(mapping, widget));
        for (QView2DItemMapping *mapping : widget->mappingItems())
            mapping->setPreviewImage(QImage());
    }
    // Runs when the items with known positions are already on the canvas, and outside the block
    // that holds the lock.
    widget->placeFixtureItems(toPlace);
    widget->refreshLiveColours();
    widget->update();
}

// Has two ways to get the looks: a CTrovaPro2Project supplies a published frame and usually only
// the changed fixtures are noted, while any other show is rendered here under the lock and noted
// as a whole. Both end in advance().
void QView2DPlanHost::periodicUpdate()
{
    if (!show || !widget->updatesEnabled())
        return;
    if (auto *project = dynamic_cast<CTrovaPro2Project *>(show)) {
        // The beams are drawn from the engine's last frame, off the lock:
        // the tick never waits for the drawing. Only the records whose
        // values changed since the frame the beams were drawn from last are
        // drawn again, and only their beams' looks are taken; a frame with
        // nothing changed draws nothing.
        std::vector<CFixture *> changed;
        // A frame that is taken must be given back with release() below, so a new early exit in
        // this block would have to release it too. If no frame comes, changed stays empty.
        if (const CLiveSnapshot::Frame *frame = project->takeLiveFrame(&lastFrame)) {
            // Changes can be counted from the last drawn frame only while the patch is the same.
            // With drawnFrame 120 and drawnPatch 7, a frame stamped 7 gives since = 120, but one
            // stamped 8 gives 0, and the moving records of the old patch are dropped with it.
            const quint64 since = frame->patchStamp == drawnPatch ? drawnFrame : 0;
            if (since == 0)
                movingRecords.clear();
            // Beams that move on by themselves (strobes, turning wheels)
            // are drawn at every refresh.
            if (frame->changedSince(since) || !movingRecords.empty()) {
                CLiveSnapshot::renderBeams(*frame, since, &renderedRecords, &movingRecords);
                changed.reserve(renderedRecords.size());
                // Record numbers have a meaning only within this frame, so they are turned into
                // fixture pointers before it is released.
                for (int record : renderedRecords)
                    changed.push_back(frame->fixtures[size_t(record)]);
            }
            // Noted even if nothing was drawn: the next comparison then starts at this frame
            // instead of covering the same span again.
            drawnFrame = frame->sequence;
            drawnPatch = frame->patchStamp;
            project->liveSnapshot().release(frame);
        }
        // Still 0 means that no frame has been drawn since the rebuild, so there is no list of
        // changes to go by and all looks are taken.
        if (drawnFrame == 0)
            widget->noteAllLiveLooks();
        else
            widget->noteLiveLooks(changed);
    } else {
        QTimerLocker lock(QStringLiteral("QView2DPlanHost::periodicUpdate"));
        show->RenderFixtureBeams();
        widget->noteAllLiveLooks();
    }
    widget->advance();
}

// Fixtures and the other items are recorded in opposite ways. For fixtures the model is left alone
// here and the command receives the new values shown by the items. For frames and mappings the new
// values are written to the model here and the command receives the old ones. Mixing up the two
// would make undo and redo work with the wrong state.
void QView2DPlanHost::recordPositions()
{
    // A gesture or tool that leaves every selected item where it was (an
    // align of items already aligned) records nothing: no undo step that
    // changes nothing.
    QList<CFixture *> fixtures;
    QList<QPoint> positions;
    QList<float> angles;
    // The strips' points as they show them: a point dragged, added or
    // removed, or a strip turned, reshapes them without moving the item.
    QList<QPair<CFixture *, QVector<QPointF>>> reshaped;
    bool fixturesMoved = false;
    for (QView2DItemFixture *item : widget->fixtureItems()) {
        if (!item->isSelected() || !item->fixture())
            continue;
        CFixture *fixture = item->fixture();
        fixtures.append(fixture);
        positions.append(item->position());
        angles.append(float(item->rotation()));
        // qFuzzyCompare is relative and of little use near 0, hence the added 1. Angles 0 and
        // 0.000001 would count as different without it, but 1 and 1.000001 count as equal.
        fixturesMoved = fixturesMoved || positions.last() != fixture->getPosition()
                        || !qFuzzyCompare(1.0f + angles.last(), 1.0f + float(fixture->getAngle()));
        if (auto *strip = dynamic_cast<QView2DItemStrip *>(item)) {
            reshaped.append({fixture, strip->bendPoints()});
            fixturesMoved = fixturesMoved || strip->bendPoints() != fixture->getControlPoints();
        }
    }
    // One changed fixture is enough to record all the selected ones together. If none changed, the
    // empty list suppresses the command, and the collected strip points go unused.
    if (!fixturesMoved)
        fixtures.clear();
    QList<C2DFrameItem *> frames;
    QList<QPointF> framePositions;
    QList<QSize> frameSizes;
    QList<float> frameAngles;
    QList<CMappingItem *> mappings;
    QList<QPoint> mappingPositions;
    QList<QSize> mappingSizes;
    QList<float> mappingAngles;
    {
        QTimerLocker lock(QStringLiteral("QView2DPlanHost::recordPositions"));
        for (QView2DItemFrame *item : widget->selectedFrames()) {
            C2DFrameItem *frame = item->frame();
            // Unlike fixtures, frames are filtered one by one, so the command lists only those
            // that really changed. Mappings below are treated the same way.
            if (frame->position() == QPointF(item->position()) && frame->size() == item->boxSize()
                && qFuzzyCompare(1.0f + frame->angle(), 1.0f + float(item->rotation())))
                continue;
            frames.append(frame);
            // The old values must be read before the setters below replace them.
            framePositions.append(frame->position());
            frameSizes.append(frame->size());
            frameAngles.append(frame->angle());
            frame->setPosition(item->position());
            frame->setSize(item->boxSize());
            frame->setAngle(float(item->rotation()));
        }
        for (QView2DItemMapping *item : widget->selectedMappings()) {
            CMappingItem *mapping = item->mapping();
            if (!mapping
                || (mapping->getPosition() == item->position() && mapping->getSize() == item->boxSize()
                    && qFuzzyCompare(1.0f + mapping->getAngle(), 1.0f + float(item->rotation()))))
                continue;
            mappings.append(mapping);
            mappingPositions.append(mapping->getPosition());
            mappingSizes.append(mapping->getSize());
            mappingAngles.append(mapping->getAngle());
            mapping->setPosition(item->position());
            mapping->setSize(item->boxSize());
            mapping->setAngle(float(item->rotation()));
        }
    }
    // Each sort of object gets its own command, so a gesture on a mixed selection can push up to
    // three.
    if (!fixtures.isEmpty()) {
        auto *command = new ChangeFixture2DPosCommand(fixtures, positions, angles, nullptr, moveReceiver);
        // The points of each selected strip go along, including strips that only moved, since
        // their command is made from the whole selection.
        for (const auto &strip : qAsConst(reshaped))
            command->addControlPointChange(strip.first, strip.second);
        pushUndoCommand(command);
    }
    if (!mappings.isEmpty())
        pushUndoCommand(new ChangeMapping2DPosCommand(mappings, mappingPositions, mappingSizes, mappingAngles,
                                                      nullptr, moveReceiver));
    if (!frames.isEmpty())
        pushUndoCommand(
            new ChangeFrame2DPosCommand(frames, framePositions, frameSizes, frameAngles, nullptr, moveReceiver));
}

// Covers all fixture items and not just the selected ones, because an undo can concern fixtures
// that are no longer selected. The bend points are set before updateBounds(), which works from
// them.
void QView2DPlanHost::syncFixtureItems()
{
    {
        QTimerLocker lock(QStringLiteral("QView2DPlanHost::syncFixtureItems"));
        bool strips = false;
        for (QView2DItemFixture *item : widget->fixtureItems()) {
            CFixture *fixture = item->fixture();
            if (!fixture)
                continue;
            if (auto *strip = dynamic_cast<QView2DItemStrip *>(item)) {
                // All of them: an undo gives a removed point back.
                strip->setBendPoints(fixture->getControlPoints());
                strips = true;
            }
            item->setRotation(double(fixture->getAngle()));
            item->setPosition(fixture->getPosition());
            item->updateBounds();
        }
        // A strip lays its pixels out along its points again above (their
        // places in the fixture): the mappings take the pixels under them
        // from those places.
        if (strips) {
            if (auto *withScenes = dynamic_cast<CShowWithScene *>(show))
                withScenes->updateMappings();
        }
    }
    widget->update();
}

void QView2DPlanHost::syncFrameItems()
{
    {
        QTimerLocker lock(QStringLiteral("QView2DPlanHost::syncFrameItems"));
        for (QView2DItemFrame *item : widget->frameItems()) {
            if (item->frame())
                item->updateFromModel();
        }
    }
    widget->update();
}

// Takes over position, size and angle from the mapping models. Items without a model are left as
// they are.
void QView2DPlanHost::syncMappingItems()
{
    {
        QTimerLocker lock(QStringLiteral("QView2DPlanHost::syncMappingItems"));
        for (QView2DItemMapping *item : widget->mappingItems()) {
            CMappingItem *mapping = item->mapping();
            if (!mapping)
                continue;
            item->setPosition(mapping->getPosition());
            // A default QSize is (-1, -1) and not valid; for such a mapping the item keeps the
            // size it has.
            if (mapping->getSize().isValid())
                item->setSize(mapping->getSize().width(), mapping->getSize().height());
            item->setRotation(double(mapping->getAngle()));
        }
    }
    widget->update();
}

// Turns an outline drawn in plan coordinates into a frame of the show. Without a show that has
// frames, or with an empty outline, nothing is made.
void QView2DPlanHost::addFrame(QPainterPath &path, const C2DFrameItemSettings &params)
{
    auto *withScenes = dynamic_cast<CShowWithScene *>(show);
    if (!withScenes || path.isEmpty())
        return;
    // The active tool overrides the kind in params, which counts only when none of the four modes
    // below is on.
    int kind = params.kind;
    if (widget->toolsMode() == QView2DWidget::ModeFrameCircle)
        kind = C2DFrameItem::Circle;
    else if (widget->toolsMode() == QView2DWidget::ModeFramePolygon)
        kind = C2DFrameItem::Custom;
    else if (widget->toolsMode() == QView2DWidget::ModeLabel)
        kind = C2DFrameItem::Label;
    else if (widget->toolsMode() == QView2DWidget::ModeImage)
        kind = C2DFrameItem::Image;
    C2DFrameItemSettings settings = params;
    settings.kind = kind;
    const QRectF box = path.boundingRect();
    // The place goes into the settings and the path is shifted to start at (0, 0), otherwise the
    // offset would count twice. The size is rounded outwards: a box at (100, 50) measuring 40.5 by
    // 30 gives position (100, 50) and size 41 by 30.
    settings.position = box.topLeft();
    settings.size = box.toAlignedRect().size();
    auto *frame = new C2DFrameItem(path.translated(-box.topLeft()), kind, settings);
    {
        QTimerLocker lock(QStringLiteral("QView2DPlanHost::addFrame"));
        withScenes->addFrame(frame);
        widget->addFrameItem(new QView2DItemFrame(frame, widget));
    }
    // No undo command is pushed for a new frame, so the project is marked as modified directly.
    QKvlUndoCommand::markProjectModified();
    widget->update();
}

// Works without a show, since the mapping is kept in ownMappings, from where rebuild() draws it
// again. Unlike addFrame(), it takes the position from the caller and passes the path on
// unshifted.
void QView2DPlanHost::addMapping(QPainterPath &path, QPoint &position)
{
    // Kind 2 stands for outlines drawn with neither the rectangle nor the circle tool.
    int kind = 2;
    if (widget->toolsMode() == QView2DWidget::ModeMappingRect)
        kind = 0;
    else if (widget->toolsMode() == QView2DWidget::ModeMappingCircle)
        kind = 1;
    auto *mapping = new CMappingItem(path, kind);
    mapping->setPosition(position);
    mapping->setSize(path.boundingRect().toAlignedRect().size());
    ownMappings.append(mapping);
    auto *item = new QView2DItemMapping(mapping, widget);
    widget->addMappingItem(item);
    item->setPreviewImage(QImage());
    QKvlUndoCommand::markProjectModified();
    widget->update();
}
