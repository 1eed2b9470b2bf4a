/*
 * Turns the DMX values of one beam into its colour and picture. An update measures the elapsed
 * time, resets the beam to a neutral state, applies the presets of its channels and combines the
 * results into a colour, which render then paints. Wheel states belong to the fixture: presets set
 * their targets and speeds, advanceWheels moves them, and render burns their slot pictures
 * together. The reset must come before the presets and the colour before render, since each stage
 * reads what the one before left behind. Dark and plain pictures are not painted again while
 * nothing about them changes.
 */
#include "CDmxFixtureBeam.h"

#include "CDmxFixture.h"
#include "CDmxFixtureData.h"

#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLChannelPicture.h"
#include "CFXLPreset.h"
#include "CFXLWheelState.h"
#include "QtFXLFunctions.h"

#include <QEasingCurve>

#include <utility>
#include <QPainter>
#include <QRandomGenerator>

#include <cmath>

namespace {

// Time between updates assumed when there is no measured one (one engine tick).
constexpr int DefaultElapsedMs = 40;

float clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

float componentF(const QColor &c, int component)
{
    switch (component) {
    case 0:
        return float(c.redF());
    case 1:
        return float(c.greenF());
    default:
        return float(c.blueF());
    }
}

// Between the lower and the higher of the two values, whatever their order.
float spanOf(float a, float b, float d)
{
    // spanOf(1, 0, 0.25) gives 0.25, the same as spanOf(0, 1, 0.25): d = 0 is the darker end
    // whichever colour the preset lists first.
    const float lo = qMin(a, b);
    const float hi = qMax(a, b);
    return lo + (hi - lo) * d;
}

bool isBlack(const QColor &c)
{
    return !c.isValid() || (c.red() == 0 && c.green() == 0 && c.blue() == 0);
}

// Emitter component of the extra-emitter preset types.
int emitterComponent(int presetType)
{
    // Types 83 to 89 also add light in applyPreset, but have no component here and get -1.
    switch (presetType) {
    case 78:
        return 5;
    case 79:
        return 3;
    case 80:
        return 4;
    case 81:
        return 6;
    case 82:
        return 7;
    default:
        return -1;
    }
}

QRgb burn(QRgb a, QRgb b)
{
    // Linear burn: white leaves the other value as it is and black wins, so 200 and 100 give 45,
    // while 100 and 100 give 0. A fully transparent premultiplied pixel is 0 throughout and
    // therefore burns to black, not to nothing.
    const int r = qMax(0, qRed(a) + qRed(b) - 255);
    const int g = qMax(0, qGreen(a) + qGreen(b) - 255);
    const int bl = qMax(0, qBlue(a) + qBlue(b) - 255);
    const int alpha = (qAlpha(a) + qAlpha(b) == 509) ? 254 : 255;
    return qRgba(qMin(r, alpha), qMin(g, alpha), qMin(bl, alpha), alpha);
}

int randomOffset()
{
    return int(QRandomGenerator::global()->bounded(32767));
}

} // namespace

CDmxFixtureBeam::CDmxFixtureBeam(CFixture *owner, CFXLBeam *beam, int beamIndex)
    : CFixtureBeam(owner, beam, beamIndex)
    , elapsedMs(0)
    , zoom(1.0f)
    , focus(1.0f)
    , shutterOpen(true)
    , strobeLit(true)
    , intensity(1.0f)
    , pulse(1.0f)
    , iris(1.0f)
    , red(1.0f)
    , green(1.0f)
    , blue(1.0f)
    , extraRed(0.0f)
    , extraGreen(0.0f)
    , extraBlue(0.0f)
    , frameCount(0)
{
    initDrawing();

    if (beam) {
        // Types 65 to 67 and 69 to 71 are the ones by which applyPreset mixes red, green and blue.
        bool mixes = false;
        for (const CFXLPreset *p : beam->colorPresets) {
            if (p && p->type >= 65 && p->type <= 71 && p->type != 68)
                mixes = true;
        }
        // A beam without colour mixing only gives the light of its extra
        // emitters (white, warm white, amber...).
        if (!mixes) {
            emitters.clear();
            for (const CFXLPreset *p : beam->colorPresets) {
                const int component = p ? emitterComponent(p->type) : -1;
                if (component >= 0)
                    emitters.setComponent(component, 1.0f);
            }
        }
    }
}

CDmxFixtureBeam::~CDmxFixtureBeam() = default;

int CDmxFixtureBeam::cycleLength(float d, int a, int b, double rate)
{
    // The result is a count of updates: at 40 ms the rate is 25, so v = 50 gives 5 updates and v =
    // 10 gives 25. Zero means no cycle.
    const double v = double(a) + double(b - a) * double(d);
    if (v <= 0.0 || !(rate > 0.0))
        return 0;
    const double length = std::floor(rate * 10.0 / v + 0.5);
    // A cycle has at least 2 updates, so callers can divide by the length minus one.
    if (length < 3.0)
        return 2;
    // A very slow cycle at a high rate: keep it countable.
    return length > 1.0e9 ? 1000000000 : int(length);
}

QList<CFXLWheelState *> CDmxFixtureBeam::beamWheelStates() const
{
    QList<CFXLWheelState *> states;
    // A beam without wheel pictures has no wheel states: most beams of a
    // show, asked twice a tick, so the fixture's type is not looked up.
    if (!profileBeam || profileBeam->pictures.isEmpty())
        return states;
    auto *dmx = dynamic_cast<CDmxFixture *>(fixture);
    if (!dmx)
        return states;
    for (CFXLWheelState *state : dmx->getElementStates()) {
        if (state && profileBeam->hasPicture(state->picture))
            states.append(state);
    }
    return states;
}

CFXLWheelState *CDmxFixtureBeam::wheelStateOf(const CFXLPreset *preset) const
{
    auto *dmx = dynamic_cast<CDmxFixture *>(fixture);
    if (!dmx || !preset || !preset->channel || !preset->channel->picture)
        return nullptr;
    return dmx->getElementState(preset->channel->picture);
}

void CDmxFixtureBeam::update(CDmxFixtureData *data)
{
    // 1. Time since the previous update. The first update has no previous
    // one: it is taken as one engine tick, as is a zero or negative time.
    if (forcedElapsedMs > 0) {
        // A forced time serves one update only, and the timer restarts so that the next measured
        // time begins here.
        elapsedMs = forcedElapsedMs;
        forcedElapsedMs = 0;
        timer.restart();
    } else if (!timer.isValid()) {
        timer.start();
        elapsedMs = DefaultElapsedMs;
    } else {
        const qint64 ms = timer.restart();
        elapsedMs = ms > 0 ? int(qMin<qint64>(ms, 3600 * 1000)) : DefaultElapsedMs;
    }
    const double rate = 1000.0 / double(elapsedMs);

    // 2. Wheels start the update without motion; the presets set it again.
    const QList<CFXLWheelState *> wheels = beamWheelStates();
    for (CFXLWheelState *state : wheels)
        state->clearMotion();

    // 3. Neutral state.
    movesWithTime = false;
    zoom = focus = intensity = pulse = iris = 1.0f;
    shutterOpen = strobeLit = true;
    extraRed = extraGreen = extraBlue = 0.0f;
    // Additive mixing starts from black and lets the presets raise the components; otherwise the
    // start is white, from which types 69 to 71 subtract.
    const bool additive = profileBeam && profileBeam->colorMixing == 2;
    red = green = blue = additive ? 0.0f : 1.0f;

    // 4. Intensity of this beam.
    intensity = data ? data->getIntensity(index) : 0.0f;

    // 5. Every channel of the beam (fine bytes carry the pair's preset).
    if (profileBeam) {
        for (CFXLChannel *channel : profileBeam->getChannels()) {
            if (!channel || channel->isMsb())
                continue;
            CFXLPreset *preset = nullptr;
            float d = 0.0f;
            if (data) {
                const CDmxFixtureData::PresetValue entry = data->getPresetValue(channel->index);
                preset = entry.preset;
                d = entry.value;
            }
            // Without data, or without a preset for the channel, the default preset applies at its
            // low end, d = 0.
            if (!preset) {
                preset = channel->defaultPreset;
                d = 0.0f;
            }
            if (!preset)
                continue;
            // Slot presets only move a wheel the channel has a picture of.
            if ((preset->type == 1 || preset->type == 2 || preset->type == 7 || preset->type == 31
                 || preset->type == 43 || preset->type == 44)
                && !channel->picture)
                continue;
            // Presets run in the beam's channel order, and some overwrite what earlier ones set:
            // type 4 multiplies the intensity, types 5 and 6 replace it.
            applyPreset(preset, clamp01(d), rate);
        }
    }

    // 6.
    intensity = pulse * intensity;
    // Counted after the presets, so they see 0 on the first update: a sawtooth without random
    // offset starts at its first step.
    ++frameCount;

    // 7. Dimmer range, then the lamp's response curve.
    const float minD = fixture ? fixture->getMinDimmer() : 0.0f;
    const float maxD = fixture ? fixture->getMaxDimmer() : 1.0f;
    static const QEasingCurve response(QEasingCurve::InQuad);
    // With a range of 0.2 to 1, intensity 0.5 becomes 0.6 and the quadratic curve gives 0.36;
    // intensity 0 still gives 0.04.
    const float t = float(response.valueForProgress(qreal(intensity * (maxD - minD) + minD)));

    // 8.
    color = QColor::fromRgbF(qreal(clamp01(clamp01(red + extraRed) * t)),
                             qreal(clamp01(clamp01(green + extraGreen) * t)),
                             qreal(clamp01(clamp01(blue + extraBlue) * t)), 1.0);

    // 9.
    render();
}

// Expects d within 0 to 1, as update clamps it, and a preset that is not null. Results land in the
// members or in the wheel state and take effect in the later stages of update.
void CDmxFixtureBeam::applyPreset(CFXLPreset *p, float d, double rate)
{
    switch (p->type) {
    case 1:
    case 2:
    case 7:
    case 31:
    case 43:
    case 44: {
        CFXLWheelState *ws = wheelStateOf(p);
        if (!ws)
            return;
        // Only the target is set; advanceWheels travels there at the wheel's own speed.
        ws->target = p->channel->picture->angleForValue(p->dmxDefault);
        if (p->selfRotary) {
            if (p->shake) {
                ws->shaking = true;
                ws->shakeSpeed = d;
            }
            if (p->rotary) {
                const float m = ws->minRotationSpeed;
                const float M = ws->maxRotationSpeed;
                ws->rotationSpeed = p->effectType ? m - (M - m) * d : m + (M - m) * d;
                ws->scrollStep = 0.0f;
                return;
            }
            if (p->indexed)
                ws->setRotationAngle(d * 360.0f);
        }
        // Stops a scroll set earlier in this update, which would otherwise drag the target along.
        ws->scrollStep = 0.0f;
        break;
    }
    case 3:
    case 11: {
        CFXLWheelState *ws = wheelStateOf(p);
        if (!ws)
            return;
        ws->shaking = false;
        const float v = ws->minScrollSpeed + (ws->maxScrollSpeed - ws->minScrollSpeed) * d;
        // Degrees per second become degrees for this update: 90 at 40 ms gives 3.6.
        const float step = v * float(elapsedMs) / 1000.0f;
        ws->scrollStep = p->effectType ? -step : step;
        break;
    }
    case 4:
        // A dimmer shared by several beams scales this beam's own level.
        // The beam's own dimmer preset is the level itself (the data keep
        // the two equal), so it is not applied a second time.
        if (p->channel && p->channel->drivesSeveralBeams() && !(profileBeam && p == profileBeam->dimmerPreset))
            intensity *= d;
        break;
    case 5:
        intensity = float(p->paramMin) / 100.0f;
        red = float(p->color.redF());
        green = float(p->color.greenF());
        blue = float(p->color.blueF());
        break;
    case 6:
    case 14: {
        const int n = cycleLength(d, p->paramMin, p->paramMax, rate);
        qint64 k = qint64(frameCount);
        if (p->random)
            k += randomOffset();
        // Position in the cycle from 0 to 1: n = 5 gives 0, 0.25, 0.5, 0.75, 1 and starts over. As
        // n is 0 or at least 2, the divisor is never zero.
        float saw = n != 0 ? float(k % n) / float(n - 1) : 0.0f;
        movesWithTime = movesWithTime || n != 0;
        if (p->effectType)
            saw = 1.0f - saw;
        if (p->type == 6) {
            shutterOpen = strobeLit = true;
            // Replaces the level: step 6 multiplies by pulse, so the sawtooth alone decides unless
            // a later channel changes the intensity.
            intensity = 1.0f;
            pulse = saw;
        } else {
            iris = saw;
        }
        break;
    }
    case 8:
    case 32: {
        CFXLWheelState *ws = wheelStateOf(p);
        if (!ws)
            return;
        ws->shaking = false;
        const float m = ws->minRotationSpeed;
        const float M = ws->maxRotationSpeed;
        const float speed = p->effectType ? m - (M - m) * d : m + (M - m) * d;
        // advanceWheels adds this once per update, so the speed is scaled to the elapsed time: 180
        // degrees a second at 40 ms gives 7.2.
        ws->rotationSpeed = speed * float(elapsedMs) / 1000.0f;
        movesWithTime = movesWithTime || speed != 0.0f;
        break;
    }
    case 9:
    case 33: {
        CFXLWheelState *ws = wheelStateOf(p);
        if (!ws)
            return;
        ws->rotationSpeed = 0.0f;
        ws->setRotationAngle(d * 360.0f);
        break;
    }
    case 10: {
        CFXLWheelState *ws = wheelStateOf(p);
        if (!ws)
            return;
        ws->shaking = true;
        ws->shakeSpeed = d;
        movesWithTime = true;
        break;
    }
    case 12:
        iris = d;
        break;
    case 15:
    case 16:
        zoom = d;
        break;
    case 19:
        shutterOpen = strobeLit = true;
        break;
    case 20:
        shutterOpen = strobeLit = false;
        break;
    case 21:
    case 22: {
        shutterOpen = true;
        const int n = cycleLength(d, p->paramMin, p->paramMax, rate);
        qint64 k = qint64(frameCount);
        if (p->random)
            k += randomOffset();
        // One dark update in every n: with n = 5 and no random offset, counts 0, 5 and 10 are dark
        // and those between are lit. n = 0 leaves the beam lit.
        strobeLit = n == 0 || k % n != 0;
        movesWithTime = movesWithTime || n != 0;
        break;
    }
    case 24:
        focus = d;
        break;
    case 65:
        red = spanOf(componentF(p->color, 0), componentF(p->color2, 0), d);
        break;
    case 66:
        green = spanOf(componentF(p->color, 1), componentF(p->color2, 1), d);
        break;
    case 67:
        blue = spanOf(componentF(p->color, 2), componentF(p->color2, 2), d);
        break;
    case 69:
        // With red at 1, d = 0.25 leaves 0.25. Several such channels may go below 0; the clamp
        // comes in update, after the extra light is added.
        red = red - (1.0f - d);
        break;
    case 70:
        green = green - (1.0f - d);
        break;
    case 71:
        blue = blue - (1.0f - d);
        break;
    case 78:
    case 79:
    case 80:
    case 81:
    case 82:
    case 83:
    case 84:
    case 85:
    case 86:
    case 87:
    case 88:
    case 89: {
        QColor c = p->color;
        if (isBlack(c)) {
            const int component = emitterComponent(p->type);
            // Type 78 and the types without a component fall back to white, since a black emitter
            // would add nothing.
            c = component >= 0 && p->type != 78 ? QKvlColor::emitterDisplayColor(component) : QColor(255, 255, 255);
        }
        // Extra light adds up over the channels, capped at 1. It is kept apart from red, green and
        // blue because types 65 to 67 overwrite those and would wipe it out.
        extraRed = qMin(1.0f, extraRed + spanOf(componentF(p->color2, 0), componentF(c, 0), d));
        extraGreen = qMin(1.0f, extraGreen + spanOf(componentF(p->color2, 1), componentF(c, 1), d));
        extraBlue = qMin(1.0f, extraBlue + spanOf(componentF(p->color2, 2), componentF(c, 2), d));
        break;
    }
    default:
        break;
    }
}

bool CDmxFixtureBeam::isDark() const
{
    const float minD = fixture ? fixture->getMinDimmer() : 0.0f;
    const float maxD = fixture ? fixture->getMaxDimmer() : 1.0f;
    // A minimum dimmer above 0 keeps the beam from counting as dark here even at intensity 0.
    const float level = minD + (maxD - minD) * intensity;
    if (level == 0.0f || !shutterOpen)
        return true;
    // Needs the colour of this update. isBlack looks at 8-bit components, so a colour too faint to
    // reach 1 in any of them counts as dark.
    const bool lit = !isBlack(color) && iris != 0.0f && strobeLit;
    return !lit;
}

// Moves the beam's wheels on by one update. A scrolling wheel shifts target and position together;
// otherwise the position chases the target.
void CDmxFixtureBeam::advanceWheels()
{
    for (CFXLWheelState *ws : beamWheelStates()) {
        ws->shakeOffset = 0.0f;
        if (ws->scrollStep != 0.0f) {
            float p = std::fmod(ws->getShownPosition() + ws->scrollStep, 360.0f);
            // fmod keeps the sign: position 2 with a step of -3.6 gives -1.6 and wraps to 358.4.
            if (p < 0.0f)
                p += 360.0f;
            ws->target = p;
            ws->setPosition(p);
        }
        // Toward the target along the shorter way round the wheel.
        float distance = std::fmod(ws->target - ws->position, 360.0f);
        // From 350 to 10 the plain difference is -340; adding 360 makes it 20 degrees forward
        // through 0.
        if (distance > 180.0f)
            distance -= 360.0f;
        else if (distance < -180.0f)
            distance += 360.0f;
        if (distance != 0.0f) {
            const float step = ws->maxScrollSpeed * float(elapsedMs) / 1000.0f;
            float next;
            if (std::fabs(distance) <= step)
                next = ws->target;
            else
                next = ws->position + (distance > 0.0f ? step : -step);
            next = std::fmod(next, 360.0f);
            if (next < 0.0f)
                next += 360.0f;
            ws->setPosition(next);
        }
        if (ws->shaking) {
            // At shakeSpeed 1 the phase gains 40 degrees an update, one swing in 9 updates. The
            // swing reaches 15 percent of a slot's width: 6 slots of 60 degrees give 9 degrees
            // each way.
            ws->shakePhase += ws->shakeSpeed * 40.0f;
            const int slotCount = ws->picture ? ws->picture->wheelSlots.size() : 0;
            ws->shakeOffset = slotCount > 0 ? float(std::sin(double(ws->shakePhase) * M_PI / 180.0))
                                                  * (360.0f / float(slotCount)) * 0.15f
                                            : 0.0f;
            ws->changed = true;
        } else if (ws->shakePhase != 0.0f) {
            // Shaking has just ended: one more change redraws the wheel at rest.
            ws->shakePhase = 0.0f;
            ws->shakeOffset = 0.0f;
            ws->changed = true;
        }
        ws->setRotationAngle(ws->getRotationAngle() + ws->rotationSpeed);
        // Still on its way to the target, scrolling or turning: the next
        // update draws it on.
        if (ws->scrollStep != 0.0f || ws->rotationSpeed != 0.0f || ws->shaking || ws->target != ws->position)
            movesWithTime = true;
    }
}

void CDmxFixtureBeam::preparePictures(int side, bool withWheels)
{
    // The pictures are made on the first drawing that needs them (and again
    // at a new size); the wheels' work picture only for a beam with wheels.
    if (image.width() != side || image.height() != side) {
        image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        // The spare has the old size, and Drawn::Nothing keeps render from taking the new,
        // unpainted picture for a finished one.
        spareImage = QImage();
        plainFilled = false;
        drawn = Drawn::Nothing;
    }
    if (withWheels && (workImage.width() != side || workImage.height() != side)) {
        workImage = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        workImage.fill(Qt::white);
        // Every wheel is composed again into the new work picture.
        for (CFXLWheelState *ws : beamWheelStates())
            ws->changed = true;
    }
}

void CDmxFixtureBeam::writablePicture(int side)
{
    // QImage shares its pixels between copies. While another copy holds the last picture, writing
    // would first duplicate pixels about to be painted over, so the spare takes its place, or a
    // new picture if that does not fit either. The content is then old or undefined, and the
    // caller must paint every pixel.
    if (image.isDetached())
        return;
    std::swap(image, spareImage);
    if (!image.isDetached() || image.width() != side || image.height() != side
        || image.format() != QImage::Format_ARGB32_Premultiplied)
        image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
}

void CDmxFixtureBeam::render()
{
    const int side = imageSize();
    if (isDark()) {
        // A plain picture: kept as its pixel (see plainPicture).
        color = QColor(Qt::black);
        if (drawn == Drawn::Dark && side == drawnSide)
            return;
        setPlainPicture(qPremultiply(QColor(Qt::black).rgba()));
        drawn = Drawn::Dark;
        drawnSide = side;
        return;
    }
    const QList<CFXLWheelState *> wheels = beamWheelStates();
    if (wheels.isEmpty()) {
        const QRgb rgba = color.rgba();
        const float irisNow = iris < 1.0f ? qMax(0.0f, iris) : 1.0f;
        if (drawn == Drawn::Plain && drawnColour == rgba && drawnIris == irisNow && side == drawnSide)
            return;
        if (irisNow >= 1.0f) {
            setPlainPicture(qPremultiply(rgba));
        } else {
            // The iris masks part of the picture: drawn as a picture.
            clearPlainPicture();
            preparePictures(side, false);
            writablePicture(side);
            image.fill(color);
            applyIrisMask(image, double(irisNow));
        }
        drawn = Drawn::Plain;
        drawnColour = rgba;
        drawnIris = irisNow;
        drawnSide = side;
        return;
    }
    clearPlainPicture();
    preparePictures(side, true);
    // Makes the next dark or plain update paint anew instead of matching an older picture.
    drawn = Drawn::Nothing;
    writablePicture(side);
    advanceWheels();
    bool changed = false;
    for (const CFXLWheelState *ws : wheels)
        changed = changed || ws->changed;
    // workImage holds all wheels burnt together without colour, so one changed wheel means
    // composing them all, and a mere colour change none.
    if (changed) {
        workImage.fill(Qt::white);
        for (CFXLWheelState *ws : wheels) {
            ws->changed = false;
            CFXLChannelPicture *picture = ws->picture;
            if (!picture || picture->kind == 2 || picture->wheelSlots.isEmpty())
                continue;
            QImage slot = picture->imageAt(ws->getShownPosition());
            if (slot.isNull())
                continue;
            // The loops below read the rows as QRgb, which needs this format and the same size as
            // workImage.
            slot = slot.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            if (slot.size() != workImage.size())
                slot = slot.scaled(workImage.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (ws->getRotationAngle() != 0.0f) {
                QImage turned(slot.size(), QImage::Format_ARGB32_Premultiplied);
                turned.fill(Qt::transparent);
                QPainter painter(&turned);
                // Turns about the centre: the origin moves there, rotates and moves back. Corners
                // left uncovered stay transparent and so burn to black.
                painter.translate(turned.width() / 2.0, turned.height() / 2.0);
                painter.rotate(qreal(ws->getRotationAngle()));
                painter.translate(-turned.width() / 2.0, -turned.height() / 2.0);
                painter.drawImage(0, 0, slot);
                painter.end();
                slot = turned;
            }
            for (int y = 0; y < workImage.height(); ++y) {
                auto *dst = reinterpret_cast<QRgb *>(workImage.scanLine(y));
                const auto *src = reinterpret_cast<const QRgb *>(slot.constScanLine(y));
                for (int x = 0; x < workImage.width(); ++x)
                    dst[x] = burn(dst[x], src[x]);
            }
        }
    }
    // The colour is burnt on after the wheels: white areas take it unchanged and black ones stay
    // black. With 128 in the picture and 255 in the colour the result is 128.
    const QRgb c = color.rgba();
    for (int y = 0; y < image.height(); ++y) {
        auto *dst = reinterpret_cast<QRgb *>(image.scanLine(y));
        const auto *src = reinterpret_cast<const QRgb *>(workImage.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            dst[x] = burn(src[x], c);
    }
    // The mask has to follow the burn, which overwrites every pixel of image.
    if (iris < 1.0f)
        applyIrisMask(image, double(qMax(0.0f, iris)));
}
