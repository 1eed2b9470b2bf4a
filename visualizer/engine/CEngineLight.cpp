/*
 * Turns the DMX values of a patched fixture into the state of one light beam, and derives from it
 * what a renderer needs. Each update resets the beam state, applies the active preset of each beam
 * channel in order, then moves the wheels one step. Wheel states belong to the fixture and keep
 * position, rotation and shake phase between updates, while colour, dimmer, iris, zoom and shutter
 * are rebuilt. Colour, beam angle and brightness are then computed on request from that state. The
 * change checks remember the last values they reported, so asking is itself a change of state.
 */
#include "CEngineLight.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLChannelPicture.h"
#include "CFXLFixture.h"
#include "CFXLPictureSlot.h"
#include "CFXLPreset.h"
#include "CFXLWheelState.h"
#include "CVscaFixture.h"
#include "CVscaLight.h"
#include "CVscaObject3D.h"
#include "IVscaHost.h"

#include <QRandomGenerator>
#include <QtMath>

#include <cmath>
#include <limits>

// Gives the length of a pulse or strobe cycle in updates, from the speed that the DMX value
// selects between minimum and maximum. With rate 31 and speed 50, 310 / 50 = 6.2 rounds to 6
// updates. The result is at least 2, so callers can divide by n - 1.
quint32 pulseSteps(int value, int first, int last, int minimum, int maximum, double rate)
{
    int speed;
    if (minimum == maximum)
        speed = minimum;
    else if (first == last)
        speed = (minimum + maximum) / 2;
    else
        speed = minimum + int(qint64(value - first) * (maximum - minimum) / (last - first));
    // A speed of zero or less has no period; the largest count makes the cycle practically endless
    // and avoids the division.
    if (speed <= 0)
        return std::numeric_limits<quint32>::max();
    const double x = rate * 10.0 / double(speed);
    return quint32(qMax(2.0, std::trunc(x + 0.5)));
}

// Maps a DMX value to its place in the preset's parameter range. For DMX 0 to 255 and parameters 0
// to 100, value 128 gives the integer 50 and so 0.5. Equal parameters give 0, which is tested
// first, and a DMX range of a single value gives the middle, 0.5.
float rangePosition(int value, int first, int last, int minimum, int maximum)
{
    if (minimum == maximum)
        return 0.0f;
    if (first == last)
        return 0.5f;
    const int w = minimum + int(qint64(value - first) * (maximum - minimum) / (last - first));
    return float(w) / float(qAbs(maximum - minimum));
}

namespace {
float engineLightComponent(const QColor &c, int i)
{
    return i == 0 ? float(c.red()) : (i == 1 ? float(c.green()) : float(c.blue()));
}

// Linear over DMX 0..255 from a at 0 to b at 255, in integer steps, / 255.
float engineLightInterpolate(int v, int a, int b)
{
    return float(a + (v * (b - a)) / 255) / 255.0f;
}

// A preset that has no slot in the picture yields angle 0, the same as a missing picture.
float engineLightSlotAngle(const CFXLChannelPicture *picture, const CFXLPreset *preset)
{
    if (!picture || !preset)
        return 0.0f;
    for (const CFXLPictureSlot *slot : picture->wheelSlots) {
        if (slot && slot->preset == preset)
            return slot->angle;
    }
    return 0.0f;
}

float engineLightWrap(float a)
{
    float r = std::fmod(a, 360.0f);
    // fmod keeps the sign of its input, so -10 stays -10 and is lifted to 350 here.
    if (r < 0.0f)
        r += 360.0f;
    return r;
}
} // namespace

CEngineLight::CEngineLight(CVscaObject *sceneObject)
    : CEngineObject(sceneObject)
{
}

CEngineLight::~CEngineLight()
{
    // GL objects need their context; without one they go with the context.
    if (QOpenGLContext::currentContext()) {
        delete beamPictureA;
        delete beamPictureB;
        delete shadowMap;
    }
}

CVscaLight *CEngineLight::light() const
{
    return dynamic_cast<CVscaLight *>(object);
}

CVscaFixture *CEngineLight::fixture() const
{
    CVscaLight *l = light();
    return l ? l->fixtureObject() : nullptr;
}

// The matrices multiply from the right: a point is scaled first, then turned by the offset, then
// by the object's own rotation, and moved last. Changing this order would scale or rotate the
// position as well.
void CEngineLight::updateMatrix(const QMatrix4x4 &parentMatrix)
{
    if (!object) {
        CEngineObject::updateMatrix(parentMatrix);
        return;
    }
    QMatrix4x4 local;
    local.translate(object->position);
    local.rotate(CVscaObject::orientationFromEuler(object->rotation));
    local.rotate(CVscaObject::orientationFromEuler(object->rotationOffset));
    local.scale(object->scale);
    modelMatrix = parentMatrix * local;
    updateChildren();
}

// Picks the fixture's wheels whose picture this beam uses. The list holds pointers to the
// fixture's own states, so changes made through it persist. It is empty without a light, fixture
// or beam.
QList<CFXLWheelState *> CEngineLight::beamWheels() const
{
    QList<CFXLWheelState *> list;
    CVscaLight *l = light();
    CVscaFixture *f = fixture();
    if (!l || !f || !l->getFXLBeam())
        return list;
    for (CFXLWheelState *state : f->wheelStates()) {
        if (state && l->getFXLBeam()->hasPicture(state->picture))
            list.append(state);
    }
    return list;
}

CFXLWheelState *CEngineLight::wheelOfChannel(const CFXLChannel *channel) const
{
    CVscaFixture *f = fixture();
    if (!f || !channel || !channel->picture)
        return nullptr;
    return f->wheelStateOf(channel->picture);
}

// Must run once per frame, because pulses, strobes and wheel movement count updates and not
// seconds. An unpatched fixture returns early and keeps its last state.
void CEngineLight::update()
{
    CVscaLight *l = light();
    CVscaFixture *f = fixture();
    if (!l || !f || !f->patched)
        return;
    const CDmxAddr &address = f->getDmxAddress();
    // Flattens universe and address into one number: universe 2, address 10 gives 522. A channel
    // with index 1 then reads 522 + 1 - 1 = 522.
    const int start = (int(address.getUniverse()) - 1) * 512 + int(address.getAddress());
    // Clears what presets request of the wheels, so an effect ends as soon as its preset is no
    // longer active. Position and rotation angle stay, letting the wheel travel on from where it
    // stands.
    for (CFXLWheelState *state : beamWheels()) {
        state->target = 0.0f;
        state->rotationSpeed = 0.0f;
        state->scrollStep = 0.0f;
        state->shaking = false;
    }
    zoom = 1.0f;
    focus = 1.0f;
    dimmer = 1.0f;
    pulseFactor = 1.0f;
    iris = 1.0f;
    shutterOpen = true;
    strobeLit = true;
    addedWhite = QVector3D();
    CFXLBeam *beam = l->getFXLBeam();
    bool mixing = false;
    QVector3D base(1, 1, 1);
    if (beam) {
        for (const CFXLPreset *p : beam->colorPresets) {
            if (p && ((p->type >= 65 && p->type <= 71 && p->type != 68) || (p->type >= 78 && p->type <= 89)))
                mixing = true;
        }
        // A beam with colour mixing starts from black, with 1 for each component that has a preset
        // of type 65 to 67. Without mixing the base stays white. Channel presets then overwrite or
        // add to this base.
        if (mixing) {
            base = QVector3D();
            for (const CFXLPreset *p : beam->colorPresets) {
                if (p && p->type >= 65 && p->type <= 67)
                    base[p->type - 65] = 1.0f;
            }
        }
    }
    colour = base;
    if (beam) {
        for (CFXLChannel *channel : beam->getChannels()) {
            if (!channel)
                continue;
            const int v = vscaDmxValueAt(channel->index + start - 1);
            if (CFXLPreset *preset = channel->getPresetForValue(v))
                applyPreset(preset, v, start);
        }
    }
    // The pulse is multiplied in after all channels are read, so a dimmer preset on a later
    // channel cannot overwrite it.
    dimmer *= pulseFactor;
    ++frameCounter;
    animateWheels();
}

// Applies one active preset to the beam or to a wheel. Channels are handled in order, so where two
// presets set the same value the later one wins.
void CEngineLight::applyPreset(CFXLPreset *p, int v, int start)
{
    const int first = p->dmxStart;
    const int last = p->dmxEnd;
    const int m = p->paramMin;
    const int M = p->paramMax;
    const float t = rangePosition(v, first, last, m, M);
    const bool reversed = p->effectType;
    // A random preset adds a new offset to the frame count at each call, which makes the phase
    // jump instead of running evenly.
    auto counter = [this, p]() {
        quint64 c = frameCounter;
        if (p->random)
            c += QRandomGenerator::global()->bounded(32767);
        return c;
    };
    CVscaLight *l = light();
    switch (p->type) {
    case 1:
    case 2:
    case 7:
    case 31:
    case 43:
    case 44: {
        CFXLWheelState *ws = wheelOfChannel(p->channel);
        if (!ws)
            break;
        ws->target = engineLightSlotAngle(p->channel->picture, p);
        ws->scrollStep = 0.0f;
        if (p->selfRotary) {
            if (p->shake) {
                ws->shaking = true;
                ws->shakeSpeed = t;
            }
            const float lo = ws->minRotationSpeed, hi = ws->maxRotationSpeed;
            // The speed runs from lo to hi as t goes from 0 to 1, then becomes degrees per update.
            // With lo 0, hi 100 and t 0.5 the step is 50 * 32 / 1000 = 1.6 degrees. Reversed
            // presets mirror the rise, running from lo down to lo - (hi - lo).
            if (p->rotary)
                ws->rotationSpeed = (reversed ? lo - (hi - lo) * t : lo + (hi - lo) * t) * 32.0f / 1000.0f;
            else if (p->indexed)
                ws->setRotationAngle(t * 360.0f);
        }
        break;
    }
    case 3:
    case 11: {
        // The preset sits on one channel but scrolls the wheel of the channel it targets. A
        // nonzero scrollStep makes animateWheels move the wheel directly, overriding the slot
        // chosen as target.
        CFXLWheelState *ws = wheelOfChannel(p->target);
        if (!ws)
            break;
        ws->shaking = false;
        const float speed = (ws->minScrollSpeed + (ws->maxScrollSpeed - ws->minScrollSpeed) * t) * 32.0f / 1000.0f;
        ws->scrollStep = reversed ? -speed : speed;
        break;
    }
    case 4:
        // A dimmer preset without a value range holds one level (in percent,
        // as a fixed dimmer does) over its DMX range.
        dimmer = m == M ? float(qBound(0, m, 100)) / 100.0f : t;
        break;
    case 5:
        dimmer = float(m) / 100.0f;
        colour = QVector3D(float(p->color.redF()), float(p->color.greenF()), float(p->color.blueF()));
        break;
    case 6: {
        shutterOpen = true;
        strobeLit = true;
        dimmer = 1.0f;
        const quint32 n = pulseSteps(v, first, last, m, M, 31.0);
        // Forms a sawtooth: with n = 6 the factor runs 0, 0.2, 0.4, 0.6, 0.8, 1 and starts again.
        // A reversed preset falls from 1 to 0.
        float f = n == 0 ? 0.0f : float(double(counter() % n) / double(n - 1));
        pulseFactor = reversed ? 1.0f - f : f;
        break;
    }
    case 8:
    case 32: {
        CFXLChannel *linked = p->target;
        CFXLWheelState *ws = wheelOfChannel(linked);
        if (!ws)
            break;
        ws->shaking = false;
        // This preset gives just the rotation; the slot comes from the current DMX value of the
        // linked channel, looked up here so that both act on the same wheel.
        const int lv = vscaDmxValueAt(linked->index + start - 1);
        if (CFXLPreset *q = linked->getPresetForValue(lv))
            ws->target = engineLightSlotAngle(linked->picture, q);
        const float lo = ws->minRotationSpeed, hi = ws->maxRotationSpeed;
        ws->rotationSpeed = (reversed ? lo - (hi - lo) * t : lo + (hi - lo) * t) * 32.0f / 1000.0f;
        break;
    }
    case 9:
    case 33: {
        CFXLWheelState *ws = wheelOfChannel(p->target ? p->target : p->channel);
        if (!ws)
            break;
        // Indexing holds a fixed angle, so the speed is cleared or animateWheels would turn the
        // wheel away from it. A t of 0.25 gives 90 degrees.
        ws->rotationSpeed = 0.0f;
        ws->setRotationAngle(t * 360.0f);
        break;
    }
    case 10: {
        CFXLWheelState *ws = wheelOfChannel(p->target ? p->target : p->channel);
        if (!ws)
            break;
        ws->shaking = true;
        ws->shakeSpeed = t;
        break;
    }
    case 12:
        iris = t;
        break;
    case 14: {
        const quint32 n = pulseSteps(v, first, last, m, M, 31.0);
        const float f = n == 0 ? 0.0f : float(double(counter() % n) / double(n - 1));
        iris = reversed ? 1.0f - f : f;
        break;
    }
    case 15: {
        const int w = first == last ? (m + M) / 2 : m + int(qint64(v - first) * (M - m) / (last - first));
        // Zoom is a factor on the lamp's own angle: 40 degrees on a 20 degree lamp gives 2, and
        // beamAngle() multiplies it back to 40. A lamp angle of zero would divide by zero, so zoom
        // then stays 1.
        if (l && l->beamAngle != 0.0f)
            zoom = float(w) / l->beamAngle;
        break;
    }
    case 16:
        if (l && l->beamAngle != 0.0f)
            zoom = float(m) / l->beamAngle;
        break;
    case 18:
    case 20:
        shutterOpen = false;
        strobeLit = false;
        break;
    case 19:
        shutterOpen = true;
        strobeLit = true;
        break;
    case 21:
    case 22: {
        shutterOpen = true;
        const quint32 n = pulseSteps(v, first, last, m, M, 31.25);
        // Dark for one update per cycle: speed 50 gives 312.5 / 50, rounded to 6, so the light is
        // lit for five updates and dark on the sixth.
        strobeLit = n != 0 && counter() % n != 0;
        break;
    }
    case 24:
        focus = t;
        break;
    case 65:
    case 66:
    case 67: {
        const int i = p->type - 65;
        // The component runs from color2 at DMX 0 to color at DMX 255, over the full channel value
        // and not the preset's range.
        colour[i] = engineLightInterpolate(v, int(engineLightComponent(p->color2, i)),
                                           int(engineLightComponent(p->color, i)));
        break;
    }
    case 69:
    case 70:
    case 71:
        // Subtractive mixing: a higher value removes more of the component, so 0 leaves 1.0, 51
        // leaves 0.8 and 255 leaves none.
        colour[p->type - 69] = 1.0f - float(v) / 255.0f;
        break;
    case 78:
    case 79:
    case 80:
    case 81:
    case 82: {
        QColor baseColor = p->color;
        // A missing or black preset colour would add no light, so a default chosen by preset type
        // replaces it.
        if (!baseColor.isValid() || (baseColor.red() == 0 && baseColor.green() == 0 && baseColor.blue() == 0)) {
            static const QColor defaults[5] = {QColor(255, 255, 255), QColor(254, 255, 178), QColor(223, 251, 253),
                                               QColor(255, 190, 0), QColor(85, 12, 170)};
            baseColor = defaults[p->type - 78];
        }
        for (int i = 0; i < 3; ++i) {
            const float a = engineLightComponent(baseColor, i) / 255.0f;
            const float b = p->color2.isValid() ? engineLightComponent(p->color2, i) / 255.0f : 0.0f;
            // Sorting the two ends makes the light grow with t whichever colour is the brighter.
            // Several such presets add up, and each component is capped at 1.
            const float lo = qMin(a, b), hi = qMax(a, b);
            addedWhite[i] = qMin(1.0f, addedWhite[i] + lo + (hi - lo) * t);
        }
        break;
    }
    default:
        break;
    }
}

// Moves each wheel of the beam one step and finds the active prism. It runs after all presets are
// applied, since it needs the final dimmer, targets and speeds.
void CEngineLight::animateWheels()
{
    intensity = dimmer;
    prismFacets = 1;
    for (CFXLWheelState *ws : beamWheels()) {
        const float step = ws->maxScrollSpeed * 32.0f / 1000.0f;
        const float previousOffset = ws->shakeOffset;
        ws->shakeOffset = 0.0f;
        if (ws->scrollStep != 0.0f) {
            ws->target = engineLightWrap(ws->position + ws->scrollStep);
            ws->setPosition(ws->target);
        }
        float p = ws->position;
        const float target = ws->target;
        if (p != target) {
            // Chooses the shorter way round. From 350 to 10 the direct way is 340 degrees and the
            // other 20, so the wheel climbs past 360: a step of 16 gives 366, wrapped to 6, and
            // the next update goes directly to 10. At exactly half a turn both cases move upwards.
            bool direct;
            if (target > p)
                direct = std::fabs(target - p) <= 360.0f - (target - p);
            else
                direct = std::fabs(target - p) < 360.0f - (p - target);
            if (direct) {
                // The distance is limited to one step, so the wheel does not overshoot its target.
                p += qBound(-step, target - p, step);
            } else {
                p += target > p ? -step : step;
                if (p > 360.0f)
                    p -= 360.0f;
                else if (p < 0.0f)
                    p += 360.0f;
            }
            ws->setPosition(p);
        }
        const int slotCount = ws->picture ? ws->picture->wheelSlots.size() : 0;
        if (ws->shaking) {
            ws->shakePhase += ws->shakeSpeed * 40.0f;
            // The swing is 15 percent of the slot spacing: with 8 slots, 45 * 0.15 = 6.75 degrees
            // to either side.
            if (slotCount > 0)
                ws->shakeOffset = std::sin(qDegreesToRadians(ws->shakePhase)) * (360.0f / float(slotCount)) * 0.15f;
            ws->changed = true;
        } else if (ws->shakePhase != 0.0f) {
            // When shaking ends, the wheel is marked changed once more so that the picture is
            // drawn again without the offset.
            ws->shakePhase = 0.0f;
            ws->shakeOffset = 0.0f;
            ws->changed = true;
        } else if (previousOffset != 0.0f) {
            ws->changed = true;
        }
        ws->setRotationAngle(engineLightWrap(ws->getRotationAngle() + ws->rotationSpeed));
        if (ws->picture && ws->picture->kind == 2 && slotCount > 0) {
            // A prism counts when the wheel stands exactly on its slot angle, such as 90 degrees
            // for slot 2 of 8. Between slots, or shaken out of place, the wheel selects nothing.
            const float shown = ws->position + ws->shakeOffset;
            for (int i = 0; i < slotCount; ++i) {
                const CFXLPictureSlot *slot = ws->picture->wheelSlots.at(i);
                if (!slot || 360.0f / float(slotCount) * float(i) != shown)
                    continue;
                // A slot of prism kind "None" (code 1) is an open slot.
                if (!slot->isPrism || slot->prismCode <= 1) {
                    prismFacets = 1;
                } else if (prismFacets <= 1) {
                    prismFacets = slot->prismCode;
                    prismRotation = ws->getRotationAngle();
                }
            }
        }
    }
}

// Filter and lamp colours multiply the mixed colour as light passing through them. A filter with
// alpha 0 counts as no filter.
QVector3D CEngineLight::color() const
{
    QVector3D c = colour + addedWhite;
    CVscaFixture *f = fixture();
    if (f && f->filterColor.alpha() != 0)
        c *= QVector3D(float(f->filterColor.redF()), float(f->filterColor.greenF()), float(f->filterColor.blueF()));
    if (CVscaLight *l = light())
        c *= QVector3D(float(l->lampColor.redF()), float(l->lampColor.greenF()), float(l->lampColor.blueF()));
    return c;
}

// Any single cause is enough. The colour is tested before filter and lamp, so a filter that blocks
// all light does not make the beam count as off.
bool CEngineLight::isOff() const
{
    const QVector3D c = colour + addedWhite;
    return intensity == 0.0f || !shutterOpen || (c.x() == 0.0f && c.y() == 0.0f && c.z() == 0.0f) || iris == 0.0f
           || !strobeLit;
}

// Full opening angle in degrees, with 30 as the base when there is no light. A 20 degree lamp at
// zoom 2 with prismFacets 3 and focus 0.5 gives 20 * 2 * 2.5 = 100. Focus adds nothing at 0.5 and
// up to one degree at either end.
float CEngineLight::beamAngle() const
{
    float spread = 1.0f;
    switch (prismFacets) {
    case 2:
    case 3:
        spread = 2.5f;
        break;
    case 4:
    case 5:
        spread = 3.0f;
        break;
    case 6:
    case 7:
    case 8:
    case 9:
        spread = 4.0f;
        break;
    case 10:
        spread = 8.0f;
        break;
    case 11:
        spread = 6.0f;
        break;
    case 12:
    case 13:
        spread = 10.0f;
        break;
    case 14:
        spread = 5.0f;
        break;
    default:
        break;
    }
    const CVscaLight *l = light();
    return (l ? l->beamAngle : 30.0f) * zoom * spread + std::fabs(2.0f * focus - 1.0f);
}

// Spreads the lamp's power over the solid angle of the cone, 2 * pi * (1 - cos(half angle)), for
// both the lamp's own angle and the current one. Premultiplied returns the strength inside the
// colour with w = 1; otherwise the strength is in w.
QVector4D CEngineLight::lightColor(bool squareRoot, bool premultiplied) const
{
    const CVscaLight *l = light();
    const double power = l ? double(l->power) : 0.0;
    const double a0 = qDegreesToRadians(double(l ? l->beamAngle : 30.0f)) / 2.0;
    const double a1 = qDegreesToRadians(double(beamAngle())) / 2.0;
    const double d0 = (1.0 - std::cos(a0)) * 2.0 * M_PI;
    const double d1 = (1.0 - std::cos(a1)) * 2.0 * M_PI;
    const double i0 = d0 != 0.0 ? power / d0 : 0.0;
    const double i1 = d1 != 0.0 ? power / d1 : 0.0;
    // Takes 70 percent of the strength at the lamp's own angle and 30 percent at the current one,
    // which softens the effect of zoom. If widening halves i1, the result is 0.85 of i0 and not
    // 0.5.
    double h = (i0 - (i0 - i1) * 0.3) / 25.0 * 0.00005;
    if (squareRoot)
        h = std::sqrt(qMax(0.0, h));
    // Applied after the square root, so the dimmer stays linear in both modes.
    h *= double(intensity);
    const QVector3D c = color();
    if (premultiplied)
        return QVector4D(c * float(h), 1.0f);
    return QVector4D(c, float(h));
}

bool CEngineLight::hasSecondBeamShape() const
{
    const CVscaLight *l = light();
    if (!l)
        return false;
    // Kinds 5 to 8 count in the first place on their own, but in the second place just when the
    // first holds a kind from 1 to 4.
    if (l->firstBeamKind >= 5 && l->firstBeamKind <= 8)
        return true;
    return l->firstBeamKind >= 1 && l->firstBeamKind <= 4 && l->secondBeamKind >= 5 && l->secondBeamKind <= 8;
}

// Compares iris, second kind, both shapes and the framing angle with the last reported values. A
// change is stored and reported once; it also sets pictureDirty, so beamPictureChanged() must be
// called after this to see it in the same frame.
bool CEngineLight::shapeChanged()
{
    const CVscaLight *l = light();
    if (!l)
        return false;
    float now[9];
    for (int i = 0; i < 4; ++i) {
        now[i] = l->shapeA[i];
        now[4 + i] = l->shapeB[i];
    }
    now[8] = l->framingAngle;
    bool changed = iris != lastIris || l->secondBeamKind != lastSecondKind;
    for (int i = 0; i < 9; ++i)
        changed = changed || now[i] != lastShape[i];
    if (!changed)
        return false;
    lastIris = iris;
    lastSecondKind = l->secondBeamKind;
    for (int i = 0; i < 9; ++i)
        lastShape[i] = now[i];
    pictureDirty = true;
    return true;
}

// Reports the causes one at a time and consumes the one it reports, so a focus change hidden
// behind pictureDirty shows up at the next call. The wheels' changed flags are read but not
// cleared here.
bool CEngineLight::beamPictureChanged()
{
    if (pictureDirty) {
        pictureDirty = false;
        return true;
    }
    if (focus != lastFocus) {
        lastFocus = focus;
        return true;
    }
    for (CFXLWheelState *ws : beamWheels()) {
        if (ws->changed)
            return true;
    }
    return false;
}

// Rebuilds the shadow matrices when angle, model matrix or a shadow flag differs from the last
// run, and returns whether it did. It uses bulbHalfX, so placeInBeamGrid() should have run before.
bool CEngineLight::updateShadowMatrices()
{
    const CVscaLight *l = light();
    const bool flags[2] = {l && l->castsShadow, l && l->receivesShadow};
    const float angle = beamAngle();
    if (shadowDone && angle == lastShadowAngle && modelMatrix == lastShadowMatrix && flags[0] == lastShadowFlags[0]
        && flags[1] == lastShadowFlags[1])
        return false;
    shadowDone = true;
    lastShadowAngle = angle;
    lastShadowMatrix = modelMatrix;
    lastShadowFlags[0] = flags[0];
    lastShadowFlags[1] = flags[1];
    const float tanHalf = std::tan(qDegreesToRadians(angle) / 2.0f);
    // Moves the apex of the cone behind the bulb until the cone's half width there is bulbHalfX *
    // 0.5. At 90 degrees, tanHalf is 1 and a bulbHalfX of 0.5 gives 0.25. The lower limit keeps
    // the near plane above zero, as a perspective projection needs.
    const float nearPlane = qMax(0.01f, tanHalf != 0.0f ? (bulbHalfX * 0.5f) / tanHalf : 0.01f);
    QMatrix4x4 projection;
    projection.perspective(angle, 1.0f, nearPlane * 0.5f, 20000.0f);
    // Together with the quarter turn below, this flip makes the light look along its local +Y
    // axis: a point at height y ends at -(y + nearPlane), in front of an OpenGL camera.
    projection.scale(1.0f, 1.0f, -1.0f);
    QMatrix4x4 view;
    view.rotate(90.0f, 1.0f, 0.0f, 0.0f);
    view.translate(0.0f, nearPlane, 0.0f);
    view *= modelMatrix.inverted();
    lightViewMatrix = view;
    frustum.update(projection, view);
    lightViewProjection = projection * view;
    QMatrix4x4 texture;
    // Shifts x and y from the clip range -1..1 to the texture range 0..1; depth is left as it is.
    texture.translate(0.5f, 0.5f);
    texture.scale(0.5f, 0.5f, 1.0f);
    shadowTextureMatrix = texture * projection * view;
    beamPoint = modelMatrix.map(QVector3D(0.0f, 0.0f, 1.0f));
    return true;
}

// Stores the bulb size and, for heads with several children, centres the bulb's face in its cell
// of the beam grid. The sizes are set even when the position is left alone, because the shadow
// matrices need them.
void CEngineLight::placeInBeamGrid()
{
    bulbHalfX = 0.5f;
    bulbHalfZ = 0.5f;
    CVscaLight *l = light();
    CVscaFixture *f = fixture();
    if (!l || !f)
        return;
    CVscaObject *face = l->getParent();
    if (face && face->getType() == CVscaObject::Object3D && face->getEngineObject()) {
        const QVector3D s = face->getEngineObject()->size();
        bulbHalfX = s.x();
        bulbHalfZ = s.z();
    }
    const int family = f->libraryFamily();
    CVscaObject *head = face ? face->getParent() : nullptr;
    if (!face || !head || head->getChildren().size() <= 1 || family == 10 || family == 11 || family == 7)
        return;
    const float marginX = family == 6 ? 0.0f : bulbHalfX / 2.0f;
    const float marginZ = family == 6 ? 0.0f : bulbHalfZ / 2.0f;
    const QVector3D headSize = head->getEngineObject() ? head->getEngineObject()->size() : QVector3D();
    const float w = headSize.x() - marginX;
    const float d = headSize.z() - marginZ;
    // At least one column and row, so the cell sizes below never divide by zero.
    const int cols = qMax(1, f->beamColumns);
    const int rows = qMax(1, f->beamRows);
    const QPoint o = l->getOffset();
    const float h = w / float(cols);
    const float m = d / float(rows);
    // Moves to the middle of the cell and then centres the grid on the head. With w = 8 and 4
    // columns a cell is 2 wide, so column 0 lands at 0 + 1 - 4 = -3 and column 3 at 6 + 1 - 4 = 3.
    face->position.setX(float(o.x()) * h + (cols > 1 ? h / 2.0f - w / 2.0f : 0.0f));
    face->position.setZ(float(o.y()) * m + (rows > 1 ? m / 2.0f - d / 2.0f : 0.0f));
}
