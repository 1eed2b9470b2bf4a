/*
 * Keeps the scenes and fixtures of one area, plus a flat list of those fixtures' beams, and reads
 * and writes the area as a "KVLTLAREA" element. The beam list is derived from the fixtures, so
 * both are changed together. Fixtures are stored by UUID only and looked up again on reading, so
 * they must exist before the area is read.
 */
#include "CArea.h"
#include "CShowArchi.h"

#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CScene.h"
#include "CScenes.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <exception>

CArea::CArea(CShowArchi *owner, const QString &areaName, const QColor &areaColor)
    : scenes(new CScenes)
    , name(areaName)
    , color(areaColor)
    , show(owner)
{
}

CArea::~CArea()
{
    scenes->clear();
    delete scenes;
}

void CArea::addScene(CScene *scene)
{
    if (scene && !scenes->contains(scene))
        scenes->append(scene);
}

// An index outside the list appends. With three scenes, 3 inserts at the end, while 4 and -1
// append. A scene already in the area keeps its place.
void CArea::insertScene(int index, CScene *scene)
{
    if (!scene || scenes->contains(scene))
        return;
    if (index < 0 || index > scenes->count())
        scenes->append(scene);
    else
        scenes->insert(index, scene);
}

void CArea::removeScene(CScene *scene)
{
    if (scenes->contains(scene))
        scenes->remove(scene);
}

int CArea::getNumberOfScenes() const
{
    return scenes->count();
}

CScene *CArea::getScene(int index) const
{
    if (index < 0 || index >= scenes->count())
        return nullptr;
    return scenes->at(index);
}

int CArea::indexOfScene(CScene *scene) const
{
    return scenes ? scenes->indexOf(scene) : -1;
}

const QList<CScene *> &CArea::getScenes() const
{
    return scenes->list();
}

// Collects the beams the fixture has at this moment. The fixture is not told about its area here;
// readFixtures does that itself with setArea.
void CArea::addFixture(CFixture *fixture)
{
    if (!fixture || fixtures.contains(fixture))
        return;
    fixtures.append(fixture);
    for (CFixtureBeam *beam : fixture->getBeams()) {
        if (!beams.contains(beam))
            beams.append(beam);
    }
}

// The beams to drop are asked from the fixture, so it must still be alive and still have them.
void CArea::removeFixture(CFixture *fixture)
{
    if (!fixture)
        return;
    fixtures.remove(fixture);
    for (CFixtureBeam *beam : fixture->getBeams())
        beams.removeAll(beam);
}

// Goes through each list once, however many fixtures leave. Beams are matched through their own
// fixture pointer, so they must not be deleted before this call. Null beams stay in the list.
void CArea::removeFixtures(const QSet<CFixture *> &doomed)
{
    if (doomed.isEmpty())
        return;
    QList<CFixture *> &list = fixtures.toList();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&doomed](CFixture *fixture) { return doomed.contains(fixture); }),
               list.end());
    beams.erase(std::remove_if(beams.begin(), beams.end(),
                               [&doomed](CFixtureBeam *beam) { return beam && doomed.contains(beam->getFixture()); }),
                beams.end());
}

// Puts both lists back exactly, including their order, which adding the fixtures again one by one
// would not. Nothing is checked, so both lists must come from the same moment.
void CArea::restoreLists(const QList<CFixture *> &fixtureList, const QList<CFixtureBeam *> &beamList)
{
    fixtures.toList() = fixtureList;
    beams = beamList;
}

bool CArea::readScenes(QXmlStreamReader &)
{
    return true;
}

bool CArea::writeScenes(QXmlStreamWriter &)
{
    return true;
}

bool CArea::readFixtures(QXmlStreamReader &reader)
{
    try {
        while (!reader.atEnd()) {
            reader.readNext();
            // A parse error does not show in the result; it stays in the reader, where the caller
            // can ask for it.
            if (reader.hasError())
                return true;
            if (reader.isEndElement() && reader.name() == QLatin1String("FIXTURES"))
                return true;
            if (!reader.isStartElement())
                continue;
            if (reader.name() == QLatin1String("FIXTURE")) {
                const QString uuid = reader.attributes().value(QLatin1String("KVLUID")).toString();
                // A UUID that is unknown, or that belongs to another type of object, gives null
                // and the entry is passed over.
                if (auto *fixture = dynamic_cast<CFixture *>(QKvlUuidManager::findObject(uuid))) {
                    addFixture(fixture);
                    fixture->setArea(this);
                }
            }
            // Moves to the end of the entry, so the next end element seen at this level is that of
            // "FIXTURES".
            reader.skipCurrentElement();
        }
        return true;
    } catch (const std::exception &) {
        qWarning() << "CTLShow::loadFixtures";
    } catch (...) {
        qWarning() << "CTLShow::loadFixtures";
    }
    return false;
}

// The count and the indexes are not used by readFixtures; the order of the elements is what
// restores the order of the fixtures.
bool CArea::writeFixtures(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("FIXTURES"));
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(fixtures.count()));
    for (int i = 0; i < fixtures.count(); ++i) {
        writer.writeStartElement(QStringLiteral("FIXTURE"));
        writer.writeAttribute(QStringLiteral("KVLTLINDEX"), QString::number(i));
        writer.writeAttribute(QStringLiteral("KVLUID"), fixtures.at(i)->getUuid());
        writer.writeEndElement();
    }
    writer.writeEndElement();
    return !writer.hasError();
}

bool CArea::write(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("KVLTLAREA"));
    writer.writeAttribute(QStringLiteral("KVLTLNAME"), name);
    writer.writeAttribute(QStringLiteral("KVLUID"), getUuid());
    // The name has the form "#ff8000" and carries no alpha.
    writer.writeAttribute(QStringLiteral("KVLTLCOLOR"), color.name());
    if (!writeFixtures(writer) || !writeScenes(writer))
        return false;
    writer.writeEndElement();
    return !writer.hasError();
}

// A scene without a usable name is noted by its position: with two scenes in the area it becomes
// "#3".
void CArea::notePartlyRead(const CScene *scene)
{
    const QString own = scene ? CShowArchi::leftOutName(scene->getName()) : QString();
    partlyRead.append(own.isEmpty() ? QStringLiteral("#%1").arg(getNumberOfScenes() + 1) : own);
}

bool CArea::read(QXmlStreamReader &reader)
{
    partlyRead.clear();
    try {
        const QXmlStreamAttributes a = reader.attributes();
        name = a.value(QLatin1String("KVLTLNAME")).toString();
        setUuid(a.value(QLatin1String("KVLUID")).toString());
        color = QColor(a.value(QLatin1String("KVLTLCOLOR")).toString());
        // Below, the reading call stands before "&& result" on purpose: the other way round, one
        // failure would stop later sections from being read at all.
        bool result = true;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.hasError())
                break;
            if (reader.isEndElement() && reader.name() == QLatin1String("KVLTLAREA"))
                break;
            if (!reader.isStartElement())
                continue;
            if (reader.name() == QLatin1String("FIXTURES"))
                result = readFixtures(reader) && result;
            else if (reader.name() == QLatin1String("KVLTLSCENES"))
                result = readScenes(reader) && result;
            else
                reader.skipCurrentElement();
        }
        return result;
    } catch (const std::exception &) {
        qWarning() << "CTLShow::loadFixtures";
    } catch (...) {
        qWarning() << "CTLShow::loadFixtures";
    }
    return false;
}
