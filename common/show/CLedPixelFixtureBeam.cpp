/*
 * Turns a beam's colour and intensity into one opaque colour and fills a square image with it.
 * update computes the colour and then calls render, which skips the fill when the image already
 * holds that colour.
 */
#include "CLedPixelFixtureBeam.h"

#include "CDmxFixtureData.h"
#include "CFixture.h"

#include "CFXLBeam.h"

#include <QEasingCurve>
#include <QMutexLocker>

CLedPixelFixtureBeam::CLedPixelFixtureBeam(CFixture *owner, CFXLBeam *beam, int beamIndex)
    : CFixtureBeam(owner, beam, beamIndex)
{
    initDrawing();
    color = QColor(Qt::black);
}

CLedPixelFixtureBeam::~CLedPixelFixtureBeam() = default;

void CLedPixelFixtureBeam::render()
{
    const int side = imageSize();
    // A new size voids the remembered colour, so the fill below cannot be skipped.
    if (image.width() != side || image.height() != side)
        filled = false;
    ensureImage();
    const QRgb rgba = color.rgba();
    if (filled && filledColour == rgba)
        return;
    // The 2D plan may still show the previous picture: a new one, not a copy.
    if (!image.isDetached())
        image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    filled = true;
    filledColour = rgba;
}

void CLedPixelFixtureBeam::update(CDmxFixtureData *data)
{
    // Without data these zeros give black, even when the fixture's minimum dimmer is above 0.
    float r = 0.0f, g = 0.0f, b = 0.0f, d = 0.0f;
    if (data) {
        const QKvlColor c = data->getColor(index);
        r = qBound(0.0f, c.getComponent(0), 1.0f);
        g = qBound(0.0f, c.getComponent(1), 1.0f);
        b = qBound(0.0f, c.getComponent(2), 1.0f);
        d = data->getIntensity(index);
    }
    const float minD = fixture ? fixture->getMinDimmer() : 0.0f;
    const float maxD = fixture ? fixture->getMaxDimmer() : 1.0f;
    static const QEasingCurve response(QEasingCurve::OutQuad);
    // Intensity is first mapped into the dimmer range, then eased: with a range of 0.2 to 1 and
    // intensity 0.5, 0.6 becomes 1 - 0.4 * 0.4 = 0.84.
    const float level = qBound(0.0f, float(response.valueForProgress(qreal(minD + (maxD - minD) * d))), 1.0f);
    color = QColor::fromRgbF(qreal(r * level), qreal(g * level), qreal(b * level), 1.0);
    render();
}
