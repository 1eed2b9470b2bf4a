/*
 * Saves and loads a zone's scenes, wrapping each scene's own element in an entry that also carries
 * its kind. The kinds live in a table beside the scenes, keyed by scene pointer, and readScenes()
 * fills it again from the entries. Reading moves forward through one stream and stops at the
 * closing tag of the list, so the caller can go on from there.
 */
#include "CTrovaPro2Area.h"

#include "CScene.h"
#include "ShowCoreBuilder.h"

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
        if (!scene)
            continue;
        writer.writeStartElement(QStringLiteral("KVLTLSCENE"));
        // A scene that was never given a kind is written as 0.
        writer.writeAttribute(QStringLiteral("KVLTLTYPE"), QString::number(sceneKind(scene)));
        scene->write(&writer);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    return true;
}

bool CTrovaPro2Area::readScenes(QXmlStreamReader &reader)
{
    try {
        // The count is informative only: the scenes present are read.
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.hasError() || reader.tokenType() == QXmlStreamReader::Invalid)
                break;
            if (reader.isEndElement() && reader.name() == QLatin1String("KVLTLSCENES"))
                break;
            if (!reader.isStartElement() || reader.name() != QLatin1String("KVLTLSCENE"))
                continue;
            // Entries past the limit are skipped whole, so the reader still arrives at the end of
            // the list.
            if (getNumberOfScenes() >= MaxScenes) {
                reader.skipCurrentElement();
                continue;
            }
            // A missing or unreadable type gives 0.
            const int kind = reader.attributes().value(QLatin1String("KVLTLTYPE")).toInt();
            // The scene is held here until it is complete, so an early return or an exception
            // frees it.
            std::unique_ptr<CScene> scene(showCoreBuilder()->createScene());
            if (!scene)
                return false;
            // The scene's own element inside the zone's entry.
            while (!reader.atEnd()) {
                reader.readNext();
                if (reader.hasError())
                    return false;
                if (reader.isEndElement() && reader.name() == QLatin1String("KVLTLSCENE"))
                    break;
                if (reader.isStartElement()) {
                    if (reader.name() == QLatin1String("SCENE") && !scene->read(&reader))
                        return false;
                    reader.skipCurrentElement();
                }
            }
            // atEnd() is also true after an error, so the loop above can end without passing its
            // own error test.
            if (reader.hasError())
                return false;
            CScene *added = scene.release();
            // The kind is entered before the scene joins the zone, so sceneKind() already answers
            // correctly while addScene() runs.
            sceneKinds.insert(added, kind);
            addScene(added);
        }
        return !reader.hasError();
    } catch (const std::exception &) {
        // Exceptions end here and become a plain false for the caller.
        qWarning() << "CTrovaPro2Area::readScenes";
    } catch (...) {
        qWarning() << "CTrovaPro2Area::readScenes";
    }
    return false;
}
