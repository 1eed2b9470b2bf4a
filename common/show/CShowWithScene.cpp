#include "CShowWithScene.h"

#include "QKvlApplication.h"

#include "C2DFrameItem.h"
#include "CMappingItem.h"
#include "CScene.h"

#include "QtFXLFunctions.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <exception>

CShowWithScene::CShowWithScene()
    : ledPixelOutputs(1536)
{
    resizeOutputs();
}

CShowWithScene::~CShowWithScene()
{
    const QList<CScene *> owned = scenes.list();
    scenes.clear();
    for (CScene *scene : owned) {
        scene->setShow(nullptr);
        delete scene;
    }
    qDeleteAll(frames);
    frames.clear();
}

void CShowWithScene::resizeOutputs()
{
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

int CShowWithScene::GetNumberofScene() const
{
    return scenes.count();
}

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
    const QList<CMappingItem *> items = mappingItems;
    for (CMappingItem *item : items)
        updateMapping(item);
}

quint8 *CShowWithScene::getUniverseBuffer(int index)
{
    return dmxOutputs.buffer(index);
}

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
            writer->writeEndElement();
            return false;
        }
    }
    writer->writeEndElement();
    return true;
}
