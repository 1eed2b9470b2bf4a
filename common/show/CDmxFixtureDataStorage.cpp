// CDmxFixtureData: the binary and XML forms of the data.

#include "CDmxFixtureData.h"
#include "CDmxFixtureDataPrivate.h"

#include "QKvlUuidManager.h"

#include <QByteArray>
#include <QDataStream>
#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtMath>
#include <qfloat16.h>

#include <zlib.h>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------
// Storage

QByteArray CDmxFixtureData::toBinary() const
{
    // The count is written as a quint16, so at most 65535 channels can be stored.
    const int n = qMin(channels.size(), 65535);
    // A value of -1 marks a channel with nothing to store, and fromBinary turns it into an empty
    // entry. A coarse channel keeps the -1 when its fine partner has no preset, since nothing else
    // writes its slot.
    QVector<qint16> values(n, qint16(-1));
    for (int i = 0; i < n; ++i) {
        const CFXLChannel *c = modeChannel(i);
        // The coarse byte is written during its fine partner's turn.
        if (c && c->isMsb())
            continue;
        const PresetValue &entry = channels.at(i);
        const CFXLPreset *p = entry.preset;
        if (!p) {
            values[i] = -1;
            continue;
        }
        // A value that is not finite counts as 0, because converting a NaN to an integer below
        // would be undefined.
        const double v =
            dmxDataStoredAxisLevel(fixture, dmxDataStoredAxisOf(p), std::isfinite(entry.value) ? double(entry.value) : 0.0);
        if (hasFinePartner(p->channel)) {
            // A preset's range is given in coarse steps; the fine byte adds 255 steps at its top.
            // A preset from 128 to 255 at level 1 gives (127 * 256 + 255) + 128 * 256 = 65535,
            // stored as fine 255 and coarse 255. fromBinary inverts this formula and
            // restoreExactBeamValues repeats it, so the three must change together.
            const double w = ((int(p->dmxEnd) - int(p->dmxStart)) * 256.0 + 255.0) * v + p->dmxStart * 256.0;
            const int word = qBound(0, int(w + LevelEpsilon), 65535);
            values[i] = qint16(word & 0xFF);
            const int partner = p->channel->partnerIndex;
            // The partner may lie past the stored count; its coarse byte is then dropped.
            if (partner >= 0 && partner < n)
                values[partner] = qint16((word >> 8) & 0xFF);
        } else {
            const double w = (int(p->dmxEnd) - int(p->dmxStart)) * double(v) + p->dmxStart;
            // The conversion truncates, so LevelEpsilon keeps a product that falls a hair below a
            // whole step from losing that step. A preset from 10 to 20 at level 0.5 gives 15.
            values[i] = qint16(qBound(0, int(w + LevelEpsilon), 255));
        }
    }

    // The layout is a quint16 channel count, one qint16 per channel, a qint32 beam count, then one
    // record of fixed size per beam. fromBinary reads the same fields in the same order, and
    // nothing in the data names a version.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint16(n);
    for (qint16 v : values)
        out << v;
    out << qint32(beams.size());
    for (const BeamValues &b : beams) {
        // An unset component is written as -1, which the reader's test for levels from 0 up leaves
        // unset again.
        for (int k = 0; k < QKvlColor::ComponentCount; ++k)
            out << qfloat16(b.color.isComponentSet(k) ? b.color.getComponent(k) : -1.0f);
        out << qfloat16(float(b.pan)) << qfloat16(float(b.tilt)) << qfloat16(b.dimmer) << qfloat16(b.iris);
        // The shutter takes a single signed byte, so values from -128 to 127 come back unchanged.
        out << qint8(b.shutter);
    }
    return bytes;
}

// Fails only when even the channel count cannot be read, and channels and beams are then left as
// they were. A stream that breaks off later still returns true with what could be used.
bool CDmxFixtureData::fromBinary(const QByteArray &bytes)
{
    // The entries are about to be replaced, so trust given in an open pass is dropped first. A
    // plan skips its layout check for trusted data and would otherwise take the new entries for
    // the layout it checked before.
    trustedEpoch = 0;
    passScope = nullptr;
    QDataStream in(bytes);
    quint16 n = 0;
    in >> n;
    if (in.status() != QDataStream::Ok)
        return false;
    // Values past the end of a short stream read as 0.
    QVector<qint16> values(n, 0);
    for (int i = 0; i < n; ++i) {
        qint16 v = 0;
        in >> v;
        // The stream's status stays bad after the first failed read, so each value after that one
        // becomes 0 too.
        values[i] = in.status() == QDataStream::Ok ? v : 0;
    }

    const CFXLMode *mode = currentModeOf(fixture);
    const int modeCount = mode ? mode->getNumberOfChannels() : 0;
    channels.clear();
    // Stored values beyond the current mode's channels are ignored, and a fixture without a mode
    // gets no entries.
    const int count = qMin(int(n), modeCount);
    channels.reserve(count);
    for (int i = 0; i < count; ++i) {
        const CFXLChannel *c = mode->getChannel(i);
        const int value = values.at(i);
        // A coarse channel gets an empty entry to keep the indexes aligned with the mode. Its byte
        // is read with its fine partner, whose entry holds the level of the pair.
        if (!c || c->isMsb() || value < 0) {
            channels.append(PresetValue());
            continue;
        }
        if (hasFinePartner(c)) {
            const int partner = c->partnerIndex;
            // The test is against n and not count, since the byte is looked up among all stored
            // values.
            if (partner >= n) {
                channels.append(PresetValue());
                continue;
            }
            const int m = values.at(partner);
            // Preset ranges are in coarse steps, so the coarse byte alone selects the preset.
            CFXLPreset *p = c->getPresetForValue(m);
            if (!p) {
                channels.append(PresetValue());
                continue;
            }
            // The inverse of the word made in toBinary. For a preset from 128 to 255 with both
            // bytes at 255, the position is (255 + 65280 - 32768) / 32767 = 1.
            const double span = (int(p->dmxEnd) - int(p->dmxStart)) * 256.0 + 255.0;
            const double position = (value + m * 256.0 - p->dmxStart * 256.0) / span;
            channels.append(
                PresetValue(p, float(dmxDataAxisPositionOfStored(fixture, dmxDataStoredAxisOf(p), qBound(0.0, position, 1.0)))));
        } else {
            CFXLPreset *p = c->getPresetForValue(value);
            if (!p) {
                channels.append(PresetValue());
                continue;
            }
            int d = int(p->dmxEnd) - int(p->dmxStart);
            // A preset covering a single value has a range of 0; dividing by 1 instead gives
            // position 0. A range of 1 is unchanged.
            if (d < 2)
                d = 1;
            const double position = double(value - p->dmxStart) / d;
            channels.append(
                PresetValue(p, float(dmxDataAxisPositionOfStored(fixture, dmxDataStoredAxisOf(p), qBound(0.0, position, 1.0)))));
        }
    }
    // Remembers which mode the entries were laid out for.
    layoutMode = mode;

    beams.clear();
    qint32 beamCount = 0;
    in >> beamCount;
    // Thirteen half floats of two bytes and the shutter's byte make 27. This has to follow any
    // change to the beam record that toBinary writes.
    const qint64 recordSize = 27;
    // A damaged count must not drive the reserve below: 1000 beams would need 27000 bytes, more
    // than a short array can hold. The product is taken in 64 bits so that it cannot overflow. The
    // channels read so far are kept, without beams.
    if (in.status() != QDataStream::Ok || beamCount < 0
        || qint64(beamCount) * recordSize > qint64(bytes.size()))
        return true;
    beams.reserve(beamCount);
    for (qint32 j = 0; j < beamCount; ++j) {
        BeamValues b;
        b.color = QKvlColor();
        for (int k = 0; k < QKvlColor::ComponentCount; ++k) {
            qfloat16 v;
            in >> v;
            const float f = float(v);
            // Components are levels from 0 to 1; a record may hold any half.
            if (f >= 0.0f && std::isfinite(f))
                b.color.setComponent(k, qMin(f, 1.0f));
        }
        qfloat16 pan, tilt, dimmer, iris;
        qint8 shutter = 0;
        in >> pan >> tilt >> dimmer >> iris >> shutter;
        // The size test above counts the header and channel bytes as well, so a record can still
        // run past the end. All beams are then dropped, not just the incomplete one, while the
        // channels stay.
        if (in.status() != QDataStream::Ok) {
            beams.clear();
            break;
        }
        b.pan = sanitizedLevel(float(pan));
        b.tilt = sanitizedLevel(float(tilt));
        b.dimmer = sanitizedLevel(float(dimmer));
        b.iris = sanitizedLevel(float(iris));
        b.shutter = shutter;
        beams.append(b);
    }
    // Has to come last, as it compares the finished beams with the finished channel entries.
    restoreExactBeamValues();
    return true;
}

namespace {

// A half float keeps 11 significant bits: a stored level lies within one
// step of that precision (a 1024th of the value, or the smallest step near
// zero) of what was saved, below it when the conversion truncates.
bool CDmxFixtureDataHalfMatches(double stored, double exact)
{
    // Around 0.5 the tolerance is about 0.00049; at an exact value of 0 only the absolute term is
    // left. A NaN on either side makes the comparison false, so it never matches.
    return std::fabs(stored - exact) <= std::fabs(exact) * (1.0 / 1024.0) + 1.0 / 16777216.0;
}

// Beam levels that no channel carries exactly (a dimmer without a dimmer
// channel, a colour component without a channel of its own) come back as
// the nearest 8-bit step when the half float lies that close to one, so that
// a level saved as a whole byte reloads as that byte.
double CDmxFixtureDataSnappedLevel(double stored)
{
    // Zero, negative levels (unset), NaN and levels above 1 pass through untouched.
    if (!(stored > 0.0) || stored > 1.0)
        return stored;
    // Level 128/255 (0.501961) may be stored as 0.501953; times 255 this rounds to 128, and the
    // step is close enough to be taken. A stored 0.5 also rounds to 128, but lies 0.00196 away
    // from that step and stays 0.5.
    const double step = std::round(stored * 255.0) / 255.0;
    return CDmxFixtureDataHalfMatches(stored, step) ? step : stored;
}

} // namespace

// Works beam by beam: dimmer, iris, pan and tilt, then colour. Each value is first compared with
// the channel entries that carry it; dimmer and colour levels without a match are snapped to a
// byte step instead.
void CDmxFixtureData::restoreExactBeamValues()
{
    // Beam values are stored as half floats, too coarse for the bytes and
    // words they drive; the channel entries beside them hold those bytes
    // exactly. Where a channel follows a beam value and agrees with it to
    // the half float's precision, the beam takes the channel's value, so
    // that a reloaded show writes the same DMX as before it was saved.
    if (!fixture)
        return;
    const QList<CFixtureBeam *> &fixtureBeams = fixture->getBeams();
    const CFXLFixture *profile = fixture->getFXLFixture();
    auto exactOf = [this](const CFXLPreset *preset, double stored, double &exact) {
        const int index = entryIndexOf(preset);
        if (index < 0 || stored < 0.0)
            return false;
        const PresetValue &entry = channels.at(index);
        // The channel may stand in another of its presets, and its value then says nothing about
        // this one. The negated comparison also turns away a NaN. When the result is false, exact
        // keeps its old value and must not be used.
        if (entry.preset != preset || !(entry.value >= 0.0f) || !CDmxFixtureDataHalfMatches(stored, entry.value))
            return false;
        exact = entry.value;
        return true;
    };
    // A pan or tilt channel keeps the word (or byte) it put out, and the
    // beam the position as a half float: the position taken is one that
    // gives both again, so that the reloaded show writes the same bytes
    // and a second save the same data. Several positions give one word, and
    // which of them the show had matters where the word is worked out the
    // other way round (an inverted axis, a pan or tilt range).
    auto axisExactOf = [this, &exactOf](const CFXLPreset *preset, double stored, double &exact) {
        const int axis = dmxDataStoredAxisOf(preset);
        // Axis 0 means the preset has no stored axis to convert through, so the plain comparison
        // is enough.
        if (axis == 0)
            return exactOf(preset, stored, exact);
        const int index = entryIndexOf(preset);
        if (index < 0 || stored < 0.0)
            return false;
        const PresetValue &entry = channels.at(index);
        if (entry.preset != preset || !(entry.value >= 0.0f))
            return false;
        const bool fine = hasFinePartner(preset->channel);
        // The same scale and offset as in toBinary, for the word with a fine partner and for the
        // single byte without one.
        const double scale = fine ? (int(preset->dmxEnd) - int(preset->dmxStart)) * 256.0 + 255.0
                                  : double(int(preset->dmxEnd) - int(preset->dmxStart));
        const double offset = fine ? preset->dmxStart * 256.0 : double(preset->dmxStart);
        // With a range of 0 every position gives the same byte, and the division below would be by
        // zero.
        if (!(scale > 0.0))
            return exactOf(preset, stored, exact);
        auto word = [&](double position) {
            return int(dmxDataStoredAxisLevel(fixture, axis, position) * scale + offset + LevelEpsilon);
        };
        auto half = [](double position) { return float(qfloat16(float(position))); };
        // The word the channel puts out. Near position 0.6 one half float step spans about 32
        // words of a full 16-bit range (0.000488 * 65535), so the stored half alone cannot tell
        // which word was meant.
        const int target = word(entry.value);
        const float storedHalf = half(stored);
        // The stored position already gives the word, so it is kept and a second save writes the
        // same data.
        if (word(stored) == target) {
            exact = stored;
            return true;
        }
        // The positions that give the word, as far as the half float of
        // the position allows.
        const double a = dmxDataAxisPositionOfStored(fixture, axis, (target - offset - LevelEpsilon) / scale);
        // The stored levels that truncate to target run from target up to target + 1, less the
        // offset and the epsilon; a and b are the positions at those two ends. On an inverted axis
        // they come in reverse order, hence the qMin and qMax below.
        const double b = dmxDataAxisPositionOfStored(fixture, axis, (target + 1 - offset - LevelEpsilon) / scale);
        // The distance to the next half float: a value from 0.5 up to 1 has exponent -1, giving
        // 2^-11. For 0 it is the smallest half above zero, 2^-24.
        const double halfStep = stored > 0.0 ? std::ldexp(1.0, std::ilogb(stored) - 10) : std::ldexp(1.0, -24);
        // The search runs upward from the stored value, since a truncating conversion leaves it at
        // or below the original.
        const double low = qMax(qMin(a, b), stored);
        const double high = qMin(qMax(a, b), stored + halfStep);
        // The middle is tried first, being furthest from the edges where rounding could tip the
        // word over. Each candidate is checked for both the word and the half float, so an empty
        // interval (low above high) cannot yield a wrong position.
        for (double x : {(low + high) / 2.0, low, high, double(entry.value)}) {
            if (x >= 0.0 && x <= 1.0 && word(x) == target && half(x) == storedHalf) {
                exact = x;
                return true;
            }
        }
        // No such position (a data of an older form): the channel's when the
        // two agree, else the beam's own.
        if (std::fabs(stored - entry.value) <= halfStep + qAbs(a - b)) {
            exact = entry.value;
            return true;
        }
        return false;
    };
    for (int j = 0; j < beams.size(); ++j) {
        BeamValues &bv = beams[j];
        // Stays null for a beam beyond the fixture's list or without a profile beam. Such a beam
        // can still take pan and tilt from the profile's global presets.
        const CFXLBeam *pb = j < fixtureBeams.size() && fixtureBeams.at(j) ? fixtureBeams.at(j)->getFXLBeam() : nullptr;
        double exact = 0.0;

        bool dimmerDone = false;
        if (pb && pb->dimmerPreset && exactOf(pb->dimmerPreset, bv.dimmer, exact)) {
            bv.dimmer = float(exact);
            dimmerDone = true;
        }
        // Done only without a channel match, because the channel's value may be finer than a byte
        // step and snapping would spoil it.
        if (!dimmerDone)
            bv.dimmer = float(CDmxFixtureDataSnappedLevel(bv.dimmer));
        if (pb && pb->irisPreset && exactOf(pb->irisPreset, bv.iris, exact))
            bv.iris = float(exact);

        QList<CFXLPreset *> positionPresets;
        if (pb)
            positionPresets = pb->panTiltPresets;
        // A beam without pan or tilt presets of its own follows the global ones, provided their
        // channel lists no beams or lists this one.
        if (positionPresets.isEmpty() && profile) {
            for (CFXLPreset *preset : profile->globalPresets) {
                if (!preset->channel || (preset->type != Pan && preset->type != Tilt))
                    continue;
                const QVector<int> &driven = preset->channel->beamIndexes;
                if (driven.isEmpty() || driven.contains(j))
                    positionPresets.append(preset);
            }
        }
        // With several presets for one axis, each is compared with the value the one before it
        // left.
        for (const CFXLPreset *preset : qAsConst(positionPresets)) {
            if (preset->type == Pan && axisExactOf(preset, bv.pan, exact))
                bv.pan = exact;
            else if (preset->type == Tilt && axisExactOf(preset, bv.tilt, exact))
                bv.tilt = exact;
        }

        bool componentDone[QKvlColor::ComponentCount] = {};
        // For a colour with extra emitters the channels are not consulted, and its components are
        // just snapped below.
        if (pb && !bv.color.hasExtraEmitters()) {
            for (const CFXLPreset *preset : pb->colorPresets) {
                const int component = componentOfPresetType(preset->type);
                if (component < 0 || component >= QKvlColor::ComponentCount || !bv.color.isComponentSet(component))
                    continue;
                if (exactOf(preset, bv.color.getComponent(component), exact)) {
                    bv.color.setComponent(component, float(exact));
                    componentDone[component] = true;
                }
            }
        }
        for (int k = 0; k < QKvlColor::ComponentCount; ++k) {
            if (!componentDone[k] && bv.color.isComponentSet(k))
                bv.color.setComponent(k, float(CDmxFixtureDataSnappedLevel(bv.color.getComponent(k))));
        }
    }
}

// The stream is flushed to a byte boundary but never finished, so it carries no end marker and no
// checksum. inflateSync therefore takes the end of its input as a valid end.
QByteArray CDmxFixtureData::deflateSync(const QByteArray &bytes)
{
    z_stream stream {};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        return QByteArray();
    QByteArray out;
    // zlib's input pointer is not const, but deflate does not write through it.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    char chunk[4096];
    do {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof(chunk);
        const int ret = deflate(&stream, Z_SYNC_FLUSH);
        // Z_BUF_ERROR is no failure here: when the output exactly filled the last chunk, one more
        // call finds nothing to do, adds 0 bytes and ends the loop.
        if (ret != Z_OK && ret != Z_BUF_ERROR)
            break;
        out.append(chunk, int(sizeof(chunk) - stream.avail_out));
    } while (stream.avail_out == 0);
    // Frees the state; ending an unfinished stream may report Z_DATA_ERROR, which is expected here
    // and ignored.
    deflateEnd(&stream);
    return out;
}

// An empty result stands for failure as well as for empty input. The caller can treat it as
// damage, since toBinary gives at least 6 bytes (the two counts).
QByteArray CDmxFixtureData::inflateSync(const QByteArray &bytes, int maxSize)
{
    if (bytes.isEmpty())
        return QByteArray();
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return QByteArray();
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    QByteArray out;
    bool ok = true;
    static const int ChunkSize = 32768;
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk.data());
        stream.avail_out = ChunkSize;
        const uInt inBefore = stream.avail_in;
        const int ret = inflate(&stream, Z_SYNC_FLUSH);
        const int produced = ChunkSize - int(stream.avail_out);
        // Z_BUF_ERROR means no progress was possible in this call, which happens when the previous
        // chunk came back exactly full; the tests below decide whether it is the end.
        if (ret != Z_OK && ret != Z_STREAM_END && ret != Z_BUF_ERROR) {
            ok = false;
            break;
        }
        // Checked before the append, so the result never grows past maxSize even when a small
        // input expands enormously.
        if (out.size() + produced > maxSize) {
            ok = false;
            break;
        }
        out.append(chunk.constData(), produced);
        if (ret == Z_STREAM_END)
            break;
        // More output may be pending while the buffer came back full.
        if (stream.avail_out == 0)
            continue;
        // The normal end of data from deflateSync. A stream that was cut off ends here too, and
        // fromBinary copes with the short data.
        if (stream.avail_in == 0)
            break;
        if (produced == 0 && stream.avail_in == inBefore) {
            // No progress: a damaged stream.
            ok = false;
            break;
        }
    }
    inflateEnd(&stream);
    // After an error the part already unpacked is thrown away.
    return ok ? out : QByteArray();
}

bool CDmxFixtureData::save(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(FixtureDataElement);
    writer.writeAttribute(QStringLiteral("FIXTURE"), fixture ? fixture->getUuid() : QString());
    // Base64 makes the packed bytes fit for an attribute. load undoes the steps in reverse:
    // Base64, inflateSync, fromBinary.
    writer.writeAttribute(QStringLiteral("DATA"), QString::fromLatin1(deflateSync(toBinary()).toBase64()));
    writer.writeEndElement();
    return true;
}

bool CDmxFixtureData::saveMap(const CFixtureDataMap &map, QXmlStreamWriter &writer)
{
    // Written in patch order (fixture index, then UUID), so that saving the
    // same project twice gives the same file.
    QVector<CDmxFixtureData *> datas;
    datas.reserve(map.size());
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        if (it.value())
            datas.append(it.value());
    std::sort(datas.begin(), datas.end(), [](const CDmxFixtureData *a, const CDmxFixtureData *b) {
        const CFixture *fa = a->getFixture();
        const CFixture *fb = b->getFixture();
        const quint32 ia = fa ? fa->getIndex() : 0;
        const quint32 ib = fb ? fb->getIndex() : 0;
        // Equal indexes, including the 0 used for data without a fixture, are ordered by UUID, as
        // std::sort does not keep the order of equal elements.
        if (ia != ib)
            return ia < ib;
        return (fa ? fa->getUuid() : QString()) < (fb ? fb->getUuid() : QString());
    });
    writer.writeStartElement(FixtureDatasElement);
    writer.writeAttribute(QStringLiteral("NB"), QString::number(datas.size()));
    for (int n = 0; n < datas.size(); ++n) {
        datas[n]->save(writer);
        if (n % 20 == 0)
            QKvlApplication::processPendingEvents();
    }
    writer.writeEndElement();
    return true;
}

bool CDmxFixtureData::load(QXmlStreamReader &reader)
{
    trustedEpoch = 0;
    passScope = nullptr;
    const QXmlStreamAttributes attributes = reader.attributes();
    const QString uuid = attributes.value(QStringLiteral("FIXTURE")).toString();
    fixture = dynamic_cast<CFixture *>(QKvlUuidManager::findObject(uuid));
    // Data of a fixture the project does not know is skipped without an error. The fixture stays
    // null, and that is what makes loadMap discard the object.
    if (!fixture) {
        qDebug() << "CDmxFixtureData::load fixture not found";
        reader.skipCurrentElement();
        return true;
    }
    layoutMode = currentModeOf(fixture);
    channels.clear();
    beams.clear();

    if (attributes.hasAttribute(QStringLiteral("DATA"))) {
        const QByteArray packed = QByteArray::fromBase64(attributes.value(QStringLiteral("DATA")).toUtf8());
        const QByteArray bytes = inflateSync(packed);
        // Skipped before the result is looked at, so that the reader stands at the end of this
        // element even when the data is damaged and loadMap can go on with the next one.
        reader.skipCurrentElement();
        if (bytes.isEmpty()) {
            qWarning() << "CDmxFixtureData::load damaged channel data of fixture" << uuid;
            return false;
        }
        fromBinary(bytes);
        syncToFixture();
        return true;
    }

    // Older form: one "PRESET" per channel and one "BEAM" per beam.
    const int channelLimit = qMax(0, fixture->getNumberOfChannels());
    const int beamLimit = fixture->getNumberOfBeams();
    while (!reader.atEnd()) {
        reader.readNext();
        QKvlApplication::processPendingEvents();
        if (reader.isEndElement() && reader.name() == FixtureDataElement)
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("PRESETS")) {
            readListItems(reader, QLatin1String("PRESETS"), QLatin1String("PRESET"), [&](const QXmlStreamAttributes &a) {
                CFXLPreset *preset = nullptr;
                auto *profile = dynamic_cast<CFXLFixture *>(
                    QKvlUuidManager::findObject(a.value(QStringLiteral("FXLFIXTURE")).toString()));
                // If the profile, channel or preset cannot be found, the entry below is still
                // appended, empty, so that later entries keep their channel index.
                if (profile) {
                    const CFXLChannel *c = profile->getChannel(a.value(QStringLiteral("FXLCHANNEL")).toInt());
                    if (c)
                        preset = c->getPreset(a.value(QStringLiteral("FXLPRESET")).toInt());
                }
                float value = a.value(QStringLiteral("VAL")).toFloat();
                if (!std::isfinite(value))
                    value = 0.0f;
                // Entries are matched to channels by order alone; those beyond the fixture's
                // channels are dropped.
                if (channels.size() < channelLimit) {
                    // An entry holds a preset of its own channel only.
                    const int i = channels.size();
                    const CFXLMode *mode = layoutMode;
                    if (preset && (!mode || mode->getChannel(i) != preset->channel))
                        preset = nullptr;
                    channels.append(preset ? PresetValue(preset, qBound(0.0f, value, 1.0f)) : PresetValue());
                }
            });
        } else if (reader.name() == QLatin1String("BEAMS")) {
            readListItems(reader, QLatin1String("BEAMS"), QLatin1String("BEAM"), [&](const QXmlStreamAttributes &a) {
                if (beams.size() < beamLimit) {
                    BeamValues b;
                    b.color = QKvlColor(a.value(QStringLiteral("COLOR")).toString());
                    // Components are levels from 0 to 1, whatever the text says.
                    for (int k = 0; k < QKvlColor::ComponentCount; ++k) {
                        if (!b.color.isComponentSet(k))
                            continue;
                        const float f = b.color.getComponent(k);
                        if (!(f >= 0.0f) || !std::isfinite(f))
                            b.color.setComponent(k, -1.0f);
                        else if (f > 1.0f)
                            b.color.setComponent(k, 1.0f);
                    }
                    b.dimmer = sanitizedLevel(a.value(QStringLiteral("DIMMER")).toFloat());
                    b.pan = sanitizedLevel(a.value(QStringLiteral("PAN")).toFloat());
                    b.tilt = sanitizedLevel(a.value(QStringLiteral("TILT")).toFloat());
                    b.shutter = a.value(QStringLiteral("SHUTTER")).toInt();
                    b.iris = sanitizedLevel(a.value(QStringLiteral("IRIS")).toFloat());
                    beams.append(b);
                }
            });
        } else {
            // Skips an unknown element with its children, so that a nested element is not mistaken
            // for a list of this fixture.
            reader.skipCurrentElement();
        }
    }
    syncToFixture();
    return true;
}

// A damaged or unknown entry is dropped and the rest is still loaded; the result is true even
// after an XML error, with the entries read up to there.
bool CDmxFixtureData::loadMap(CFixtureDataMap &map, QXmlStreamReader &reader)
{
    reader.attributes().value(QStringLiteral("NB"));
    int tokens = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (++tokens % 20 == 0)
            QKvlApplication::processPendingEvents();
        if (reader.hasError())
            break;
        if (reader.isEndElement() && reader.name() == FixtureDatasElement)
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() != FixtureDataElement) {
            reader.skipCurrentElement();
            continue;
        }
        auto *data = new CDmxFixtureData();
        const bool ok = data->load(reader);
        if (ok && data->fixture) {
            // The map owns its objects. A new key starts with a null pointer, whose deletion does
            // nothing; when a fixture appears twice, the earlier object is deleted and the last
            // one read stays.
            CDmxFixtureData *&slot = map[data->fixture];
            delete slot;
            slot = data;
        } else {
            delete data;
        }
    }
    return true;
}
