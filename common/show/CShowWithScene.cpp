/*
 * Keeps the scene, mapping and 2D frame lists of a show, together with its DMX and LED-pixel
 * output buffers. Each change of the universe count goes to the base show first and then through
 * resizeOutputs, so the buffers follow the count. Scenes get a back pointer to the show when
 * inserted and lose it when taken out, while started scenes are also listed as playing. Taking an
 * item out of a list does not delete it here; what is still listed at destruction is deleted with
 * the show. Frames are read and written as one XML section.
 */
#include "CShowWithScene.h"

#include "QKvlApplication.h"

#include "C2DFrameItem.h"
#include "CMappingItem.h"
#include "CScene.h"

#include "QtFXLFunctions.h"
#include "QtKvlCoreBuilder.h"
#include "QtKvlWord.h"
#include "ShowCoreBuilder.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <exception>

CShowWithScene::CShowWithScene()
    : ledPixelOutputs(1536)
{
    // The base show is already built at this point, so its universe count can be read and both
    // buffer lists start at the matching size.
    resizeOutputs();
}

CShowWithScene::~CShowWithScene()
{
    // The member list is emptied before its items are deleted, so code that looks at it during a
    // deletion finds no half-destroyed item. The scenes below are handled the same way.
    const QList<CMappingItem *> items = mappingItems;
    mappingItems.clear();
    qDeleteAll(items);
    playingScenes.clear();
    const QList<CScene *> owned = scenes.list();
    scenes.clear();
    for (CScene *scene : owned) {
        // Cut the link first, so that the scene's destructor has no pointer back to a show that is
        // being torn down.
        scene->setShow(nullptr);
        delete scene;
    }
    qDeleteAll(frames);
    frames.clear();
}

void CShowWithScene::resizeOutputs()
{
    // Reads the count back from the base show, so this must run after the base call that changes
    // it; run earlier, the buffers would keep the old size.
    const int n = getNumberOfUniverses();
    dmxOutputs.resize(n);
    ledPixelOutputs.resize(n);
}

void CShowWithScene::removeUniverse()
{
    CShow::removeUniverse();
    resizeOutputs();
}

void CShowWithScene::addUniverse()
{
    CShow::addUniverse();
    resizeOutputs();
}

void CShowWithScene::setNumberOfUniverses(int count)
{
    CShow::setNumberOfUniverses(count);
    resizeOutputs();
}

bool CShowWithScene::LoadFile(QXmlStreamReader *)
{
    return false;
}

bool CShowWithScene::SaveFile(QXmlStreamWriter *)
{
    return false;
}

CScene *CShowWithScene::InsertScene(CScene *scene, int position)
{
    if (!scene)
        return nullptr;
    try {
        // With three scenes, position 3 still goes through insert and lands at the end, while -1
        // or 4 is appended.
        if (position < 0 || position > scenes.count())
            scenes.append(scene);
        else
            scenes.insert(position, scene);
        scene->setShow(this);
        return scene;
    } catch (...) {
        qWarning() << "CShow::InsertScene";
    }
    return nullptr;
}

CScene *CShowWithScene::InsertScene()
{
    try {
        CScene *scene = showCoreBuilder()->createScene();
        if (!scene)
            return nullptr;
        scene->setName(QtKvlWord::tr(QStringLiteral("New Scene"), 0, -1, false));
        scenes.append(scene);
        scene->setShow(this);
        return scene;
    } catch (...) {
        qWarning() << "CShow::InsertScene";
    }
    return nullptr;
}

void CShowWithScene::startScene(CScene *scene)
{
    if (!scene)
        return;
    // A scene is listed as playing once, however often it is started, but activate runs on every
    // call.
    if (!playingScenes.contains(scene))
        playingScenes.append(scene);
    scene->activate();
}

void CShowWithScene::stopScene(CScene *scene)
{
    if (!scene)
        return;
    playingScenes.removeAll(scene);
    scene->deactivate();
}

// Unlinks the scene from the list and the show without deleting it here, so the caller still has
// the object. A null scene also gives true.
bool CShowWithScene::DeleteScene(CScene *scene)
{
    try {
        scenes.remove(scene);
        if (scene)
            scene->setShow(nullptr);
        return true;
    } catch (...) {
        qWarning() << "CShow::DeleteScene";
    }
    return false;
}

CScene *CShowWithScene::GetScene(int position) const
{
    return scenes.at(position);
}

int CShowWithScene::GetNumberofScene(bool onlyEnabled) const
{
    if (!onlyEnabled)
        return scenes.count();
    int n = 0;
    for (CScene *scene : scenes.list()) {
        if (scene->isEnabled())
            ++n;
    }
    return n;
}

// The result is an index into the full list even when disabled scenes are passed over: if scene 0
// is disabled and scene 1 matches, it is 1. With duplicate names the first match wins; -1 means
// none.
int CShowWithScene::findScene(const QString &name, bool enabledOnly) const
{
    for (int i = 0; i < scenes.count(); ++i) {
        CScene *scene = scenes.at(i);
        if (enabledOnly && !scene->isEnabled())
            continue;
        if (scene->getName() == name)
            return i;
    }
    return -1;
}

bool CShowWithScene::containsScene(CScene *scene) const
{
    return scene && scenes.contains(scene);
}

void CShowWithScene::updateMapping(CMappingItem *)
{
}

void CShowWithScene::updateMappings()
{
    // Walks a copy, so an update that adds or removes mapping items cannot upset the loop.
    const QList<CMappingItem *> items = mappingItems;
    for (CMappingItem *item : items)
        updateMapping(item);
}

quint8 *CShowWithScene::getUniverseBuffer(int index)
{
    // Only the low eight bits count: index 257 reaches buffer 1.
    return dmxOutputs.buffer(index & 0xFF);
}

void CShowWithScene::addMapping(CMappingItem *item)
{
    if (item)
        mappingItems.append(item);
}

void CShowWithScene::insertMapping(int index, CMappingItem *item)
{
    if (!item)
        return;
    if (index < 0 || index > mappingItems.size())
        mappingItems.append(item);
    else
        mappingItems.insert(index, item);
}

void CShowWithScene::removeMapping(CMappingItem *item)
{
    mappingItems.removeAll(item);
}

void CShowWithScene::deselectFrames()
{
    for (C2DFrameItem *frame : qAsConst(frames))
        frame->setSelected(false);
}

void CShowWithScene::addFrame(C2DFrameItem *frame)
{
    // Runs before the null check, so passing null simply clears the selection.
    deselectFrames();
    if (!frame)
        return;
    frames.append(frame);
    frame->setSelected(true);
}

void CShowWithScene::addFrames(const QList<C2DFrameItem *> &list)
{
    deselectFrames();
    for (C2DFrameItem *frame : list) {
        if (!frame)
            continue;
        frames.append(frame);
        frame->setSelected(true);
    }
}

void CShowWithScene::insertFrames(int index, const QList<C2DFrameItem *> &list)
{
    deselectFrames();
    if (index < 0 || index > frames.size())
        index = frames.size();
    // Inserting from last to first at a fixed index keeps the order: A, B put at 1 into X, Y gives
    // X, B, Y and then X, A, B, Y.
    for (int i = list.size() - 1; i >= 0; --i) {
        C2DFrameItem *frame = list.at(i);
        if (!frame)
            continue;
        frames.insert(index, frame);
        frame->setSelected(true);
    }
}

int CShowWithScene::removeFrame(C2DFrameItem *frame)
{
    return frames.removeAll(frame);
}

void CShowWithScene::removeFrames(const QList<C2DFrameItem *> &list)
{
    for (C2DFrameItem *frame : list)
        frames.removeOne(frame);
}

// Expects the reader on the section's start element and appends to the frames already held. Frames
// read before an error stay in the list although the result is false.
bool CShowWithScene::loadFrames(QXmlStreamReader *reader)
{
    if (!reader)
        return false;
    try {
        bool countOk = false;
        const qlonglong expected = reader->attributes().value(QLatin1String("KVLTLNB")).toLongLong(&countOk);
        int read = 0;
        while (!reader->atEnd()) {
            const QXmlStreamReader::TokenType token = reader->readNext();
            if (token == QXmlStreamReader::Invalid || reader->hasError())
                break;
            if (reader->isEndElement() && reader->name() == QLatin1String("KVLTLFRAMES"))
                break;
            if (!reader->isStartElement())
                continue;
            // Frames beyond MaxFrames are skipped and not counted, so they show up in the count
            // warning below, which does not fail the load.
            if (reader->name() == QLatin1String("KVLTLFRAME") && frames.size() < MaxFrames) {
                auto *frame = new C2DFrameItem();
                frame->load(*reader);
                frames.append(frame);
                ++read;
            }
            reader->skipCurrentElement();
        }
        if (!countOk || expected != read)
            qWarning() << "Wrong amount of frames";
        QKvlApplication::processPendingEvents();
        return !reader->hasError();
    } catch (...) {
        qWarning() << "CTLShow::loadFrames";
    }
    return false;
}

bool CShowWithScene::saveFrames(QXmlStreamWriter *writer)
{
    if (!writer)
        return false;
    writer->writeStartElement(QStringLiteral("KVLTLFRAMES"));
    writeIntAttribute(*writer, QStringLiteral("KVLTLNB"), frames.size());
    for (C2DFrameItem *frame : frames) {
        QKvlApplication::processPendingEvents();
        if (!frame->save(*writer)) {
            // The section is closed on failure too, which keeps the writer's elements balanced for
            // the caller.
            writer->writeEndElement();
            return false;
        }
    }
    writer->writeEndElement();
    return true;
}
