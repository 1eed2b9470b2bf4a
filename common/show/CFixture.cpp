/*
 * Keeps a fixture's address, its channels and beams built from a profile, its drawing on the plan
 * and its XML form. createBeamsAndChannels fills the two lists that the lookups, the geometry and
 * the XML content work on, so it comes before readFixtureContent. Size, shape and angle flow
 * through the beams' offsets and rects into boundingRect, while the display name is rebuilt on
 * demand through displayNameDirty. Reading takes readFixtureAttributes first, since the content is
 * placed by the address and position it sets; writing takes writeFixtureStart, then
 * writeFixtureEnd.
 */
#include "CFixture.h"

#include "CChannel.h"
#include "CFixtureAddr.h"
#include "CFixtureBeam.h"
#include "ShowCoreBuilder.h"

#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "QtFXLFunctions.h"
#include "QtKvlWord.h"

#include <QDebug>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

QString fixtureTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

// Outline points a fixture may carry; more is not a drawing but damage.
constexpr int MaxControlPoints = 4096;

QString attr(QXmlStreamReader *r, const char *name)
{
    return r->attributes().value(QLatin1String(name)).toString();
}

// Tells a missing attribute from an empty one; attr gives an empty string for both.
bool hasAttr(QXmlStreamReader *r, const char *name)
{
    return r->attributes().hasAttribute(QLatin1String(name));
}

// A missing or malformed number reads as 0, so a caller for whom 0 is a real value has to ask
// hasAttr first.
qint64 attrInt(QXmlStreamReader *r, const char *name)
{
    bool ok = false;
    const qint64 v = r->attributes().value(QLatin1String(name)).toLongLong(&ok);
    return ok ? v : 0;
}

// A range bound of the fixture element: a fraction of the output range.
float attrFraction(QXmlStreamReader *r, const char *name, float fallback)
{
    bool ok = false;
    const double v = r->attributes().value(QLatin1String(name)).toDouble(&ok);
    // The texts "nan" and "inf" parse successfully, so ok alone does not keep them out, and qBound
    // cannot order a NaN.
    if (!ok || !std::isfinite(v))
        return fallback;
    return float(qBound(0.0, v, 1.0));
}

// Plan coordinates of the fixture element are bounded: larger ones are damage.
int attrCoordinate(QXmlStreamReader *r, const char *name)
{
    // Bounded while still 64 bits wide, so the conversion to int cannot cut off high bits.
    return int(qBound<qint64>(-1000000, attrInt(r, name), 1000000));
}

// Fractions are cut off and short numbers padded to two digits: the points (5.7, 12) and (100, 3)
// become "05,12;100,03".
QString controlPointsText(const QVector<QPointF> &points)
{
    QStringList pairs;
    for (const QPointF &p : points)
        pairs << QStringLiteral("%1,%2").arg(int(p.x()), 2, 10, QLatin1Char('0')).arg(int(p.y()), 2, 10, QLatin1Char('0'));
    return pairs.join(QLatin1Char(';'));
}

// Appends the "x,y;x,y" pairs of text, each moved back by shift; pairs that
// do not parse are skipped.
void appendControlPoints(QVector<QPointF> &points, const QString &text, int shift)
{
    const QStringList pairs = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        // The limit counts the points already in the list as well; the rest of the text is
        // dropped.
        if (points.size() >= MaxControlPoints)
            break;
        const QStringList xy = pair.split(QLatin1Char(','));
        if (xy.size() != 2)
            continue;
        bool okX = false, okY = false;
        const qint64 x = xy.at(0).trimmed().toLongLong(&okX);
        const qint64 y = xy.at(1).trimmed().toLongLong(&okY);
        // Bounded like the plan coordinates, so that neither the subtraction
        // nor the integers written back can overflow.
        if (okX && okY)
            points.append(QPointF(double(qBound<qint64>(-1000000, x - shift, 1000000)),
                                  double(qBound<qint64>(-1000000, y - shift, 1000000))));
    }
}

} // namespace

CFixture::CFixture(CFixtureAddr *fixtureAddress)
    : address(fixtureAddress)
    , profile(nullptr)
    , index(0)
    , area(nullptr)
    , invertPan(false)
    , invertTilt(false)
    , swapPanTilt(false)
    , listChecked(false)
    , size(30)
    , shape(1)
    , angle(0.0f)
    , colorIndex(0)
    , minPan(0.0f)
    , maxPan(1.0f)
    , minTilt(0.0f)
    , maxTilt(1.0f)
    , minDimmer(0.0f)
    , maxDimmer(1.0f)
    , displayNameDirty(true)
{
}

CFixture::~CFixture()
{
    clearChannelsAndBeams();
}

// qDeleteAll frees the objects but leaves their pointers in the list, so each list is cleared at
// once. Pointers handed out by the lookups are dangling after this.
void CFixture::clearChannelsAndBeams()
{
    qDeleteAll(channels);
    channels.clear();
    qDeleteAll(beams);
    beams.clear();
}

// Needs a profile, and empty lists, since it appends to what is there.
void CFixture::createBeamsAndChannels()
{
    QtKvlCoreBuilder *builder = showCoreBuilder();
    const QList<CFXLBeam *> profileBeams = profile->getBeams();
    for (int i = 0; i < profileBeams.size(); ++i) {
        // A beam the builder does not make is left out, so a later beam's place in beams can be
        // lower than the index i it was made with.
        if (CFixtureBeam *beam = builder->createFixtureBeam(this, profileBeams.at(i), i))
            beams.append(beam);
    }
    const int count = profile->getNumberOfChannels();
    channels.reserve(count);
    // One channel for each profile channel, in the same order: a place in channels is also the
    // channel's index in the profile.
    for (int i = 0; i < count; ++i) {
        auto *channel = new CChannel();
        channel->setFixture(this);
        channels.append(channel);
    }
}

QString CFixture::buildDisplayName() const
{
    // The name is filled in last, so that a percent sign in it is not taken for a place marker.
    // Index 3 and name Spot give "#3.Spot".
    return QStringLiteral("#%1.%2").arg(index).arg(name);
}

bool CFixture::hasColourMixing() const
{
    return false;
}

// Also resets the description to the bare display name, which replaces a longer text made by
// updateDescription.
void CFixture::updateDisplayName()
{
    displayName = buildDisplayName();
    description = displayName;
    displayNameDirty = false;
}

// Builds the long description and clears the dirty flag, so that getDescription returns this text
// until the index or name is set again. The address must not be null here.
void CFixture::updateDescription(const char *libraryLabel)
{
    displayName = buildDisplayName();
    displayNameDirty = false;
    const QString key = profile ? profile->getFileKey() : QString();
    const QString text = fixtureTr("Name") + QStringLiteral(": %1\n") + fixtureTr(libraryLabel) + QStringLiteral(": %4\n")
                         + fixtureTr("Address") + QStringLiteral(":%5.%2\n") + fixtureTr("Number of channels")
                         + QStringLiteral(": %3");
    // Each arg call fills the lowest marker left, so the calls follow the marker numbers and not
    // the order in the text: name, address, channel count, file key, universe. Universe 1 and
    // address 17 show as "1.17".
    description = text.arg(displayName)
                      .arg(address->getAddress())
                      .arg(getNumberOfChannels())
                      .arg(key)
                      .arg(address->getUniverse());
}

// Of ownKind only the kind matters: an address of another kind is ignored without notice. The
// numbers are copied into the fixture's own address object, so the caller keeps newAddress.
void CFixture::assignAddress(const CFixtureAddr *newAddress, const CFixtureAddr &ownKind)
{
    if (!newAddress || newAddress->getKind() != ownKind.getKind())
        return;
    address->setAddress(newAddress->getAddress());
    address->setUniverse(newAddress->getUniverse());
    updateDisplayName();
}

bool CFixture::coversAddress(const CFixtureAddr *at, const CFixtureAddr &ownKind) const
{
    if (!at || at->getKind() != ownKind.getKind())
        return false;
    if (*address == ownKind)
        return false;
    const int start = address->getAddress();
    const int n = at->getAddress();
    // Both ends are included: start 10 with 4 channels covers 10 to 13. Without a profile the
    // count is 0, the range would end at 9, and nothing is covered.
    return n >= start && n <= start + getNumberOfChannels() - 1 && at->getUniverse() == address->getUniverse();
}

int CFixture::getNumberOfChannels() const
{
    return profile ? profile->getNumberOfChannels() : 0;
}

// Compares neither universe nor kind, only the distance from the start address: 12 on a fixture at
// 10 gives channel 2. A caller that has not matched the universe can use coversAddress first.
CChannel *CFixture::getChannelAt(const CFixtureAddr *at) const
{
    if (!at || !address)
        return nullptr;
    const int i = int(at->getAddress()) - int(address->getAddress());
    if (i < 0 || i >= channels.size())
        return nullptr;
    return channels.at(i);
}

// Gives -1 for a channel that is not in this fixture.
int CFixture::indexOfChannel(CChannel *channel) const
{
    return channels.indexOf(channel);
}

CFXLChannel *CFixture::getFXLChannel(int channelIndex) const
{
    if (!profile || channelIndex < 0 || channelIndex >= profile->getNumberOfChannels())
        return nullptr;
    return profile->getChannel(channelIndex);
}

// An address below the start gives a negative index, which getFXLChannel turns into null.
CFXLChannel *CFixture::getFXLChannelAt(const CFixtureAddr *at) const
{
    if (!at || !address)
        return nullptr;
    return getFXLChannel(int(at->getAddress()) - int(address->getAddress()));
}

// An index out of range falls back to the first beam, so null means that there are no beams at
// all, not that the index was wrong.
CFixtureBeam *CFixture::getBeam(int beamIndex) const
{
    if (beams.isEmpty())
        return nullptr;
    if (beamIndex < 0 || beamIndex >= beams.size())
        return beams.first();
    return beams.at(beamIndex);
}

CFixtureBeam *CFixture::getFirstBeam() const
{
    return beams.isEmpty() ? nullptr : beams.first();
}

// A channel can belong to several beams, or to none; an invalid index gives an empty list as well.
QList<CFixtureBeam *> CFixture::getBeamsOfChannel(int channelIndex) const
{
    QList<CFixtureBeam *> result;
    CFXLChannel *channel = getFXLChannel(channelIndex);
    if (!channel)
        return result;
    for (CFixtureBeam *beam : beams) {
        if (beam->getFXLBeam() && beam->getFXLBeam()->hasChannel(channel))
            result.append(beam);
    }
    return result;
}

// Only marks the name as stale; several changes in a row then cost one rebuild, at the next
// getDisplayName or getDescription.
void CFixture::setIndex(quint32 value)
{
    index = value;
    displayNameDirty = true;
}

void CFixture::setName(const QString &value)
{
    name = value;
    displayNameDirty = true;
}

const QString &CFixture::getDisplayName()
{
    if (displayNameDirty)
        updateDisplayName();
    return displayName;
}

// After a change of index or name this returns the bare display name until updateDescription runs
// again.
const QString &CFixture::getDescription()
{
    if (displayNameDirty)
        updateDisplayName();
    return description;
}

// An unchanged size returns early and so leaves beam offsets as they are. A changed one replaces
// them with the profile's relative places times the size: x 0.5 at size 40 gives 20.
void CFixture::setSize(int value)
{
    if (value == size)
        return;
    size = value;
    for (CFixtureBeam *beam : beams) {
        if (CFXLBeam *pb = beam->getFXLBeam())
            beam->setOffset(QPoint(int(float(value) * pb->x), int(float(value) * pb->y)));
        beam->updateRect();
    }
    // Comes after the loop, because it unites the rects the beams have just updated.
    updateBoundingRect();
}

void CFixture::setShape(int value)
{
    if (value == shape)
        return;
    shape = value;
    for (CFixtureBeam *beam : beams)
        beam->updateRect();
    updateBoundingRect();
}

void CFixture::setAngle(float value)
{
    if (value == angle)
        return;
    angle = value;
    for (CFixtureBeam *beam : beams)
        beam->updateRect();
    updateBoundingRect();
}

// Stored as given, neither bounded nor put in order; only values read from XML pass through
// attrFraction.
void CFixture::setPanRange(float minimum, float maximum)
{
    minPan = minimum;
    maxPan = maximum;
}

void CFixture::setTiltRange(float minimum, float maximum)
{
    minTilt = minimum;
    maxTilt = maximum;
}

void CFixture::setDimmerRange(float minimum, float maximum)
{
    minDimmer = minimum;
    maxDimmer = maximum;
}

// Carries what setParams can put back. The index, address, uuid, outline points and output ranges
// are not part of it.
CFixtureParams CFixture::getParams() const
{
    CFixtureParams p;
    p.name = name;
    p.invertPan = invertPan;
    p.invertTilt = invertTilt;
    p.swapPanTilt = swapPanTilt;
    p.position = position;
    p.listChecked = listChecked;
    p.size = quint32(size);
    p.shape = quint32(shape);
    p.angle = angle;
    return p;
}

void CFixture::setParams(const CFixtureParams &p)
{
    // The beams are laid out again only when the geometry differs, so that a change of name or
    // position alone keeps offsets that were set one by one.
    if (int(p.shape) != shape || int(p.size) != size || p.angle != angle) {
        shape = int(p.shape);
        size = int(p.size);
        angle = p.angle;
        // Shape 2 is three times as wide as it is high: at size 30 a beam at x 0.5, y 0.5 gets the
        // offset (45, 15).
        const float width = shape == 2 ? float(size) * 3.0f : float(size);
        for (CFixtureBeam *beam : beams) {
            if (CFXLBeam *pb = beam->getFXLBeam())
                beam->setOffset(QPoint(int(width * pb->x), int(float(size) * pb->y)));
            beam->updateRect();
        }
        updateBoundingRect();
    }
    name = p.name;
    invertPan = p.invertPan;
    invertTilt = p.invertTilt;
    swapPanTilt = p.swapPanTilt;
    position = p.position;
    listChecked = p.listChecked;
    updateDisplayName();
}

// The result is relative to the fixture, as position is not added. Without beams it is a null
// rect, and a null rect is also the neutral start for united.
void CFixture::updateBoundingRect()
{
    QRect r;
    for (CFixtureBeam *beam : beams)
        r = r.united(beam->getRect().translated(beam->getOffset()));
    boundingRect = r;
}

// Leaves the FIXTURE element open. Further attributes may follow, but no child element before
// writeFixtureEnd, which still adds attributes of its own.
bool CFixture::writeFixtureStart(QXmlStreamWriter *w, bool withPanTilt) const
{
    if (!w)
        return false;
    w->writeStartElement(QStringLiteral("FIXTURE"));
    writeIntAttribute(*w, QStringLiteral("TYPE"), getKind());
    w->writeAttribute(QStringLiteral("KVLUID"), uuid);
    w->writeAttribute(QStringLiteral("NAME"), name);
    writeUIntAttribute(*w, QStringLiteral("INDEX"), index);
    writeIntAttribute(*w, QStringLiteral("SHAPE"), shape);
    writeIntAttribute(*w, QStringLiteral("SIZE"), size);
    writeIntAttribute(*w, QStringLiteral("POSX"), position.x());
    writeIntAttribute(*w, QStringLiteral("POSY"), position.y());
    writeFloatAttribute(*w, QStringLiteral("ANGLE"), angle);
    if (!controlPoints.isEmpty())
        w->writeAttribute(QStringLiteral("CONTROLPOINTS2"), controlPointsText(controlPoints));
    writeIntAttribute(*w, QStringLiteral("ADDRESS"), address->getAddress());
    writeIntAttribute(*w, QStringLiteral("UNIVERS"), address->getUniverse());
    if (withPanTilt) {
        if (invertPan)
            writeIntAttribute(*w, QStringLiteral("IPAN"), 1);
        if (invertTilt)
            writeIntAttribute(*w, QStringLiteral("ITILT"), 1);
        if (swapPanTilt)
            writeIntAttribute(*w, QStringLiteral("SWAP_PANTILT"), 1);
        // Both bounds are written as soon as one is narrower than the full range, because reading
        // looks for the maximum before it takes either: 0.25 to 1 stores both.
        if (minPan > 0.0f || maxPan < 1.0f) {
            writeFloatAttribute(*w, QStringLiteral("MINPAN"), minPan);
            writeFloatAttribute(*w, QStringLiteral("MAXPAN"), maxPan);
        }
        if (minTilt > 0.0f || maxTilt < 1.0f) {
            writeFloatAttribute(*w, QStringLiteral("MINTILT"), minTilt);
            writeFloatAttribute(*w, QStringLiteral("MAXTILT"), maxTilt);
        }
    }
    if (minDimmer > 0.0f || maxDimmer < 1.0f) {
        writeFloatAttribute(*w, QStringLiteral("MINDIMMER"), minDimmer);
        writeFloatAttribute(*w, QStringLiteral("MAXDIMMER"), maxDimmer);
    }
    return true;
}

// Closes the element that writeFixtureStart opened. The result also reflects earlier errors of the
// writer.
bool CFixture::writeFixtureEnd(QXmlStreamWriter &w, bool beamsOnPlan) const
{
    QByteArray outModes, flags;
    // One byte for each channel, in channel order; readFixtureContent relies on this to match
    // flags to channels.
    for (const CChannel *channel : channels) {
        outModes.append(char(channel->getOutMode() & 0xFF));
        flags.append(char(channel->getFlags()));
    }
    w.writeAttribute(QStringLiteral("OUTMODE"), CChannel::packBytes(outModes));
    w.writeAttribute(QStringLiteral("FLAG"), CChannel::packBytes(flags));
    // With beamsOnPlan the beams are stored at plan coordinates: position x 100 and offset 15 give
    // POSX 115. Reading must pass the same value, so that it subtracts the 100 again.
    const QPoint origin = beamsOnPlan ? position : QPoint();
    for (const CFixtureBeam *beam : beams) {
        w.writeStartElement(QStringLiteral("BEAM"));
        writeIntAttribute(w, QStringLiteral("INDEX"), beam->getIndex());
        writeIntAttribute(w, QStringLiteral("POSX"), origin.x() + beam->getOffset().x());
        writeIntAttribute(w, QStringLiteral("POSY"), origin.y() + beam->getOffset().y());
        w.writeEndElement();
    }
    w.writeEndElement();
    return !w.hasError();
}

// The reader must stand on the start element of the fixture, as attributes are gone once it moves
// on. An unusable address is only logged and the old one stays; the result is false for a null
// reader alone.
bool CFixture::readFixtureAttributes(QXmlStreamReader *r, const CFixtureAddr &ownKind, const char *ignoredAddress,
                                     bool withPanTilt)
{
    if (!r)
        return false;
    setUuid(attr(r, "KVLUID"));
    setName(attr(r, "NAME"));
    setIndex(quint32(qBound<qint64>(0, attrInt(r, "INDEX"), 0xFFFFFFFFLL)));
    // A missing shape means 1, as in the constructor, while a stored 0 stays 0.
    shape = hasAttr(r, "SHAPE") ? int(qBound<qint64>(0, attrInt(r, "SHAPE"), 255)) : 1;
    // Beams take the size as 16 bits: a larger one is damage, not a drawing.
    size = int(qBound<qint64>(0, attrInt(r, "SIZE"), 65535));
    position = QPoint(attrCoordinate(r, "POSX"), attrCoordinate(r, "POSY"));
    bool ok = false;
    const double a = attr(r, "ANGLE").toDouble(&ok);
    // fmod keeps the sign: 370 becomes 10 and -370 becomes -10.
    angle = (ok && std::isfinite(a)) ? float(std::fmod(a, 360.0)) : 0.0f;
    // A missing or zero size becomes the default before the outline is read, since the older
    // format is shifted by half the size: at 30 the pair "20,15" becomes (5, 0).
    if (size == 0)
        size = 30;
    // The older attribute stored points around the fixture's centre.
    const bool centred = hasAttr(r, "CONTROLPOINTS");
    appendControlPoints(controlPoints, attr(r, centred ? "CONTROLPOINTS" : "CONTROLPOINTS2"), centred ? size / 2 : 0);

    // Universe numbers are stored in 8 bits; channels must lie in the universe.
    const qint64 rawUniverse = attrInt(r, "UNIVERS");
    // Missing, zero and negative numbers mean universe 1. A number such as 256 has 0 in its low 8
    // bits and is refused below.
    const quint8 universe = rawUniverse < 2 ? 1 : quint8(rawUniverse & 0xFF);
    const qint64 channel = attrInt(r, "ADDRESS");
    const int channelsPerUniverse = ownKind.getChannelsPerUniverse();
    // Address 0 is let through, so a fixture without a place in the universe can be read back.
    if (channel >= 0 && channel <= channelsPerUniverse && universe != 0) {
        const CFixtureAddr at(quint16(channel), universe, channelsPerUniverse, ownKind.getKind());
        setAddress(&at);
    } else {
        qWarning().noquote() << QString::fromLatin1(ignoredAddress).arg(channel).arg(rawUniverse);
    }

    if (withPanTilt) {
        invertPan = attrInt(r, "IPAN") != 0;
        invertTilt = attrInt(r, "ITILT") != 0;
        swapPanTilt = attrInt(r, "SWAP_PANTILT") != 0;
        // The maximum stands for the pair; without it the range the fixture already has is kept.
        if (hasAttr(r, "MAXPAN")) {
            minPan = attrFraction(r, "MINPAN", 0.0f);
            maxPan = attrFraction(r, "MAXPAN", 1.0f);
        }
        if (hasAttr(r, "MAXTILT")) {
            minTilt = attrFraction(r, "MINTILT", 0.0f);
            maxTilt = attrFraction(r, "MAXTILT", 1.0f);
        }
    }
    if (hasAttr(r, "MAXDIMMER")) {
        minDimmer = attrFraction(r, "MINDIMMER", 0.0f);
        maxDimmer = attrFraction(r, "MAXDIMMER", 1.0f);
    }
    return true;
}

// Expects the reader still on the fixture's start element, with the channels and beams made. A
// read error ends the loop but not the method: what was read is kept and the result is true, so
// the caller has to ask the reader for errors.
bool CFixture::readFixtureContent(QXmlStreamReader *r, bool beamsOnPlan)
{
    if (!r)
        return false;
    const QByteArray flags = CChannel::unpackBytes(attr(r, "FLAG"));
    // Flags are taken only when there is exactly one for each channel; a profile that now has
    // another channel count would shift them to the wrong ones.
    if (!flags.isEmpty() && flags.size() == channels.size()) {
        for (int i = 0; i < channels.size(); ++i)
            channels.at(i)->setFlags(quint8(flags.at(i)));
    }
    while (!r->atEnd()) {
        const QXmlStreamReader::TokenType token = r->readNext();
        if (token == QXmlStreamReader::Invalid || r->hasError())
            break;
        if (r->isEndElement() && r->name() == QLatin1String("FIXTURE"))
            break;
        if (!r->isStartElement())
            continue;
        if (r->name() == QLatin1String("BEAM")) {
            const qint64 i = attrInt(r, "INDEX");
            if (i >= 0 && i < beams.size()) {
                QPoint p(attrCoordinate(r, "POSX"), attrCoordinate(r, "POSY"));
                if (beamsOnPlan)
                    p -= position;
                beams.at(int(i))->setOffset(p);
            }
        } else if (r->name() == QLatin1String("CHANNEL")) {
            // Channels are stored by absolute address: ADDRESS 12 in a fixture at 10 is channel 2.
            // Elements outside the fixture's channels are skipped.
            const qint64 i = attrInt(r, "ADDRESS") - qint64(address->getAddress());
            if (i >= 0 && i < channels.size())
                channels.at(int(i))->read(r);
        }
        // Moves past the child's end tag, and past unknown elements with all they contain, so that
        // the loop meets only direct children and the fixture's own end.
        r->skipCurrentElement();
    }
    // The offsets have just changed, so the rects follow here, the beams' before the one that
    // unites them.
    for (CFixtureBeam *beam : beams)
        beam->updateRect();
    updateBoundingRect();
    displayNameDirty = true;
    return true;
}
