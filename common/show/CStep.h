#pragma once

#include "CDmxFixtureData.h"
#include "DmxFrameList.h"

class QXmlStreamReader;
class QXmlStreamWriter;

// One look of a step sequence: the channel data of every fixture for that
// look. Read and written as a "STEP" element whose "FIXTUREDATAS" child holds
// the data.
class CStep
{
public:
    // owner: the scene or rack that keeps the step (not owned).
    explicit CStep(void *owner = nullptr);
    // Deep copy of the fixture data.
    CStep(const CStep &other);
    CStep &operator=(const CStep &) = delete;
    virtual ~CStep();

    // Reads the current "STEP" element up to its end element; unknown
    // children are skipped.
    virtual bool read(QXmlStreamReader *reader);
    bool write(QXmlStreamWriter *writer) const;

    // The data for changing: marks the step modified.
    CFixtureDataMap &getFixtureDatas();
    const CFixtureDataMap &fixtureDatas() const { return datas; }
    bool isModified() const { return modified; }
    void setModified(bool on) { modified = on; }

    // Raw DMX of the step; empty in a new and in a copied step.
    DmxFrameList &getDmxFrames() { return dmxFrames; }
    const DmxFrameList &getDmxFrames() const { return dmxFrames; }

    void *getOwner() const { return owner; }
    void setOwner(void *value) { owner = value; }

private:
    void *owner;
    CFixtureDataMap datas;
    DmxFrameList dmxFrames;
    bool modified = true;
};
