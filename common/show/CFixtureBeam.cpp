/*
 * Places a beam inside its fixture's drawing and on the plan, and creates its picture only on
 * request. The subclass constructor calls initDrawing, which sets offset and rectangle from the
 * fixture's size; getPosition later combines these with the fixture's place and angle. Questions
 * about channels go to the profile beam, and a missing one gives an empty list or false.
 */
#include "CFixtureBeam.h"

#include "CFixture.h"

#include "CFXLBeam.h"

#include <QAtomicInt>
#include <QTransform>

namespace {
QAtomicInt g_imageSize(128);
} // namespace

CFixtureBeam::CFixtureBeam(CFixture *owner, CFXLBeam *beam, int beamIndex)
    : fixture(owner)
    , profileBeam(beam)
    , index(beamIndex)
    , emitters(QColor(Qt::white))
{
}

CFixtureBeam::~CFixtureBeam() = default;

int CFixtureBeam::imageSize()
{
    return g_imageSize.loadRelaxed();
}

void CFixtureBeam::setImageSize(int size)
{
    // A beam image is drawn per beam and per refresh: keep it sensible.
    g_imageSize.storeRelaxed(qBound(1, size, 1024));
}

void CFixtureBeam::initDrawing()
{
    if (fixture && profileBeam) {
        // The offset scales with the fixture and is cut to whole units: size 40 and x 0.25 give
        // 10.
        const float s = float(quint16(fixture->getSize()));
        offset = QPoint(int(s * profileBeam->x), int(s * profileBeam->y));
    }
    updateRect();
}

void CFixtureBeam::ensureImage() const
{
    const int side = imageSize();
    // A changed image size is noticed here, at the next use. The new image starts black, so
    // plainFilled must be cleared or the plain colour would not be filled in again.
    if (image.width() != side || image.height() != side) {
        image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        plainFilled = false;
    }
    if (plainValid && !plainFilled) {
        // Premultiplied bits, as the drawing's fill leaves them.
        image.fill(uint(plainPixel));
        plainFilled = true;
    }
}

const QImage &CFixtureBeam::getImage() const
{
    ensureImage();
    return image;
}

void CFixtureBeam::updateRect()
{
    const int s = fixture ? int(quint16(fixture->getSize())) : 0;
    const int w = (fixture && fixture->getShape() == 2) ? 3 * s : s;
    rect = QRect(0, 0, w, s);
}

QPoint CFixtureBeam::getPosition() const
{
    if (!fixture)
        return offset + rect.center();
    const QPoint p = fixture->getPosition();
    const QPoint q = offset + rect.center();
    if (fixture->getAngle() == 0.0f)
        return p + q;
    // QTransform turns about the origin, so the drawing's centre is subtracted first and added
    // back afterwards. With centre (50, 50), q (70, 50) and 90 degrees, (20, 0) becomes (0, 20),
    // giving p + (50, 70).
    const QPoint c = fixture->getBoundingRect().center();
    QTransform t;
    t.rotate(qreal(fixture->getAngle()));
    return p + c + t.map(q - c);
}

QList<CFXLChannel *> CFixtureBeam::getFXLChannels() const
{
    return profileBeam ? profileBeam->getChannels() : QList<CFXLChannel *>();
}

bool CFixtureBeam::hasChannel(CFXLChannel *channel) const
{
    return profileBeam && profileBeam->hasChannel(channel);
}

bool CFixtureBeam::hasDimmer() const
{
    return profileBeam && profileBeam->hasDimmer();
}

bool CFixtureBeam::hasPanTilt() const
{
    return profileBeam && profileBeam->hasPanTilt();
}

bool CFixtureBeam::hasColor() const
{
    return profileBeam && profileBeam->hasColor();
}

QString CFixtureBeam::getName() const
{
    if (!fixture)
        return QString();
    if (fixture->getNumberOfBeams() <= 1)
        return QStringLiteral("%0 Beam %1").arg(fixture->buildDisplayName()).arg(index);
    return fixture->buildDisplayName();
}
