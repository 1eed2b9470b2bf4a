#pragma once

#include "KVLTime.h"
#include "QKvlUuidManager.h"

#include <QList>
#include <QString>

class CRackForSceneWithTimeline;
class CTimeLineBlock;
class QXmlStreamReader;
class QXmlStreamWriter;

// The part of a timeline that the editors and commands change in one step.
struct CTimeLineParams
{
    QString name;
    bool muted = false;
    bool folded = true;
    bool locked = false;
    bool inputMode = false;
    QString device;
    QString config;
};

// A lane of a scene: blocks ordered by start time, owned. After every
// change of the list each block knows its index and the block it fades
// into (see updateBlockOrder). The controller's timeline adds blending,
// automation kinds and the stored form.
class CTimeLine : public QKvlUuidManager
{
public:
    explicit CTimeLine(CRackForSceneWithTimeline *rack = nullptr);
    ~CTimeLine() override;

    // Display name of the automation kind at that position; empty here.
    virtual QString automationKindName(int index) const;
    // First block in list order with start <= t < end, or null.
    virtual CTimeLineBlock *getBlockAtTime(const KVLTime &time) const;
    // Null outside the list.
    virtual CTimeLineBlock *getBlock(int index) const { return m_blocks.value(index, nullptr); }
    virtual bool acceptsRackType(int rackType) const;
    virtual void setIndex(int index) { m_index = index; }
    virtual void setRack(CRackForSceneWithTimeline *rack) { m_rack = rack; }
    // The stored form belongs to the controller's timeline; false here.
    virtual bool load(QXmlStreamReader &reader);
    virtual bool loadBlocks(QXmlStreamReader &reader);
    virtual bool save(QXmlStreamWriter &writer) const;
    // Recomputes the type and the automation kinds; nothing here.
    virtual void updateType();

    // Places a block after every block that starts at or before it.
    void addBlock(CTimeLineBlock *block);
    // Takes a block off without deleting it; the caller owns it from then on.
    void removeBlock(CTimeLineBlock *block);
    // Replaces the list in the given order (no sorting); the old blocks are
    // handed back to the caller.
    void setBlocks(const QList<CTimeLineBlock *> &blocks);

    int getNumberOfBlocks() const { return m_blocks.size(); }
    int indexOfBlock(CTimeLineBlock *block) const { return m_blocks.indexOf(block); }
    const QList<CTimeLineBlock *> &blocks() const { return m_blocks; }
    CTimeLineBlock *getBlockAtMsecs(int msecs) const;
    // First block in list order that starts at or after the time.
    CTimeLineBlock *getBlockStartingFrom(const KVLTime &time) const;
    // Blocks whose closed span meets the closed range, in list order.
    QList<CTimeLineBlock *> getBlocksInRange(const KVLTime &from, const KVLTime &to) const;
    // The block the given one crossfades into at tick t of its own time.
    CTimeLineBlock *getLinkedBlock(CTimeLineBlock *block, int tick) const;

    // Renumbers the blocks and links each linked block to the next one when
    // that one starts exactly at its end and its fade-out is longer than one
    // tick; returns the number of blocks.
    int updateBlockOrder();

    int getType() const { return m_type; }
    int getNumberOfAutomationKinds() const { return m_automationKinds.size(); }
    const QList<int> &automationKinds() const { return m_automationKinds; }

    const QString &getName() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    int getIndex() const { return m_index; }
    CRackForSceneWithTimeline *getRack() const { return m_rack; }
    bool isFolded() const { return m_folded; }
    void setFolded(bool folded) { m_folded = folded; }
    bool isMuted() const { return m_muted; }
    void setMuted(bool muted) { m_muted = muted; }
    bool isLocked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    bool isInputMode() const { return m_inputMode; }
    // Stores the flag, then always updates the type.
    void setInputMode(bool inputMode);
    const QString &getDevice() const { return m_device; }
    void setDevice(const QString &device) { m_device = device; }
    const QString &getConfig() const { return m_config; }
    void setConfig(const QString &config) { m_config = config; }

    void readParams(CTimeLineParams &params) const;
    void applyParams(const CTimeLineParams &params);

protected:
    void refreshRack();

    QList<CTimeLineBlock *> m_blocks;
    int m_type;
    QList<int> m_automationKinds;
    QString m_name;
    int m_index;
    CRackForSceneWithTimeline *m_rack;
    bool m_folded;
    bool m_muted;
    bool m_locked;
    bool m_inputMode;
    QString m_device;
    QString m_config;
};
