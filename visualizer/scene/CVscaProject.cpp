/*
 * Keeps the scene tree of the visualizer in step with its engine objects, the DMX patch and the
 * cached meshes. An object enters through addObject, which registers it before its children and
 * gives it an engine object by type; removeObject takes a tree out of the lists without deleting
 * it. Node events then mark the matrices and the geometry buffer as stale, and updateDmxObjects
 * recomputes the matrices when that mark is set. Models go from file or unpacked package into a
 * shared cache, with failures remembered by the file's size and time. While the loading flag is
 * set, the lists, matrices and selection frame stay as they are, so they have to be rebuilt
 * afterwards. Patch import and project reading and writing are handed to helper classes.
 */
#include "CVscaProject.h"

#include "CEngine.h"

#include "CCom3D2.h"
#include "CEngineFixture.h"
#include "Com3D2_SharedSettings.h"
#include "CEngineLight.h"
#include "CEngineMotor.h"
#include "CEngineObject3D.h"
#include "CFXLFixture.h"
#include "CFilePath.h"
#include "CMeshAssimpModel.h"
#include "CModelPackage.h"
#include "CUpdateLocker.h"
#include "CVscaFixture.h"
#include "CVscaLight.h"
#include "CVscaMotor.h"
#include "CVscaObject3D.h"
#include "CVscaPatchImporter.h"
#include "CVscaOldProjectImport.h"
#include "CVscaProjectDocument.h"
#include "IProjectObserver.h"
#include "IVscaHost.h"
#include "QtFXL.h"
#include "SMaterial.h"
#include "VscaResources.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QTemporaryDir>

#include <limits>
#include <memory>

namespace {
// Owned here: setCurrent and destroyCurrent delete the project they replace, and the destructor
// clears the pointer if it still names the dying project.
CVscaProject *vscaProjectCurrent = nullptr;

// Uses the class name as translation context, so that the free functions here find their texts
// beside those of the class.
QString vscaProjectTr(const char *text)
{
    return QCoreApplication::translate("CVscaProject", text);
}

// The folder of the last model the user picked in locateModelFile; empty until then, which makes
// that method start in the model library.
QString &vscaProjectLastModelFolder()
{
    static QString folder;
    return folder;
}

// Model packages are unpacked here (one folder per package file) for the
// life of the program: their models' textures are read when drawn.
QTemporaryDir &vscaProjectPackageFolder()
{
    // Created at the first call and removed with its contents when the program ends, so unpacked
    // paths must not be kept beyond one run.
    static QTemporaryDir folder;
    return folder;
}

// The file's size and modification time; -1 and none when it is not there.
void vscaProjectFileStamp(const QString &file, qint64 *size, QDateTime *modified)
{
    const QFileInfo info(file);
    *size = info.exists() ? info.size() : -1;
    *modified = info.exists() ? info.lastModified() : QDateTime();
}

// Whether the file has the size and modification time it had.
bool vscaProjectFileUnchanged(const QString &file, qint64 size, const QDateTime &modified)
{
    // A file that was missing and still is counts as unchanged: size -1 equals -1 and both times
    // are null. A failure on a missing file therefore holds until the file appears.
    qint64 nowSize = -1;
    QDateTime nowModified;
    vscaProjectFileStamp(file, &nowSize, &nowModified);
    return nowSize == size && nowModified == modified;
}

// The model file of a package, unpacked; empty with the reason otherwise.
QString vscaProjectUnpackModel(const QString &packagePath, QString *failure)
{
    // The package object lives for this call alone; what stays behind is the extracted folder.
    std::unique_ptr<CModelPackage> package(CModelPackage::fromFile(packagePath));
    if (!package) {
        *failure = vscaProjectTr("not a valid model package");
        return QString();
    }
    // A negative index means that no entry is a model.
    const int entry = package->modelEntry();
    if (entry < 0) {
        *failure = vscaProjectTr("the package holds no model file");
        return QString();
    }
    QTemporaryDir &root = vscaProjectPackageFolder();
    // The folder is named by the SHA-1 of the package path, 40 hex digits. Two packages with equal
    // entry names thus do not overwrite each other, and a changed package is unpacked again into
    // the folder it had.
    const QString folder = root.path() + QLatin1Char('/')
                           + QString::fromLatin1(
                               QCryptographicHash::hash(packagePath.toUtf8(), QCryptographicHash::Sha1).toHex());
    // When the temporary folder itself could not be created, extractTo is not called and the
    // package may have no error text; the general message covers that case.
    if (!root.isValid() || !package->extractTo(folder)) {
        *failure = package->lastError().isEmpty() ? vscaProjectTr("the package cannot be unpacked")
                                                  : package->lastError();
        return QString();
    }
    return folder + QLatin1Char('/') + package->entryName(entry);
}

// The index is the plane number placePlane takes, 0 for the floor to 5 for the top, and the names
// are what fitRoomToSceneSize searches for. Order and spelling have to match both.
const char *const VSCAPROJ_PLANES[6] = {"floor", "back", "front", "left", "right", "top"};
} // namespace

// The shared limit is only ever raised: 16 becomes 40, 64 stays. The project itself gets 40
// universes in either case.
CVscaProject::CVscaProject()
{
    vscaInitResources();
    if (CShow::maxUniverse < 40)
        CShow::maxUniverse = 40;
    setNumberOfUniverses(40);
}

// The order matters: the lists are copied and emptied first, then fixtures go, then the remaining
// objects, and the meshes last because engine objects point to them.
CVscaProject::~CVscaProject()
{
    // setCurrent and destroyCurrent have moved the pointer on before they delete, so this test
    // matters when the project is deleted directly.
    if (vscaProjectCurrent == this)
        vscaProjectCurrent = nullptr;
    purgeUnusedModels(true);
    // Fixtures (with their lights and parts) go with the patch; every other
    // object is deleted once: by its owner when it has one that owns it.
    auto partOfFixture = [](CVscaObject *o) {
        // The walk starts at the object itself and climbs to the root, so a part at any depth
        // below a fixture or light is recognised.
        for (CVscaObject *p = o; p; p = p->getParent()) {
            if (p->getType() == CVscaObject::Fixture || p->getType() == CVscaObject::Light || p->ownerFixture)
                return true;
        }
        return false;
    };
    QList<CVscaObject *> rest;
    for (CVscaObject *o : objects) {
        if (!partOfFixture(o))
            rest.append(o);
    }
    // Patched fixtures and fixtures known only to the scene are merged without duplicates, since a
    // fixture listed twice would be deleted twice.
    QList<CVscaFixture *> fixtures = patchedFixtureObjects();
    for (CVscaObject *o : fixtureObjects) {
        auto *f = static_cast<CVscaFixture *>(o);
        if (!fixtures.contains(f))
            fixtures.append(f);
    }
    objects.clear();
    registered.clear();
    fixtureObjects.clear();
    lightObjects.clear();
    motorObjects.clear();
    selection.clear();
    drawList.clear();
    bulbList.clear();
    // Detach the fixtures first so that their parent groups do not see them.
    for (CVscaFixture *f : fixtures) {
        DeleteFixture(f);
        f->setParent(nullptr);
    }
    qDeleteAll(fixtures);
    // Groups do not own their children: delete from the leaves up, and only
    // objects whose parent does not delete them.
    QList<CVscaObject *> pending = rest;
    // An object dropped by the continue below is not lost: its parent is also in rest and deletes
    // it. With a model A and its child model B, B is skipped if taken first, and is struck from
    // pending if A comes first.
    while (!pending.isEmpty()) {
        CVscaObject *o = pending.takeLast();
        if (o->getParent() && o->getParent()->getType() != CVscaObject::Group && rest.contains(o->getParent()))
            continue;
        // Its own children of kinds it deletes leave the pending list.
        QList<CVscaObject *> stack = {o};
        // Walks what goes away together with o. It stops at a group below o, whose children stay
        // pending because a group does not delete them.
        while (!stack.isEmpty()) {
            CVscaObject *x = stack.takeLast();
            if (x->getType() == CVscaObject::Group && x != o)
                continue;
            for (CVscaObject *c : x->getChildren()) {
                if (x->getType() != CVscaObject::Group) {
                    pending.removeAll(c);
                    stack.append(c);
                }
            }
        }
        delete o;
    }
    // The engine objects have to let go of the meshes before these are freed, including engine
    // objects of scene objects that are no longer in the project.
    for (CMeshAssimpModel *mesh : modelCache)
        CEngineObject3D::forgetMesh(mesh);
    qDeleteAll(modelCache);
    modelCache.clear();
}

// Creates an empty project on first use and again after destroyCurrent, so callers get no null
// pointer. Code that must not bring a project into being has to read vscaProjectCurrent itself.
CVscaProject *CVscaProject::current()
{
    if (!vscaProjectCurrent)
        vscaProjectCurrent = new CVscaProject();
    return vscaProjectCurrent;
}

// Takes ownership of the project and deletes the one before; passing the current one again changes
// nothing. A null project is accepted and leaves none until current() is called.
void CVscaProject::setCurrent(CVscaProject *project)
{
    if (project == vscaProjectCurrent)
        return;
    CVscaProject *previous = vscaProjectCurrent;
    // Switched before the delete, so that code reached from the old project's destructor sees the
    // new one and the destructor does not clear the pointer.
    vscaProjectCurrent = project;
    delete previous;
    if (CCom3D2 *link = CCom3D2::instance()) {
        if (project && link->settings())
            link->settings()->setVisualizerShowFile(project->filePath);
    }
    // Done after the delete, since node events sent while the old project is torn down can set the
    // flag. The observers hear of the change last, when the new state is complete.
    vscaSetModified(false);
    IProjectObserver::notifyAll(project, IProjectObserver::Current);
}

void CVscaProject::destroyCurrent()
{
    CVscaProject *previous = vscaProjectCurrent;
    vscaProjectCurrent = nullptr;
    delete previous;
}

// Fixtures of the patch for which fromFixture gives no scene object are left out, so the list can
// be shorter than the patch.
QList<CVscaFixture *> CVscaProject::patchedFixtureObjects() const
{
    QList<CVscaFixture *> list;
    for (CFixture *f : fixtures) {
        if (CVscaFixture *v = CVscaFixture::fromFixture(f))
            list.append(v);
    }
    return list;
}

// Returns false for a null object alone. A model that cannot be loaded is logged and its object
// stays in the project, so one missing file does not stop a whole tree from being added.
bool CVscaProject::addObject(CVscaObject *object)
{
    if (!object)
        return false;
    // A tree that brings its own group of this name supplies the fixtures group, unless one is
    // already set; addFixtureObject then files new fixtures there.
    if (object->name == QLatin1String("Fixtures") && !fixturesGroup)
        fixturesGroup = object;
    // The parent comes before its children because motors look up their fixture's engine object
    // and lights read the mesh of the model above them.
    if (!registerEngineObject(object))
        dispatchLog(2, 0, QStringLiteral("_AddObject failed ") + object->name);
    // A copy, so that changes to the child list during the loop do not disturb it.
    const QList<CVscaObject *> children = object->getChildren();
    for (CVscaObject *child : children) {
        vscaProcessEvents();
        if (!addObject(child))
            dispatchLog(2, 0, QStringLiteral("AddObject failed ") + child->name);
    }
    return true;
}

// Can be called again for a known object: it keeps its single place in the lists but gets a new
// engine object.
bool CVscaProject::registerEngineObject(CVscaObject *object)
{
    if (IVscaHost *host = IVscaHost::instance())
        host->makeGLCurrent();
    if (!registered.contains(object)) {
        registered.insert(object);
        objects.append(object);
    }
    bool result = true;
    switch (object->getType()) {
    case CVscaObject::Group:
        object->setEngineObject(new CEngineObject(object));
        break;
    case CVscaObject::Object3D:
        // A failed load is the one case that makes the result false; the object is registered all
        // the same.
        result = loadModel(static_cast<CVscaObject3D *>(object));
        break;
    case CVscaObject::Fixture:
        if (!fixtureObjects.contains(object))
            fixtureObjects.append(object);
        object->setEngineObject(new CEngineFixture(object));
        break;
    case CVscaObject::Motor: {
        if (!motorObjects.contains(object))
            motorObjects.append(object);
        auto *motor = new CEngineMotor(object);
        object->setEngineObject(motor);
        // Links the motor to its fixture by exact name; a motor named otherwise still runs but is
        // not entered as an axis. The fixture has to be registered already, or there is no engine
        // object to link to.
        if (object->ownerFixture) {
            if (auto *e = dynamic_cast<CEngineFixture *>(object->ownerFixture->getEngineObject())) {
                if (object->name == QLatin1String("pan"))
                    e->panAxis = motor;
                else if (object->name == QLatin1String("tilt"))
                    e->tiltAxis = motor;
            }
        }
        break;
    }
    case CVscaObject::Light: {
        if (!lightObjects.contains(object))
            lightObjects.append(object);
        // A light directly under a loaded model is placed at twice the centre of the mesh's box:
        // centre (0, 1, 0.5) gives position (0, 2, 1). Without a mesh it keeps the position it
        // had.
        CVscaObject *parentObject = object->getParent();
        if (parentObject && parentObject->getType() == CVscaObject::Object3D) {
            if (auto *e = dynamic_cast<CEngineObject3D *>(parentObject->getEngineObject())) {
                if (e->mesh())
                    object->position = e->mesh()->boundingBox().centre * 2.0f;
            }
        }
        // The position is settled before this, so the engine light is created from its final
        // value.
        auto *light = new CEngineLight(object);
        object->setEngineObject(light);
        light->placeInBeamGrid();
        break;
    }
    default:
        break;
    }
    return result;
}

// Resolves the file, unpacks it if it is a package, then takes the mesh from the cache or loads
// it. Returns false when the object ends up without a newly set model.
bool CVscaProject::loadModel(CVscaObject3D *object)
{
    // Set before anything can fail, so that an object whose model is missing still has an engine
    // object, just without a mesh.
    object->setEngineObject(new CEngineObject3D(object));
    QString path = object->modelFile;
    // Tried as given first, then below the model library; only after both fail is the user asked.
    QString found = findFileIgnoringCase(path);
    if (found.isEmpty() && !path.isEmpty())
        found = findFileIgnoringCase(modelLibraryPath() + path);
    if (found.isEmpty()) {
        const QString replacement = locateModelFile(path);
        if (replacement.isEmpty()) {
            dispatchLog(2, 0, QStringLiteral("File not found ") + object->modelFile);
            return false;
        }
        // The object takes over the chosen path, so it names the replacement from now on.
        object->modelFile = replacement;
        found = replacement;
    }
    // Silent, because the user was told when this file failed. For a package this tests the
    // package itself; the second test further down covers its unpacked model.
    if (modelRefused(found))
        return false;
    QString failure;
    bool cancelled = false;
    // The package the model comes from, if any: the user chose it, so a
    // failure is named and kept under it as well as under its unpacked file.
    QString packagePath;
    // A model that fails is named to the user once, with the reason. One
    // whose import the user stopped is tried again when asked for again.
    auto failed = [this, object, &failure, &cancelled, &packagePath](const QString &file) {
        dispatchLog(2, 0, QStringLiteral("Failed to load ") + object->modelFile);
        if (!cancelled) {
            rememberFailedModel(file, failure);
            if (!packagePath.isEmpty())
                rememberFailedModel(packagePath, failure);
        }
        warnModelNotLoaded(packagePath.isEmpty() ? file : packagePath, failure);
        return false;
    };
    // A package's model is loaded from the package's unpacked files.
    if (QFileInfo(found).suffix().toLower() == QLatin1String("3d2")) {
        // From here found names the unpacked file, which is the key the cache uses, while
        // packagePath remains the name shown to the user.
        packagePath = found;
        found = unpackedModelFile(packagePath);
        if (found.isEmpty()) {
            // The package as it is before it is read: one changed while it
            // is unpacked is unpacked again when asked for again.
            SUnpackedPackage unpacked;
            vscaProjectFileStamp(packagePath, &unpacked.size, &unpacked.modified);
            unpacked.modelFile = vscaProjectUnpackModel(packagePath, &failure);
            if (unpacked.modelFile.isEmpty())
                return failed(packagePath);
            unpackedPackages.insert(packagePath, unpacked);
            found = unpacked.modelFile;
        }
    }
    // Objects that resolve to the same path share one mesh: ten chairs from one file cost one
    // load.
    for (CMeshAssimpModel *mesh : modelCache) {
        if (mesh->sourcePath() == found) {
            object->setModel(mesh);
            return true;
        }
    }
    // Files of this type stop here without a warning or a remembered failure.
    if (QFileInfo(found).suffix().toLower() == QLatin1String("skp"))
        return false;
    if (modelRefused(found))
        return false;
    CMeshAssimpModel *mesh = CMeshAssimpModel::load(found, !object->ownerFixture, &failure, &cancelled);
    if (!mesh)
        return failed(found);
    modelCache.append(mesh);
    object->setModel(mesh);
    return true;
}

// The stamp stored with the failure is what later lets modelRefused tell the same file from a
// repaired one.
void CVscaProject::rememberFailedModel(const QString &file, const QString &reason)
{
    SFailedModel failure;
    failure.reason = reason;
    vscaProjectFileStamp(file, &failure.size, &failure.modified);
    failedModels.insert(file, failure);
}

// True while the file is the very one that failed. If it failed at 1200 bytes and has 1300 now,
// the entry is dropped and the load is tried again.
bool CVscaProject::modelRefused(const QString &file)
{
    const auto kept = failedModels.constFind(file);
    if (kept == failedModels.constEnd())
        return false;
    if (vscaProjectFileUnchanged(file, kept->size, kept->modified))
        return true;
    // The file is not the one that failed: what was unpacked from it and the
    // failure of that goes too, so that it is unpacked and read again.
    const QString unpacked = unpackedPackages.take(file).modelFile;
    if (!unpacked.isEmpty())
        failedModels.remove(unpacked);
    failedModels.remove(file);
    return false;
}

// Empty when the package was not unpacked yet or has changed since, which tells loadModel to
// unpack it.
QString CVscaProject::unpackedModelFile(const QString &package)
{
    const auto kept = unpackedPackages.constFind(package);
    if (kept == unpackedPackages.constEnd())
        return QString();
    if (vscaProjectFileUnchanged(package, kept->size, kept->modified))
        return kept->modelFile;
    // Another package now: what was unpacked from the one before is not its
    // model. A model still in use stays shown, as for a model file.
    unpackedPackages.remove(package);
    return QString();
}

// Without a host nothing is shown; the log entry written by loadModel is then the only trace.
void CVscaProject::warnModelNotLoaded(const QString &file, const QString &reason) const
{
    if (IVscaHost *host = IVscaHost::instance())
        host->showWarning(vscaProjectTr("Model not loaded"),
                          vscaProjectTr("The model %1 could not be loaded:\n%2").arg(file, reason));
}

// Lists a file once however many models use it. Only an object's own material is looked at, not
// the materials inside its mesh.
QStringList CVscaProject::missingTextureFiles() const
{
    QStringList missing;
    for (CVscaObject *object : objects) {
        if (object->getType() != CVscaObject::Object3D)
            continue;
        const SMaterial *own = static_cast<CVscaObject3D *>(object)->ownMaterial();
        if (!own || own->textureFile.isEmpty() || missing.contains(own->textureFile))
            continue;
        if (findFileIgnoringCase(own->textureFile).isEmpty())
            missing << own->textureFile;
    }
    return missing;
}

QString CVscaProject::modelLibraryPath()
{
    return CDirectoryPath::applicationDirectory().path() + QStringLiteral("Library");
}

// Asks the user at most once per missing path. The answer is kept even when it is a refusal, so a
// project with fifty objects of one lost model brings up one question, not fifty.
QString CVscaProject::locateModelFile(const QString &path)
{
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return path;
    // Tested with contains, because an empty value is an answer too: declined, nothing valid
    // chosen, or no host to ask.
    if (modelReplacements.contains(path))
        return modelReplacements.value(path);
    IVscaHost *host = IVscaHost::instance();
    QString chosen;
    if (host && host->askQuestion(vscaProjectTr("Warning"),
                                  vscaProjectTr("Unable to find the %1 file.\nWould you like to research it ?").arg(path))
                    == IVscaHost::Yes) {
        QString &start = vscaProjectLastModelFolder();
        if (start.isEmpty())
            start = modelLibraryPath();
        chosen = host->chooseFile(path, start, QStringLiteral("3D Objects Files (*.dae *.x)"));
    }
    if (!chosen.isEmpty() && QFileInfo(chosen).isFile()) {
        modelReplacements.insert(path, chosen);
        // The next search starts where this file was found, since missing models often lie
        // together.
        vscaProjectLastModelFolder() = QFileInfo(chosen).absolutePath();
        return chosen;
    }
    modelReplacements.insert(path, QString());
    return QString();
}

// Works like locateModelFile with its own table of answers, but the dialog starts in the fixture
// library each time.
QString CVscaProject::locateProfileFile(const QString &path)
{
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return path;
    if (profileReplacements.contains(path))
        return profileReplacements.value(path);
    IVscaHost *host = IVscaHost::instance();
    QString chosen;
    if (host && host->askQuestion(vscaProjectTr("Warning"),
                                  vscaProjectTr("Unable to find the %1 file.\nWould you like to research it ?").arg(path))
                    == IVscaHost::Yes)
        chosen = host->chooseFile(path, QtFXL::getLibraryPath(), QStringLiteral("fxl2 Files (*.fxl2)"));
    if (!chosen.isEmpty() && QFileInfo(chosen).isFile()) {
        profileReplacements.insert(path, chosen);
        return chosen;
    }
    profileReplacements.insert(path, QString());
    return QString();
}

// Takes the object and everything below it out of the lists but deletes nothing; the caller keeps
// ownership. Null is ignored.
void CVscaProject::removeObject(CVscaObject *object, bool detach, bool announce)
{
    if (!object)
        return;
    // Sent before the lists change, so that observers still find the object in its place in the
    // tree.
    if (announce)
        INodeObserver::notifyAll(object, INodeObserver::Deleted);
    const QList<CVscaObject *> children = object->getChildren();
    // Children are not detached from their parent, so the removed tree stays whole and can be
    // added again as one.
    for (CVscaObject *child : children)
        removeObject(child, false, announce);
    if (registered.remove(object))
        objects.removeOne(object);
    drawList.removeOne(object);
    bulbList.removeOne(object);
    fixtureObjects.removeOne(object);
    motorObjects.removeOne(object);
    lightObjects.removeOne(object);
    selection.removeAll(object);
    if (fixturesGroup == object)
        fixturesGroup = nullptr;
    if (detach && object->getParent())
        object->setParent(nullptr);
}

// Takes the fixture out of scene and patch without deleting it. Its group is deleted along with
// the removal if the fixture was the last child; with two fixtures in it the group stays.
void CVscaProject::removeFixtureObject(CVscaFixture *object)
{
    if (!object)
        return;
    CUpdateLocker locker;
    CVscaObject *group = object->getParent();
    if (group && group->getChildren().size() == 1 && group->getType() == CVscaObject::Group) {
        // Removing the group first also takes the fixture out of the lists, as it is still a child
        // then. It is detached before the delete so that it is no longer tied to the group.
        removeObject(group, true);
        object->setParent(nullptr);
        delete group;
    } else {
        removeObject(object, true);
    }
    DeleteFixture(object);
}

// A fixture already in the patch is not added twice, and null is passed over; the result is true
// in these cases as well.
bool CVscaProject::addFixtureToPatch(CVscaFixture *fixture)
{
    if (fixture && !containsFixture(fixture))
        AddFixture(fixture);
    return true;
}

// Registers the fixture, files it under a group for its type inside the fixtures group, patches it
// and takes the size from its profile. Missing groups are created on the way.
void CVscaProject::addFixtureObject(CVscaFixture *object)
{
    if (!object)
        return;
    CUpdateLocker locker;
    if (IVscaHost *host = IVscaHost::instance())
        host->makeGLCurrent();
    CFXLFixture *profile = object->getFXLFixture();
    // The type group is named after the profile's key with a capital first letter, so the key
    // "spot" gives "Spot". The empty test protects the access to the first character.
    QString groupName = profile ? profile->getFileKey() : QString();
    if (!groupName.isEmpty())
        groupName[0] = groupName[0].toUpper();
    if (!fixturesGroup) {
        auto *group = new CVscaObject();
        group->name = QStringLiteral("Fixtures");
        fixturesGroup = group;
        addObject(group);
    }
    // A fixture filed again (the redo of its add) keeps the parts it was
    // built with: building them again would add a second set.
    bool built = false;
    for (CVscaObject *child : object->getChildren())
        built = built || (child->getType() == CVscaObject::Object3D && child->ownerFixture == object);
    // Has to come before addObject, which registers the children the fixture has at that moment.
    if (!built)
        object->updateBeamGrid();
    if (!addObject(object))
        removeObject(object, true);
    // A fixture that already has a parent stays there; the search for a type group is for new
    // ones.
    if (!object->getParent()) {
        CVscaObject *group = nullptr;
        for (CVscaObject *o : objects) {
            if (o->getParent() == fixturesGroup && o->name == groupName && o->getType() == CVscaObject::Group) {
                group = o;
                break;
            }
        }
        if (!group) {
            group = new CVscaObject();
            group->name = groupName;
            // Attached first, so the group is already in its place in the tree when it is
            // registered.
            group->setParent(fixturesGroup);
            addObject(group);
        }
        object->setParent(group);
    }
    addFixtureToPatch(object);
    // The qualified call runs the base class version, whatever CVscaFixture itself does in
    // setSize.
    if (profile)
        object->CVscaObject::setSize(QVector3D(float(profile->sizeX), float(profile->sizeY), float(profile->sizeZ)));
}

// A mesh counts as used when an object in the draw list shows it, so the list must be current. An
// empty list would condemn the whole cache and is therefore refused unless forced.
void CVscaProject::purgeUnusedModels(bool force)
{
    if (!force && drawList.isEmpty())
        return;
    QList<CMeshAssimpModel *> keep;
    for (CMeshAssimpModel *mesh : modelCache) {
        bool used = false;
        for (CVscaObject *o : drawList) {
            auto *e = dynamic_cast<CEngineObject3D *>(o->getEngineObject());
            if (e && e->mesh() == mesh) {
                used = true;
                break;
            }
        }
        if (used) {
            keep.append(mesh);
        } else {
            // No engine object may keep a deleted mesh, not even one of an
            // object an undo command holds outside the project.
            CEngineObject3D::forgetMesh(mesh);
            delete mesh;
        }
    }
    modelCache = keep;
}

void CVscaProject::clearSelection()
{
    // A copy, since setSelected can set off events while the loop runs.
    const QList<CVscaObject *> all = objects;
    for (CVscaObject *o : all)
        o->setSelected(false, true);
    selection.clear();
}

// The middle between the outermost positions, not their average: x values 0, 2 and 10 give 5, not
// 4. An empty selection returns the last centre, kept separately for world and local, so the frame
// does not jump when the selection is cleared.
QVector3D CVscaProject::selectionCenter(bool world)
{
    QVector3D &last = lastCentre[world ? 0 : 1];
    if (selection.isEmpty())
        return last;
    // Starting at the infinities lets the first object replace both limits without a special case.
    const float inf = std::numeric_limits<float>::infinity();
    QVector3D lo(inf, inf, inf), hi(-inf, -inf, -inf);
    bool any = false;
    for (CVscaObject *o : selection) {
        CEngineObject *e = o->getEngineObject();
        if (!e)
            continue;
        const QVector3D p = world ? e->position() : o->position;
        for (int i = 0; i < 3; ++i) {
            lo[i] = qMin(lo[i], p[i]);
            hi[i] = qMax(hi[i], p[i]);
        }
        any = true;
    }
    // With no engine object in the selection the limits are still infinite and their sum would not
    // be a number, so the old centre is kept.
    if (any)
        last = (lo + hi) / 2.0f;
    return last;
}

// The matrix of the parents if these agree, otherwise the identity. Objects without a parent do
// not take part in the comparison.
QMatrix4x4 CVscaProject::selectionTransform() const
{
    bool have = false;
    QMatrix4x4 common;
    for (CVscaObject *o : selection) {
        CVscaObject *p = o->getParent();
        if (!p || !p->getEngineObject())
            continue;
        const QMatrix4x4 &m = p->getEngineObject()->matrix();
        if (have && m != common)
            return QMatrix4x4();
        common = m;
        have = true;
    }
    if (!have)
        return QMatrix4x4();
    // Clears the translation, so the frame takes over the parent's rotation and scale but not its
    // place.
    common.setColumn(3, QVector4D(0.0f, 0.0f, 0.0f, common(3, 3)));
    return common;
}

void CVscaProject::updateSelectionFrame()
{
    if (loading)
        return;
    frameWorldCentre = selectionCenter(true);
    frameLocalCentre = selectionCenter(false);
    frameTransform = selectionTransform();
    // Several objects have no common orientation, so the frame is then left unrotated.
    frameOrientation = selection.size() == 1 ? selection.first()->orientation : QQuaternion();
    refreshSelectionBox();
}

// An empty selection leaves the last box as it was.
void CVscaProject::refreshSelectionBox()
{
    if (selection.isEmpty())
        return;
    CBoundingBox box;
    bool first = true;
    for (CVscaObject *o : selection) {
        CEngineObject *e = o->getEngineObject();
        if (!e)
            continue;
        const CBoundingBox b = e->boundingBox(true, true);
        // The first box replaces the default one; merging into it would stretch the result towards
        // whatever the default box covers.
        if (first)
            box = b;
        else
            box.merge(b);
        first = false;
    }
    selectionBoxCentre = box.centre;
    selectionBoxHalfExtents = box.halfExtents;
}

// The lists hold visible models in the order of the project's object list. They are not updated by
// addObject, so code that adds or shows models has to call this afterwards.
void CVscaProject::rebuildEngineLists()
{
    if (loading)
        return;
    drawList.clear();
    bulbList.clear();
    materials.clear();
    pointCount = 0;
    for (CVscaObject *o : objects) {
        if (o->getType() != CVscaObject::Object3D || !o->visible)
            continue;
        auto *o3 = static_cast<CVscaObject3D *>(o);
        drawList.append(o);
        if (SMaterial *m = o3->ownMaterial())
            materials.append(m);
        bulbList.append(o);
        auto *e = dynamic_cast<CEngineObject3D *>(o->getEngineObject());
        // Counted per object, not per mesh: a mesh of 200 vertices shown by three objects adds
        // 600.
        if (e && e->mesh())
            pointCount += e->mesh()->vertexCount();
    }
    if (IVscaHost *host = IVscaHost::instance())
        host->setPointCount(pointCount);
}

void CVscaProject::updateMatrices()
{
    if (loading)
        return;
    // Only objects without a parent are started here, from the identity; those further down are
    // left to their parent's updateMatrix.
    for (CVscaObject *o : objects) {
        if (!o->getParent() && o->getEngineObject())
            o->getEngineObject()->updateMatrix(QMatrix4x4());
    }
    // Comes last because the frame reads the world positions and parent matrices just computed.
    updateSelectionFrame();
}

// Brings lights and motors up to date, then recomputes the matrices if something marked them. The
// result tells whether that happened; many changes between two calls thus cost one pass.
bool CVscaProject::updateDmxObjects()
{
    if (loading)
        return false;
    for (CVscaObject *o : lightObjects) {
        if (auto *e = dynamic_cast<CEngineLight *>(o->getEngineObject()))
            e->update();
    }
    for (CVscaObject *o : motorObjects) {
        if (auto *e = dynamic_cast<CEngineMotor *>(o->getEngineObject())) {
            e->update();
            e->animate();
        }
    }
    if (!matricesDirty)
        return false;
    updateMatrices();
    // Cleared after the pass, so a mark set while the matrices are computed does not ask for
    // another one.
    matricesDirty = false;
    return true;
}

void CVscaProject::onNodeEvent(CVscaObject *node, int event)
{
    // What the scene looks like changed: the next frame draws the geometry
    // buffer again.
    switch (event) {
    // A change of selection, or any event not listed here, leaves the geometry buffer valid.
    case Created:
    case Deleted:
    case GeometryChanged:
    case VisualAspectChanged:
    case FlagsChanged:
    case Patched:
        CEngine::instance()->gBufferDirty = true;
        break;
    default:
        break;
    }
    switch (event) {
    case Deleted:
        // The frame is worked out again only if the deleted object was selected.
        if (node && selection.removeAll(node) > 0)
            updateSelectionFrame();
        matricesDirty = true;
        break;
    case Created:
    case GeometryChanged:
    case Unnamed5:
    case Patched:
    case Renamed:
        matricesDirty = true;
        break;
    case SelectionChanged:
        // The selection is brought in line with the object's own flag, without duplicates. A null
        // node just refreshes the frame.
        if (node) {
            if (node->isSelected()) {
                if (!selection.contains(node))
                    selection.append(node);
            } else {
                selection.removeAll(node);
            }
        }
        updateSelectionFrame();
        break;
    case FlagsChanged:
        // Visibility decides who is in the draw list, so the lists have to be built again.
        rebuildEngineLists();
        matricesDirty = true;
        break;
    default:
        break;
    }
    // Marks the current project even if another one received the event. The pointer is read
    // directly because current() would create a project when there is none.
    if (vscaProjectCurrent)
        vscaProjectCurrent->matricesDirty = true;
    // The selection is not part of the project file: choosing objects
    // leaves nothing to save.
    if (event != SelectionChanged)
        vscaSetModified(true);
}

void CVscaProject::createNew()
{
    createDefaultScene();
    // Building the scene sends events that mark the project as changed; a new one should start
    // with nothing to save.
    vscaSetModified(false);
}

// Fits one room plane to the scene size. For a size of 10 x 6 x 8 the back wall sits at (0, 3, 4)
// with scale (10, 1, 6). The flag matters for the floor alone; the other planes get their rotation
// set each time.
void CVscaProject::placePlane(CVscaObject *plane, int which, bool withTransform)
{
    const float x = sceneSize.x(), y = sceneSize.y(), z = sceneSize.z();
    switch (which) {
    case 0:
        // The floor spans the stage like the walls; it keeps its own
        // orientation and material.
        plane->position = QVector3D(0, 0, 0);
        plane->scale = QVector3D(x, 1, z);
        if (withTransform)
            plane->rotation = QVector3D(0, 0, 0);
        return;
    case 1:
        plane->position = QVector3D(0, y / 2, z / 2);
        plane->rotation = QVector3D(-90, 0, 0);
        plane->scale = QVector3D(x, 1, y);
        break;
    case 2:
        plane->position = QVector3D(0, y / 2, -z / 2);
        plane->rotation = QVector3D(-90, 180, 0);
        plane->scale = QVector3D(x, 1, y);
        break;
    case 3:
        plane->position = QVector3D(-x / 2, y / 2, 0);
        plane->rotation = QVector3D(0, -90, -90);
        // The side walls run along the depth, so their width comes from z: scale (8, 1, 6) in a
        // room of 10 x 6 x 8.
        plane->scale = QVector3D(z, 1, y);
        break;
    case 4:
        plane->position = QVector3D(x / 2, y / 2, 0);
        plane->rotation = QVector3D(0, 90, 90);
        plane->scale = QVector3D(z, 1, y);
        break;
    // The top, number 5, is the floor turned over and raised to the full height.
    default:
        plane->position = QVector3D(0, y, 0);
        plane->rotation = QVector3D(180, 0, 0);
        plane->scale = QVector3D(x, 1, z);
        break;
    }
    plane->updateTransform();
}

void CVscaProject::createDefaultScene()
{
    auto *scene = new CVscaObject();
    scene->name = QStringLiteral("Scene");
    addObject(scene);
    INodeObserver::notifyAll(scene, Created);
    // A fixtures group that is already there is kept, with the fixtures it holds.
    if (!fixturesGroup) {
        auto *group = new CVscaObject();
        group->name = QStringLiteral("Fixtures");
        fixturesGroup = group;
        addObject(group);
        INodeObserver::notifyAll(group, Created);
    }
    for (int i = 0; i < 6; ++i) {
        auto *plane = new CVscaObject3D(QString::fromLatin1(VSCAPROJ_PLANES[i]), QStringLiteral(":/library/plane.dae"));
        plane->selectable = false;
        placePlane(plane, i, true);
        if (i == 0) {
            auto *m = new SMaterial();
            m->specular = 100.0f;
            // The texture scale follows the room at a hundredth of its size: a floor 20 wide gets
            // 0.2.
            m->textureScaleU = sceneSize.x() / 100.0f;
            m->textureScaleV = sceneSize.z() / 100.0f;
            plane->setOwnMaterial(m);
        }
        // Made a child of the scene before it is added, so it is registered in its final place.
        plane->setParent(scene);
        addObject(plane);
        if (i != 0 && plane->getEngineObject())
            plane->getEngineObject()->updateMatrix(QMatrix4x4());
    }
    // Needed before findObjectByName or fitRoomToSceneSize can find the planes, as both rely on
    // the draw list.
    rebuildEngineLists();
    matricesDirty = true;
    IProjectObserver::notifyAll(this, IProjectObserver::Created);
}

void CVscaProject::fitRoomToSceneSize()
{
    for (int i = 0; i < 6; ++i) {
        // A plane that is hidden or was deleted is not in the draw list and is passed over.
        if (CVscaObject *plane = findObjectByName(QString::fromLatin1(VSCAPROJ_PLANES[i])))
            placePlane(plane, i, false);
    }
}

// Looks among the visible models only and returns the first exact match, case included.
CVscaObject *CVscaProject::findObjectByName(const QString &objectName) const
{
    for (CVscaObject *o : drawList) {
        if (o->name == objectName)
            return o;
    }
    return nullptr;
}

// For sorting fixtures by patch. Two objects that are not both fixtures compare as neither less,
// as does a null one.
bool lessByAddress(const CVscaObject *a, const CVscaObject *b)
{
    if (!a || !b || a->getType() != CVscaObject::Fixture || b->getType() != CVscaObject::Fixture)
        return false;
    const auto *fa = static_cast<const CVscaFixture *>(a);
    const auto *fb = static_cast<const CVscaFixture *>(b);
    const CDmxAddr &x = fa->getDmxAddress();
    const CDmxAddr &y = fb->getDmxAddress();
    // Fixtures sharing an address are told apart by index, which keeps their order definite.
    if (x.getAddress() == y.getAddress() && x.getUniverse() == y.getUniverse())
        return fa->getIndex() < fb->getIndex();
    // Both parts form one running address with 512 per universe: universe 2, address 1 gives 513
    // and follows universe 1, address 512.
    return (x.getUniverse() - 1) * 512 + x.getAddress() < (y.getUniverse() - 1) * 512 + y.getAddress();
}

bool lessByIndex(const CVscaObject *a, const CVscaObject *b)
{
    if (!a || !b || a->getType() != CVscaObject::Fixture || b->getType() != CVscaObject::Fixture)
        return false;
    return static_cast<const CVscaFixture *>(a)->getIndex() < static_cast<const CVscaFixture *>(b)->getIndex();
}

bool lessByName(const CVscaObject *a, const CVscaObject *b)
{
    // Compares character by character, case included, so "Spot10" comes before "Spot2".
    return a && b && a->name < b->name;
}

void CVscaProject::ImportPatch()
{
    // The importer is a temporary that works on this project and is gone when the call returns.
    CVscaPatchImporter(this).importPatch();
}

void CVscaProject::applyControllerPositions()
{
    CVscaPatchImporter(this).applyControllerPositions();
}

void CVscaProject::applyControllerFixtureData()
{
    CVscaPatchImporter(this).applyControllerFixtureData();
}

void CVscaProject::UpdateFixturesFXLData(CFXLFixture *profile)
{
    CVscaPatchImporter(this).updateFixturesFXLData(profile);
}

bool CVscaProject::readProjectXml(CVscaProject *project, const QByteArray &bytes, const QString &suffix, QString *error)
{
    return CVscaProjectDocument::read(project, bytes, suffix, error);
}

bool CVscaProject::writeProjectXml(CVscaProject *project, QByteArray &bytes, const QString &version, QString *error)
{
    return CVscaProjectDocument::write(project, bytes, version, error);
}

bool CVscaProject::loadProject(QXmlStreamReader &reader, int version)
{
    return CVscaProjectDocument::loadContent(this, reader, version);
}

bool CVscaProject::importOldProject(QXmlStreamReader &reader)
{
    return CVscaOldProjectImport(this).run(reader);
}

bool CVscaProject::saveContent(QXmlStreamWriter &writer)
{
    return CVscaProjectDocument::saveContent(this, writer);
}

// Deletes the object and its tree from the leaves up. The pointer and those to its descendants are
// invalid afterwards.
void CVscaProject::discardTree(CVscaObject *object)
{
    if (!object)
        return;
    const QList<CVscaObject *> children = object->getChildren();
    for (CVscaObject *child : children) {
        // Lights are not deleted here but left to the object that owns them.
        if (child->getType() != CVscaObject::Light)
            discardTree(child);
    }
    // The patch must drop the fixture before the delete, or it would keep a pointer to freed
    // memory.
    if (object->getType() == CVscaObject::Fixture) {
        auto *fixture = static_cast<CVscaFixture *>(object);
        if (containsFixture(fixture))
            DeleteFixture(fixture);
    }
    // Goes through the remaining children too, which takes the lights off the lists. It relies on
    // the children deleted above having left this object's child list.
    removeObject(object, false);
    delete object;
}
