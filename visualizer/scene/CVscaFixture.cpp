/*
 * Builds a fixture's scene parts from its profile, stores and reads it as a FIXTURE element, and
 * takes over positions from controller records. The profile's fixtureType picks the builder:
 * updateBeamGrid() derives the grid, then the builder hangs parts, motors and bulbs under the
 * fixture and puts the existing lights under the bulbs, with applyBeamSettings() filling in lamp
 * values. layoutBulbs() moves those bulbs afterwards, so it depends on the parent links and the
 * grid. When reading, readFixtureElement() finds or loads the profile and creates the object, and
 * readXml() builds the parts before it applies the stored values.
 */
#include "CVscaFixture.h"

#include "CEngineObject.h"
#include "CFXLBeam.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFilePath.h"
#include "CFixtureBeam.h"
#include "CVscaLight.h"
#include "CVscaMotor.h"
#include "CVscaObject3D.h"
#include "CVscaProject.h"
#include "Com3D2Records.h"
#include "INodeObserver.h"
#include "IVscaHost.h"
#include "QtFXL.h"
#include "QtKvlCore.h"
#include "ShowCoreBuilder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace {
// Translations are looked up by context and source text, so the context has to stay "CVscaFixture"
// for existing translations to match.
QString vscaFixtureTr(const char *text)
{
    return QCoreApplication::translate("CVscaFixture", text);
}

// The ":/" prefix is Qt's resource system, so the fallback models do not depend on a library
// folder on disk.
const QString VSCAFIX_BUILTIN = QStringLiteral(":/models/");
} // namespace

CVscaFixture::CVscaFixture(CFXLFixture *fixtureProfile)
    : CVscaObject()
    , CDmxFixture(fixtureProfile)
{
    type = Fixture;
    CVscaObject::position = QVector3D(0.0f, 400.0f, 0.0f);
    if (fixtureProfile) {
        CVscaObject::name = fixtureProfile->getFileKey();
        // writeXml() stores this as FXLNAME, the name by which readFixtureElement() looks for the
        // profile again.
        profileFile = fixtureProfile->fileName;
    }
    // The lights were made while the shared part was being built.
    for (CFixtureBeam *beam : beams) {
        // While the base constructor ran, this object was not yet a CVscaFixture, so the owner
        // link is set here.
        if (auto *light = dynamic_cast<CVscaLight *>(beam))
            light->ownerFixture = this;
    }
}

// Base classes are destroyed in reverse order, CDmxFixture before CVscaObject. Clearing the beams
// here, while both are still whole, lets the lights leave their parent bulbs before the
// scene-object part deletes those bulbs; otherwise a light could be deleted from both sides.
CVscaFixture::~CVscaFixture()
{
    planPosition.reset();
    // The shared part deletes the beams (lights detach themselves), then the
    // scene-object part deletes the remaining parts.
    clearChannelsAndBeams();
}

QList<CVscaLight *> CVscaFixture::lights() const
{
    QList<CVscaLight *> list;
    for (CFixtureBeam *beam : beams) {
        if (auto *light = dynamic_cast<CVscaLight *>(beam))
            list.append(light);
    }
    return list;
}

// Gives -1 without a profile, a value that matches no case in updateBeamGrid() or layoutBulbs().
int CVscaFixture::libraryFamily() const
{
    return profile ? profile->fixtureType : -1;
}

QString CVscaFixture::modelFolder() const
{
    return profile ? profile->objectFile2.toUpper() : QString();
}

void CVscaFixture::setSelected(bool on, bool)
{
    // The new state is stored before observers are told, so they can read it from the fixture.
    // Setting the same state again notifies nobody.
    const bool changed = selected != on;
    selected = on;
    if (changed)
        INodeObserver::notifyAll(this, INodeObserver::SelectionChanged);
}

void CVscaFixture::logMissing(const QString &text) const
{
    dispatchLog(2, 0, text);
}

// The name is joined to the folder as it stands, so it has to begin with a slash, as in
// "/BASE.DAE". A relative folder is tried as given first and then below the library path; an
// absolute one is tried only as given. The folder name is upper-cased, so on a case-sensitive file
// system the lookup relies on ignoring case. A directory of that name does not count.
QString CVscaFixture::partFile(const QString &file) const
{
    const QString folder = modelFolder();
    if (folder.isEmpty())
        return QString();
    QString found = findFileIgnoringCase(folder + file);
    if (found.isEmpty() && QFileInfo(folder).isRelative())
        found = findFileIgnoringCase(QtFXL::getLibraryPath() + folder + file);
    return QFileInfo(found).isFile() ? found : QString();
}

// Falls back to the built-in model when the profile's folder has no such part, so a part object is
// made either way; callers that care about a missing file test partFile() themselves and log it.
// The new object is handed to the scene tree by setParent().
CVscaObject3D *CVscaFixture::addPart(CVscaObject *under, const QString &partName, const QString &part,
                                     const QString &fallback)
{
    QString file = part.isEmpty() ? QString() : partFile(part);
    if (file.isEmpty())
        file = VSCAFIX_BUILTIN + fallback;
    auto *object = new CVscaObject3D(partName, file);
    object->ownerFixture = this;
    object->setParent(under);
    return object;
}

void CVscaFixture::updateBeamGrid()
{
    // The grid starts at 1 by 1 because the builders and layoutBulbs() divide by these counts.
    // Offsets count from 0, so a largest offset of (3, 1) gives 4 columns and 2 rows. This has to
    // be done before a builder runs.
    beamColumns = 1;
    beamRows = 1;
    for (CFixtureBeam *beam : beams) {
        beamColumns = qMax(beamColumns, beam->getOffset().x() + 1);
        beamRows = qMax(beamRows, beam->getOffset().y() + 1);
    }
    // Without a profile no case matches, which is why the builders can use the profile without
    // testing it.
    switch (libraryFamily()) {
    case 0:
        buildMovingHead();
        break;
    case 1:
    case 4:
    case 5:
        buildScanner();
        break;
    case 2:
    case 3:
        buildPar();
        break;
    case 6:
        buildPanel();
        break;
    case 8:
    case 9:
        buildBodyOnly();
        break;
    case 7:
    case 10:
    case 11:
        buildBulbsOnly();
        break;
    default:
        break;
    }
    rebuildElementStates();
}

namespace {
// A zero component would give infinity. The builders set the fixture's scale to 1 before they call
// this.
QVector3D vscaFixtureReciprocal(const QVector3D &s)
{
    return QVector3D(1.0f / s.x(), 1.0f / s.y(), 1.0f / s.z());
}

// Degrees per second from the travel and the time for all of it: 540 degrees in 3000 ms gives 180.
// With no time in the profile the travel is multiplied by the factor instead, so 540 with factor 1
// gives 540.
float vscaFixtureMotorSpeed(int amplitude, int timeMs, int fallbackFactor)
{
    if (timeMs != 0)
        return float(amplitude) / (float(timeMs) / 1000.0f);
    return float(amplitude * fallbackFactor);
}
} // namespace

// The nesting makes the movement: the hang and the tilt motor sit under pan, the head under tilt,
// and the bulbs with their lights under the head. Panning therefore carries everything but the
// base, and tilting moves only the head and what it holds.
void CVscaFixture::buildMovingHead()
{
    CVscaObject::scale = QVector3D(1, 1, 1);
    const QString folder = modelFolder();
    // A profile that names no folder is not reported; it simply gets the built-in models.
    if (!folder.isEmpty() && partFile(QStringLiteral("/BASE.DAE")).isEmpty())
        logMissing(vscaFixtureTr("Failed to load the model %1.").arg(folder));
    addPart(this, QStringLiteral("base"), QStringLiteral("/BASE.DAE"), QStringLiteral("movingHead/base.dae"));
    const int p = profile->panAmplitude;
    const int t = profile->tiltAmplitude;
    auto *pan = new CVscaMotor();
    pan->name = QStringLiteral("pan");
    pan->ownerFixture = this;
    pan->axis = 1;
    // Integer halves are split so that the range keeps its full width for odd values too: 541
    // gives -270 to 271, where halving twice would lose a degree.
    pan->minAngle = float(-(p / 2));
    pan->maxAngle = float(p - p / 2);
    pan->degreesPerSecond = vscaFixtureMotorSpeed(p, profile->panTime, 1);
    pan->setParent(this);
    addPart(pan, QStringLiteral("hang"), QStringLiteral("/HANG.DAE"), QStringLiteral("movingHead/hang.dae"));
    auto *tilt = new CVscaMotor();
    tilt->name = QStringLiteral("tilt");
    tilt->ownerFixture = this;
    tilt->axis = 2;
    tilt->minAngle = float(-(t / 2));
    tilt->maxAngle = float(t - t / 2);
    tilt->degreesPerSecond = vscaFixtureMotorSpeed(t, profile->tiltTime, 2);
    tilt->setParent(pan);
    CVscaObject3D *head = addPart(tilt, QStringLiteral("head"), QStringLiteral("/HEAD.DAE"), QStringLiteral("movingHead/head.dae"));
    for (CVscaLight *light : lights()) {
        CVscaObject3D *bulb = addPart(head, QStringLiteral("bulb"), QStringLiteral("/BULB.DAE"), QStringLiteral("movingHead/bulb.dae"));
        bulb->scale = QVector3D(1, 1, 1);
        light->ownerFixture = this;
        light->setParent(bulb);
        light->scale = vscaFixtureReciprocal(CVscaObject::scale);
        light->rotation = QVector3D(180, 0, 0);
        light->updateTransform();
        applyBeamSettings(light);
    }
}

// Like the moving head, but with no hang or head: the bulbs hang directly under the tilt motor,
// which sits under pan, and the base stays still. Pan also turns about a different axis here.
void CVscaFixture::buildScanner()
{
    CVscaObject::scale = QVector3D(1, 1, 1);
    const QString folder = modelFolder();
    if (!folder.isEmpty() && partFile(QStringLiteral("/BASE.DAE")).isEmpty())
        logMissing(vscaFixtureTr("Failed to load the model %1.").arg(folder));
    addPart(this, QStringLiteral("base"), QStringLiteral("/BASE.DAE"), QStringLiteral("scanner/base.dae"));
    const int p = profile->panAmplitude;
    const int t = profile->tiltAmplitude;
    auto *pan = new CVscaMotor();
    pan->name = QStringLiteral("pan");
    pan->ownerFixture = this;
    pan->axis = 3;
    pan->minAngle = float(-(p / 2));
    pan->maxAngle = float(p - p / 2);
    pan->degreesPerSecond = vscaFixtureMotorSpeed(p, profile->panTime, 2);
    pan->setParent(this);
    auto *tilt = new CVscaMotor();
    tilt->name = QStringLiteral("tilt");
    tilt->ownerFixture = this;
    tilt->axis = 2;
    // The tilt range is not centred: a quarter lies below zero and the rest above. For 90 degrees,
    // 90 / 4 is 22, so it runs from -22 to 68.
    tilt->minAngle = float(-(t / 4));
    tilt->maxAngle = float(t - t / 4);
    tilt->degreesPerSecond = vscaFixtureMotorSpeed(t, profile->tiltTime, 2);
    tilt->setParent(pan);
    for (CVscaLight *light : lights()) {
        CVscaObject3D *bulb = addPart(tilt, QStringLiteral("bulb"), QStringLiteral("/BULB.DAE"), QStringLiteral("scanner/bulb.dae"));
        bulb->culling = 2;
        bulb->rotation = QVector3D(135, 0, 0);
        bulb->updateTransform();
        light->ownerFixture = this;
        light->setParent(bulb);
        light->scale = vscaFixtureReciprocal(CVscaObject::scale);
        applyBeamSettings(light);
    }
}

// No motors here: the bulbs sit directly under the base and share its face according to the beam
// grid.
void CVscaFixture::buildPar()
{
    CVscaObject::scale = QVector3D(1, 1, 1);
    const QString folder = modelFolder();
    if (!folder.isEmpty() && partFile(QStringLiteral("/BASE.DAE")).isEmpty())
        logMissing(vscaFixtureTr("Failed to load the model %1.").arg(folder));
    CVscaObject3D *base = addPart(this, QStringLiteral("base"), QStringLiteral("/BASE.DAE"), QStringLiteral("par/base.dae"));
    for (CVscaLight *light : lights()) {
        CVscaObject3D *bulb = addPart(base, QStringLiteral("bulb"), QStringLiteral("/BULB.DAE"), QStringLiteral("par/bulb.dae"));
        // The bulb shrinks to one grid cell and the light below it is enlarged by the same
        // factors, so the two cancel out. On a 4 by 2 grid the bulb gets (0.25, 1, 0.5) and the
        // light (4, 1, 2). Changing one without the other would distort the light.
        bulb->scale = QVector3D(1.0f / float(beamColumns), 1.0f, 1.0f / float(beamRows));
        light->ownerFixture = this;
        light->setParent(bulb);
        light->scale = QVector3D(float(beamColumns), 1.0f, float(beamRows));
        light->rotation = QVector3D(180, 0, 0);
        light->updateTransform();
        applyBeamSettings(light);
    }
}

// Unlike the other builders with a base, this one makes no base when the file is missing. The
// bulbs then become direct children of the fixture and keep their full size, since there is no
// base to divide among them.
void CVscaFixture::buildPanel()
{
    CVscaObject::scale = QVector3D(1, 1, 1);
    const QString folder = modelFolder();
    const QString baseFile = partFile(QStringLiteral("/BASE.DAE"));
    if (folder.isEmpty() || baseFile.isEmpty())
        logMissing(vscaFixtureTr("Failed to load the model %1.").arg(folder));
    CVscaObject3D *base = nullptr;
    // The empty fallback name is not used, because the file was found just above.
    if (!baseFile.isEmpty())
        base = addPart(this, QStringLiteral("base"), QStringLiteral("/BASE.DAE"), QString());
    if (partFile(QStringLiteral("/BULB.DAE")).isEmpty())
        logMissing(vscaFixtureTr("Failed to load the model %1.").arg(folder + QStringLiteral("/BULB.DAE")));
    for (CVscaLight *light : lights()) {
        CVscaObject3D *bulb = addPart(base ? static_cast<CVscaObject *>(base) : this, QStringLiteral("bulb"),
                                      QStringLiteral("/BULB.DAE"), QStringLiteral("panel/bulb.dae"));
        QVector3D s = vscaFixtureReciprocal(CVscaObject::scale);
        // Only x and z are divided by the grid; the light's scale further down holds the inverse
        // values under the same condition, so both have to change together.
        if (base)
            s = QVector3D(1.0f / float(beamColumns), s.y(), 1.0f / float(beamRows));
        bulb->scale = s;
        light->ownerFixture = this;
        light->setParent(bulb);
        light->rotation = QVector3D(180, 0, 0);
        light->updateTransform();
        QVector3D ls = vscaFixtureReciprocal(CVscaObject::scale);
        if (base)
            ls = QVector3D(float(beamColumns), ls.y(), float(beamRows));
        light->scale = ls;
        applyBeamSettings(light);
    }
}

// Leaves the lights without a bulb, which is why layoutBulbs() returns early for types 8 and 9.
void CVscaFixture::buildBodyOnly()
{
    CVscaObject::scale = QVector3D(1, 1, 1);
    const QString folder = modelFolder();
    if (folder.isEmpty() || partFile(QStringLiteral("/BASE.DAE")).isEmpty())
        logMissing(vscaFixtureTr("%1\nFailed to load the model %2.").arg(profile->getFileKey(), folder));
    addPart(this, QStringLiteral("base"), QStringLiteral("/BASE.DAE"), QStringLiteral("movingHead/base.dae"));
}

// Makes no base: each light gets its own bulb directly under the fixture. For types 10 and 11 the
// spacing is a fixed step per offset unit, not a share of a parent's size.
void CVscaFixture::buildBulbsOnly()
{
    CVscaObject::scale = QVector3D(1, 1, 1);
    const QString folder = modelFolder();
    if (partFile(QStringLiteral("/BULB.DAE")).isEmpty())
        logMissing(vscaFixtureTr("Failed to load the model %1.").arg(folder + QStringLiteral("/BULB.DAE")));
    const int family = libraryFamily();
    for (CVscaLight *light : lights()) {
        CVscaObject3D *bulb = addPart(this, QStringLiteral("bulb"), QStringLiteral("/BULB.DAE"), QStringLiteral("panel/bulb.dae"));
        const QPoint o = light->getOffset();
        if (family == 10) {
            bulb->scale = QVector3D(3, 1, 3);
            bulb->position.setX(float(o.x()) * 1.3f);
            bulb->position.setZ(float(o.y()) * 1.3f);
        } else if (family == 11) {
            bulb->scale = QVector3D(10, 1, 10);
            bulb->position.setX(float(o.x()) * 10.0f);
            bulb->position.setZ(float(o.y()) * 10.0f);
        }
        light->ownerFixture = this;
        light->setParent(bulb);
        light->scale = vscaFixtureReciprocal(CVscaObject::scale);
        applyBeamSettings(light);
    }
}

// The builders call this for each light after hanging it under its bulb. It returns early without
// a profile and for types that have no lamp settings.
void CVscaFixture::applyBeamSettings(CVscaLight *light)
{
    if (!light || !profile)
        return;
    light->castsBeam = true;
    light->colorTemperature = profile->lampTemperature;
    light->lampColor = kelvinToColor(profile->lampTemperature);
    light->beamAngle = float(profile->beamOpening);
    // The default is written into the profile itself, so it stays there for later calls and for
    // whatever else uses that profile object. A lampLux of 0 on a type 6 fixture becomes 200,
    // while a stored 350 is kept. It has to run before setPower() reads the value.
    auto illuminanceDefault = [this](int value) {
        if (profile->lampLux < 1)
            profile->lampLux = value;
    };
    int kind = 1;
    switch (profile->fixtureType) {
    case 0:
        if (profile->beamType == 0) {
            illuminanceDefault(3000);
            kind = 1;
        } else if (profile->beamType == 1) {
            illuminanceDefault(3000);
            kind = 4;
        } else {
            // Other beam types keep the light's power and beam kinds as they were; only the values
            // set above have been applied.
            return;
        }
        break;
    case 1:
    case 4:
    case 5:
        illuminanceDefault(1500);
        kind = 1;
        break;
    case 2:
    case 3:
        illuminanceDefault(800);
        kind = 3;
        break;
    case 6:
        illuminanceDefault(200);
        // Replaces the opening angle copied from the profile above.
        light->beamAngle = 90.0f;
        kind = 8;
        break;
    case 7:
    case 10:
    case 11:
        illuminanceDefault(500);
        light->castsBeam = false;
        light->setPower(profile->lampLux);
        light->firstBeamKind = 7;
        light->secondBeamKind = 7;
        // Leaves here because the common ending would switch the beam on again.
        return;
    default:
        return;
    }
    light->castsBeam = true;
    light->setPower(profile->lampLux);
    light->firstBeamKind = kind;
    light->secondBeamKind = kind;
}

// Can be called repeatedly: positions are computed from the offsets and the grid, not from the
// previous position. Only x and z are set, so a bulb's height stays.
void CVscaFixture::layoutBulbs()
{
    const int family = libraryFamily();
    if (family == 8 || family == 9)
        return;
    for (CVscaLight *light : lights()) {
        CVscaObject *bulb = light->getParent();
        // A light has no parent until a builder has put it under a bulb.
        if (!bulb)
            continue;
        const QPoint o = light->getOffset();
        // Rows run towards negative z: for type 10 an offset of (2, 2) gives x 2.6 and z -2.6.
        if (family == 10) {
            bulb->position.setX(float(o.x()) * 1.3f);
            bulb->position.setZ(-float(o.y()) * 1.3f);
        } else if (family == 11) {
            bulb->position.setX(float(o.x()) * 10.0f);
            bulb->position.setZ(-float(o.y()) * 10.0f);
        } else {
            // The bulbs are spread over the parent's size less a 0.25 margin and centred on it.
            // With 4 columns and a parent 2.25 wide, w is 2 and c is 0.5, so column 0 lies at
            // -0.75 and column 3 at 0.75. A single column needs no centring and stays at 0.
            const QVector3D s = bulb->getParent() ? bulb->getParent()->size() : QVector3D();
            const float w = s.x() - 0.25f;
            const float d = s.z() - 0.25f;
            const float c = w / float(beamColumns);
            bulb->position.setX(float(o.x()) * c + (beamColumns > 1 ? c * 0.5f - w * 0.5f : 0.0f));
            bulb->position.setZ(-(float(o.y()) * c + (beamRows > 1 ? (d / float(beamRows)) * 0.5f - d * 0.5f : 0.0f)));
        }
    }
}

// Three states matter: no record position removes the stored one, a first position creates it, and
// a later one replaces it only if it differs. Type 9 fixtures take no plan position and report no
// change.
bool CVscaFixture::setPlanPosition(const com3d2::SFixtureRecord &record)
{
    if (libraryFamily() == 9)
        return false;
    if (!record.positionSet) {
        if (!planPosition)
            return false;
        planPosition.reset();
        return true;
    }
    const QPointF p(record.x, record.y);
    bool changed = false;
    if (!planPosition) {
        planPosition.reset(new QPointF(p));
        // QPointF compares its coordinates approximately, so a difference within rounding does not
        // count as a change in the branch below.
        changed = true;
    } else if (*planPosition != p) {
        *planPosition = p;
        changed = true;
    }
    layoutBulbs();
    return changed;
}

bool CVscaFixture::applyControllerBeamOffsets(const com3d2::SFixturePosRecord &record)
{
    const QPointF p(record.x, record.y);
    bool changed = false;
    if (!planPosition) {
        planPosition.reset(new QPointF(p));
        changed = true;
    } else if (*planPosition != p) {
        *planPosition = p;
        changed = true;
    }
    layoutBulbs();
    const int count = com3d2::beamCountOf(record);
    const int family = libraryFamily();
    // Offsets are taken only when the record describes exactly as many beams as the fixture has;
    // otherwise its entries could not be matched to beams by index.
    if (count == beams.size() && (family == 10 || family == 11)) {
        for (CFixtureBeam *beam : beams) {
            const int i = beam->getIndex();
            if (i < 0 || i >= count)
                continue;
            const com3d2::SBeam &b = record.beams[i];
            // Converting a float that does not fit into an int is undefined, so nan, infinities
            // and huge values are left out and the beam keeps its old offset. Accepted values lose
            // their fraction: 2.9 becomes 2.
            if (std::isfinite(b.dx) && std::isfinite(b.dy) && std::fabs(b.dx) < 1.0e6f && std::fabs(b.dy) < 1.0e6f)
                beam->setOffset(QPoint(int(b.dx), int(b.dy)));
        }
    }
    return changed;
}

bool CVscaFixture::write(QXmlStreamWriter *writer)
{
    if (!writer)
        return false;
    writeXml(*writer);
    // The writer keeps its error state, so a failure earlier in the same document is reported here
    // too.
    return !writer->hasError();
}

void CVscaFixture::writeXml(QXmlStreamWriter &w)
{
    w.writeStartElement(QStringLiteral("FIXTURE"));
    // QXmlStreamWriter takes attributes only directly after a start element, so all of them have
    // to be written before the BEAMS element is opened.
    writeAttributes(w);
    w.writeAttribute(QStringLiteral("FXLNAME"), profileFile);
    w.writeAttribute(QStringLiteral("FXLMODE"), QString::number(profile ? int(profile->currentMode) : 0));
    w.writeAttribute(QStringLiteral("ADDRESS"), QString::number(dmxAddress.getAddress()));
    w.writeAttribute(QStringLiteral("UNIVERS"), QString::number(dmxAddress.getUniverse()));
    w.writeAttribute(QStringLiteral("KVLUID"), getUuid());
    w.writeAttribute(QStringLiteral("INVERTX"), invertPan ? QStringLiteral("1") : QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("INVERTY"), invertTilt ? QStringLiteral("1") : QStringLiteral("0"));
    // A transparent colour means no filter and is left out. The value is the 32-bit ARGB number in
    // decimal: opaque red, 0xFFFF0000, is written as 4294901760, which is why readXml() reads it
    // as unsigned.
    if (filterColor.alpha() != 0)
        w.writeAttribute(QStringLiteral("FILTERCOLOR"), QString::number(filterColor.rgba()));
    w.writeStartElement(QStringLiteral("BEAMS"));
    const int family = libraryFamily();
    // Only these two types store offsets, and BEAMS is written empty for the rest.
    if (family == 10 || family == 11) {
        for (CFixtureBeam *beam : beams) {
            w.writeStartElement(QStringLiteral("BEAM"));
            w.writeAttribute(QStringLiteral("INDEX"), QString::number(beam->getIndex()));
            w.writeAttribute(QStringLiteral("X"), QString::number(beam->getOffset().x()));
            w.writeAttribute(QStringLiteral("Y"), QString::number(beam->getOffset().y()));
            w.writeEndElement();
        }
    }
    w.writeEndElement();
    w.writeEndElement();
}

// Expects the reader on the start element of a newly made fixture and leaves it on the matching
// end element, unless the document is broken or ends early.
void CVscaFixture::readXml(QXmlStreamReader &r, int version)
{
    // The builders reset the fixture's scale to 1, so they have to run before readAttributes();
    // run afterwards they would overwrite a scale that was read. As parts are only added, a second
    // call on the same fixture would double them.
    updateBeamGrid();
    controllerIdentity = 0;
    const QXmlStreamAttributes a = r.attributes();
    if (a.hasAttribute(QStringLiteral("KVLUID")))
        setUuid(a.value(QStringLiteral("KVLUID")).toString());
    const int address = a.value(QStringLiteral("ADDRESS")).toInt();
    const int universeRead = a.value(QStringLiteral("UNIVERS")).toInt();
    // A missing or unreadable UNIVERS reads as 0 and gives universe 1.
    const int universe = universeRead < 2 ? 1 : (universeRead & 0xFF);
    // A DMX universe has 512 channels, counted from 1. Any other number, including the 0 of a
    // missing attribute, leaves the address as it is.
    if (address >= 1 && address <= 512) {
        const CDmxAddr at{quint16(address), quint8(universe)};
        setAddress(&at);
    }
    invertPan = a.value(QStringLiteral("INVERTX")).toInt() != 0;
    invertTilt = a.value(QStringLiteral("INVERTY")).toInt() != 0;
    if (a.hasAttribute(QStringLiteral("FILTERCOLOR"))) {
        QColor c = QColor::fromRgb(QRgb(a.value(QStringLiteral("FILTERCOLOR")).toUInt()));
        c.setAlpha(255);
        // Black would let no light through, so it is taken as no filter and becomes transparent,
        // the value that writeXml() leaves out.
        if (c == QColor(0, 0, 0, 255))
            c = QColor(0, 0, 0, 0);
        filterColor = c;
    }
    // Has to come before the loop, which moves the reader off the element that holds the
    // attributes.
    readAttributes(r, version);
    type = Fixture;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType token = r.readNext();
        // Child elements are consumed whole further down, so an end element met here is the
        // fixture's own. The inner loop relies on the same rule for BEAMS.
        if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndElement)
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (r.name() != QLatin1String("BEAMS")) {
            skipVscaElement(r);
            continue;
        }
        while (!r.atEnd()) {
            const QXmlStreamReader::TokenType inner = r.readNext();
            if (inner == QXmlStreamReader::Invalid || inner == QXmlStreamReader::EndElement)
                break;
            if (inner != QXmlStreamReader::StartElement)
                continue;
            if (r.name() == QLatin1String("BEAM")) {
                const QXmlStreamAttributes b = r.attributes();
                const int i = b.value(QStringLiteral("INDEX")).toInt();
                if (i >= 0 && i < beams.size()) {
                    const double x = b.value(QStringLiteral("X")).toDouble();
                    const double y = b.value(QStringLiteral("Y")).toDouble();
                    // A nan fails these comparisons as well, so only values that fit into an int
                    // are converted.
                    if (std::fabs(x) < 1.0e6 && std::fabs(y) < 1.0e6)
                        beams.at(i)->setOffset(QPoint(int(x), int(y)));
                }
            }
            skipVscaElement(r);
        }
    }
    // Comes last because the bulb positions depend on the offsets just read.
    layoutBulbs();
}

// Each path that returns null first consumes the element, so the caller can go on reading behind
// it. A returned fixture is not added to the patch here; that is left to addReadFixtureToPatch().
CVscaFixture *CVscaFixture::readFixtureElement(QXmlStreamReader &r, int version, bool)
{
    CVscaProject *project = CVscaProject::current();
    const QXmlStreamAttributes a = r.attributes();
    const QString stored = a.value(QStringLiteral("FXLNAME")).toString();
    QString fileName = stored;
    const QString inLibrary = QtFXL::getLibraryPath() + stored;
    // A file in the library goes before the stored name taken as a path of its own.
    if (!stored.isEmpty() && QFileInfo(inLibrary).isFile())
        fileName = inLibrary;
    const int mode = a.value(QStringLiteral("FXLMODE")).toInt();
    CFXLFixture *fixtureProfile = nullptr;
    for (CFXLFixture *p : project->getProfileCache()) {
        // A loaded profile is reused only if its mode matches too. The test for an empty name is
        // needed because every string contains the empty string, so a nameless profile would match
        // any file.
        if (!p->fileName.isEmpty() && fileName.contains(p->fileName) && p->getMode(-1)
            && p->getMode(-1)->index == mode) {
            fixtureProfile = p;
            break;
        }
    }
    if (!fixtureProfile) {
        QString path = fileName;
        if (!QFileInfo(path).isFile()) {
            path = project->locateProfileFile(fileName);
            if (path.isEmpty()) {
                skipVscaElement(r);
                return nullptr;
            }
        }
        if (QFileInfo(path).isFile()) {
            // A mode outside 0 to 127 loads nothing, and the element is then skipped below.
            if (mode >= 0 && mode < 128)
                fixtureProfile = project->getFXLFixture(path, quint8(mode));
        } else {
            const QString text = vscaFixtureTr("Fixture file not found:\n") + stored;
            dispatchLog(2, 0, text);
            if (IVscaHost *host = IVscaHost::instance())
                host->showWarning(vscaFixtureTr("Error"), text);
        }
        if (!fixtureProfile) {
            skipVscaElement(r);
            return nullptr;
        }
    }
    CFixture *made = showCoreBuilder()->createFixture(fixtureProfile, 0);
    // The builder returns the general fixture type. If the object is not a scene fixture, it is
    // deleted here, since nobody else receives it.
    CVscaFixture *fixture = fromFixture(made);
    if (!fixture) {
        delete made;
        skipVscaElement(r);
        return nullptr;
    }
    fixture->readXml(r, version);
    return fixture;
}

// Takes the result of readFixtureElement() directly, as null is ignored.
void CVscaFixture::addReadFixtureToPatch(CVscaFixture *fixture)
{
    if (fixture)
        CVscaProject::current()->addFixtureToPatch(fixture);
}
