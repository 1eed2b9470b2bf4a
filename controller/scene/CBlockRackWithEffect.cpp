/*
 * Plays an effect as the content of a timeline block and keeps the effect's element count,
 * duration and media file use in line with the rack. Loading a rack fills a suspended effect from
 * the XML and then puts a running clone in its place, while the older format fills the rack's own
 * effect directly. The effect may show an unpacked local copy of its media file, but uses are
 * counted under the path the file had before unpacking, so paths go through initialPathOf() before
 * they reach the register. m_mediaCounted tells whether the rack's use is counted or only held for
 * an undo.
 */
#include "CBlockRackWithEffect.h"

#include "CBlockRackRegistry.h"
#include "CBlockRackWithEffectMapping.h"
#include "CBlockRackWithEffectPixel.h"
#include "CBlockRackWithEffectPosition.h"
#include "CEffect.h"
#include "CRessourceManager.h"
#include "CTimeLineBlockArchi.h"
#include "EffectCatalogue.h"
#include "QEffectParameter.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const int BlockRackWithEffectImageKind = 0;
const int BlockRackWithEffectVideoKind = 2;
// The most KVLTLPARAM elements an older block's effect may list.
const int BlockRackWithEffectMaxLegacyParams = 4096;

// Takes the effect over: it ends up owned by the returned rack, or is deleted here when a plain
// block is made instead. The caller must not delete it, and must not touch it again unless the
// returned rack holds it.
CBlockRack *blockRackWithEffectForEffect(CEffect *effect, CTimeLineBlockArchi *block)
{
    if (!effect)
        return nullptr;
    switch (effect->category()) {
    case 2:
    case 7:
        return new CBlockRackWithEffectPixel(block, effect);
    case 3:
    case 8:
        return new CBlockRackWithEffectMapping(block, effect);
    case 4:
        return new CBlockRackWithEffectPosition(block, effect);
    default:
        break;
    }
    // A basic block (or a kind no block plays) becomes a plain feature block.
    delete effect;
    return CBlockRackRegistry::create(1, block);
}

QString blockRackWithEffectName(const CEffect *effect)
{
    return effect ? effect->name() : QString();
}

} // namespace

CBlockRackWithEffect::CBlockRackWithEffect(CTimeLineBlockArchi *block, CEffect *effect)
    : CBlockRack(block)
    , m_effect(effect)
{
    // This member belongs to the base class, so it cannot be set in the initialiser list. It stays
    // 0 until the rack is updated or loaded.
    m_targetCount = 0;
}

// The clone must be in place before registerMedia(), which finds the path by asking m_effect.
// m_mediaCounted starts true here, so the copy counts a use of its own even when the other rack's
// use is held.
CBlockRackWithEffect::CBlockRackWithEffect(const CBlockRackWithEffect &other, CTimeLineBlockArchi *block)
    : CBlockRack(other, block)
    , m_effect(nullptr)
{
    m_targetCount = other.m_targetCount;
    m_effect = cloneEffect(other.m_effect);
    registerMedia();
}

CBlockRackWithEffect::~CBlockRackWithEffect()
{
    // unregisterMedia() does nothing for an uncounted rack, so a held use needs its own branch.
    // Both branches read the path from the effect and therefore come before the delete.
    if (m_mediaCounted) {
        unregisterMedia();
    } else if (CRessourceManager *manager = CRessourceManager::instance()) {
        // The undo step that kept it goes: so does the use it held.
        const QString path = mediaPath();
        if (!path.isEmpty()) {
            const QString initial = manager->initialPathOf(path);
            manager->releaseHeld(mediaKindOf(initial), initial);
        }
    }
    delete m_effect;
}

// Makes a fresh effect from the catalogue and carries the state over in steps. Computation is let
// run only at the end, when the parameters, duration and element count are all in place. The
// caller owns the result.
CEffect *CBlockRackWithEffect::cloneEffect(const CEffect *effect)
{
    if (!effect)
        return nullptr;
    CEffect *clone = createEffect(effectCatalogue(), effect->kindId(), true);
    if (!clone)
        return nullptr;
    // Parameters are paired by index, so both effects must list them in the same order; if the
    // counts differ, only the common part is copied.
    const int n = qMin(clone->paramCount(), effect->paramCount());
    for (int i = 0; i < n; ++i)
        clone->param(i)->copyValueFrom(effect->param(i));
    clone->setDuration(uint(effect->duration()));
    if (effect->resolution() != clone->resolution())
        clone->setResolution(effect->resolution());
    clone->setComputationSuspended(false);
    return clone;
}

// Stops at the first media parameter even when its text is empty. The register calls of this class
// that work on the rack's own effect count that one file.
QString CBlockRackWithEffect::mediaPath() const
{
    if (!m_effect)
        return QString();
    for (QEffectParameter *p : m_effect->params()) {
        if (p->type() == QEffectParameter::TypeMediaFile)
            return p->stringValue();
    }
    return QString();
}

// The kind is worked out from the path alone, so taking and giving back a use agree as long as
// both pass the same path. "clip.mp4" gives 2; "clip.MP4", "photo.png" and a name without a dot
// give 0.
int CBlockRackWithEffect::mediaKindOf(const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? path.mid(dot + 1) : QString();
    if (extension == QLatin1String("avi") || extension == QLatin1String("mp4") || extension == QLatin1String("mov") ||
        extension == QLatin1String("webm"))
        return BlockRackWithEffectVideoKind;
    return BlockRackWithEffectImageKind;
}

// An empty path on one side turns the move into a plain add or a plain remove. The kind is worked
// out for each side separately, so an image may be replaced by a video.
void CBlockRackWithEffect::moveMediaUse(const QString &from, const QString &to)
{
    CRessourceManager *manager = CRessourceManager::instance();
    if (!manager || from == to)
        return;
    if (!from.isEmpty()) {
        const QString initial = manager->initialPathOf(from);
        manager->removeRessource(mediaKindOf(initial), initial);
    }
    if (!to.isEmpty()) {
        const QString initial = manager->initialPathOf(to);
        manager->addRessource(mediaKindOf(initial), initial);
    }
}

void CBlockRackWithEffect::setMediaCounted(bool counted)
{
    if (counted == m_mediaCounted)
        return;
    // Set before the early return, so that a rack without a media file still remembers its state
    // for a file it gets later.
    m_mediaCounted = counted;
    CRessourceManager *manager = CRessourceManager::instance();
    const QString path = mediaPath();
    if (!manager || path.isEmpty())
        return;
    // Held, not dropped: the undo gives the use back from what is held.
    const QString initial = manager->initialPathOf(path);
    if (counted)
        manager->resumeRessource(mediaKindOf(initial), initial);
    else
        manager->holdRessource(mediaKindOf(initial), initial);
}

// Works on the effect the rack holds at this moment, so it must be called after a new effect and
// its parameters are set.
void CBlockRackWithEffect::registerMedia()
{
    CRessourceManager *manager = CRessourceManager::instance();
    const QString path = mediaPath();
    if (!manager || path.isEmpty() || !m_mediaCounted)
        return;
    const QString initial = manager->initialPathOf(path);
    manager->addRessource(mediaKindOf(initial), initial);
}

// Must run before m_effect is replaced or deleted, since the path to give back is read from it.
void CBlockRackWithEffect::unregisterMedia()
{
    // The file the effect shows now: a choice in its settings (and its undo)
    // moves the use from one file to the other as it is made.
    CRessourceManager *manager = CRessourceManager::instance();
    const QString path = mediaPath();
    if (!manager || path.isEmpty() || !m_mediaCounted)
        return;
    const QString initial = manager->initialPathOf(path);
    manager->removeRessource(mediaKindOf(initial), initial);
}

KVLTime CBlockRackWithEffect::durationTime() const
{
    return KVLTime(0, 0, duration());
}

int CBlockRackWithEffect::duration() const
{
    // A rack without an effect still reports a length, 40 ms, rather than zero.
    return m_effect ? m_effect->duration() : 40;
}

void CBlockRackWithEffect::setDuration(const KVLTime &time)
{
    // Negative times become 0 before the conversion: as an unsigned value, -1 would turn into
    // 4294967295 ms.
    if (m_effect)
        m_effect->setDuration(uint(qMax(0, time.totalMsecs())));
}

void CBlockRackWithEffect::updateEffectResolution()
{
    // A mapping rack is left out because its beams sample the effect's frame by position instead
    // of taking one element each. The comparison avoids setting a count the effect already has.
    if (m_effect && !isMapping() && m_effect->resolution() != m_targetCount)
        m_effect->setResolution(m_targetCount);
}

void CBlockRackWithEffect::update()
{
    CBlockRack::update();
    // Reads m_targetCount, so it comes after the base class has done its part of the update.
    updateEffectResolution();
}

bool CBlockRackWithEffect::loadEffect(CEffect *effect, QXmlStreamReader &reader)
{
    if (!effect)
        return false;
    effect->setComputationSuspended(true);
    // Read now, because effect->load() moves the reader past the attributes of the EFFECT element.
    const uint duration = reader.attributes().value(QStringLiteral("DURATION")).toUInt();
    CRessourceManager *manager = CRessourceManager::instance();
    // The two hooks keep the register balanced around a media parameter: this one gives back the
    // use of the path it held, the other takes a use of the path it holds afterwards.
    auto before = [manager](QEffectParameter *p) {
        if (manager && p->type() == QEffectParameter::TypeMediaFile && !p->stringValue().isEmpty())
            manager->removeRessource(mediaKindOf(p->stringValue()), p->stringValue());
    };
    auto after = [manager](QEffectParameter *p) {
        if (!manager || p->type() != QEffectParameter::TypeMediaFile || p->stringValue().isEmpty())
            return;
        const QString path = p->stringValue();
        const int kind = mediaKindOf(path);
        // The use is taken under the path as the project wrote it, before the parameter is
        // switched to the unpacked copy. In the other order the register would count the local
        // path.
        manager->addRessource(kind, path);
        if (const QString *local = manager->extractedPathOf(kind, path))
            p->setStringValue(*local);
    };
    const bool result = effect->load(reader, before, after);
    // No effect runs longer than a scene may.
    effect->setDuration(uint(qMin<qint64>(duration, CTimeLineBlockArchi::MaxTimeMsecs)));
    return result;
}

// Reads child elements up to the closing KVLRACK tag and leaves the reader there. A part that
// fails makes the result false but the rest is still read, except that an effect kind the
// catalogue cannot make ends the read at once and leaves the previous effect in place.
bool CBlockRackWithEffect::loadContent(QXmlStreamReader &reader)
{
    bool result = true;
    while (!reader.atEnd() && !reader.hasError()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("KVLRACK"))
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("KVLTLBEAMS")) {
            // The call stands first in the condition on purpose: with result first, an earlier
            // failure would skip the call and leave the element unread.
            result = loadBeams(reader) && result;
        } else if (reader.name() == QLatin1String("EFFECT")) {
            const int kindId = reader.attributes().value(QStringLiteral("ID")).toInt();
            // The effect read here is a suspended stand-in; the rack keeps a
            // running clone of it.
            CEffect *loaded = createEffect(effectCatalogue(), kindId, true);
            if (!loaded)
                return false;
            // The count comes from the selection read so far, which is why saveContent() writes
            // the beams ahead of the effect.
            m_targetCount = m_selection.count();
            result = loadEffect(loaded, reader) && result;
            // Gives back the old effect's use while that effect still exists. The new file's use
            // was already taken inside loadEffect() and passes to the clone, so calling
            // registerMedia() here would count it twice.
            unregisterMedia();
            delete m_effect;
            m_effect = cloneEffect(loaded);
            delete loaded;
            update();
        } else {
            reader.skipCurrentElement();
        }
    }
    return result;
}

// The media parameters carry their pre-unpacking paths only while the effect is being written, and
// then get back the paths they showed. A return between the two loops would leave the effect on
// the wrong paths.
bool CBlockRackWithEffect::saveContent(QXmlStreamWriter &writer)
{
    if (!m_effect)
        return false;
    saveBeams(writer);
    CRessourceManager *manager = CRessourceManager::instance();
    QList<QPair<QEffectParameter *, QString>> media;
    for (QEffectParameter *p : m_effect->params()) {
        if (p->type() != QEffectParameter::TypeMediaFile)
            continue;
        media.append(qMakePair(p, p->stringValue()));
        if (manager)
            p->setStringValue(manager->initialPathOf(p->stringValue()), false);
    }
    m_effect->save(writer);
    for (const auto &entry : media) {
        if (!entry.second.isEmpty())
            entry.first->setStringValue(entry.second, false);
    }
    return true;
}

// Reads an effect in the older format, where parameters are matched by name and not by position. A
// kind the catalogue cannot make returns before anything is changed, so the previous effect and
// its media use stay.
bool CBlockRackWithEffect::loadLegacyEffect(QXmlStreamReader &reader)
{
    const int kindId = reader.attributes().value(QStringLiteral("KVLTLINDEX")).toInt();
    CEffect *effect = createEffect(effectCatalogue(), kindId, false);
    if (!effect)
        return false;
    unregisterMedia();
    delete m_effect;
    m_effect = effect;
    effect->setComputationSuspended(true);

    // Stays at -1 until KVLTLPARAMS is met, so KVLTLPARAM elements ahead of it are passed over; a
    // count of 0 or less has the same effect.
    int expected = -1;
    int seen = 0;
    while (!reader.atEnd() && !reader.hasError()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("KVLTLPARAMS"))
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("KVLTLPARAMS")) {
            expected = qMin(reader.attributes().value(QStringLiteral("KVLTLNB")).toInt(),
                            BlockRackWithEffectMaxLegacyParams);
            continue;
        }
        if (reader.name() != QLatin1String("KVLTLPARAM") || expected < 1)
            continue;
        // Counted before the name is looked up, so an element that names no parameter of this
        // effect still uses up one of the expected places.
        ++seen;
        const QXmlStreamAttributes a = reader.attributes();
        const QString name = a.value(QStringLiteral("KVLTLNAME")).toString();
        QEffectParameter *target = nullptr;
        for (QEffectParameter *p : effect->params()) {
            // There is no break, so the last parameter wins if two share a name.
            if (p->name() == name)
                target = p;
        }
        if (target) {
            const QStringRef value = a.value(QStringLiteral("KVLTLVALUE"));
            switch (a.value(QStringLiteral("KVLTLTYPE")).toInt()) {
            case 0:
                target->setIntValue(value.toInt());
                break;
            case 1:
                target->setFloatValue(value.toFloat());
                break;
            case 2:
                target->setBoolValue(value.toInt() != 0);
                break;
            case 3:
                target->setStringValue(value.toString());
                if (a.hasAttribute(QStringLiteral("NAME")))
                    target->setFontValue(a.value(QStringLiteral("NAME")).toString());
                break;
            case 4:
            case 5: {
                // Types 4 and 5 share one reading loop: 4 collects colours from KVLTLVALUE, 5
                // collects points from KVLTLX and KVLTLY.
                const bool colours = a.value(QStringLiteral("KVLTLTYPE")).toInt() == 4;
                const int n = qBound(0, a.value(QStringLiteral("KVLTLNB")).toInt(), 65535);
                QList<QKvlColor> colourList;
                QList<QPointF> pointList;
                int read = 0;
                // Ends at the announced count or at the closing tag, whichever comes first: a
                // KVLTLNB of 3 with two KVLTLDATA elements gives a list of two.
                while (read < n && !reader.atEnd() && !reader.hasError()) {
                    const QXmlStreamReader::TokenType t = reader.readNext();
                    if (t == QXmlStreamReader::EndElement && reader.name() == QLatin1String("KVLTLPARAM"))
                        break;
                    if (t != QXmlStreamReader::StartElement || reader.name() != QLatin1String("KVLTLDATA"))
                        continue;
                    ++read;
                    const QXmlStreamAttributes d = reader.attributes();
                    if (colours)
                        colourList.append(QKvlColor(d.value(QStringLiteral("KVLTLVALUE")).toString()));
                    else
                        pointList.append(QPointF(d.value(QStringLiteral("KVLTLX")).toDouble(),
                                                 d.value(QStringLiteral("KVLTLY")).toDouble()));
                }
                if (colours)
                    target->setColorsValue(colourList);
                else
                    target->setPointsValue(pointList);
                break;
            }
            case 6:
                target->setIndex(value.toInt());
                break;
            case 8:
                target->setStringValue(value.toString());
                break;
            case 9:
                target->setFontValue(a.value(QStringLiteral("NAME")).toString());
                break;
            case 10:
                target->setDirection(a.value(QStringLiteral("DATA")).toInt());
                break;
            default:
                break;
            }
        }
        if (seen >= expected)
            break;
    }
    // The path is known only now that the parameters are read. The old effect's use was given back
    // before that effect was deleted.
    registerMedia();
    effect->setComputationSuspended(false);
    return true;
}

// The makers start with a null effect, which loadContent() fills in later. The casts in the
// copiers rely on the registry handing each one only racks of its own code.
void CBlockRackWithEffect::registerRackKinds()
{
    CBlockRackRegistry::registerKind(
        2, [](CTimeLineBlockArchi *block) -> CBlockRack * { return new CBlockRackWithEffectPixel(block, nullptr); },
        [](const CBlockRack &source, CTimeLineBlockArchi *block) -> CBlockRack * {
            return new CBlockRackWithEffectPixel(static_cast<const CBlockRackWithEffectPixel &>(source), block);
        });
    CBlockRackRegistry::registerKind(
        3, [](CTimeLineBlockArchi *block) -> CBlockRack * { return new CBlockRackWithEffectMapping(block, nullptr); },
        [](const CBlockRack &source, CTimeLineBlockArchi *block) -> CBlockRack * {
            return new CBlockRackWithEffectMapping(static_cast<const CBlockRackWithEffectMapping &>(source), block);
        });
    CBlockRackRegistry::registerKind(
        4, [](CTimeLineBlockArchi *block) -> CBlockRack * { return new CBlockRackWithEffectPosition(block, nullptr); },
        [](const CBlockRack &source, CTimeLineBlockArchi *block) -> CBlockRack * {
            return new CBlockRackWithEffectPosition(static_cast<const CBlockRackWithEffectPosition &>(source), block);
        });
    CBlockRackRegistry::registerEffectRacks(&blockRackWithEffectForEffect, &blockRackWithEffectName);
}
