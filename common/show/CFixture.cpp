#include "CFixture.h"

#include "CChannel.h"
#include "CFixtureAddr.h"
#include "CFixtureBeam.h"

#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"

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

void CFixture::clearChannelsAndBeams()
{
    qDeleteAll(channels);
    channels.clear();
    qDeleteAll(beams);
    beams.clear();
}

QString CFixture::buildDisplayName() const
{
    return QStringLiteral("#%1.%2").arg(index).arg(name);
}

bool CFixture::hasColor() const
{
    return false;
}

void CFixture::updateDisplayName()
{
    displayName = buildDisplayName();
    description = displayName;
    displayNameDirty = false;
}

int CFixture::getNumberOfChannels() const
{
    return profile ? profile->getNumberOfChannels() : 0;
}

CChannel *CFixture::getChannel(int channelIndex) const
{
    return channels.value(channelIndex, nullptr);
}

CChannel *CFixture::getChannelAt(const CFixtureAddr *at) const
{
    if (!at || !address)
        return nullptr;
    const int i = int(at->getAddress()) - int(address->getAddress());
    if (i < 0 || i >= channels.size())
        return nullptr;
    return channels.at(i);
}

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

CFXLChannel *CFixture::getFXLChannelAt(const CFixtureAddr *at) const
{
    if (!at || !address)
        return nullptr;
    return getFXLChannel(int(at->getAddress()) - int(address->getAddress()));
}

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

const QString &CFixture::getDescription()
{
    if (displayNameDirty)
        updateDisplayName();
    return description;
}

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
    if (int(p.shape) != shape || int(p.size) != size || p.angle != angle) {
        shape = int(p.shape);
        size = int(p.size);
        angle = p.angle;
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

void CFixture::updateBoundingRect()
{
    QRect r;
    for (CFixtureBeam *beam : beams)
        r = r.united(beam->getRect().translated(beam->getOffset()));
    boundingRect = r;
}
