/*
 * Reads timelines, blocks and sub-lines from KVLTL elements of an XML stream and builds racks and
 * automations from them. The timeline loader settles the mapping item and the beams and passes
 * them to the block loader, which makes a rack and gives it to the sub-line loader. All share one
 * reader, and each loader has to leave it on the end of its own element for the caller's loop to
 * go on. Failures are mostly gathered in a result flag while reading continues, so a false return
 * can leave partly loaded content.
 */
#include "OlderBlockFormat.h"

#include "CArea.h"
#include "CBlockRack.h"
#include "CBlockRackRegistry.h"
#include "CBlockRackWithFeature.h"
#include "CFXLChannel.h"
#include "CFXLMode.h"
#include "CFXLPreset.h"
#include "CFeatureGroup.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelections.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CMappingItem.h"
#include "CSceneArchi.h"
#include "CShowArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineKeyPoint.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <exception>

namespace {

bool olderBlockFormatFlag(const QXmlStreamAttributes &a, const char *name)
{
    // Only the exact upper-case word counts; a missing attribute gives an empty value and so
    // false.
    return a.value(QLatin1String(name)) == QLatin1String("TRUE");
}

bool olderBlockFormatAtEnd(const QXmlStreamReader &reader, const char *name)
{
    return reader.isEndElement() && reader.name() == QLatin1String(name);
}

// Leaves the reader on the end of the element it stood in when a reader
// stopped somewhere inside it (or never entered it).
void olderBlockFormatFinish(QXmlStreamReader &reader, const char *name)
{
    // Still on the start tag means that nobody entered the element, so it is skipped whole.
    if (reader.isStartElement() && reader.name() == QLatin1String(name)) {
        reader.skipCurrentElement();
        return;
    }
    // Does nothing when the reader already stands on the end tag. The other two tests stop the
    // loop on a truncated or broken stream.
    while (!olderBlockFormatAtEnd(reader, name) && !reader.atEnd() && !reader.hasError())
        reader.readNext();
}

float olderBlockFormatLoop(float loopCount)
{
    // Zero, negative, infinite and NaN counts become 1, so the result can be divided by. A missing
    // attribute is read as 0 and ends up here too.
    return std::isfinite(loopCount) && loopCount > 0.0f ? loopCount : 1.0f;
}

// The content of one loop, and the rack it is given to, and where the rack
// takes its beams from.
void olderBlockFormatSize(CTimeLineBlockArchi *block, CBlockRack *rack, int ticks)
{
    block->setContentDuration(KVLTime(ticks));
    rack->setDuration(KVLTime(ticks));
}

void olderBlockFormatAttach(CBlockRack *rack, CFixtureBeamSelectionsShowArchi *source,
                            const CFixtureBeamSelections &selection, CMappingItem *mappingItem)
{
    // The first match wins: a named group goes before the mapping item, and that before the plain
    // selection. An empty selection is not set at all.
    if (source)
        rack->setSource(source);
    else if (rack->isMapping())
        rack->setMappingItem(mappingItem);
    else if (!selection.isEmpty())
        rack->setSelection(selection);
    // A feature rack gets a group for every profile of its beams that has
    // none yet, so that the profile channels' key points find their lines.
    if (auto *features = dynamic_cast<CBlockRackWithFeature *>(rack)) {
        // Reads the selection back from the rack, so the beams must have been attached above.
        for (CFixtureBeam *beam : features->selection().getBeams()) {
            CFixture *fixture = beam ? beam->getFixture() : nullptr;
            CFXLFixture *profile = fixture ? fixture->getFXLFixture() : nullptr;
            // Also prevents duplicates: of two beams with one profile, the first inserts the group
            // and the second finds it.
            if (profile && !features->featureGroupForMode(profile))
                features->insertFeatureGroup(new CFeatureGroup(profile, features), -1);
        }
    }
    rack->update();
}

CBlockRack *olderBlockFormatMakeRack(CTimeLineBlockArchi *block, int rackType)
{
    CBlockRack *rack = CBlockRackRegistry::create(rackType, block);
    // The rack must be in place before the automations are rebuilt for it. Callers test the
    // returned pointer for null.
    block->setRack(rack);
    block->rebuildAutomations();
    return rack;
}

// Reads the scalar attributes through the current reader, so that both
// formats set them alike: the rack position becomes 0 and the link flag
// stays as the block has it.
void olderBlockFormatAttributes(CTimeLineBlockArchi *block, const QXmlStreamAttributes &a)
{
    // Works as a filter: an attribute of the element that is not in this list never reaches
    // loadAttributes.
    static const char *const names[] = {"KVLTLNAME",    "KVLUID",         "KVLTLDURATION", "KVLTLSTARTTIME",
                                        "KVLTLFADEIN",  "KVLTLFADEOUT",   "KVLTLSTARTSLOT", "KVLTLENDSLOT",
                                        "KVLTLLOOP",    "KVLTLCUSTOMLOOP", "KVLTLSTATIC"};
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(QStringLiteral("KVLTLBLOCK"));
    for (const char *name : names) {
        // An absent attribute stays absent in the copy instead of turning into an empty value.
        if (a.hasAttribute(QLatin1String(name)))
            writer.writeAttribute(QLatin1String(name), a.value(QLatin1String(name)).toString());
    }
    writer.writeAttribute(QStringLiteral("KVLTLRACKPOSITION"), QStringLiteral("0"));
    writer.writeAttribute(QStringLiteral("KVLTLLINK"), block->isLinked() ? QStringLiteral("TRUE")
                                                                         : QStringLiteral("FALSE"));
    writer.writeEndElement();
    // A separate reader on the copy, moved onto its start tag because attributes can be read only
    // there. The caller's reader does not move.
    QXmlStreamReader inner(xml);
    inner.readNextStartElement();
    block->loadAttributes(inner);
}

// The media rack of an audio path, read from its stored form so that it
// is whatever media rack the program registered.
void olderBlockFormatMedia(CTimeLineBlockArchi *block, const QString &path)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(QStringLiteral("KVLRACK"));
    writer.writeAttribute(QStringLiteral("RACKTYPE"), QStringLiteral("6"));
    // Needs the block's duration, so the block's attributes must be loaded before this is called.
    writer.writeAttribute(QStringLiteral("KVLTLDURATION"), QString::number(block->duration().totalMsecs()));
    writer.writeAttribute(QStringLiteral("KVLTLMEDIAPATH"), path);
    writer.writeEndElement();
    QXmlStreamReader inner(xml);
    inner.readNextStartElement();
    block->loadRack(inner);
    // Without a rack nothing more happens here, and the block loader goes on to make one of
    // another kind.
    if (CBlockRack *rack = block->rack()) {
        // The media rack gets the full block duration, not the length of one loop.
        rack->setDuration(block->duration());
        block->rebuildAutomations();
        rack->update();
    }
}

// The line of a profile group that drives the preset's channel, when the
// rack has a group for the preset's profile.
CTimeLineAutomationArchi *olderBlockFormatChannelLine(CFeatureGroupSource *groups, const CFXLPreset *preset)
{
    // Walks from preset to channel, mode and profile; a gap anywhere gives a null profile and no
    // line.
    CFXLChannel *channel = preset ? preset->getChannel() : nullptr;
    CFXLMode *mode = channel ? channel->getMode() : nullptr;
    CFXLFixture *profile = mode ? mode->getFixture() : nullptr;
    if (!profile)
        return nullptr;
    CFeatureGroup *group = groups->featureGroupForMode(profile);
    // The generic group is refused because the index used below is a channel index of the
    // profile's mode.
    if (!group || group->isGeneric())
        return nullptr;
    for (int i = 0; i < mode->getNumberOfChannels(); ++i) {
        if (mode->getChannel(i) == channel)
            return group->line(i);
    }
    return nullptr;
}

bool olderBlockFormatBeams(QXmlStreamReader &reader, CShowArchi *show, CFixtureBeamSelections &beams,
                           CFixtureBeamSelectionsShowArchi *&source)
{
    const QXmlStreamAttributes a = reader.attributes();
    const QString identity = a.value(QLatin1String("KVLUID")).toString();
    // An identity means that the element names a beam group of the show; without one it lists
    // single beams.
    if (!identity.isEmpty()) {
        // Consumed before the lookup, so that every return below leaves the reader on the end tag.
        reader.skipCurrentElement();
        if (!show)
            return false;
        for (CFixtureBeamSelectionsShowArchi *named : show->getBeamSelectionsOfArea(nullptr)) {
            if (named && named->getUuid() == identity) {
                source = named;
                return true;
            }
        }
        return false;
    }
    const qint64 n = a.value(QLatin1String("KVLTLNB")).toLongLong();
    const QList<CFixture *> fixtures = show ? show->getFixtures()->toList() : QList<CFixture *>();
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError() || olderBlockFormatAtEnd(reader, "KVLTLBEAMS"))
            break;
        if (!reader.isStartElement())
            continue;
        // Beams past the limit are skipped, not counted, so a file that declares more of them
        // fails the count check below.
        if (reader.name() != QLatin1String("KVLTLBEAM") || beams.count() >= OlderBlockFormat::MaxBeams) {
            reader.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes b = reader.attributes();
        const QString fixtureId = b.value(QLatin1String("KVLUID")).toString();
        const int index = b.value(QLatin1String("KVLTLINDEX")).toInt();
        const int slot = b.hasAttribute(QLatin1String("KVLTLSLOT")) ? b.value(QLatin1String("KVLTLSLOT")).toInt() : -1;
        for (CFixture *fixture : fixtures) {
            if (fixture && fixture->getUuid() == fixtureId) {
                // The slot is bounded to 16 bits: a missing one, -1, becomes 0, and 70000 becomes
                // 65535.
                if (CFixtureBeam *beam = fixture->getBeam(index))
                    beams.addBeam(beam, quint16(qBound(0, slot, 0xffff)));
                // Identities are taken as unique, so the search ends even when the fixture has no
                // beam at that index. Such a beam shows up only as a wrong count.
                break;
            }
        }
        reader.skipCurrentElement();
    }
    if (n != beams.count()) {
        qDebug() << "Wrong number of beams";
        // The beams found so far stay in the caller's selection despite the false result.
        return false;
    }
    return true;
}

bool olderBlockFormatBlocks(CTimeLineArchi *timeLine, QXmlStreamReader &reader,
                            CFixtureBeamSelectionsShowArchi *source, const CFixtureBeamSelections &beams,
                            CMappingItem *mappingItem)
{
    bool result = true;
    try {
        const qint64 n = reader.attributes().value(QLatin1String("KVLTLNB")).toLongLong();
        // Blocks gather here first and reach the timeline in one go after the loop.
        QList<CTimeLineBlock *> read;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.hasError()) {
                result = false;
                break;
            }
            if (olderBlockFormatAtEnd(reader, "KVLTLBLOCKS"))
                break;
            if (!reader.isStartElement())
                continue;
            if (reader.name() != QLatin1String("KVLTLBLOCK")) {
                reader.skipCurrentElement();
                continue;
            }
            // Counts the blocks already on the timeline plus those read now, because both end up
            // in the same list.
            if (timeLine->getNumberOfBlocks() + read.size() >= OlderBlockFormat::MaxBlocks) {
                reader.skipCurrentElement();
                result = false;
                continue;
            }
            auto *block = new CTimeLineBlockArchi(timeLine);
            // The load stands left of the && so that it always runs. The other way round, one
            // failed block would keep the following ones from being read.
            result = OlderBlockFormat::loadBlock(block, reader, source, beams, mappingItem) && result;
            // Kept in file order whatever its duration.
            read.append(block);
        }
        // A wrong count only turns the result false; the blocks that were read are still added.
        if (n != read.size()) {
            qDebug() << "Wrong number of blocks";
            result = false;
        }
        // One list change: the type and the block order follow it.
        timeLine->setBlocks(timeLine->blocks() + read);
    } catch (const std::exception &) {
        qWarning() << "CTimeLine::loadBlocks";
        result = false;
    }
    return result;
}

} // namespace

int OlderBlockFormat::loopTicks(int durationTicks, float loopCount)
{
    // 100 ticks over 2.5 loops give 40 and over 3 loops 33, as the fraction is cut off.
    const double ticks = double(qMax(0, durationTicks)) / double(olderBlockFormatLoop(loopCount));
    // A block of 0 ticks still gets 1, so the content length is never zero.
    return qMax(1, int(ticks));
}

bool OlderBlockFormat::loadTimeLine(CTimeLineArchi *timeLine, QXmlStreamReader &reader)
{
    if (!timeLine)
        return false;
    bool result = true;
    try {
        const QXmlStreamAttributes a = reader.attributes();
        timeLine->setName(a.value(QLatin1String("KVLTLNAME")).toString());
        timeLine->setUuid(a.value(QLatin1String("KVLUID")).toString());
        // A master timeline takes all beams of the scene's area, and its own beam element is
        // skipped in the loop.
        const bool master = olderBlockFormatFlag(a, "KVLTLISMASTER");
        const int target = a.value(QLatin1String("KVLTLTARGET")).toInt();
        bool ok = false;
        const int blending = a.value(QLatin1String("KVLTLBLENDING")).toInt(&ok);
        // A missing or unreadable blending value becomes 0.
        timeLine->setBlending(ok ? blending : 0);
        timeLine->setMuted(olderBlockFormatFlag(a, "KVLTLMUTED"));
        timeLine->setLocked(olderBlockFormatFlag(a, "KVLTLLOCKED"));
        timeLine->setFolded(olderBlockFormatFlag(a, "KVLTLFOLDED"));

        // Without a scene there is no show either: the mapping stays null and named groups cannot
        // be found.
        CSceneArchi *scene = timeLine->scene();
        CShowArchi *show = scene ? scene->project() : nullptr;
        CMappingItem *mappingItem = nullptr;
        const QString mapping = a.value(QLatin1String("KVLTLMAPPING")).toString();
        if (!mapping.isEmpty() && show) {
            for (CMappingItem *item : show->getMappingItems()) {
                if (item && item->getUuid() == mapping) {
                    mappingItem = item;
                    break;
                }
            }
        }
        // Both outlive the loop because a beam element fills them for the block lists after it.
        // Blocks that come before the beam element are loaded without those beams.
        CFixtureBeamSelections beams;
        CFixtureBeamSelectionsShowArchi *source = nullptr;
        if (master && scene && scene->area())
            beams = CFixtureBeamSelections(scene->area()->getBeams());

        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.hasError()) {
                result = false;
                break;
            }
            if (olderBlockFormatAtEnd(reader, "KVLTLTIMELINE"))
                break;
            if (!reader.isStartElement())
                continue;
            // Here too the loader is called before the flag is tested, so an earlier failure does
            // not stop it.
            if (reader.name() == QLatin1String("KVLTLBLOCKS"))
                result = olderBlockFormatBlocks(timeLine, reader, source, beams, mappingItem) && result;
            else if (reader.name() == QLatin1String("KVLTLBEAMS") && !master && target == 0)
                result = olderBlockFormatBeams(reader, show, beams, source) && result;
            else
                reader.skipCurrentElement();
        }
    } catch (const std::exception &) {
        qWarning() << "CTLShow::loadFixtures";
        result = false;
    }
    return result;
}

bool OlderBlockFormat::loadBlock(CTimeLineBlockArchi *block, QXmlStreamReader &reader,
                                 CFixtureBeamSelectionsShowArchi *source, const CFixtureBeamSelections &selection,
                                 CMappingItem *mappingItem)
{
    if (!block)
        return false;
    bool result = true;
    try {
        // A rack the block already has must go first: the loop below passes over effects as soon
        // as there is a rack.
        block->setRack(nullptr);
        block->rebuildAutomations();
        const QXmlStreamAttributes a = reader.attributes();
        olderBlockFormatAttributes(block, a);
        const float loop = olderBlockFormatLoop(a.value(QLatin1String("KVLTLLOOP")).toFloat());
        // Uses the duration that the attributes have just set; taken earlier, it would be the
        // block's previous one.
        const int ticks = loopTicks(block->duration().toTicks(), loop);

        // An audio path is handled before the child elements, so its media rack is in place when
        // they are read and any effect is passed over.
        const QString audio = a.value(QLatin1String("KVLTLAUDIO")).toString();
        if (!audio.isEmpty())
            olderBlockFormatMedia(block, audio);

        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.hasError()) {
                result = false;
                break;
            }
            if (olderBlockFormatAtEnd(reader, "KVLTLBLOCK"))
                break;
            if (!reader.isStartElement())
                continue;
            if (reader.name() == QLatin1String("KVLTLEFFECT")) {
                const int type = reader.attributes().value(QLatin1String("KVLTLTYPE")).toInt();
                // A second effect, or the kind without rack, is passed over.
                if (block->rack() || type == 5) {
                    reader.skipCurrentElement();
                    continue;
                }
                // Types 2, 3 and 4 keep their number as rack type. Everything else that gets here,
                // such as 0 or 1, becomes the feature rack, type 1.
                const int rackType = type == 2 || type == 3 || type == 4 ? type : 1;
                CBlockRack *rack = olderBlockFormatMakeRack(block, rackType);
                if (!rack) {
                    reader.skipCurrentElement();
                    continue;
                }
                if (rack->isMapping())
                    rack->setMappingItem(mappingItem);
                // A feature rack reads nothing from the effect element, and the finish call below
                // skips it whole.
                if (rackType != 1)
                    result = rack->loadLegacyEffect(reader) && result;
                // The effect's reader may stop anywhere inside the element; the loop needs the
                // reader on the end tag.
                olderBlockFormatFinish(reader, "KVLTLEFFECT");
                // Comes after the effect was read, so that the length of one loop stands whatever
                // the effect set.
                olderBlockFormatSize(block, rack, ticks);
                olderBlockFormatAttach(rack, source, selection, mappingItem);
            } else if (reader.name() == QLatin1String("KVLTLSUBLINES")) {
                // Sub-lines may come without an effect before them, and they need a rack whose
                // lines they can fill.
                if (!block->rack()) {
                    // Sized and attached like a feature rack made at the end,
                    // so that its lines and its content have one length.
                    if (CBlockRack *rack = olderBlockFormatMakeRack(block, 1)) {
                        olderBlockFormatSize(block, rack, ticks);
                        olderBlockFormatAttach(rack, source, selection, mappingItem);
                    }
                }
                // Tested again because the rack may be of another kind, or creation may have
                // failed; the sub-lines are skipped then.
                if (block->rackType() == 1)
                    result = loadSubLines(block, reader, loop) && result;
                else
                    reader.skipCurrentElement();
            } else {
                reader.skipCurrentElement();
            }
        }
        // Neither audio, an effect nor sub-lines produced a rack, so the block gets a feature rack
        // without key points.
        if (!block->rack()) {
            if (CBlockRack *rack = olderBlockFormatMakeRack(block, 1)) {
                olderBlockFormatSize(block, rack, ticks);
                olderBlockFormatAttach(rack, source, selection, mappingItem);
            }
        }
    } catch (const std::exception &) {
        qWarning() << "CTimeLineBlock::load";
        result = false;
    }
    // Outside the try block, so the cache is dropped after a failed load as well.
    block->invalidateAutomationCache();
    return result;
}

bool OlderBlockFormat::loadSubLines(CTimeLineBlockArchi *block, QXmlStreamReader &reader, float loopCount)
{
    if (!block)
        return false;
    bool result = true;
    try {
        const qint64 expected = reader.attributes().value(QLatin1String("KVLTLNB")).toLongLong();
        const float loop = olderBlockFormatLoop(loopCount);
        // Two lengths are in use: ticks of a single loop for the lines of the rack's groups, and
        // milliseconds of the whole block for the block's own automations.
        const int ticks = loopTicks(block->duration().toTicks(), loop);
        const int msecs = block->duration().totalMsecs();
        // Null for any rack but a feature rack; only the block's own automations can be filled
        // then.
        auto *groups = block->rackType() == 1 ? dynamic_cast<CFeatureGroupSource *>(block->rack()) : nullptr;
        // A null profile asks for the generic group.
        CFeatureGroup *generic = groups ? groups->featureGroupForMode(nullptr) : nullptr;
        qint64 count = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.hasError()) {
                result = false;
                break;
            }
            if (olderBlockFormatAtEnd(reader, "KVLTLSUBLINES"))
                break;
            if (!reader.isStartElement())
                continue;
            // Sub-lines over the limit are not counted, so the check at the end reports them when
            // the file declared them.
            if (reader.name() != QLatin1String("KVLTLSUBLINE") || count >= MaxSubLines) {
                reader.skipCurrentElement();
                continue;
            }
            // Counted before the type is known: a sub-line that finds no line still matches the
            // declared number.
            ++count;
            const int type = reader.attributes().value(QLatin1String("KVLTLTYPE")).toInt();
            CTimeLineAutomationArchi *line = nullptr;
            float lineLoops = 1.0f;
            int length = ticks;
            if (type >= 201 && type <= 203) {
                // Types 201 to 203 become kinds 0 to 2, so 202 gives kind 1. These lines run over
                // the whole block and therefore also get the loop count.
                line = block->automationOfKind(type - 201);
                lineLoops = loop;
                length = msecs;
            } else if (type == 100 || type == 101 || type == 4) {
                line = generic ? generic->line(type == 100 ? 0 : type == 101 ? 1 : 2) : nullptr;
            } else if (groups) {
                // Preset key points of profile channels.
                while (!reader.atEnd()) {
                    reader.readNext();
                    if (reader.hasError() || olderBlockFormatAtEnd(reader, "KVLTLSUBLINE"))
                        break;
                    if (!reader.isStartElement() || reader.name() != QLatin1String("KVLTLKEYPOINT"))
                        continue;
                    CTimeLineKeyPoint keyPoint(-1.0f, -1.0f, CTimeLineKeyPoint::Automatic);
                    keyPoint.readOldXml(reader);
                    // The preset decides the line, so key points of one sub-line can land on
                    // different channels. One whose preset leads to no line is dropped.
                    if (CTimeLineAutomationArchi *channelLine =
                            olderBlockFormatChannelLine(groups, keyPoint.value().preset())) {
                        // The stored position is a fraction of one loop: 0.25 of 400 ticks becomes
                        // 100.
                        keyPoint.setPosition(float(ticks) * keyPoint.position());
                        channelLine->insertKeyPoint(keyPoint);
                    }
                    // Needs the reader still on the key point's start tag; from its end tag this
                    // would skip the rest of the sub-line.
                    reader.skipCurrentElement();
                }
                // The reader is already on the sub-line's end tag, so the skip below must not run:
                // it would swallow the rest of the list.
                continue;
            }
            if (line)
                line->readOldXml(reader, length, lineLoops);
            else
                reader.skipCurrentElement();
        }
        // A mismatch makes the result false but keeps every key point that was read.
        if (count != expected) {
            qDebug() << "Wrong number of sublines";
            result = false;
        }
    } catch (const std::exception &) {
        qWarning() << "CTimeLineBlock::loadSubLines";
        result = false;
    }
    // Key points may have changed even when reading failed, so the cache is dropped in either
    // case.
    block->invalidateAutomationCache();
    return result;
}
