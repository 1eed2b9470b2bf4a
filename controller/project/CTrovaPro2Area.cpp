/*
 * Writes an area's controller scenes as XML and reads them back. Writing lets each scene save
 * itself inside one enclosing element and gives up at the first failure. Reading walks the tokens
 * up to the matching end element, has createScene pick an object for the stored kind, lets it load
 * itself, refreshes its derived state and only then adds it to the area.
 */
#include "CTrovaPro2Area.h"

#include "CScene.h"
#include "CSceneArchi.h"
#include "QtKvlCore.h"
#include "TrovaPro2KvlCoreBuilder.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <exception>
#include <memory>

CTrovaPro2Area::CTrovaPro2Area(CShowArchi *project)
    : CArea(project)
{
}

CTrovaPro2Area::CTrovaPro2Area(CShowArchi *project, const QString &areaName, const QColor &areaColor)
    : CArea(project, areaName, areaColor)
{
}

CTrovaPro2Area::~CTrovaPro2Area() = default;

bool CTrovaPro2Area::writeScenes(QXmlStreamWriter &writer)
{
    const QList<CScene *> &list = getScenes();
    writer.writeStartElement(QStringLiteral("KVLTLSCENES"));
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(list.size()));
    for (CScene *scene : list) {
        // Only controller scenes belong in a zone's file entry.
        auto *timeLineScene = dynamic_cast<CSceneArchi *>(scene);
        if (!timeLineScene)
            continue;
        if (!timeLineScene->save(writer)) {
            qWarning().noquote() << "The scene" << timeLineScene->getName() << "could not be written";
            return false;
        }
    }
    writer.writeEndElement();
    return !writer.hasError();
}

CSceneArchi *CTrovaPro2Area::createScene(int kind)
{
    auto *builder = dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder());
    // Stands in when the installed builder is absent or of another type. It is static, so one
    // instance serves all calls.
    static TrovaPro2KvlCoreBuilder fallback;
    if (!builder)
        builder = &fallback;
    // Kinds 0 to 3 go to the builder. Any other kind, or a null result from the builder, gives a
    // plain scene that keeps the number: kind 7 becomes a CSceneArchi of kind 7.
    CSceneArchi *scene = kind >= 0 && kind <= 3 ? builder->createSceneArchi(getShow(), this, kind, false) : nullptr;
    if (!scene)
        scene = new CSceneArchi(getShow(), this, quint32(kind), false);
    return scene;
}

bool CTrovaPro2Area::readScenes(QXmlStreamReader &reader)
{
    bool result = true;
    try {
        // The count is informative only: the scenes present are read.
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.hasError() || reader.tokenType() == QXmlStreamReader::Invalid)
                break;
            if (reader.isEndElement() && reader.name() == QLatin1String("KVLTLSCENES"))
                break;
            if (!reader.isStartElement())
                continue;
            if (reader.name() != QLatin1String("KVLTLSCENE") || getNumberOfScenes() >= MaxScenes) {
                // Skipping consumes the element with its children, so a scene element nested in it
                // is not taken for one of this area. The limit also counts scenes the area already
                // held.
                reader.skipCurrentElement();
                continue;
            }
            bool kindOk = false;
            const qint64 kind = reader.attributes().value(QLatin1String("KVLTLTYPE")).toLongLong(&kindOk);
            // A missing, unreadable or out-of-range kind reads as 0: "3000000000" parses but
            // exceeds 0x7FFFFFFF. The unique_ptr frees the scene if loading throws; scenes added
            // earlier stay in the area.
            std::unique_ptr<CSceneArchi> scene(
                createScene(kindOk && kind >= 0 && kind <= 0x7FFFFFFF ? int(kind) : 0));
            // A scene that read only in part keeps what it read, and the
            // scenes after it are read as well: the area reports the failure
            // and names the scene, so that the user is told before a save
            // drops what was not read.
            if (!scene->load(reader)) {
                qWarning().noquote() << "The scene" << scene->getName() << "could not be read whole";
                notePartlyRead(scene.get());
                result = false;
            }
            scene->updateAutomationKinds();
            scene->updateKeyTimes(false);
            scene->computeEndTime();
            // Ownership leaves the unique_ptr here, once the scene's kinds, key times and end time
            // are up to date.
            addScene(scene.release());
        }
        return result && !reader.hasError();
    } catch (const std::exception &) {
        qWarning() << "CTrovaPro2Area::readScenes";
    } catch (...) {
        qWarning() << "CTrovaPro2Area::readScenes";
    }
    return false;
}
