/*
 * Manages one page of a controller: an ordered list of scene entries, a start scene and the zone
 * the entries belong to. addScene() and removeScene() keep the zone in step with the list and have
 * the device rebuild its zones, while loadScenes() fills the list directly. References between
 * entries are stored as UUIDs, so load() and loadScenes() turn them into pointers only after the
 * entries exist. The project's scenes are reached through the device and its configuration, and
 * either link may be null.
 */
#include "CSADevicePage.h"

#include "CArea.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSAModelLimits.h"
#include "CSAXml.h"
#include "CScene.h"
#include "ISAProjectScenes.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <exception>

CSADevicePage::CSADevicePage(CSAControllerDevice *device, const QString &name, int maxScenes)
    : m_name(name), m_maxScenes(maxScenes), m_device(device)
{
}

// Deletes the entries still on the list. One taken off by removeScene() or clearPage() is not
// deleted by the page any more.
CSADevicePage::~CSADevicePage()
{
    qDeleteAll(m_scenes);
}

// The zone's name wins while the page has a zone. save() writes the stored m_name instead, so the
// two can differ.
QString CSADevicePage::name() const
{
    return m_zone ? m_zone->getName() : m_name;
}

void CSADevicePage::setStartScene(int startScene, CSAConfigScene *startEntry)
{
    m_startScene = startScene;
    m_startEntry = startEntry;
}

CSAConfigScene *CSADevicePage::sceneAt(int index) const
{
    return index >= 0 && index < m_scenes.size() ? m_scenes.at(index) : nullptr;
}

CSAConfigScene *CSADevicePage::entryOfScene(const CScene *scene) const
{
    for (CSAConfigScene *e : m_scenes) {
        if (e->scene() == scene)
            return e;
    }
    return nullptr;
}

int CSADevicePage::indexOfEntry(const CSAConfigScene *entry) const
{
    return m_scenes.indexOf(const_cast<CSAConfigScene *>(entry));
}

ISAProjectScenes *CSADevicePage::projectScenes() const
{
    CSAConfig *config = m_device ? m_device->owner() : nullptr;
    return config ? config->manager() : nullptr;
}

// While the page has a zone, an entry from another one is refused; false means that the page has
// not taken the entry and the caller still holds it. An entry without a scene has a null zone, so
// it is accepted only while the page has none. A negative index or one beyond the end appends.
bool CSADevicePage::addScene(CSAConfigScene *entry, int index)
{
    if (!entry)
        return false;
    ISAProjectScenes *scenes = projectScenes();
    CArea *zone = scenes && entry->scene() ? scenes->zoneOfScene(entry->scene()) : nullptr;
    if (m_zone && zone != m_zone)
        return false;
    if (index < 0 || index > m_scenes.size())
        index = m_scenes.size();
    m_scenes.insert(index, entry);
    m_zone = zone;
    if (m_device)
        m_device->rebuildZones();
    return true;
}

void CSADevicePage::removeScene(CSAConfigScene *entry)
{
    m_scenes.removeAll(entry);
    // With the last entry gone the zone is released, so that the next addScene() may bring in a
    // scene of any zone.
    if (m_scenes.isEmpty())
        m_zone = nullptr;
    if (m_device)
        m_device->rebuildZones();
}

// Unlike removeScene(), this does not call rebuildZones() on the device. Name and scene limit stay
// as they are.
void CSADevicePage::clearPage()
{
    m_zone = nullptr;
    m_locked = false;
    m_sync = false;
    m_startScene = 0;
    m_startEntry = nullptr;
    m_scenes.clear();
}

void CSADevicePage::getSettings(CSADevicePageSettings &settings) const
{
    settings.locked = m_locked;
    settings.sync = m_sync;
    settings.startScene = m_startScene;
    settings.startEntry = m_startEntry;
}

void CSADevicePage::applySettings(const CSADevicePageSettings &settings)
{
    m_locked = settings.locked;
    m_sync = settings.sync;
    m_startScene = settings.startScene;
    m_startEntry = settings.startEntry;
}

bool CSADevicePage::load(QXmlStreamReader &reader)
{
    try {
        const QXmlStreamAttributes a = reader.attributes();
        m_name = CSAXml::text(a, "KVLTLNAME");
        setUuid(CSAXml::text(a, "KVLUID"));
        m_locked = CSAXml::isTrue(a, "KVLTLLOCKED");
        m_sync = CSAXml::isTrue(a, "KVLSYNC");
        m_startScene = CSAXml::number(a, "KVLSASTARTSCENE");
        const QString target = CSAXml::text(a, "KVLTARGET");
        // Without this attribute the limit given to the constructor stays in force.
        if (CSAXml::has(a, "KVLTLMAX"))
            m_maxScenes = CSAXml::number(a, "KVLTLMAX");
        bool result = true;
        // The end tag is tested before the reader moves on, because loadScenes() may already have
        // stopped on the page's own end tag when its list is cut short. Advancing first would then
        // read past this page.
        while (!CSAXml::isEnd(reader, "KVLTLPAGE") && CSAXml::next(reader)) {
            if (CSAXml::isStart(reader, "KVLTLSCENES")) {
                result = loadScenes(reader) && result;
                if (!target.isEmpty()) {
                    // The start entry can be looked up only now that the entries are loaded.
                    // Clearing it first means that a target matching no entry leaves the page
                    // without a start entry.
                    m_startEntry = nullptr;
                    for (CSAConfigScene *e : qAsConst(m_scenes)) {
                        if (e->getUuid() == target)
                            m_startEntry = e;
                    }
                }
            } else if (reader.isStartElement()) {
                CSAXml::keepUnknown(reader, m_kept);
            }
        }
        return result;
    } catch (const std::exception &) {
        qWarning() << "CSAConfigDevicePage::load";
        return false;
    }
}

bool CSADevicePage::loadScenes(QXmlStreamReader &reader)
{
    try {
        // Up to the list's end tag (the page's, should the list be cut
        // short), so that the page keeps what follows the list.
        CSAXml::CountedList list(reader, "KVLTLSCENES", "KVLTLSCENE", "SAScenes", "KVLTLPAGE");
        if (list.skipIfNoneAnnounced())
            return true;
        ISAProjectScenes *scenes = projectScenes();
        int read = 0;
        while (list.nextElement()) {
            const QXmlStreamAttributes a = reader.attributes();
            const QString sceneUid = CSAXml::text(a, "KVLTLTARGET");
            CScene *scene = scenes ? scenes->loadScene(sceneUid) : nullptr;
            // A skipped entry does not reach ++read: if 5 entries are listed and the project lacks
            // the scene of one, agrees() is given 4. A non-null scene also proves that scenes is
            // not null in the lines below.
            if (!scene) {
                qDebug() << "NULL SCENE";
                qWarning().noquote() << QStringLiteral("CSAConfigDevicePage::loadScenes: page \"%1\" names the scene "
                                                       "%2, which the project does not hold; the entry is left out")
                                            .arg(m_name, sceneUid);
                reader.skipCurrentElement();
                continue;
            }
            if (m_scenes.size() >= CSAModelLimits::MaxEntries) {
                qWarning() << "CSAConfigDevicePage::loadScenes: more than" << CSAModelLimits::MaxEntries
                           << "entries on one page, the rest is left out";
                reader.skipCurrentElement();
                continue;
            }
            auto *entry = new CSAConfigScene(scene, scenes->kindOfScene(scene));
            entry->setUuid(CSAXml::text(a, "KVLUID"));
            entry->setPage(this);
            entry->load(reader);
            m_scenes.append(entry);
            // Set again for each entry, so the last one read decides the zone; the zone test of
            // addScene() is not made here.
            m_zone = scenes->zoneOfScene(scene);
            ++read;
        }
        const bool agrees = list.agrees(read);
        // Jump targets on this page; those on other pages of the device
        // are resolved once the whole device is read.
        for (CSAConfigScene *e : qAsConst(m_scenes)) {
            // An entry whose target is not found on this page keeps its pending UUID for the later
            // pass.
            if (e->pendingJumpScene().isEmpty())
                continue;
            for (CSAConfigScene *target : qAsConst(m_scenes)) {
                if (target->getUuid() == e->pendingJumpScene()) {
                    e->setJumpScene(target);
                    e->clearPendingJumpScene();
                    break;
                }
            }
        }
        return agrees;
    } catch (const std::exception &) {
        qWarning() << "CSAConfigDevicePage::loadScenes";
        return false;
    }
}

bool CSADevicePage::save(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("KVLTLPAGE"));
    writer.writeAttribute(QStringLiteral("KVLUID"), getUuid());
    writer.writeAttribute(QStringLiteral("KVLTLNAME"), m_name);
    writer.writeAttribute(QStringLiteral("KVLTLLOCKED"), CSAXml::flag(m_locked));
    writer.writeAttribute(QStringLiteral("KVLSYNC"), CSAXml::flag(m_sync));
    writer.writeAttribute(QStringLiteral("KVLSASTARTSCENE"), QString::number(m_startScene));
    writer.writeAttribute(QStringLiteral("KVLTLMAX"), QString::number(m_maxScenes));
    // Left out when there is no start entry; load() then sees an empty target and does no search.
    if (m_startEntry)
        writer.writeAttribute(QStringLiteral("KVLTARGET"), m_startEntry->getUuid());
    // An entry without scene is neither written nor counted, so that the
    // count read back agrees.
    int written = 0;
    // Of 5 entries with one lacking a scene, 4 are counted. The writer function below returns true
    // for the fifth without writing it, so that it is passed over and does not make the save fail.
    for (const CSAConfigScene *e : qAsConst(m_scenes))
        written += e->scene() ? 1 : 0;
    if (!CSAXml::writeCountedList(writer, "KVLTLSCENES", written, m_scenes,
                                  [&writer](CSAConfigScene *e) { return !e->scene() || e->save(writer); }))
        return false;
    if (!CSAXml::writeKept(writer, m_kept))
        return false;
    writer.writeEndElement();
    return true;
}
