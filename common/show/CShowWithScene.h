#pragma once

#include "CScenes.h"
#include "CShow.h"
#include "UniverseBufferList.h"

#include <QList>

class C2DFrameItem;
class CMappingItem;
class CScene;

// A show with scenes: adds the universe output buffers (DMX and LED pixel),
// the scene list, the scenes playing now, the 2D frames of the plan and the
// 2D mapping items. Owns its scenes while they are in the list, its frames,
// its mapping items and its buffers.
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
    // A new scene from the core builder named "New Scene", appended.
    virtual CScene *InsertScene();
    // Takes the scene out of the list (not deleted: the caller owns it).
    virtual bool DeleteScene(CScene *scene);
    // Lists the scene as playing (once) and starts it.
    virtual void startScene(CScene *scene);
    // Called without the process lock before a startScene of the scene:
    // makes ready what its start would make under the lock (here nothing).
    // stopsOthers: the start stops every playing scene first; else the
    // scene joins them.
    virtual int prepareSceneStart(CScene *, bool /*stopsOthers*/) { return 0; }
    // Takes the scene off the playing list and stops it (also when it was
    // not listed).
    virtual void stopScene(CScene *scene);
    // Null outside the list.
    CScene *GetScene(int position) const;
    // With onlyEnabled, the enabled scenes only.
    int GetNumberofScene(bool onlyEnabled = false) const;
    // Index of the first scene of that exact name (with enabledOnly, among
    // the enabled scenes), or -1.
    int findScene(const QString &name, bool enabledOnly) const;
    int indexOfScene(const QString &name, bool onlyEnabled) const { return findScene(name, onlyEnabled); }
    const QList<CScene *> &getPlayingScenes() const { return playingScenes; }
    bool containsScene(CScene *scene) const;
    CScenes &getScenes() { return scenes; }

    // Nothing here; the controller's project fits the mapping item's beams.
    virtual void updateMapping(CMappingItem *item);
    void updateMappings();
    // Mapping items of the plan, owned by the show while listed.
    QList<CMappingItem *> &getMappingItems() { return mappingItems; }
    // Appends (also an item listed already).
    void addMapping(CMappingItem *item);
    // Before the position; past the end appends.
    void insertMapping(int index, CMappingItem *item);
    // Every occurrence; the item is handed back to the caller.
    void removeMapping(CMappingItem *item);

    // The buffer of one universe (0-based; the low eight bits of the index
    // are used) of the DMX outputs; null outside.
    quint8 *getUniverseBuffer(int index);
    UniverseBufferList &getDmxOutputs() { return dmxOutputs; }
    UniverseBufferList &getLedPixelOutputs() { return ledPixelOutputs; }

    // Reads "KVLTLFRAMES" (the reader stands on its start element).
    bool loadFrames(QXmlStreamReader *reader);
    bool saveFrames(QXmlStreamWriter *writer);
    QList<C2DFrameItem *> &getFrames() { return frames; }
    // The frame operations select the frames they add and deselect the
    // others; none deletes a frame.
    void addFrame(C2DFrameItem *frame);
    void addFrames(const QList<C2DFrameItem *> &list);
    // At the index in the list's order; past the end appends.
    void insertFrames(int index, const QList<C2DFrameItem *> &list);
    // Every occurrence; returns how many.
    int removeFrame(C2DFrameItem *frame);
    // The first occurrence of each.
    void removeFrames(const QList<C2DFrameItem *> &list);

    // The most frames a project may bring.
    static constexpr int MaxFrames = 100000;

protected:
    void resizeOutputs();

    UniverseBufferList dmxOutputs;
    UniverseBufferList ledPixelOutputs;
    CScenes scenes;
    QList<C2DFrameItem *> frames;
    QList<CMappingItem *> mappingItems;
    QList<CScene *> playingScenes;

private:
    void deselectFrames();
};
