#include "CLedPixelFixture.h"

#include "CChannel.h"
#include "CFixtureBeam.h"
#include "ShowCoreBuilder.h"

#include "CFXLBeam.h"
#include "CFXLFixture.h"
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

qint64 attrInt(QXmlStreamReader *r, const char *name)
{
    bool ok = false;
    const qint64 v = r->attributes().value(QLatin1String(name)).toLongLong(&ok);
    return ok ? v : 0;
}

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

} // namespace

CLedPixelFixture::CLedPixelFixture(CFXLFixture *fixtureProfile)
    : CFixture(&ledAddress)
{
    profile = fixtureProfile;
    size = 10;
    build();
}

CLedPixelFixture::CLedPixelFixture()
    : CFixture(&ledAddress)
{
}

CLedPixelFixture::~CLedPixelFixture()
{
    clearChannelsAndBeams();
}

void CLedPixelFixture::build()
{
    clearChannelsAndBeams();
    if (!profile)
        return;
    QtKvlCoreBuilder *builder = showCoreBuilder();
    const QList<CFXLBeam *> profileBeams = profile->getBeams();
    for (int i = 0; i < profileBeams.size(); ++i) {
        if (CFixtureBeam *beam = builder->createFixtureBeam(this, profileBeams.at(i), i))
            beams.append(beam);
    }
    const int count = profile->getNumberOfChannels();
    for (int i = 0; i < count; ++i) {
        auto *channel = new CChannel();
        channel->setFixture(this);
        channel->setFade(true);
        channel->setDimmer(true);
        channels.append(channel);
    }
    updateBoundingRect();
}

void CLedPixelFixture::setAddress(const CFixtureAddr *newAddress)
{
    if (!newAddress || newAddress->getKind() != CFixtureAddr::LedPixel)
        return;
    ledAddress.setAddress(newAddress->getAddress());
    ledAddress.setUniverse(newAddress->getUniverse());
    updateDisplayName();
}

bool CLedPixelFixture::containsAddress(const CFixtureAddr *a) const
{
    if (!a || a->getKind() != CFixtureAddr::LedPixel)
        return false;
    if (ledAddress == CLedPixelAddr::noAddress())
        return false;
    const int start = ledAddress.getAddress();
    const int n = a->getAddress();
    return n >= start && n <= start + getNumberOfChannels() - 1 && a->getUniverse() == ledAddress.getUniverse();
}

bool CLedPixelFixture::isPatched() const
{
    return ledAddress.getAddress() != 0;
}

void CLedPixelFixture::updateDisplayName()
{
    displayName = buildDisplayName();
    displayNameDirty = false;
    const QString key = profile ? profile->getFileKey() : QString();
    const QString text = tr("Name") + QStringLiteral(": %1\n") + tr("SPI Library") + QStringLiteral(": %4\n")
                         + tr("Address") + QStringLiteral(":%5.%2\n") + tr("Number of channels")
                         + QStringLiteral(": %3");
    description = text.arg(displayName)
                      .arg(ledAddress.getAddress())
                      .arg(getNumberOfChannels())
                      .arg(key)
                      .arg(ledAddress.getUniverse());
}

void CLedPixelFixture::loadExtra(QXmlStreamReader *)
{
}

void CLedPixelFixture::saveExtra(QXmlStreamWriter *)
{
}

bool CLedPixelFixture::write(QXmlStreamWriter *w)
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
    writeIntAttribute(*w, QStringLiteral("ADDRESS"), ledAddress.getAddress());
    writeIntAttribute(*w, QStringLiteral("UNIVERS"), ledAddress.getUniverse());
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
        writeIntAttribute(*w, QStringLiteral("POSX"), beam->getOffset().x());
        writeIntAttribute(*w, QStringLiteral("POSY"), beam->getOffset().y());
        w->writeEndElement();
    }
    w->writeEndElement();
    return !w->hasError();
}

bool CLedPixelFixture::read(QXmlStreamReader *r)
{
    if (!r)
        return false;
    const QXmlStreamAttributes a = r->attributes();
    setUuid(a.value(QLatin1String("KVLUID")).toString());
    setName(a.value(QLatin1String("NAME")).toString());
    setIndex(quint32(qBound<qint64>(0, attrInt(r, "INDEX"), 0xFFFFFFFFLL)));
    shape = a.hasAttribute(QLatin1String("SHAPE")) ? int(qBound<qint64>(0, attrInt(r, "SHAPE"), 255)) : 1;
    size = int(qBound<qint64>(0, attrInt(r, "SIZE"), 65535));
    position = QPoint(int(qBound<qint64>(-1000000, attrInt(r, "POSX"), 1000000)),
                      int(qBound<qint64>(-1000000, attrInt(r, "POSY"), 1000000)));
    bool ok = false;
    const double angleValue = a.value(QLatin1String("ANGLE")).toString().toDouble(&ok);
    angle = (ok && std::isfinite(angleValue)) ? float(std::fmod(angleValue, 360.0)) : 0.0f;
    if (size == 0)
        size = 30;
    const QString points = a.hasAttribute(QLatin1String("CONTROLPOINTS"))
                               ? a.value(QLatin1String("CONTROLPOINTS")).toString()
                               : a.value(QLatin1String("CONTROLPOINTS2")).toString();
    const int shift = a.hasAttribute(QLatin1String("CONTROLPOINTS")) ? size / 2 : 0;
    for (const QString &pair : points.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (controlPoints.size() >= 4096)
            break;
        const QStringList xy = pair.split(QLatin1Char(','));
        bool okX = false, okY = false;
        if (xy.size() == 2) {
            const int x = xy.at(0).trimmed().toInt(&okX);
            const int y = xy.at(1).trimmed().toInt(&okY);
            if (okX && okY)
                controlPoints.append(QPointF(x - shift, y - shift));
        }
    }
    const qint64 rawUniverse = attrInt(r, "UNIVERS");
    const quint8 universe = rawUniverse < 2 ? 1 : quint8(rawUniverse & 0xFF);
    const qint64 channel = attrInt(r, "ADDRESS");
    if (channel >= 0 && channel <= CLedPixelAddr::ChannelsPerUniverse && universe != 0) {
        const CLedPixelAddr address(quint16(channel), universe);
        setAddress(&address);
    } else {
        qWarning().noquote() << QStringLiteral("CLedPixelFixture::read: address %1 of bus %2 ignored")
                                    .arg(channel)
                                    .arg(rawUniverse);
    }
    if (a.hasAttribute(QLatin1String("MAXDIMMER"))) {
        minDimmer = attrFraction(r, "MINDIMMER", 0.0f);
        maxDimmer = attrFraction(r, "MAXDIMMER", 1.0f);
    }
    loadExtra(r);
    const QByteArray flags = CChannel::unpackBytes(a.value(QLatin1String("FLAG")).toString());
    if (!flags.isEmpty() && flags.size() == channels.size()) {
        for (int i = 0; i < channels.size(); ++i)
            channels.at(i)->setFlags(quint8(flags.at(i)));
    }
    while (!r->atEnd()) {
        r->readNext();
        if (r->hasError())
            break;
        if (r->isEndElement() && r->name() == QLatin1String("FIXTURE"))
            break;
        if (!r->isStartElement())
            continue;
        if (r->name() == QLatin1String("BEAM")) {
            const qint64 i = attrInt(r, "INDEX");
            if (i >= 0 && i < beams.size())
                beams.at(int(i))->setOffset(QPoint(int(qBound<qint64>(-1000000, attrInt(r, "POSX"), 1000000)),
                                                   int(qBound<qint64>(-1000000, attrInt(r, "POSY"), 1000000))));
        } else if (r->name() == QLatin1String("CHANNEL")) {
            const qint64 i = attrInt(r, "ADDRESS") - qint64(ledAddress.getAddress());
            if (i >= 0 && i < channels.size())
                channels.at(int(i))->read(r);
        }
        r->skipCurrentElement();
    }
    for (CFixtureBeam *beam : beams)
        beam->updateRect();
    updateBoundingRect();
    displayNameDirty = true;
    return true;
}
