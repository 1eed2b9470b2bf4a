/*
 * Keeps the playing options of a scene placed on a controller page, reads and writes them as a
 * KVLTLSCENE element, and runs the scene's playback in the simulation. Playback rests on one tick
 * counter: start sets it, apply turns it into a position in the scene and fills the scene's
 * output, and advance moves it on. Within a tick apply has to come before advance, or the first
 * position would be skipped. The fade-in runs once, ahead of the loops, and blends from the start
 * values, which stop throws away.
 */
#include "CSAConfigScene.h"

#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSAModelLimits.h"
#include "CSAXml.h"
#include "CScene.h"
#include "CTimeTrigger.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>

// Without a scene both the kind and the compression fall back to 0, whatever kind is given.
// setSceneKind leaves the compression alone, so a kind told later does not bring the 0.1.
CSAConfigScene::CSAConfigScene(CScene *scene, int sceneKind)
    : m_scene(scene), m_sceneKind(scene ? sceneKind : 0), m_compression(scene && sceneKind == 1 ? 0.1f : 0.0f)
{
}

namespace {
std::atomic<CSAConfigScene::DestroyHook> g_entryDestroyHook{nullptr};
} // namespace

void CSAConfigScene::setDestroyHook(DestroyHook hook)
{
    g_entryDestroyHook.store(hook);
}

CSAConfigScene::~CSAConfigScene()
{
    // Loaded once into a local, so that the test and the call see the same pointer. The hook runs
    // before anything is freed and still finds the entry's triggers and start values.
    if (DestroyHook hook = g_entryDestroyHook.load())
        hook(this);
    qDeleteAll(m_triggers);
    CDmxFixtureData::deleteMap(m_startValues);
}

int CSAConfigScene::port() const
{
    return m_portTrigger.key();
}

void CSAConfigScene::setPort(int port)
{
    m_portTrigger = CControlMessage();
    m_portTrigger.setPort(port);
}

int CSAConfigScene::loopCount() const
{
    return m_sceneKind == 2 ? 1 : m_loop;
}

CTimeTrigger *CSAConfigScene::triggerAt(int index) const
{
    return index >= 0 && index < m_triggers.size() ? m_triggers.at(index) : nullptr;
}

int CSAConfigScene::indexOfTrigger(const CTimeTrigger *trigger) const
{
    return m_triggers.indexOf(const_cast<CTimeTrigger *>(trigger));
}

void CSAConfigScene::insertTrigger(CTimeTrigger *trigger, int index)
{
    if (!trigger)
        return;
    if (index < 0 || index > m_triggers.size())
        index = m_triggers.size();
    m_triggers.insert(index, trigger);
}

bool CSAConfigScene::removeTrigger(CTimeTrigger *trigger)
{
    // Ownership goes back to the caller, as the destructor frees what is still in the list.
    return m_triggers.removeOne(trigger);
}

void CSAConfigScene::getSettings(CSAConfigSceneSettings &settings) const
{
    settings.jumpMode = m_jumpMode;
    settings.jumpScene = m_jumpScene;
    settings.page = m_page;
    // The pointers are copied, not the triggers, so the snapshot shares them with the entry and
    // owns none.
    settings.triggers = m_triggers;
    settings.portCode = m_portTrigger.getValue();
    settings.portValue = m_portTrigger.getAmount();
    settings.portKind = m_portTrigger.getKind();
    settings.portExtra = m_portTrigger.getGroup();
    settings.loop = m_loop;
    settings.releaseMode = m_releaseMode;
    settings.mediaPath = m_mediaPath;
    settings.compression = m_compression;
}

void CSAConfigScene::applySettings(const CSAConfigSceneSettings &settings)
{
    m_jumpMode = settings.jumpMode;
    m_jumpScene = settings.jumpScene;
    m_page = settings.page;
    // Nothing is freed here: a trigger that drops out of the list is the caller's from now on.
    m_triggers = settings.triggers;
    // The message stays as it is unless the snapshot holds another one.
    const bool samePort = settings.portCode == m_portTrigger.getValue() && settings.portValue == m_portTrigger.getAmount()
                          && settings.portKind == m_portTrigger.getKind() && settings.portExtra == m_portTrigger.getGroup();
    if (!samePort) {
        // Rebuilt from empty through the setter of its kind; a kind that is neither port nor
        // remote leaves the empty message.
        m_portTrigger = CControlMessage();
        if (settings.portKind == CControlMessage::KindPort)
            m_portTrigger.setPort(settings.portCode);
        else if (settings.portKind == CControlMessage::KindRemote)
            m_portTrigger.setRemote(settings.portExtra, settings.portCode, settings.portValue);
    }
    m_loop = settings.loop;
    m_releaseMode = settings.releaseMode;
    m_mediaPath = settings.mediaPath;
    m_compression = settings.compression;
}

int CSAConfigScene::indexInZone() const
{
    CArea *zone = m_page ? m_page->zone() : nullptr;
    CSAControllerDevice *device = m_page ? m_page->device() : nullptr;
    if (!zone || !device)
        return -1;
    return device->entriesOfZone(zone).indexOf(const_cast<CSAConfigScene *>(this));
}

int CSAConfigScene::fadeInTicks() const
{
    return m_scene ? m_scene->getFadeIn().toTicks() : 0;
}

int CSAConfigScene::durationTicks() const
{
    return m_scene ? m_scene->getDuration().toTicks() : 0;
}

int CSAConfigScene::totalTicks() const
{
    // An endless entry counts a single loop, which gives advance the point where it wraps. With a
    // fade-in of 10 ticks and a scene of 100, three loops make 10 + 300 = 310 ticks and endless
    // makes 110.
    const int loops = loopCount();
    return loops == 0 ? fadeInTicks() + durationTicks() : fadeInTicks() + durationTicks() * loops;
}

KVLTime CSAConfigScene::sceneDuration() const
{
    return KVLTime(durationTicks());
}

KVLTime CSAConfigScene::loopSpan() const
{
    return KVLTime(fadeInTicks() + durationTicks());
}

KVLTime CSAConfigScene::totalDuration() const
{
    return KVLTime(totalTicks());
}

int CSAConfigScene::timeInSceneTicks(int ticks) const
{
    if (!m_scene)
        return 0;
    return timeInSceneTicks(ticks < 0 ? m_currentTicks : ticks, fadeInTicks(), durationTicks());
}

int CSAConfigScene::timeInSceneTicks(int ticks, int fadeIn, int duration) const
{
    // The scene stands at its start through the fade-in. With a fade-in of 10 and a duration of
    // 100, tick 5 gives 0 and tick 115 gives 105 % 100 = 5; a DALI sequence does not repeat and at
    // tick 250 stays at its end, 100.
    const int e = std::max(0, ticks - fadeIn);
    if (m_sceneKind == 2)
        return std::min(e, duration);
    // The test keeps a scene without length from dividing by zero.
    return duration < 1 ? 0 : e % duration;
}

KVLTime CSAConfigScene::timeInScene(const KVLTime &time) const
{
    // The sign is tested before the conversion, and a negative time is passed on as the -1 that
    // means the current tick.
    return KVLTime(timeInSceneTicks(time.totalMsecs() < 0 ? -1 : time.toTicks()));
}

bool CSAConfigScene::inFadeIn() const
{
    return m_scene && m_playing && m_currentTicks < fadeInTicks();
}

bool CSAConfigScene::isFinished() const
{
    // With a loop count above 0, advance stops counting at this same sum, so the >= is reached. An
    // endless entry, or one without release mode, does not finish by itself.
    const int loops = loopCount();
    return m_releaseMode && loops > 0 && m_currentTicks >= fadeInTicks() + durationTicks() * loops;
}

void CSAConfigScene::start(const KVLTime &time)
{
    // The start values are left as they are, so they can be set before this call, as
    // CSAControllerDevice::startEntry does.
    m_currentTicks = time.toTicks();
    m_playing = true;
}

void CSAConfigScene::stop()
{
    m_playing = false;
    CDmxFixtureData::deleteMap(m_startValues);
}

void CSAConfigScene::setStartValues(const CFixtureDataMap &values)
{
    CDmxFixtureData::replaceMap(m_startValues, values);
}

void CSAConfigScene::releaseFixtures(const QList<CFixture *> &fixtures)
{
    // take gives null for a fixture without a start value, and deleting null does nothing.
    for (CFixture *fixture : fixtures)
        delete m_startValues.take(fixture);
}

void CSAConfigScene::apply()
{
    if (!m_scene)
        return;
    // The scene's times, asked once a tick.
    const int fadeIn = fadeInTicks();
    const int q = timeInSceneTicks(m_currentTicks, fadeIn, durationTicks());
    m_appliedTicks = q;
    CFixtureDataMap &output = m_scene->getFixtureDatas();
    // Emptied, not freed: the records serve the next tick again.
    CDmxFixtureData::clearMap(output);
    // The time has to be set before compute, which works out the output for it. A DALI sequence
    // gets its time as well but is not computed.
    m_scene->setCurrentTime(KVLTime(q));
    if (m_sceneKind != 2)
        m_scene->compute();
    // The blend runs on the entry's own tick, since the time in the scene stands at 0 meanwhile.
    // With a fade-in of 400 ms, tick 5 is 200 ms: x is 0.5 and the start values still count for 1
    // - 0.5 = 0.5.
    if (m_playing && m_currentTicks < fadeIn && !m_startValues.isEmpty()) {
        const int fadeMs = m_scene->getFadeIn().totalMsecs();
        const float x = fadeMs > 0 ? qBound(0.0f, float(m_currentTicks * KVLTime::TickMsecs) / float(fadeMs), 1.0f)
                                   : 1.0f;
        CDmxFixtureData::crossfadeMap(output, m_startValues, 1.0f - x, true);
    }
}

void CSAConfigScene::advance()
{
    if (!m_playing)
        return;
    const int total = totalTicks();
    // Endless: later loops skip the fade-in.
    if (loopCount() == 0 && m_currentTicks + 1 >= total)
        m_currentTicks = fadeInTicks();
    // Once the loops are through the counter stays at the total, and the entry counts as playing
    // until stop is called.
    m_currentTicks = std::min(total, m_currentTicks + 1);
}

// Damaged values are corrected with a warning rather than refused, and false comes from an
// exception alone. The result of loadTimeTriggers is not used, so a wrong trigger count does not
// fail the entry.
bool CSAConfigScene::load(QXmlStreamReader &reader)
{
    try {
        const QXmlStreamAttributes a = reader.attributes();
        // A damaged file's loop count: a negative one is read as 0 (without
        // end), as the device reads it; a huge one is cut to what the model
        // keeps.
        const int loops = CSAXml::number(a, "KVLTLLOOP");
        m_loop = qBound(0, loops, CSAModelLimits::MaxLoops);
        if (m_loop != loops)
            qWarning() << "CSAConfigScene::load: loop count" << loops << "read as" << m_loop;
        m_jumpMode = CSAXml::number(a, "KVLTLJUMPMODE");
        m_releaseMode = CSAXml::isTrue(a, "KVLTLRELEASEMODE");
        m_mediaPath = CSAXml::text(a, "KVLTLMEDIAPATH");
        m_compression = CSAXml::has(a, "KVLTLCOMPRESS") ? a.value(QLatin1String("KVLTLCOMPRESS")).toFloat() : 0.0f;
        // "inf" or "nan" is no strength: read as an absent one.
        if (!std::isfinite(m_compression)) {
            qWarning() << "CSAConfigScene::load: compression" << a.value(QLatin1String("KVLTLCOMPRESS")) << "read as 0";
            m_compression = 0.0f;
        }
        // A strength is a fraction, negative when off; a larger number would
        // overflow the whole percentages the panel and the writer take of it.
        const float bounded = qBound(-1.0f, m_compression, 1.0f);
        if (bounded != m_compression) {
            qWarning() << "CSAConfigScene::load: compression" << m_compression << "read as" << bounded;
            m_compression = bounded;
        }
        // Kept as text, as the target may stand on a page not read yet;
        // CSAControllerDevice::resolveJumpTargets looks it up later. In the other modes a target
        // in the file is ignored.
        if (m_jumpMode == JumpToScene)
            m_pendingJumpScene = CSAXml::text(a, "KVLTLJUMPSCENE");
        else
            m_pendingJumpScene.clear();
        // Read unsigned, as save writes it: a port of -1 is stored as 4294967295 and turns back
        // into -1.
        if (CSAXml::has(a, "PORT"))
            setPort(int(a.value(QLatin1String("PORT")).toUInt()));
        const QString oldTrigger = CSAXml::text(a, "TIMETRIGGER");
        // A trigger given as an attribute goes in front of those from the child element, and save
        // writes it as one of them.
        if (!oldTrigger.isEmpty())
            m_triggers.append(new CTimeTrigger(oldTrigger));
        while (CSAXml::next(reader) && !CSAXml::isEnd(reader, "KVLTLSCENE")) {
            if (CSAXml::isStart(reader, "KVLTLTRIGGERS"))
                loadTimeTriggers(reader);
            else if (reader.isStartElement())
                CSAXml::keepUnknown(reader, m_kept);
        }
        return true;
    } catch (const std::exception &) {
        qWarning() << "CSAConfigScene::load";
        return false;
    }
}

bool CSAConfigScene::loadTimeTriggers(QXmlStreamReader &reader)
{
    try {
        CSAXml::CountedList list(reader, "KVLTLTRIGGERS", "TIMETRIGGER", "triggers");
        if (list.skipIfNoneAnnounced())
            return true;
        // Only the triggers that hold data and fit are counted.
        int read = 0;
        while (list.nextElement()) {
            const QString data = CSAXml::text(reader.attributes(), "KVLTLDATA");
            if (!data.isEmpty()) {
                // The limit is tested against the whole list, so a trigger from the TIMETRIGGER
                // attribute takes up a place too.
                if (m_triggers.size() < CSAModelLimits::MaxTimeTriggers) {
                    m_triggers.append(new CTimeTrigger(data));
                    ++read;
                } else {
                    qWarning() << "CSAConfigScene::loadTimeTriggers: more than" << CSAModelLimits::MaxTimeTriggers
                               << "time triggers, the rest is left out";
                }
            }
            reader.skipCurrentElement();
        }
        return list.agrees(read);
    } catch (const std::exception &) {
        qWarning() << "CSAConfigScene::loadTimeTriggers";
        return false;
    }
}

bool CSAConfigScene::save(QXmlStreamWriter &writer)
{
    // QXmlStreamWriter takes attributes until the first child is written, so a new attribute must
    // go above saveTimeTriggers.
    writer.writeStartElement(QStringLiteral("KVLTLSCENE"));
    writer.writeAttribute(QStringLiteral("KVLUID"), getUuid());
    writer.writeAttribute(QStringLiteral("KVLTLTARGET"), m_scene ? m_scene->getUuid() : QString());
    writer.writeAttribute(QStringLiteral("KVLTLRELEASEMODE"), CSAXml::flag(m_releaseMode));
    writer.writeAttribute(QStringLiteral("KVLTLJUMPMODE"), QString::number(m_jumpMode));
    writer.writeAttribute(QStringLiteral("KVLTLMEDIAPATH"), m_mediaPath);
    // Six digits hide the rounding of the float: 0.1f is written as 0.1, not as 0.100000001.
    writer.writeAttribute(QStringLiteral("KVLTLCOMPRESS"), QString::number(double(m_compression), 'g', 6));
    // The setting itself is written, not loopCount, so that a DALI sequence keeps its number.
    writer.writeAttribute(QStringLiteral("KVLTLLOOP"), QString::number(m_loop));
    // A target not found when the file was read is written back as it was.
    if (m_jumpMode == JumpToScene && m_jumpScene)
        writer.writeAttribute(QStringLiteral("KVLTLJUMPSCENE"), m_jumpScene->getUuid());
    else if (m_jumpMode == JumpToScene && !m_pendingJumpScene.isEmpty())
        writer.writeAttribute(QStringLiteral("KVLTLJUMPSCENE"), m_pendingJumpScene);
    if (port() != 0)
        writer.writeAttribute(QStringLiteral("PORT"), QString::number(quint32(port())));
    saveTimeTriggers(writer);
    CSAXml::writeKept(writer, m_kept);
    writer.writeEndElement();
    return true;
}

bool CSAConfigScene::saveTimeTriggers(QXmlStreamWriter &writer)
{
    return CSAXml::writeCountedList(writer, "KVLTLTRIGGERS", m_triggers.size(), m_triggers,
                                    [&writer](const CTimeTrigger *t) {
                                        writer.writeEmptyElement(QStringLiteral("TIMETRIGGER"));
                                        writer.writeAttribute(QStringLiteral("KVLTLDATA"), t->toString());
                                        return true;
                                    });
}
