/*
 * Ties one profile beam to a node of the scene tree and turns lamp figures into a cone's power and
 * a light colour.
 */
#include "CVscaLight.h"

#include "CFXLBeam.h"
#include "CFXLFixture.h"
#include "CFixture.h"
#include "CVscaFixture.h"

#include <cmath>

CVscaLight::CVscaLight(CFixture *owner, CFXLBeam *beam, int beamIndex)
    : CVscaObject()
    , CDmxFixtureBeam(owner, beam, beamIndex)
{
    type = Light;
    ownerFixture = dynamic_cast<CVscaFixture *>(owner);
    const QString key = owner && owner->getFXLFixture() ? owner->getFXLFixture()->getFileKey() : QString();
    name = QStringLiteral("%1 Light %2").arg(key).arg(beamIndex);
    if (beam)
        setOffset(QPoint(int(beam->x), int(beam->y)));
    setPower(1000);
}

CVscaLight::~CVscaLight() = default;

void CVscaLight::writeXml(QXmlStreamWriter &)
{
}

CVscaFixture *CVscaLight::fixtureObject() const
{
    return ownerFixture ? ownerFixture : dynamic_cast<CVscaFixture *>(getFixture());
}

void CVscaLight::setPower(int illuminance)
{
    lampIlluminance = illuminance;
    const float a = beamAngle * 0.5f * 0.017453292f;
    // The result is not refreshed when beamAngle changes, so a new angle needs another call. At
    // the default 30 degrees the half angle is 15, and an illuminance of 1000 gives 0.03407 *
    // 6.28319 * 25000, about 5352.
    power = float((1.0 - std::cos(double(a))) * 6.2831854820251465 * (25.0 * double(illuminance)));
}

QColor kelvinToColor(int kelvin)
{
    const int k = qBound(1000, kelvin, 40000);
    const int t = k / 100;
    double r, g, b;
    // Below t = 20 blue is fixed at 0, which also keeps log(t - 10) from becoming log(0) at 1000
    // K.
    if (t <= 66) {
        r = 255.0;
        g = 99.4708025861 * std::log(double(t)) - 161.1195681661;
        if (t == 66)
            b = 255.0;
        else if (t < 20)
            b = 0.0;
        else
            b = 138.5177312231 * std::log(double(t - 10)) - 305.0447927307;
    } else {
        r = 329.698727446 * std::pow(double(t - 60), -0.1332047592);
        g = 288.1221695283 * std::pow(double(t - 60), -0.0755148492);
        b = 255.0;
    }
    // Clamped after rounding because the curves overshoot: at 6600 K green comes to about 255.6,
    // rounds to 256 and ends as 255, which gives pure white.
    auto channel = [](double v) { return qBound(0, int(std::round(v)), 255); };
    return QColor(channel(r), channel(g), channel(b), 255);
}
