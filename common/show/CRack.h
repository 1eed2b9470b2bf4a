#pragma once

#include "CFixtureBeamSelections.h"
#include "KVLTime.h"

#include <QList>
#include <QString>

class CFixtureBeam;
class QXmlStreamReader;
class QXmlStreamWriter;

// Content holder of the show model: whatever plays inside a scene or inside
// a timeline block sits in a rack. The base holds the beams the content
// applies to and an untyped back pointer to its holder; it lasts one engine
// tick and reads and writes nothing. Scene racks (CRackForScene) and the
// controller's block racks derive from it.
class CRack
{
public:
    CRack();
    CRack(const CRack &) = delete;
    CRack &operator=(const CRack &) = delete;
    virtual ~CRack();

    virtual CFixtureBeamSelections &selection();
    // Appends the other's entries, then renumbers the groups.
    virtual void appendSelection(const CFixtureBeamSelections &other);
    // Adds the beam with the next free group number (unless present).
    virtual void addBeam(CFixtureBeam *beam);
    virtual void clearSelection();
    // Length of the content: one tick.
    virtual KVLTime durationTime() const;
    // Length of the content in milliseconds: 40.
    virtual int duration() const;
    // The text that names the rack kind.
    virtual QString displayName() const = 0;
    // Called every engine tick while the owning scene plays.
    virtual void onTick();
    virtual void removeBeam(CFixtureBeam *beam);
    // Removes each listed beam, then renumbers once.
    virtual void removeBeams(const QList<CFixtureBeam *> &beams);
    virtual void setDuration(const KVLTime &time);
    // Clears, appends the other's entries, renumbers.
    virtual void setSelection(const CFixtureBeamSelections &other);
    virtual void setParent(void *parent);
    // Read and write the rack's own attributes and children; nothing here.
    virtual bool loadContent(QXmlStreamReader &reader);
    virtual bool saveContent(QXmlStreamWriter &writer);

    const CFixtureBeamSelections &selection() const { return m_selection; }
    void *parent() const { return m_parent; }

protected:
    CFixtureBeamSelections m_selection;
    void *m_parent;
};
