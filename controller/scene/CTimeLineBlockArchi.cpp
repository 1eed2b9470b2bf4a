/*
 * Holds a block of a controller timeline: a rack it owns as content, and automation curves that
 * vary that content over time. Playback time in ticks of 40 ms, or in milliseconds, is folded into
 * one loop of the content, and a phase curve can shift it further for each target. The curve list
 * and the list of curve kinds run in parallel, so code that changes one has to change the other
 * and refresh the value cache. Applying a record and loading both set the block's own duration and
 * loop fields first and fit the rack's length to them last. Loading also reads back the length the
 * rack really took, since some racks decide it themselves.
 */
#include "CTimeLineBlockArchi.h"

#include "CArea.h"
#include "CBlockRack.h"
#include "CBlockRackRegistry.h"
#include "CBlockRackWithDmxRec.h"
#include "CBlockRackWithSteps.h"
#include "CRackForSceneWithTimeline.h"
#include "CSceneArchi.h"
#include "CSceneWithRack.h"
#include "CShowArchi.h"
#include "CTimeLine.h"
#include "CTimeLineAutomationArchi.h"
#include "QtKvlWord.h"

#include <QDebug>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <exception>

namespace {

QString blockArchiTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

QString blockArchiLine(const char *label, const QString &value)
{
    return blockArchiTr(label) + QStringLiteral(" : ") + value;
}

// Negative times become 0 and large ones stop at half of INT_MAX, so the cast to int cannot
// overflow and two such times can still be added: 2 * (INT_MAX / 2) fits in an int.
KVLTime blockArchiMsecs(qint64 ms)
{
    return KVLTime(0, 0, int(qBound<qint64>(0, ms, INT_MAX / 2)));
}

// loadAttributes compares with TRUE exactly, so a flag that is missing or spelled in another way
// reads as off.
QString blockArchiFlag(bool on)
{
    return on ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// A non-negative millisecond attribute (missing or bad: 0).
KVLTime blockArchiTime(const QXmlStreamAttributes &a, const char *name)
{
    return blockArchiMsecs(a.value(QLatin1String(name)).toLongLong());
}

// A remainder in 0 to b - 1 even for a negative a, where the % operator keeps the sign of a: -3
// and 10 give -3, then 7. b must be above zero; the callers here hold their period to at least 1.
qint64 blockArchiMod(qint64 a, qint64 b)
{
    const qint64 r = a % b;
    return r < 0 ? r + b : r;
}

} // namespace

CTimeLineBlockArchi::CTimeLineBlockArchi(CTimeLine *timeLine, CEffect *effect)
    : CTimeLineBlock(timeLine)
    , m_startSlot(-1)
    , m_endSlot(-1)
    , m_static(false)
    , m_cachedTick(0)
    , m_rack(nullptr)
    , m_contentDuration(1)
{
    CTimeLineBlock::setLink(true);
    setEffect(effect);
    const QString effectName = CBlockRackRegistry::effectName(effect);
    setName(effect && !effectName.isEmpty() ? effectName : QStringLiteral("Basic Block"));
}

// The delegated constructor has already made a complete basic block with a type 1 rack, its
// duration and its curves. That is why case 1 has nothing left to do and the other cases just swap
// the rack and the name.
CTimeLineBlockArchi::CTimeLineBlockArchi(CTimeLine *timeLine, int rackType)
    : CTimeLineBlockArchi(timeLine, static_cast<CEffect *>(nullptr))
{
    switch (rackType) {
    case 1:
        break;
    case 7:
        setName(QStringLiteral("Paint"));
        makeRackOfType(7);
        break;
    case 8:
        setName(blockArchiTr("Relay") + QStringLiteral(" ON"));
        makeRackOfType(8);
        break;
    case 9:
        setName(QStringLiteral("DALI command"));
        makeRackOfType(9);
        break;
    case 10:
        setName(QStringLiteral("DMX"));
        makeRackOfType(10);
        break;
    default:
        // An unknown type falls back to the basic rack.
        setEffect(nullptr);
        break;
    }
}

CTimeLineBlockArchi::CTimeLineBlockArchi(CTimeLine *timeLine, int rackType, const QString &filePath)
    : CTimeLineBlockArchi(timeLine, static_cast<CEffect *>(nullptr))
{
    // The basic rack of the delegated constructor is dropped first. Only type 11 puts another in
    // its place, so with any other type the block has no rack and rackType() is 0.
    setRack(nullptr);
    if (rackType == 11) {
        auto *recorded = new CBlockRackWithDmxRec(this);
        setRack(recorded);
        // The duration and the name are taken from the rack, so it is given its file before it is
        // asked for them.
        recorded->setFile(filePath, true);
        setDuration(recorded->durationTime());
        setName(recorded->displayName());
    }
}

// The copy gets a rack and curves of its own, because each block deletes what it holds. Its slots
// start unset at -1 and are not taken from the source.
CTimeLineBlockArchi::CTimeLineBlockArchi(const CTimeLineBlockArchi &source, CTimeLine *timeLine)
    : CTimeLineBlock(source)
    , m_startSlot(-1)
    , m_endSlot(-1)
    , m_static(source.m_static)
    , m_cachedTick(0)
    , m_rack(nullptr)
    , m_contentDuration(source.m_contentDuration)
{
    // The count in effect, not the stored field: for a source that follows its content this is the
    // derived count, and for a custom loop the bounded one.
    m_loopCount = source.loopCount();
    if (timeLine)
        m_timeLine = timeLine;
    // The base copied the automations as generic curves: take them again
    // as the controller's.
    const QList<CTimeLineAutomation *> generic = m_automations;
    // Emptied before the curves are deleted, so the list does not hold dangling pointers while
    // their destructors run.
    m_automations.clear();
    qDeleteAll(generic);
    m_subLineKinds.clear();
    for (CTimeLineAutomation *automation : source.m_automations) {
        // Read from the source and not from the generic copies, which have no lock, mute or link
        // flags to pass on. A source curve that is itself generic goes through the other
        // constructor.
        auto *archi = dynamic_cast<CTimeLineAutomationArchi *>(automation);
        m_automations.append(archi ? new CTimeLineAutomationArchi(*archi, this)
                                   : new CTimeLineAutomationArchi(*automation, this));
        m_subLineKinds.append(automation->kind());
    }
    m_cache.fill(0.0f, m_subLineKinds.size());
    m_rack = copyRack(source.m_rack);
    if (m_rack)
        m_rack->update();
}

CTimeLineBlockArchi::~CTimeLineBlockArchi()
{
    delete m_rack;
    m_rack = nullptr;
    deleteAutomations();
}

// Clears both parallel lists before deleting, so code reached from a curve's destructor finds no
// half-deleted list. Callers that add curves again must fill m_subLineKinds as well.
void CTimeLineBlockArchi::deleteAutomations()
{
    const QList<CTimeLineAutomation *> owned = m_automations;
    m_automations.clear();
    m_subLineKinds.clear();
    for (int i = owned.size() - 1; i >= 0; --i)
        delete owned.at(i);
}

// Takes ownership of the rack and deletes the one held before. Passing the current rack again must
// change nothing, or the block would keep a pointer to a deleted rack. Null leaves the block
// without a rack.
void CTimeLineBlockArchi::setRack(CBlockRack *rack)
{
    if (rack == m_rack)
        return;
    delete m_rack;
    m_rack = rack;
}

// Swaps the rack alone: the block's duration, content length and curves stay, while setEffect
// works them out again.
void CTimeLineBlockArchi::makeRackOfType(int rackType)
{
    setRack(CBlockRackRegistry::create(rackType, this));
}

CBlockRack *CTimeLineBlockArchi::copyRack(const CBlockRack *source)
{
    return CBlockRackRegistry::copy(source, this);
}

// Makes the block follow a new effect, or the basic type 1 rack when the effect is null. The
// block's duration becomes the rack's, and the curves are replaced by new ones, so their key
// points are lost.
void CTimeLineBlockArchi::setEffect(CEffect *effect)
{
    // The old rack is freed here because the next line assigns m_rack directly, without setRack.
    setRack(nullptr);
    m_rack = effect ? CBlockRackRegistry::createForEffect(effect, this) : CBlockRackRegistry::create(1, this);
    if (m_rack)
        setDuration(m_rack->durationTime());
    // One pass of an effect is the effect's own length: a content of one
    // tick would cut the effect to its first step when the rack length is
    // worked out again (after reading, after an edit).
    if (m_rack && m_rack->isEffect())
        m_contentDuration = m_rack->durationTime();
    // Comes after the rack is in place, since its type decides which curves are made.
    rebuildAutomations();
}

// 0 stands for no rack; the switches and rebuildAutomations below treat it as a type with no
// effect on colour or position and no curves.
int CTimeLineBlockArchi::rackType() const
{
    return m_rack ? m_rack->rackType() : 0;
}

// Allows at most one loop per tick of the block: a block of 2 s has 50 ticks, so 400 loops count
// as 50. Zero, negative and non-finite counts become 1. The result is above zero, so callers can
// divide by it.
float CTimeLineBlockArchi::boundedLoopCount(float loopCount) const
{
    if (!std::isfinite(loopCount) || loopCount <= 0.0f)
        return 1.0f;
    const float most = float(qMax(1, duration().toTicks()));
    return qMin(loopCount, most);
}

// The upper limit is not applied here, because it depends on a duration that may still change;
// boundedLoopCount applies it on use. A missing attribute arrives as 0 and is stored as 1.
void CTimeLineBlockArchi::setLoopCount(float loopCount)
{
    m_loopCount = std::isfinite(loopCount) && loopCount > 0.0f ? loopCount : 1.0f;
}

// Without a custom loop the count follows from the lengths: a block of 10 s over a rack of 4 s
// gives 2.5. It is 1 when there is no rack or the rack has no length.
float CTimeLineBlockArchi::loopCount() const
{
    if (m_customLoop)
        return boundedLoopCount(m_loopCount);
    if (!m_rack)
        return 1.0f;
    const int content = m_rack->duration();
    return content > 0 ? float(duration().totalMsecs()) / float(content) : 1.0f;
}

bool CTimeLineBlockArchi::isLoopAligned() const
{
    if (!m_rack)
        return false;
    // At least one tick, so a block of zero length does not cause a division by zero.
    const int unit = qMax(40, duration().totalMsecs());
    return m_rack->duration() % unit == 0;
}

KVLTime CTimeLineBlockArchi::contentLength() const
{
    // Steps (paint, DMX input, a recording) are as long as they last
    // together, whatever was asked of the rack: their block plays and
    // stores that length (it is what the block reads back).
    if (const auto *steps = dynamic_cast<const CBlockRackWithSteps *>(m_rack))
        return steps->durationTime();
    return m_contentDuration;
}

void CTimeLineBlockArchi::setContentDuration(const KVLTime &duration)
{
    if (duration == m_contentDuration)
        return;
    m_contentDuration = duration;
    updateRackDuration();
}

// A negative end slot means one slot after the start: 4 and -1 are stored as 4 and 5.
void CTimeLineBlockArchi::setSlots(int startSlot, int endSlot)
{
    m_startSlot = startSlot;
    m_endSlot = endSlot < 0 ? startSlot + 1 : endSlot;
}

// Stores both values as given, so an unset end slot of -1 stays unset, which setSlots would turn
// into start + 1.
void CTimeLineBlockArchi::restoreSlots(int startSlot, int endSlot)
{
    m_startSlot = startSlot;
    m_endSlot = endSlot;
}

// Fits the rack to the block. An effect under a custom loop is squeezed or stretched so that the
// loops fill the block: 10 s with 4 loops gives 2500 ms, whatever the content length, which keeps
// its own value. Other racks get the content length even under a custom loop; rackStep and
// contentPosition do the scaling for them.
void CTimeLineBlockArchi::updateRackDuration()
{
    if (!m_rack)
        return;
    const int content = m_contentDuration.totalMsecs();
    if (m_rack->isEffect()) {
        int target = content;
        if (m_customLoop)
            target = int(double(duration().totalMsecs()) / double(boundedLoopCount(m_loopCount)));
        target = qMax(40, target);
        // An unchanged length is not set again, so the rack is left alone when there is nothing to
        // fit.
        if (m_rack->duration() != target)
            m_rack->setDuration(blockArchiMsecs(target));
    } else if (m_rack->duration() != content) {
        m_rack->setDuration(m_contentDuration);
    }
}

// The length of one loop in ticks. A custom loop divides the block: 250 ticks over 4 loops give
// 62.5, rounded to 63. Otherwise it is the rack's length in whole ticks, so 1010 ms gives 25. At
// least 1, since rackStep divides by it.
double CTimeLineBlockArchi::periodTicks() const
{
    if (m_customLoop)
        return qMax(1, qRound(double(duration().toTicks()) / double(boundedLoopCount(m_loopCount))));
    return qMax(1, m_rack ? m_rack->duration() / 40 : 1);
}

// Turns a block tick into a step of the content by taking the fraction of the loop that has
// passed. With a block of 250 ticks, 5 custom loops and a steps rack of 4000 ms, the period is 50;
// tick 60 is 10 ticks into the second loop, a fraction of 0.2, so 800 ms or step 20.
int CTimeLineBlockArchi::rackStep(int tick) const
{
    if (!m_rack)
        return 0;
    qint64 t = tick;
    // The rack position shifts the content only while the block follows it; custom loops start
    // with the block.
    if (!m_customLoop)
        t += m_rackPosition.toTicks();
    const qint64 period = qint64(periodTicks());
    // Counts back from the end of the loop for times before the content's start: -130 with a
    // period of 100 gives 100 - 30 = 70. A t of 0 becomes 100 here and folds back to 0 below.
    if (t < 1)
        t = period - blockArchiMod(qAbs(t), period);
    const qint64 r = blockArchiMod(t, period);
    const double f = double(r) / double(period);
    const double length = m_rack->isEffect() ? m_rack->duration() : contentLength().totalMsecs();
    return qRound(length * f / 40.0);
}

// The same mapping as rackStep but in milliseconds, without rounding to steps. With a block of 10
// s, 5 custom loops and a content of 4000 ms, 2400 ms lies 400 ms into a loop of 2000 ms, a
// fraction of 0.2, and gives 800 ms.
int CTimeLineBlockArchi::contentPosition(int msecs) const
{
    if (!m_rack)
        return 0;
    qint64 t = msecs;
    if (!m_customLoop)
        t += m_rackPosition.totalMsecs();
    qint64 period = m_customLoop ? qRound(double(duration().totalMsecs()) / double(boundedLoopCount(m_loopCount)))
                                 : m_rack->duration();
    // One tick at least, so a rack of zero length does not lead to a division by zero.
    period = qMax<qint64>(40, period);
    if (!m_customLoop && t < 0)
        t = qAbs(t + period);
    const double f = double(blockArchiMod(t, period)) / double(period);
    return qRound(double(contentLength().totalMsecs()) * f);
}

// Reads the phase from the curve of kind 0 at the tick plus the rack position. A block without
// that curve gives -1, which the overload below treats as no phase.
int CTimeLineBlockArchi::phasedTick(int tick, int slot) const
{
    return phasedTick(tick, slot, automationValue(0, m_rackPosition.toTicks() + tick));
}

// Spreads the targets over one loop in proportion to p. With 4 targets, a rack of 100 ticks and p
// of 1, slot 1 is 25 ticks ahead, so tick 10 gives 35; slot 3 at tick 50 gives 125, folded to 25.
// Without a phase, rack or targets the tick comes back as it is, not folded.
int CTimeLineBlockArchi::phasedTick(int tick, int slot, float p) const
{
    if (p <= 0.0f || !m_rack || m_rack->targetCount() == 0)
        return tick;
    const int n = qMax(1, m_rack->duration() / 40);
    const qint64 s = qint64(tick) + qRound64(double(slot) / double(m_rack->targetCount()) * double(p) * double(n));
    // A sum that lands exactly on the end stays at the end and is not folded to 0.
    if (s == n)
        return n;
    return int(blockArchiMod(s, n));
}

// The first curve of that kind, or null when there is none. The size check covers the two lists
// being out of step.
CTimeLineAutomationArchi *CTimeLineBlockArchi::automationOfKind(int kind) const
{
    const int i = m_subLineKinds.indexOf(kind);
    if (i < 0 || i >= m_automations.size())
        return nullptr;
    return dynamic_cast<CTimeLineAutomationArchi *>(m_automations.at(i));
}

// Evaluates one curve directly, past the cache, so asking about another tick does not displace the
// values automationValue holds. -1 means no curve of that kind.
float CTimeLineBlockArchi::automationValueAt(int kind, int tick) const
{
    const int i = m_subLineKinds.indexOf(kind);
    if (i < 0 || i >= m_automations.size())
        return -1.0f;
    return m_automations.at(i)->valueAt(double(tick) * 40.0);
}

// On a new tick all curves are evaluated together, so further kinds asked for at the same tick
// cost a lookup only. The cache is keyed on the tick and the number of kinds; an edited key point
// changes neither, so the edit has to be followed by invalidateAutomationCache. -1 means no curve
// of that kind.
float CTimeLineBlockArchi::automationValue(int kind, int tick) const
{
    const int n = m_subLineKinds.size();
    if (tick != m_cachedTick || m_cache.size() != n) {
        m_cachedTick = tick;
        m_cache.fill(-1.0f, n);
        for (int i = 0; i < n && i < m_automations.size(); ++i)
            m_cache[i] = m_automations.at(i)->valueAt(double(tick) * 40.0);
    }
    const int i = m_subLineKinds.indexOf(kind);
    return i < 0 ? -1.0f : m_cache.at(i);
}

void CTimeLineBlockArchi::invalidateAutomationCache()
{
    m_cachedTick = -1;
}

// 0.25 of a block of 10 s is 2500 ms. A negative fraction gives 0, while one above 1 gives a time
// past the block's end.
KVLTime CTimeLineBlockArchi::timeAtFraction(double x) const
{
    return blockArchiMsecs(qRound64(double(duration().totalMsecs()) * x));
}

bool CTimeLineBlockArchi::affectsColour() const
{
    switch (rackType()) {
    case 1: case 2: case 3: case 7: case 10: case 11:
        return true;
    default:
        return false;
    }
}

// Types 1, 10 and 11 act on both colour and position, 4 on position alone, and 2, 3 and 7 on
// colour alone.
bool CTimeLineBlockArchi::affectsPosition() const
{
    switch (rackType()) {
    case 1: case 4: case 10: case 11:
        return true;
    default:
        return false;
    }
}

// Gives the block the new, empty curves its rack type calls for: kind 3 alone for type 6, none
// without a rack or for types 8 and 9, and kinds 1, 0 and 2 in that order for the rest.
void CTimeLineBlockArchi::rebuildAutomations()
{
    const int type = rackType();
    QList<int> kinds;
    if (type == 6)
        kinds = {3};
    else if (type != 0 && type != 8 && type != 9)
        kinds = {1, 0, 2};
    deleteAutomations();
    for (int kind : kinds)
        m_automations.append(new CTimeLineAutomationArchi(this, kind));
    // deleteAutomations cleared the kinds, so they are set again here, in the order in which the
    // curves were appended.
    m_subLineKinds = kinds;
    m_cache.fill(0.0f, kinds.size());
    m_cachedTick = -1;
}

// Walks from the timeline through its rack to the scene and null is returned where a link is
// missing. A scene that does not know its zone is looked up in the zones of the show, and the
// first that lists it is taken.
CArea *CTimeLineBlockArchi::area() const
{
    CTimeLine *line = timeLine();
    CRackForSceneWithTimeline *sceneRack = line ? line->getRack() : nullptr;
    CSceneWithRack *scene = sceneRack ? sceneRack->scene() : nullptr;
    // A controller scene knows its zone, even while it is being read and
    // is not yet listed by it.
    if (auto *archi = dynamic_cast<CSceneArchi *>(scene)) {
        if (archi->area())
            return archi->area();
    }
    auto *show = scene ? dynamic_cast<CShowArchi *>(scene->getShow()) : nullptr;
    if (!show)
        return nullptr;
    for (int i = 0; i < show->getNumberOfAreas(); ++i) {
        CArea *candidate = show->getArea(i);
        if (candidate->indexOfScene(scene) >= 0)
            return candidate;
    }
    return nullptr;
}

// Types 8 and 9 get a short text, with a duration for type 8 only; the others show the base's full
// property list.
QString CTimeLineBlockArchi::toolTipText() const
{
    const int type = rackType();
    if (type == 9 || type == 8) {
        QStringList lines{blockArchiLine("Name", name()), blockArchiLine("Start time", startTime().toString(false))};
        if (type == 8)
            lines.append(blockArchiLine("Duration", duration().toString(false)));
        return lines.join(QLatin1Char('\n'));
    }
    return CTimeLineBlock::propertyList();
}

// Fills a record that applyParams can put back. A mapping rack gives its mapping item and no
// source; another rack gives its source and its selection.
void CTimeLineBlockArchi::readParams(CTimeLineBlockParams &params) const
{
    if (m_rack && m_rack->isMapping()) {
        params.mappingItem = m_rack->mappingItem();
        params.source = nullptr;
    } else if (m_rack) {
        params.source = m_rack->source();
        // The cast makes the call use the const selection() as CRack declares it.
        params.selection = static_cast<const CRack *>(m_rack)->selection();
    }
    params.contentDuration = contentLength();
    params.startSlot = m_startSlot;
    params.endSlot = m_endSlot;
    params.isStatic = m_static;
    params.link = link();
    CTimeLineBlock::params generic;
    getParams(generic);
    params.name = generic.name;
    params.timeLine = generic.timeLine;
    params.duration = generic.duration;
    params.startTime = generic.startTime;
    params.rackPosition = generic.rackPosition;
    params.fadeIn = generic.fadeIn;
    params.fadeOut = generic.fadeOut;
    // The loop count as stored: a record applied again gives back the
    // block's own fields (loopCount() derives the count of a block that
    // follows its content, which it does not store).
    params.loopCount = m_loopCount;
    params.customLoop = generic.customLoop;
    params.wrapRackPosition = generic.wrapRackPosition;
    params.genericLink = generic.link;
}

// The base takes the generic fields first, so the duration and loop settings are in place when the
// rack is fitted at the end.
void CTimeLineBlockArchi::applyParams(const CTimeLineBlockParams &params)
{
    CTimeLineBlock::params generic;
    generic.name = params.name;
    generic.timeLine = params.timeLine;
    generic.duration = params.duration;
    generic.startTime = params.startTime;
    generic.rackPosition = params.rackPosition;
    generic.fadeIn = params.fadeIn;
    generic.fadeOut = params.fadeOut;
    generic.loopCount = params.loopCount;
    generic.customLoop = params.customLoop;
    generic.wrapRackPosition = params.wrapRackPosition;
    generic.link = params.genericLink;
    CTimeLineBlock::applyParams(generic);
    // A record that carries the block's own slots leaves them as they are:
    // an edit of another field does not turn an unset end slot into one.
    if (params.startSlot != m_startSlot || params.endSlot != m_endSlot)
        setSlots(params.startSlot, params.endSlot);
    m_static = params.isStatic;
    setLink(params.link);
    if (m_rack) {
        if (m_rack->isMapping()) {
            m_rack->setMappingItem(params.mappingItem);
        } else if (params.source) {
            m_rack->setSource(params.source);
        } else {
            // A record without a source carries a selection instead, which is set once the source
            // is cleared.
            m_rack->setSource(nullptr);
            m_rack->setSelection(params.selection);
        }
    }
    // The block's duration or loop settings may have changed while the content length has not, and
    // an effect's length under a custom loop depends on them, so the rack is fitted in that case
    // too.
    if (params.contentDuration != contentLength())
        setContentDuration(params.contentDuration);
    else
        updateRackDuration();
}

bool CTimeLineBlockArchi::save(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("KVLTLBLOCK"));
    writer.writeAttribute(QStringLiteral("KVLUID"), getUuid());
    writer.writeAttribute(QStringLiteral("KVLTLNAME"), name());
    writer.writeAttribute(QStringLiteral("KVLTLDURATION"), QString::number(duration().totalMsecs()));
    writer.writeAttribute(QStringLiteral("KVLTLSTARTTIME"), QString::number(startTime().totalMsecs()));
    writer.writeAttribute(QStringLiteral("KVLTLFADEIN"), QString::number(m_fadeIn.totalMsecs()));
    writer.writeAttribute(QStringLiteral("KVLTLFADEOUT"), QString::number(m_fadeOut.totalMsecs()));
    writer.writeAttribute(QStringLiteral("KVLTLRACKPOSITION"), QString::number(m_rackPosition.totalMsecs()));
    writer.writeAttribute(QStringLiteral("KVLTLSTARTSLOT"), QString::number(m_startSlot));
    writer.writeAttribute(QStringLiteral("KVLTLENDSLOT"), QString::number(m_endSlot));
    writer.writeAttribute(QStringLiteral("KVLTLLOOP"), QString::number(double(m_loopCount), 'g', 6));
    writer.writeAttribute(QStringLiteral("KVLTLCUSTOMLOOP"), blockArchiFlag(m_customLoop));
    writer.writeAttribute(QStringLiteral("KVLTLLINK"), blockArchiFlag(link()));
    writer.writeAttribute(QStringLiteral("KVLTLSTATIC"), blockArchiFlag(m_static));
    bool ok = true;
    if (m_rack) {
        writer.writeStartElement(QStringLiteral("KVLRACK"));
        writer.writeAttribute(QStringLiteral("RACKTYPE"), QString::number(m_rack->rackType()));
        // The content length and not the rack's present length: a custom loop may have set an
        // effect of 4000 ms to 2500 ms, and it is the 4000 that must be kept.
        writer.writeAttribute(QStringLiteral("KVLTLDURATION"), QString::number(contentLength().totalMsecs()));
        // A rack with nothing of its own to write (an effect rack read
        // without its effect) says so; only the writer's failure fails.
        m_rack->saveContent(writer);
        writer.writeEndElement();
    }
    // The call stands before && so that the sub-lines are written whatever ok holds.
    ok = saveSubLines(writer) && ok;
    writer.writeEndElement();
    return ok && !writer.hasError();
}

// Expects the reader on the block's start element and reads on to its end element, taking in the
// rack and sub-lines as well as the attributes.
bool CTimeLineBlockArchi::loadAttributes(QXmlStreamReader &reader)
{
    bool result = true;
    try {
        const QXmlStreamAttributes a = reader.attributes();
        setName(a.value(QLatin1String("KVLTLNAME")).toString());
        setUuid(a.value(QLatin1String("KVLUID")).toString());
        // A block ends within the longest a scene may run.
        const qint64 storedStart = a.value(QLatin1String("KVLTLSTARTTIME")).toLongLong();
        const qint64 storedLength = a.value(QLatin1String("KVLTLDURATION")).toLongLong();
        const qint64 start = qBound<qint64>(0, storedStart, MaxTimeMsecs);
        const qint64 length = qBound<qint64>(0, storedLength, MaxTimeMsecs);
        if (storedStart > MaxTimeMsecs || storedLength > MaxTimeMsecs || start + length > MaxTimeMsecs) {
            qWarning().noquote() << blockArchiTr("The block \"%1\" ends after 24 hours, the longest a scene may run: "
                                                 "it is cut to end there")
                                        .arg(a.value(QLatin1String("KVLTLNAME")).toString());
        }
        // The start is kept and the length gives way: a block of 3 h that starts at 23 h is cut to
        // 1 h.
        setDuration(blockArchiMsecs(qMin(length, MaxTimeMsecs - start)));
        setStartTime(blockArchiMsecs(start));
        setFadeIn(blockArchiTime(a, "KVLTLFADEIN"));
        setFadeOut(blockArchiTime(a, "KVLTLFADEOUT"));
        // The rack position may lie before the content's start.
        const qint64 position = a.value(QLatin1String("KVLTLRACKPOSITION")).toLongLong();
        // addMsecs keeps a negative position, which blockArchiMsecs would raise to 0.
        setRackPosition(KVLTime().addMsecs(int(qBound<qint64>(-INT_MAX / 2, position, INT_MAX / 2))));
        m_startSlot = a.value(QLatin1String("KVLTLSTARTSLOT")).toInt();
        m_endSlot = a.value(QLatin1String("KVLTLENDSLOT")).toInt();
        setLoopCount(a.value(QLatin1String("KVLTLLOOP")).toFloat());
        setCustomLoop(a.value(QLatin1String("KVLTLCUSTOMLOOP")) == QLatin1String("TRUE"));
        CTimeLineBlock::setLink(a.value(QLatin1String("KVLTLLINK")) == QLatin1String("TRUE"));
        m_static = a.value(QLatin1String("KVLTLSTATIC")) == QLatin1String("TRUE");
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.hasError()) {
                result = false;
                break;
            }
            if (reader.isEndElement() && reader.name() == QLatin1String("KVLTLBLOCK"))
                break;
            if (!reader.isStartElement())
                continue;
            if (reader.name() == QLatin1String("KVLRACK"))
                result = loadRack(reader);
            else if (reader.name() == QLatin1String("KVLTLSUBLINES"))
                result = loadChildren(reader) && result;
            else
                reader.skipCurrentElement();
        }
    } catch (const std::exception &) {
        qWarning() << "CTimeLineBlock::load";
        result = false;
    } catch (...) {
        qWarning() << "CTimeLineBlock::load";
        result = false;
    }
    // Done after the children because a custom loop needs the rack, the duration and the loop
    // count together. It also runs after a failed read, so whatever rack was loaded is fitted.
    updateRackDuration();
    return result;
}

bool CTimeLineBlockArchi::loadRack(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    const int type = a.value(QLatin1String("RACKTYPE")).toInt();
    const qint64 stored = a.value(QLatin1String("KVLTLDURATION")).toLongLong();
    if (stored > MaxTimeMsecs) {
        qWarning().noquote() << blockArchiTr("The content of the block \"%1\" lasts longer than 24 hours, the longest "
                                             "a scene may run: it is cut to 24 hours")
                                    .arg(name());
    }
    // A missing or tiny length becomes one tick.
    const KVLTime rackDuration = blockArchiMsecs(qBound<qint64>(40, stored, MaxTimeMsecs));
    CBlockRack *rack = CBlockRackRegistry::create(type, this);
    setRack(rack);
    // A type the registry makes no rack for is not an error: its element is skipped and the block
    // loads without a rack.
    if (!rack) {
        reader.skipCurrentElement();
        return true;
    }
    const bool result = rack->loadContent(reader);
    // Kinds that stop early leave the rest of the element to the block.
    if (reader.isStartElement() && reader.name() == QLatin1String("KVLRACK")) {
        reader.skipCurrentElement();
    } else if (!(reader.isEndElement() && reader.name() == QLatin1String("KVLRACK"))) {
        // Counts the elements opened from here on, so that their ends are passed over: one start
        // and its end take the depth to 1 and back to 0, and the next end stops the walk.
        int depth = 0;
        while (!reader.atEnd() && !reader.hasError()) {
            reader.readNext();
            if (reader.isStartElement())
                ++depth;
            else if (reader.isEndElement() && depth-- == 0)
                break;
        }
    }
    // Set after the content is read, and then read back, because a rack made of steps keeps the
    // length its steps add up to.
    rack->setDuration(rackDuration);
    m_contentDuration = rack->durationTime();
    if (type == 10 || type == 11) {
        CTimeLine *line = timeLine();
        CRackForSceneWithTimeline *sceneRack = line ? line->getRack() : nullptr;
        CSceneWithRack *scene = sceneRack ? sceneRack->scene() : nullptr;
        // In a scene of kind 3 these two types last as long as their content, which replaces the
        // duration read from the block's attributes.
        if (scene && scene->sceneKind() == 3)
            setDuration(m_contentDuration);
    }
    return result;
}

// Replaces the block's curves with the stored ones. A count that differs from the stored one makes
// the result false, but the curves already read are kept.
bool CTimeLineBlockArchi::loadChildren(QXmlStreamReader &reader)
{
    try {
        deleteAutomations();
        const int expected = reader.attributes().value(QLatin1String("KVLTLNB")).toInt();
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.hasError())
                break;
            if (reader.isEndElement() && reader.name() == QLatin1String("KVLTLSUBLINES"))
                break;
            if (!reader.isStartElement())
                continue;
            // Sub-lines past the limit are skipped, and so count as missing in the check at the
            // end.
            if (reader.name() == QLatin1String("KVLTLSUBLINE") && m_automations.size() < MaxSubLines) {
                auto *automation = new CTimeLineAutomationArchi(this, 0);
                automation->readXml(reader);
                m_automations.append(automation);
                // Asked for after readXml, since the 0 given to the constructor is just a starting
                // value.
                m_subLineKinds.append(automation->kind());
            } else {
                reader.skipCurrentElement();
            }
        }
        m_cache.fill(0.0f, m_subLineKinds.size());
        m_cachedTick = -1;
        if (expected != m_automations.size()) {
            qDebug() << "Wrong number of sublines";
            return false;
        }
        return !reader.hasError();
    } catch (const std::exception &) {
        qWarning() << "CTimeLineBlock::load";
    } catch (...) {
        qWarning() << "CTimeLineBlock::load";
    }
    return false;
}
