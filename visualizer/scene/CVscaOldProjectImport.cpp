/*
 * Builds a scene from an XML project by pulling tokens in one loop and handing each known element
 * to a method that creates the matching object, adds it to the project and fills it from the
 * attributes. The material and fixture readers move the same reader forward themselves, so the
 * loop resumes wherever they stop. Document order matters: the stage size is needed to shift
 * positions, layers are referred to by the order in which they were read, and a material belongs
 * to the object read just before it. New scene objects from the document are counted against a
 * limit, and passing it stops the loops through the reader's error state.
 */
#include "CVscaOldProjectImport.h"

#include "CDmxAddr.h"
#include "CEngineObject3D.h"
#include "CEngineSettings.h"
#include "CVscaDocumentLimits.h"
#include "CVscaFixture.h"
#include "CVscaObject3D.h"
#include "CVscaProject.h"
#include "IVscaHost.h"
#include "QtFXL.h"
#include "SMaterial.h"
#include "ShowCoreBuilder.h"

#include <QColor>
#include <QCoreApplication>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <exception>

namespace {
// Texts are looked up in the translation context "CVscaProject", so a string used here has to be
// listed under that context to be translated.
QString oldImportTr(const char *text)
{
    return QCoreApplication::translate("CVscaProject", text);
}

const QString oldImportLibraryPrefix = QStringLiteral("./Library/");

// Sizes, positions, angles and the beam intensity in percent: finite and
// within the document's bounds.
float oldImportFloat(const QXmlStreamAttributes &a, const QString &name)
{
    return float(CVscaDocumentLimits::number(a.value(name).toString(), -CVscaDocumentLimits::maxCoordinate,
                                             CVscaDocumentLimits::maxCoordinate, 0.0));
}

int oldImportInt(const QXmlStreamAttributes &a, const QString &name)
{
    // A missing, unreadable or overflowing number gives 0. Flags left out therefore read as off,
    // and a missing layer number means layer 0.
    return a.value(name).toString().toInt(nullptr, 10);
}

struct OldImportSurface
{
    const char *key;
    const char *name;
};

// Read in this order; placed as the table in readStage says.
const OldImportSurface oldImportSurfaces[6] = {{"FLOOR", "floor"}, {"BACK", "back"}, {"TOP", "top"},
                                               {"LEFT", "left"},   {"RIGHT", "right"}, {"FRONT", "front"}};
} // namespace

CVscaOldProjectImport::CVscaOldProjectImport(CVscaProject *project)
    : project(project)
{
}

// Strips the old library prefix in any letter case, turns backslashes into slashes and puts the
// current library folder in front. The separator after the prefix is kept: what is left as
// "\Truss\a.3ds" becomes "./Library//Truss/a.3ds".
QString CVscaOldProjectImport::modelPath(const QString &stored)
{
    QString path = stored;
    const QString prefix = QStringLiteral("ViscoraLibrary");
    if (path.startsWith(prefix, Qt::CaseInsensitive))
        path.remove(0, prefix.size());
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return oldImportLibraryPrefix + path;
}

QString CVscaOldProjectImport::texturePath(const QString &stored)
{
    // "NULL" is the stored mark for a surface without a texture and gives an empty path.
    if (stored == QLatin1String("NULL"))
        return QString();
    QString path = stored;
    // The slashes have to be converted before the removal, because the text searched for ends in a
    // forward slash. Unlike in modelPath(), letter case counts here and the text is removed
    // wherever it occurs, not just at the start.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    path.remove(QStringLiteral("ViscoraLibrary/"), Qt::CaseSensitive);
    return oldImportLibraryPrefix + path;
}

QColor CVscaOldProjectImport::colourOf(const QString &text)
{
    // Parsing in 64 bits accepts values written as signed or unsigned 32-bit numbers; the cast
    // then keeps the low 32 bits. So 255 is pure red, 16711680 (0xFF0000) is pure blue, and both
    // -1 and 4294967295 give white. Unreadable text gives 0, which is black.
    const quint32 v = quint32(text.toLongLong(nullptr, 10));
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), 255);
}

bool CVscaOldProjectImport::countObject(QXmlStreamReader &reader)
{
    if (CVscaDocumentLimits::countObject())
        return true;
    // Raising the error makes hasError() true, which ends the loop in run() and the one in
    // readFixtures(). run() still returns true then, so a caller has to ask the reader whether the
    // document was read completely.
    reader.raiseError(QStringLiteral("The document holds too many scene objects."));
    return false;
}

// Sets the project's loading flag and leaves it set on return, after success as well as after an
// exception. Objects added before an exception stay in the project.
bool CVscaOldProjectImport::run(QXmlStreamReader &reader)
{
    project->loading = true;
    try {
        while (!reader.atEnd() && !reader.hasError()) {
            reader.readNext();
            vscaProcessEvents();
            if (!reader.isStartElement())
                continue;
            const QStringRef name = reader.name();
            if (name == QLatin1String("VSCASTAGEPARAM")) {
                readStage(reader.attributes());
            } else if (name == QLatin1String("VSCALAYERPARAM")) {
                if (countObject(reader))
                    readLayer(reader.attributes());
            } else if (name == QLatin1String("VSCAOBJECTPARAM")) {
                if (countObject(reader))
                    readObject(reader.attributes());
            } else if (name == QLatin1String("VSCAOMATRLS") && current) {
                // Without an object waiting for its material the element is passed over;
                // readMaterial() relies on this check and uses the pointer without testing it.
                readMaterial(reader);
            } else if (name == QLatin1String("FIXTURES")) {
                readFixtures(reader);
            }
        }
    } catch (const std::exception &) {
        dispatchLog(3, 0, QStringLiteral("CVscaProject::LoadVSCAS"));
        return false;
    }
    return true;
}

void CVscaOldProjectImport::readStage(const QXmlStreamAttributes &a)
{
    CEngineSettings &settings = CEngineSettings::instance();
    settings.ambientTarget = 0.3f;
    // Percent becomes a factor clamped to 0..1: 75 gives 0.75 and 150 gives 1.
    settings.beamTarget = qBound(0.0f, oldImportFloat(a, QStringLiteral("VSCASINTENS")) / 100.0f, 1.0f);
    settings.fogTarget = 0.0f;
    settings.quality = 32;
    const QVector3D size(oldImportFloat(a, QStringLiteral("VSCASSIZEX")), oldImportFloat(a, QStringLiteral("VSCASSIZEY")),
                         oldImportFloat(a, QStringLiteral("VSCASSIZEZ")));
    // readObject() and readFixture() subtract half of this size from the positions they read, so
    // it has to be stored before they run.
    project->sceneSize = size;
    const float sx = size.x(), sy = size.y(), sz = size.z();

    // Parent of the six room surfaces. Layers and imported objects are not placed under it.
    auto *scene = new CVscaObject();
    scene->name = oldImportTr("Scene");
    project->addObject(scene);

    struct Placement
    {
        QVector3D position, rotation, scale;
    };
    // Rows follow the order of oldImportSurfaces, since both tables are read with the same index;
    // reordering one means reordering the other. Each surface is the same plane, turned upright
    // for the walls, so the third scale value of a wall is the room's height. For a room of 10 x 4
    // x 8 the back wall is centred at (0, 2, 4) with scale (10, 1, 4), and the left wall at (-5,
    // 2, 0) with scale (8, 1, 4).
    const Placement placements[6] = {
        {QVector3D(0, 0, 0), QVector3D(0, 0, 0), QVector3D(sx, 1, sz)},
        {QVector3D(0, sy / 2, sz / 2), QVector3D(-90, 0, 0), QVector3D(sx, 1, sy)},
        {QVector3D(0, sy, 0), QVector3D(-180, 0, 0), QVector3D(sx, 1, sz)},
        {QVector3D(-sx / 2, sy / 2, 0), QVector3D(0, -90, -90), QVector3D(sz, 1, sy)},
        {QVector3D(sx / 2, sy / 2, 0), QVector3D(0, 90, 90), QVector3D(sz, 1, sy)},
        {QVector3D(0, sy / 2, -sz / 2), QVector3D(-90, 180, 0), QVector3D(sx, 1, sy)},
    };
    for (int i = 0; i < 6; ++i) {
        // Attribute names are put together from prefix, surface key and suffix, for example
        // "VSCAS" + "FLOOR" + "COLOR".
        const QString key = QStringLiteral("VSCAS") + QLatin1String(oldImportSurfaces[i].key);
        const QColor colour = colourOf(a.value(key + QStringLiteral("COLOR")).toString());
        const QString texture = texturePath(a.value(key + QStringLiteral("TEXFILE")).toString());
        const int repeatX = oldImportInt(a, key + QStringLiteral("TEXCOORDX"));
        const int repeatY = oldImportInt(a, key + QStringLiteral("TEXCOORDY"));
        const bool hidden = oldImportInt(a, key + QStringLiteral("NOWALL")) != 0;

        auto *plane = new CVscaObject3D(QLatin1String(oldImportSurfaces[i].name), QStringLiteral(":/library/plane.dae"));
        plane->selectable = false;
        plane->visible = !hidden;
        plane->setParent(scene);
        plane->position = placements[i].position;
        plane->rotation = placements[i].rotation;
        if (i != 0)
            plane->updateTransform();
        plane->scale = placements[i].scale;
        auto *material = new SMaterial();
        material->specular = 100.0f;
        material->color = colour;
        material->textureScaleU = float(repeatX / 100);
        material->textureScaleV = float(repeatY / 100);
        material->textureFile = texture;
        plane->setOwnMaterial(material);
        project->addObject(plane);
    }
}

void CVscaOldProjectImport::readLayer(const QXmlStreamAttributes &a)
{
    auto *layer = new CVscaObject();
    layer->name = a.value(QStringLiteral("VSCALNAME")).toString();
    layer->locked = oldImportInt(a, QStringLiteral("VSCALFREEZE")) != 0;
    layer->visible = oldImportInt(a, QStringLiteral("VSCALVISIBLE")) != 0;
    layer->selectable = true;
    project->addObject(layer);
    // The position in this list is the number by which objects and fixtures name their layer, so
    // layers are appended in document order and none may be left out.
    layers.append(layer);
}

void CVscaOldProjectImport::placeInLayer(CVscaObject *object, int layer)
{
    // Valid numbers run from 0 to size - 1: with three layers, 3 is already out of range and the
    // object keeps its own flags.
    if (layer < 0 || layer >= layers.size())
        return;
    CVscaObject *group = layers.at(layer);
    // The flags are copied once, at import; the layer must have its final values by then.
    object->selectable = group->selectable;
    object->visible = group->visible;
    object->locked = group->locked;
    object->setParent(group);
}

void CVscaOldProjectImport::readObject(const QXmlStreamAttributes &a)
{
    auto *object = new CVscaObject3D(a.value(QStringLiteral("VSCAONAME")).toString(),
                                     modelPath(a.value(QStringLiteral("VSCAOFILE")).toString()));
    project->addObject(object);
    // Stays (0, 0, 0) when there is no engine object of the expected type, which leads to scale 1
    // on each axis below.
    QVector3D natural;
    if (auto *engine = dynamic_cast<CEngineObject3D *>(object->getEngineObject()))
        natural = engine->size();
    object->rotation = QVector3D(oldImportFloat(a, QStringLiteral("VSCAOROTX")),
                                 oldImportFloat(a, QStringLiteral("VSCAOROTY")),
                                 oldImportFloat(a, QStringLiteral("VSCAOROTZ")));
    object->updateTransform();
    // A model without extent along an axis (one that failed to load, say)
    // keeps scale 1 there.
    const QVector3D wanted(oldImportFloat(a, QStringLiteral("VSCAOSIZEX")),
                           oldImportFloat(a, QStringLiteral("VSCAOSIZEY")),
                           oldImportFloat(a, QStringLiteral("VSCAOSIZEZ")));
    QVector3D scale;
    for (int i = 0; i < 3; ++i)
        scale[i] = natural[i] != 0.0f ? wanted[i] / natural[i] : 1.0f;
    object->scale = scale;
    const QVector3D size = project->sceneSize;
    // Stored positions count x and z from the room's edge, while the scene has its origin in the
    // middle of the floor. In a room 10 wide, a stored x of 2 becomes -3. Height is measured from
    // the floor in both, so y is taken as it is.
    object->position = QVector3D(oldImportFloat(a, QStringLiteral("VSCAOPOSX")) - size.x() / 2,
                                 oldImportFloat(a, QStringLiteral("VSCAOPOSY")),
                                 oldImportFloat(a, QStringLiteral("VSCAOPOSZ")) - size.z() / 2);
    placeInLayer(object, oldImportInt(a, QStringLiteral("VSCAOLAYER")));
    // Remembered for the material element that may follow this object.
    current = object;
}

void CVscaOldProjectImport::readMaterial(QXmlStreamReader &reader)
{
    CVscaObject3D *object = current;
    // Cleared at once, so that a second material element without a new object in between is
    // ignored by run().
    current = nullptr;
    // Moves on to the next start element, which carries the colour. That token is used up here:
    // run() reads the one after it and does not dispatch it again.
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isStartElement())
            break;
    }
    if (!reader.isStartElement())
        return;
    auto *material = new SMaterial();
    material->color = colourOf(reader.attributes().value(QStringLiteral("VSCAOCOLOR")).toString());
    object->setOwnMaterial(material);
}

void CVscaOldProjectImport::readFixtures(QXmlStreamReader &reader)
{
    // The profile element follows the section's tag (in an indented file,
    // after its white space).
    reader.readNext();
    reader.readNext();
    // Remains empty only if the profile element was not found, because the extension is appended
    // to whatever name it has. A NAME of "Wash\Spot" gives "Wash/Spot.fxl2".
    QString profileFile;
    if (reader.isStartElement() && reader.name() == QLatin1String("LIBRARY2008")) {
        profileFile = reader.attributes().value(QStringLiteral("NAME")).toString() + QStringLiteral(".fxl2");
        profileFile.replace(QLatin1Char('\\'), QLatin1Char('/'));
        profileFile.remove(QStringLiteral("Corvandel/"), Qt::CaseSensitive);
    }
    // With no profile the section is given up; run() then reads on through its FIXTURE elements
    // and ignores them, as it has no case for that name.
    if (profileFile.isEmpty())
        return;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        vscaProcessEvents();
        if (reader.isEndElement() && reader.name() == QLatin1String("FIXTURES"))
            break;
        // Counting comes last in the condition, so other elements in the section do not use up the
        // limit.
        if (reader.isStartElement() && reader.name() == QLatin1String("FIXTURE") && countObject(reader))
            readFixture(reader.attributes(), profileFile);
    }
}

void CVscaOldProjectImport::readFixture(const QXmlStreamAttributes &a, const QString &profileFile)
{
    // The file name comes from the document: it stays inside the library.
    QString path = QtFXL::getLibraryPath() + profileFile;
    // Whole path components are compared: "../x.fxl2" is refused, while a name such as "a..b.fxl2"
    // is accepted. A refused path is cleared and goes straight to the warning below, without a
    // search for the file.
    if (profileFile.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        path.clear();
    if (!path.isEmpty() && !QFileInfo(path).isFile()) {
        // An empty answer skips this fixture without the warning; the section continues with the
        // next one.
        path = project->locateProfileFile(path);
        if (path.isEmpty())
            return;
    }
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        const QString text = oldImportTr("Fixture file not found:\n") + profileFile;
        dispatchLog(2, 0, text);
        if (IVscaHost *host = IVscaHost::instance())
            host->showWarning(oldImportTr("Error"), text);
        return;
    }
    // This format's fixtures are created with mode number 0 of their profile.
    CFXLFixture *profile = project->getFXLFixture(path, 0);
    if (!profile)
        return;
    CFixture *made = showCoreBuilder()->createFixture(profile, 0);
    CVscaFixture *fixture = CVscaFixture::fromFixture(made);
    if (!fixture) {
        // A fixture that is not of the visualizer's type has not been added to anything yet, so it
        // is deleted here.
        delete made;
        return;
    }
    // Has to come before addObject(), which registers the parts of the fixture along with it.
    fixture->updateBeamGrid();
    project->addObject(fixture);
    fixture->name = a.value(QStringLiteral("NAME")).toString();
    const QVector3D size = project->sceneSize;
    fixture->position = QVector3D(oldImportFloat(a, QStringLiteral("VSCAFPOSX")) - size.x() / 2,
                                  oldImportFloat(a, QStringLiteral("VSCAFPOSY")),
                                  oldImportFloat(a, QStringLiteral("VSCAFPOSZ")) - size.z() / 2);
    fixture->rotation = QVector3D(oldImportFloat(a, QStringLiteral("VSCAFROTX")),
                                  oldImportFloat(a, QStringLiteral("VSCAFROTY")),
                                  oldImportFloat(a, QStringLiteral("VSCAFROTZ")));
    fixture->updateTransform();
    fixture->scale = QVector3D(1, 1, 1);
    fixture->setInvertPan(oldImportInt(a, QStringLiteral("VSCAINVPAN")) != 0);
    fixture->setInvertTilt(oldImportInt(a, QStringLiteral("VSCAINVTILT")) != 0);
    const int address = oldImportInt(a, QStringLiteral("ADDRESS"));
    // Negative numbers become 0 first; converted directly, -1 would turn into 4294967295.
    const CDmxAddr at(address > 0 ? unsigned(address) : 0u);
    fixture->setAddress(&at);
    placeInLayer(fixture, oldImportInt(a, QStringLiteral("VSCAFLAYER")));
    // Comes last, when the fixture already has its address and its layer.
    project->addFixtureToPatch(fixture);
}
