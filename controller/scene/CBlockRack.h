#pragma once

#include <functional>

#include "CRack.h"
#include "KVLTime.h"
#include "QKvlColor.h"

#include <QPointF>
#include <QVector>

class CArea;
class CFXLPreset;
class CFixtureBeam;
class CFixtureBeamSelectionsShowArchi;
class CMappingItem;
class CShowArchi;
class CTimeLineBlockArchi;

// The content of a controller timeline block; one rack per block, owned by
// the block. The scene computation never looks inside a rack kind: it asks
// every rack, at a local time in 40 ms ticks from the start of the content,
// for the colour, pan/tilt position, level or profile preset of a beam slot.
// A kind answers what makes sense for it; the base answers "nothing".
//
// Beam slots: a beam's slot is its group number in the rack's selection
// minus one; beams sharing a group share a slot and one output. The slot
// map has one entry per beam of the scene area's beam list (-1 for beams
// the rack does not drive) and is rebuilt by initialise().
//
// Rack type codes ("RACKTYPE" of the block's "KVLRACK" element): 1 feature
// ("BASIC"), 2 pixel effect, 3 mapping effect, 4 position effect, 6 media,
// 7 paint, 8 relay, 9 DALI, 10 DMX-input recorder, 11 recorded DMX file;
// 5 is not used. Kinds are made by CBlockRackRegistry, where each library
// that builds a kind registers it (see CBlockRackRegistry.h).
//
// A kind derives from CBlockRack and provides:
//   - a constructor (CTimeLineBlockArchi *block) for a new rack and a copy
//     constructor (const Kind &other, CTimeLineBlockArchi *block) that calls
//     CBlockRack(other, block) and copies its own content;
//   - rackType() and displayName();
//   - loadContent()/saveContent() for its attributes and children inside
//     "KVLRACK" (saveBeams()/loadBeams() write and read the selection);
//   - the lookups it answers and durationTime()/duration()/setDuration()
//     when its content has a length of its own.
// Callers hold the process-wide QTimerLocker around every rack access.
class CBlockRack : public CRack
{
public:
    explicit CBlockRack(CTimeLineBlockArchi *block);
    // The other's source and a copy of its selection; then initialise().
    CBlockRack(const CBlockRack &other, CTimeLineBlockArchi *block);
    ~CBlockRack() override;

    // Selection changes that keep the slot map in step.
    void appendSelection(const CFixtureBeamSelections &other) override;
    void clearSelection() override;
    void removeBeams(const QList<CFixtureBeam *> &beams) override;
    void setSelection(const CFixtureBeamSelections &other) override;

    virtual void addBeamAndUpdate(CFixtureBeam *beam);
    // Rebuilds the slot map and the target count from the scene's area.
    virtual void initialise();
    virtual bool isEffect() const { return false; }
    virtual bool hasTargets() const { return false; }
    virtual bool isMapping() const { return false; }
    virtual int rackType() const = 0;
    // Whether the file the rack shows counts as one use in the media
    // register: a block deleted from its timeline and kept for undo uses
    // nothing, so the next archive leaves its file out; put back, it counts
    // again. Racks without a file ignore it.
    virtual void setMediaCounted(bool) {}
    // Unset components leave the beam's stored colour unchanged.
    virtual QKvlColor colorAt(int tick, CFixtureBeam *beam, int slot) const;
    // For a rack whose colour does not depend on the beam, the colours of
    // count slots at one rack tick at once: out[k] is what colorAt gives for
    // beamSlots[k]; slots below 0 are left out (their entries are not written).
    // False, with nothing written, when the rack is read beam by beam.
    // sameAsBefore, when given, receives count flags as well: 1 where out[k]
    // is known to be out[k - 1] bit for bit, else 0.
    virtual bool colorsAt(int tick, const qint32 *beamSlots, int count, QKvlColor *out,
                          quint8 *sameAsBefore) const;
    // For a rack that gives every slot the same colour at a rack tick: that
    // colour (what colorsAt gives each slot). False, with nothing written,
    // when the slots may differ.
    virtual bool sameColorAt(int tick, QKvlColor &out) const;
    // What colorsAt at tick would make ready in a table that guards itself
    // (an effect's decoded rows), as a job to run later on this thread
    // without the process lock, rack or block gone or not; empty when the
    // rack has no such table.
    virtual std::function<void()> colorsAtAhead(int tick) const;
    // A negative x or y: no position.
    virtual QPointF positionAt(int tick, int slot) const;
    // The positions of count slots at one rack tick at once: out[k] is what
    // positionAt gives for beamSlots[k]; slots below 0 are left out (their
    // entries are not written). False, with nothing written, when the rack
    // is read slot by slot.
    virtual bool positionsAt(int tick, const qint32 *beamSlots, int count, QPointF *out) const;
    // group -1 is the rack's generic group; null: no preset.
    virtual CFXLPreset *presetAt(int group, int feature, int tick) const;
    // Negative: no level.
    virtual float valueAt(int group, int feature, int tick) const;
    virtual void removeBeamAndUpdate(CFixtureBeam *beam);
    // Follows a named selection of the show (null: the rack's own beams).
    virtual void setSource(CFixtureBeamSelectionsShowArchi *source);
    // Copies the source (when set) into the selection, then initialise().
    virtual void update();
    // "KVLTLBEAMS": the source's identity, or the beams with their groups.
    virtual bool loadBeams(QXmlStreamReader &reader);
    virtual bool saveBeams(QXmlStreamWriter &writer);
    // Effects stored by older projects; false here.
    virtual bool loadLegacyEffect(QXmlStreamReader &reader);
    // The 2D mapping item a mapping rack draws over; none here.
    virtual CMappingItem *mappingItem() const { return nullptr; }
    virtual void setMappingItem(CMappingItem *) {}

    CTimeLineBlockArchi *block() const { return m_block; }
    CFixtureBeamSelectionsShowArchi *source() const { return m_source; }
    const QVector<qint32> &slotMap() const { return m_slotMap; }
    int targetCount() const { return m_targetCount; }
    KVLTime currentTime() const { return m_currentTime; }
    void setCurrentTime(const KVLTime &time) { m_currentTime = time; }
    bool isPlaying() const { return m_playing; }
    void setPlaying(bool playing, const KVLTime &time)
    {
        m_playing = playing;
        m_currentTime = time;
    }
    // One engine tick of a previewed rack: the time moves one tick on and
    // wraps at the content's length.
    void advancePreview();

    // The area whose beams the slot map covers, and the show to resolve
    // stored references in (the block's, else the current show).
    CArea *area() const;
    CShowArchi *show() const;

    // The most beams a "KVLTLBEAMS" element adds.
    static constexpr int MaxBeams = 1 << 20;

protected:
    CTimeLineBlockArchi *m_block;
    CFixtureBeamSelectionsShowArchi *m_source;
    QVector<qint32> m_slotMap;
    qint32 m_targetCount;
    KVLTime m_currentTime;
    bool m_playing;
};
