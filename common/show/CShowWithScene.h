#pragma once

#include "CScenes.h"
#include "CShow.h"
#include "UniverseBufferList.h"

#include <QList>

class C2DFrameItem;
class CMappingItem;
class CScene;

// A show with scenes: adds the universe output buffers (DMX and LED pixel),
// the scene list and the 2D frames of the plan. Owns its scenes while they
// are in the list, its frames and its buffers.
class CShowWithScene : public CShow
{
public:
    CShowWithScene();
    ~CShowWithScene() override;

    // Change the universe count as the base does, then size the buffers.
    void removeUniverse() override;
    void addUniverse() override;
    void setNumberOfUniverses(int count) override;
    // Files are read and written by the project classes.
    bool LoadFile(QXmlStreamReader *reader) override;
    bool SaveFile(QXmlStreamWriter *writer) override;

    // A negative position appends. Returns the scene, or null on failure.
    virtual CScene *InsertScene(CScene *scene, int position);
    // Takes the scene out of the list (not deleted: the caller owns it).
    virtual bool DeleteScene(CScene *scene);
    // Null outside the list.
    CScene *GetScene(int position) const;
    int GetNumberofScene() const;
    // Index of the first scene of that exact name (with enabledOnly, among
    // the enabled scenes), or -1.
    int findScene(const QString &name, bool enabledOnly) const;
    bool containsScene(CScene *scene) const;
    CScenes &getScenes() { return scenes; }

    // Nothing here; the controller's project fits the mapping item's beams.
    virtual void updateMapping(CMappingItem *item);
    void updateMappings();
    // Mapping items of the plan; not owned (they belong to their areas).
    QList<CMappingItem *> &getMappingItems() { return mappingItems; }

    // The buffer of one universe (0-based) of the DMX outputs; null outside.
    quint8 *getUniverseBuffer(int index);
    UniverseBufferList &getDmxOutputs() { return dmxOutputs; }
    UniverseBufferList &getLedPixelOutputs() { return ledPixelOutputs; }

    // Reads "KVLTLFRAMES" (the reader stands on its start element).
    bool loadFrames(QXmlStreamReader *reader);
    bool saveFrames(QXmlStreamWriter *writer);
    QList<C2DFrameItem *> &getFrames() { return frames; }

    // The most frames a project may bring.
    static constexpr int MaxFrames = 100000;

protected:
    void resizeOutputs();

    UniverseBufferList dmxOutputs;
    UniverseBufferList ledPixelOutputs;
    CScenes scenes;
    QList<C2DFrameItem *> frames;
    QList<CMappingItem *> mappingItems;
};
