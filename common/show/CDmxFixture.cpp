#include "CDmxFixture.h"

#include "CChannel.h"
#include "CFixtureBeam.h"
#include "ShowCoreBuilder.h"

#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLChannelPicture.h"
#include "CFXLFixture.h"
#include "CFXLWheelState.h"
#include "QtFXLFunctions.h"
#include "QtKvlWord.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

QString tr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

// Outline points a fixture may carry; more is not a drawing but damage.
constexpr int MaxControlPoints = 4096;

bool isFadeType(int type)
{
    return (type >= 1 && type <= 4) || type == 6 || type == 7 || type == 9 || (type >= 12 && type <= 14)
           || type == 16 || type == 20 || (type >= 25 && type <= 31) || type == 34 || (type >= 43 && type <= 53);
}

bool isColourMixingType(int type)
{
    return (type >= 25 && type <= 31) || (type >= 43 && type <= 53);
}

QString attr(QXmlStreamReader *r, const char *name)
{
    return r->attributes().value(QLatin1String(name)).toString();
}

bool hasAttr(QXmlStreamReader *r, const char *name)
{
    return r->attributes().hasAttribute(QLatin1String(name));
}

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
    if (!ok || !std::isfinite(v))
        return fallback;
    return float(qBound(0.0, v, 1.0));
}

QString controlPointsText(const QVector<QPointF> &points)
{
    QStringList pairs;
    for (const QPointF &p : points)
        pairs << QStringLiteral("%1,%2").arg(int(p.x()), 2, 10, QLatin1Char('0')).arg(int(p.y()), 2, 10, QLatin1Char('0'));
    return pairs.join(QLatin1Char(';'));
}

QVector<QPointF> controlPointsFrom(const QString &text, int shift)
{
    QVector<QPointF> points;
    const QStringList pairs = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        if (points.size() >= MaxControlPoints)
            break;
        const QStringList xy = pair.split(QLatin1Char(','));
        if (xy.size() != 2)
            continue;
        bool okX = false, okY = false;
        const int x = xy.at(0).trimmed().toInt(&okX);
        const int y = xy.at(1).trimmed().toInt(&okY);
        if (okX && okY)
            points.append(QPointF(x - shift, y - shift));
    }
    return points;
}

} // namespace

CDmxFixture::CDmxFixture(CFXLFixture *fixtureProfile)
    : CFixture(&dmxAddress)
{
    profile = fixtureProfile;
    rebuildFromProfile();
}

CDmxFixture::CDmxFixture()
    : CFixture(&dmxAddress)
{
}

CDmxFixture::~CDmxFixture()
{
    // Beams read the wheel states while they render: drop them first.
    clearChannelsAndBeams();
    qDeleteAll(elementStates);
    elementStates.clear();
}

void CDmxFixture::setProfile(CFXLFixture *newProfile)
{
    profile = newProfile;
}

void CDmxFixture::rebuildFromProfile()
{
    if (profile && profile->fixtureType == 10)
        size = 10;
    clearChannelsAndBeams();
    qDeleteAll(elementStates);
    elementStates.clear();
    if (!profile)
        return;
    QtKvlCoreBuilder *builder = showCoreBuilder();
    const QList<CFXLBeam *> profileBeams = profile->getBeams();
    for (int i = 0; i < profileBeams.size(); ++i) {
        if (CFixtureBeam *beam = builder->createFixtureBeam(this, profileBeams.at(i), i))
            beams.append(beam);
    }
    const int count = profile->getNumberOfChannels();
    channels.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto *channel = new CChannel();
        channel->setFixture(this);
        channels.append(channel);
    }
    rebuildElementStates();
    setChannelFlagsFromProfile();
    updateBoundingRect();
    displayNameDirty = true;
}

void CDmxFixture::rebuildElementStates()
{
    qDeleteAll(elementStates);
    elementStates.clear();
    if (!profile)
        return;
    for (CFXLChannelPicture *picture : profile->channelPictures) {
        if (picture)
            elementStates.append(new CFXLWheelState(picture));
    }
}

void CDmxFixture::setChannelFlagsFromProfile()
{
    if (!profile)
        return;
    const int count = qMin(channels.size(), profile->getNumberOfChannels());
    bool hasDimmerChannel = false;
    for (int i = 0; i < count; ++i) {
        if (CFXLChannel *c = profile->getChannel(i))
            hasDimmerChannel = hasDimmerChannel || c->type == 7;
    }
    // Flags already set (by the user or a file) stay set.
    for (int i = 0; i < count; ++i) {
        CFXLChannel *c = profile->getChannel(i);
        if (!c)
            continue;
        CChannel *channel = channels.at(i);
        if (isFadeType(c->type))
            channel->setFade(true);
        if (c->type == 7 || (!hasDimmerChannel && isColourMixingType(c->type)))
            channel->setDimmer(true);
    }
}

CFXLWheelState *CDmxFixture::getElementState(const CFXLChannelPicture *picture) const
{
    for (CFXLWheelState *state : elementStates) {
        if (state->picture == picture)
            return state;
    }
    return nullptr;
}

bool CDmxFixture::changeProfile(CFXLFixture *newProfile)
{
    if (!newProfile || !profile)
        return false;
    if (newProfile->getFileKey() != profile->getFileKey()
        || newProfile->getNumberOfChannels() != profile->getNumberOfChannels()
        || newProfile->getBeams().size() != beams.size())
        return false;
    const QList<CFXLBeam *> newBeams = newProfile->getBeams();
    for (int i = 0; i < beams.size(); ++i) {
        CFixtureBeam *beam = beams.at(i);
        CFXLBeam *pb = newBeams.at(i);
        beam->setFXLBeam(pb);
        if (pb)
            beam->setOffset(QPoint(int(float(size) * pb->x), int(float(size) * pb->y)));
    }
    // Wheel states keep their order and move to the new pictures index by index.
    const QList<CFXLChannelPicture *> &pictures = newProfile->channelPictures;
    while (elementStates.size() > pictures.size())
        delete elementStates.takeLast();
    for (int i = 0; i < pictures.size(); ++i) {
        if (i < elementStates.size())
            elementStates.at(i)->picture = pictures.at(i);
        else
            elementStates.append(new CFXLWheelState(pictures.at(i)));
    }
    profile = newProfile;
    setChannelFlagsFromProfile();
    updateBoundingRect();
    displayNameDirty = true;
    return true;
}

void CDmxFixture::setAddress(const CFixtureAddr *newAddress)
{
    if (!newAddress || newAddress->getKind() != CFixtureAddr::Dmx)
        return;
    dmxAddress.setAddress(newAddress->getAddress());
    dmxAddress.setUniverse(newAddress->getUniverse());
    updateDisplayName();
}

bool CDmxFixture::containsAddress(const CFixtureAddr *a) const
{
    if (!a || a->getKind() != CFixtureAddr::Dmx)
        return false;
    if (dmxAddress == CDmxAddr::noAddress())
        return false;
    const int start = dmxAddress.getAddress();
    const int n = a->getAddress();
    return n >= start && n <= start + getNumberOfChannels() - 1 && a->getUniverse() == dmxAddress.getUniverse();
}

bool CDmxFixture::isPatched() const
{
    return dmxAddress.getAddress() != 0;
}

bool CDmxFixture::hasColor() const
{
    CFixtureBeam *first = getFirstBeam();
    return first && !first->getFXLChannels().isEmpty() && profile && profile->hasColor(0);
}

void CDmxFixture::updateDisplayName()
{
    displayName = buildDisplayName();
    displayNameDirty = false;
    const QString key = profile ? profile->getFileKey() : QString();
    const QString text = tr("Name") + QStringLiteral(": %1\n") + tr("Library") + QStringLiteral(": %4\n")
                         + tr("Address") + QStringLiteral(":%5.%2\n") + tr("Number of channels")
                         + QStringLiteral(": %3");
    description = text.arg(displayName)
                      .arg(dmxAddress.getAddress())
                      .arg(getNumberOfChannels())
                      .arg(key)
                      .arg(dmxAddress.getUniverse());
}

void CDmxFixture::loadExtra(QXmlStreamReader *)
{
}

void CDmxFixture::saveExtra(QXmlStreamWriter *)
{
}

bool CDmxFixture::write(QXmlStreamWriter *w)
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
    writeIntAttribute(*w, QStringLiteral("ADDRESS"), dmxAddress.getAddress());
    writeIntAttribute(*w, QStringLiteral("UNIVERS"), dmxAddress.getUniverse());
    if (profile && profile->fixtureType < 2) {
        if (invertPan)
            writeIntAttribute(*w, QStringLiteral("IPAN"), 1);
        if (invertTilt)
            writeIntAttribute(*w, QStringLiteral("ITILT"), 1);
        if (swapPanTilt)
            writeIntAttribute(*w, QStringLiteral("SWAP_PANTILT"), 1);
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
    saveExtra(w);
    QByteArray outModes, flags;
    for (const CChannel *channel : channels) {
        outModes.append(char(channel->getOutMode() & 0xFF));
        flags.append(char(channel->getFlags()));
    }
    w->writeAttribute(QStringLiteral("OUTMODE"), CChannel::packBytes(outModes));
    w->writeAttribute(QStringLiteral("FLAG"), CChannel::packBytes(flags));
    for (const CFixtureBeam *beam : beams) {
        w->writeStartElement(QStringLiteral("BEAM"));
        writeIntAttribute(*w, QStringLiteral("INDEX"), beam->getIndex());
        writeIntAttribute(*w, QStringLiteral("POSX"), position.x() + beam->getOffset().x());
        writeIntAttribute(*w, QStringLiteral("POSY"), position.y() + beam->getOffset().y());
        w->writeEndElement();
    }
    w->writeEndElement();
    return !w->hasError();
}

void CDmxFixture::readCommonAttributes(QXmlStreamReader *r)
{
    setUuid(attr(r, "KVLUID"));
    setName(attr(r, "NAME"));
    setIndex(quint32(qBound<qint64>(0, attrInt(r, "INDEX"), 0xFFFFFFFFLL)));
    shape = hasAttr(r, "SHAPE") ? int(qBound<qint64>(0, attrInt(r, "SHAPE"), 255)) : 1;
    // Beams take the size as 16 bits: a larger one is damage, not a drawing.
    size = int(qBound<qint64>(0, attrInt(r, "SIZE"), 65535));
    position = QPoint(int(qBound<qint64>(-1000000, attrInt(r, "POSX"), 1000000)),
                      int(qBound<qint64>(-1000000, attrInt(r, "POSY"), 1000000)));
    bool ok = false;
    const double a = attr(r, "ANGLE").toDouble(&ok);
    angle = (ok && std::isfinite(a)) ? float(std::fmod(a, 360.0)) : 0.0f;
    if (size == 0)
        size = 30;
    if (hasAttr(r, "CONTROLPOINTS"))
        controlPoints += controlPointsFrom(attr(r, "CONTROLPOINTS"), size / 2);
    else if (hasAttr(r, "CONTROLPOINTS2"))
        controlPoints += controlPointsFrom(attr(r, "CONTROLPOINTS2"), 0);
}

void CDmxFixture::readChildren(QXmlStreamReader *r, bool relativeBeamPositions)
{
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
                QPoint p(int(qBound<qint64>(-1000000, attrInt(r, "POSX"), 1000000)),
                         int(qBound<qint64>(-1000000, attrInt(r, "POSY"), 1000000)));
                if (!relativeBeamPositions)
                    p -= position;
                beams.at(int(i))->setOffset(p);
            }
            r->skipCurrentElement();
        } else if (r->name() == QLatin1String("CHANNEL")) {
            const qint64 i = attrInt(r, "ADDRESS") - qint64(address->getAddress());
            if (i >= 0 && i < channels.size())
                channels.at(int(i))->read(r);
            r->skipCurrentElement();
        } else {
            r->skipCurrentElement();
        }
    }
    for (CFixtureBeam *beam : beams)
        beam->updateRect();
    updateBoundingRect();
}

bool CDmxFixture::read(QXmlStreamReader *r)
{
    if (!r)
        return false;
    readCommonAttributes(r);
    // Universe numbers are stored in 8 bits; channels must lie in the universe.
    const qint64 rawUniverse = attrInt(r, "UNIVERS");
    const quint8 universe = rawUniverse < 2 ? 1 : quint8(rawUniverse & 0xFF);
    const qint64 channel = attrInt(r, "ADDRESS");
    if (channel >= 0 && channel <= CDmxAddr::ChannelsPerUniverse && universe != 0) {
        const CDmxAddr a(quint16(channel), universe);
        setAddress(&a);
    } else {
        qWarning().noquote() << QStringLiteral("CDmxFixture::read: address %1 of universe %2 ignored")
                                    .arg(channel)
                                    .arg(rawUniverse);
    }
    invertPan = attrInt(r, "IPAN") != 0;
    invertTilt = attrInt(r, "ITILT") != 0;
    swapPanTilt = attrInt(r, "SWAP_PANTILT") != 0;
    if (hasAttr(r, "MAXPAN")) {
        minPan = attrFraction(r, "MINPAN", 0.0f);
        maxPan = attrFraction(r, "MAXPAN", 1.0f);
    }
    if (hasAttr(r, "MAXTILT")) {
        minTilt = attrFraction(r, "MINTILT", 0.0f);
        maxTilt = attrFraction(r, "MAXTILT", 1.0f);
    }
    if (hasAttr(r, "MAXDIMMER")) {
        minDimmer = attrFraction(r, "MINDIMMER", 0.0f);
        maxDimmer = attrFraction(r, "MAXDIMMER", 1.0f);
    }
    loadExtra(r);
    const QByteArray flags = CChannel::unpackBytes(attr(r, "FLAG"));
    if (!flags.isEmpty() && flags.size() == channels.size()) {
        for (int i = 0; i < channels.size(); ++i)
            channels.at(i)->setFlags(quint8(flags.at(i)));
    }
    readChildren(r, false);
    displayNameDirty = true;
    return true;
}
