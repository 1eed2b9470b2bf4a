#pragma once

#include "CFixtureBeamSelections.h"
#include "CTimeLineBlock.h"

#include <QVector>

class CArea;
class CBlockRack;
class CEffect;
class CFixtureBeamSelectionsShowArchi;
class CMappingItem;
class CTimeLineAutomationArchi;

// The record the block property panel and the block commands exchange.
struct CTimeLineBlockParams
{
    QString name;
    CTimeLine *timeLine = nullptr;
    KVLTime duration;
    KVLTime startTime;
    KVLTime rackPosition;
    KVLTime fadeIn;
    KVLTime fadeOut;
    float loopCount = 1.0f;
    bool customLoop = false;
    bool wrapRackPosition = true;
    bool genericLink = false;
    bool link = false;
    int startSlot = -1;
    int endSlot = -1;
    bool isStatic = false;
    KVLTime contentDuration;
    CFixtureBeamSelectionsShowArchi *source = nullptr;
    CMappingItem *mappingItem = nullptr;
    CFixtureBeamSelections selection;
};

// The controller's block on a timeline: a span of a scene's timeline that
// plays its rack (the content), with the loop model that maps scene time
// onto content time, the start and end slots of sequence scenes, the static
// flag, a per-tick cache of its automation values and "KVLTLBLOCK".
//
// The scene's output computations (the engine tick and the parallel step
// computations of the step file) only read a block; each keeps the block's
// automation values for its own tick (CTimeLineArchi::BlockState).
//
// Automation kinds: 0 "Phasing", 1 "Opacity", 2 "Saturation", 3 "Volume".
// Blocks of every rack type but media (6), relay (8) and DALI (9) carry
// Opacity, Phasing and Saturation; media blocks carry Volume.
//
// Every rack-dependent operation is safe on a block without a rack (an
// unlisted "RACKTYPE" read from a file): it answers as for empty content.
class CTimeLineBlockArchi : public CTimeLineBlock
{
public:
    // A new block on the timeline holding the effect's rack (a feature rack
    // without effect), named after the effect or "Basic Block".
    explicit CTimeLineBlockArchi(CTimeLine *timeLine, CEffect *effect = nullptr);
    // A new block of a rack type (1 basic, 7 paint, 8 relay, 9 DALI,
    // 10 DMX input; other types make a basic block).
    CTimeLineBlockArchi(CTimeLine *timeLine, int rackType);
    // A new block for a file dropped on the timeline: type 11 holds a
    // recorded-file rack that read the file's header only, and takes the
    // recording's length and name; other types leave the block without a
    // rack.
    CTimeLineBlockArchi(CTimeLine *timeLine, int rackType, const QString &filePath);
    // A copy on another timeline (the source's when null).
    CTimeLineBlockArchi(const CTimeLineBlockArchi &source, CTimeLine *timeLine = nullptr);
    ~CTimeLineBlockArchi() override;

    int contentDuration() const override { return contentLength().totalMsecs(); }
    float loopCount() const override;
    int rackType() const override;
    void setLoopCount(float loopCount) override;
    QString propertyList() const override { return toolTipText(); }
    bool loadAttributes(QXmlStreamReader &reader) override;
    bool save(QXmlStreamWriter &writer) const override;
    bool loadSubLines(QXmlStreamReader &reader) override { return loadChildren(reader); }
    void updateSubLines() override { rebuildAutomations(); }

    virtual QString toolTipText() const;
    // Reads "KVLTLSUBLINES" (the reader stands on it).
    virtual bool loadChildren(QXmlStreamReader &reader);
    // One empty automation per kind the rack type carries.
    virtual void rebuildAutomations();
    // The tick of the rack's content that plays at a local tick.
    virtual int rackStep(int tick) const;
    // The content position in milliseconds at a local time in milliseconds.
    virtual int contentPosition(int msecs) const;
    virtual void updateRackDuration();
    // The area whose beams the rack's slot map covers: the area that lists
    // the block's scene.
    virtual CArea *area() const;

    CBlockRack *rack() const { return m_rack; }
    // Takes ownership of the rack (the old one is deleted).
    void setRack(CBlockRack *rack);
    // Replaces the rack with the effect's (a basic rack without effect).
    void setEffect(CEffect *effect);
    // A copy of a rack of any kind for this block.
    CBlockRack *copyRack(const CBlockRack *source);
    // Reads "KVLRACK" (the reader stands on it).
    bool loadRack(QXmlStreamReader &reader);

    void setContentDuration(const KVLTime &duration);
    KVLTime contentDurationTime() const { return contentLength(); }
    // An end slot below 0 becomes startSlot + 1.
    void setSlots(int startSlot, int endSlot);
    // The slots exactly as given (an undone edit gives back what the block
    // had, an end slot of -1 included).
    void restoreSlots(int startSlot, int endSlot);
    int startSlot() const { return m_startSlot; }
    int endSlot() const { return m_endSlot; }
    void setStatic(bool on) { m_static = on; }
    bool isStatic() const { return m_static; }
    void setLink(bool on) { CTimeLineBlock::setLink(on); }
    bool isLinked() const { return link(); }
    bool isLoopAligned() const;

    // The local tick moved by the phasing automation for a beam slot.
    int phasedTick(int tick, int slot) const;
    // The same with the phasing value at rack position + tick given.
    int phasedTick(int tick, int slot, float phasing) const;
    // -1 when the block has no automation of that kind. Answered from the
    // block's one-tick cache, for callers holding the process lock (editors,
    // commands); a computation of the scene's output takes the values once
    // per block and tick into its own CTimeLineArchi::BlockState instead, so
    // that concurrent computations share no cache.
    float automationValue(int kind, int tick) const;
    // The value computed now, without the cache; safe from any number of
    // threads that only read the block.
    float automationValueAt(int kind, int tick) const;
    void invalidateAutomationCache();
    KVLTime timeAtFraction(double x) const;
    bool affectsColour() const;
    bool affectsPosition() const;

    CTimeLineAutomationArchi *automationOfKind(int kind) const;

    void readParams(CTimeLineBlockParams &params) const;
    void applyParams(const CTimeLineBlockParams &params);

    // The most sub-lines a block reads.
    static constexpr int MaxSubLines = 1024;
    // The longest a scene may run, and so the latest a block read from a
    // file may end and the longest its content may be: 24 hours.
    static constexpr qint64 MaxTimeMsecs = 24LL * 3600 * 1000;

private:
    // One pass of the content: the steps' own length for a rack of steps,
    // else the content duration.
    KVLTime contentLength() const;
    void makeRackOfType(int rackType);
    void deleteAutomations();
    // Keeps a custom loop's period at one tick or more.
    float boundedLoopCount(float loopCount) const;
    double periodTicks() const;

    int m_startSlot;
    int m_endSlot;
    bool m_static;
    mutable QVector<float> m_cache;
    mutable int m_cachedTick;
    CBlockRack *m_rack;
    KVLTime m_contentDuration;
};
