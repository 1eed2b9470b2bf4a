#pragma once

#include "CShow.h"
#include "INodeObserver.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMatrix4x4>
#include <QQuaternion>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector3D>

class CMeshAssimpModel;
class CVscaFixture;
class CVscaObject;
class CVscaObject3D;
struct SMaterial;
class QXmlStreamReader;
class QXmlStreamWriter;

// The visualizer's document: the shared show (patch and profiles) extended
// with the 3D scene. Every scene object that joined the project is in its
// flat lists, sorted by kind; each has an engine object. Loaded models are
// shared between objects of the same model path. Exactly one project is
// current (current()); the engine, the views and the application reach it
// there. Everything runs on the GUI thread.
class CVscaProject : public CShow, public INodeObserver
{
public:
    CVscaProject();
    ~CVscaProject() override;

    static CVscaProject *current();
    // Makes the project current and deletes the previous one.
    static void setCurrent(CVscaProject *project);
    // Deletes the current project (program end, tests).
    static void destroyCurrent();

    // Registers the object and its children, each with an engine object.
    bool addObject(CVscaObject *object);
    // Unregisters the object and its children; with detach, the object also
    // leaves its parent. Nothing is deleted. Without announce, the observers
    // are not told (for an object they were never told of): nothing of the
    // project changed, so nothing is marked to save.
    void removeObject(CVscaObject *object, bool detach, bool announce = true);
    // Under both locks: removes the fixture object (or its profile group
    // when the fixture is its only child) and deletes it from the patch.
    void removeFixtureObject(CVscaFixture *object);
    // Files a new fixture object under the profile's group, builds its parts,
    // registers it and adds it to the patch.
    void addFixtureObject(CVscaFixture *object);
    virtual bool addFixtureToPatch(CVscaFixture *fixture);
    void purgeUnusedModels(bool force);
    // The picture and video files that the objects' own materials name and
    // that are not there (each once, in the order of the objects).
    QStringList missingTextureFiles() const;

    void clearSelection();
    QVector3D selectionCenter(bool world);
    QMatrix4x4 selectionTransform() const;
    void updateSelectionFrame();
    void refreshSelectionBox();
    void rebuildEngineLists();
    void updateMatrices();
    // The per-tick DMX step of every light and motor (nothing while loading);
    // true when the world matrices were made again (a motor turned, an
    // object moved).
    bool updateDmxObjects();
    void onNodeEvent(CVscaObject *node, int event) override;

    void createNew();
    void createDefaultScene();
    void fitRoomToSceneSize();
    CVscaObject *findObjectByName(const QString &name) const;
    QString locateModelFile(const QString &path);
    QString locateProfileFile(const QString &path);
    static QString modelLibraryPath();

    // The controller's patch (Part of the link): see CVscaPatchImporter.
    void ImportPatch();
    void applyControllerPositions();
    void applyControllerFixtureData();
    void UpdateFixturesFXLData(CFXLFixture *profile);

    // The project document.
    static bool readProjectXml(CVscaProject *project, const QByteArray &bytes, const QString &suffix,
                               QString *error = nullptr);
    static bool writeProjectXml(CVscaProject *project, QByteArray &bytes, const QString &version,
                                QString *error = nullptr);
    bool loadProject(QXmlStreamReader &reader, int version);
    // Imports a project of the previous generation (root "SHWFILE"), the
    // reader standing after its root element.
    virtual bool importOldProject(QXmlStreamReader &reader);
    bool saveContent(QXmlStreamWriter &writer);

    // Deletes an object read but never added, with every object below it
    // (groups' children included); fixtures leave the patch first.
    void discardTree(CVscaObject *object);
    // Takes a profile read from a document into the profile list.
    CFXLFixture *adoptCachedProfile(CFXLFixture *profile) { return adoptProfile(profile); }
    // The fixture objects in patch order.
    QList<CVscaFixture *> patchedFixtureObjects() const;

    QString resourceRoot = QStringLiteral(":/");
    QMap<QString, QString> profileReplacements;
    QMap<QString, QString> modelReplacements;
    // A model file or package that failed to load: the reason, and the file's
    // size and modification time then.
    struct SFailedModel
    {
        QString reason;
        qint64 size = -1;
        QDateTime modified;
    };
    // Model files and packages that failed to load: named to the user once and
    // not tried again while the file stays as it was (an import the user
    // cancelled is not kept).
    QMap<QString, SFailedModel> failedModels;
    // Keeps the failure of a model file or package, with the file's size and
    // modification time.
    void rememberFailedModel(const QString &file, const QString &reason);
    // Whether the file failed to load before and is unchanged since. A file
    // changed on disk (repaired, replaced) is forgotten, with what was
    // unpacked from it, and read again when asked for.
    bool modelRefused(const QString &file);
    // Tells the user why the model of a file could not be loaded.
    void warnModelNotLoaded(const QString &file, const QString &reason) const;
    // A model package unpacked: the model file taken from it, and the
    // package file's size and modification time then.
    struct SUnpackedPackage
    {
        QString modelFile;
        qint64 size = -1;
        QDateTime modified;
    };
    // Model packages and what each was unpacked to.
    QMap<QString, SUnpackedPackage> unpackedPackages;
    // The model file unpacked from the package; empty when it was not
    // unpacked, or when the package changed on disk since (it is then
    // forgotten, to be unpacked again).
    QString unpackedModelFile(const QString &package);
    QList<CMeshAssimpModel *> modelCache;
    QList<SMaterial *> materials;
    QList<CVscaObject *> objects;
    QList<CVscaObject *> fixtureObjects;
    QList<CVscaObject *> lightObjects;
    QList<CVscaObject *> motorObjects;
    QList<CVscaObject *> selection;
    QList<CVscaObject *> drawList;
    QList<CVscaObject *> bulbList;
    bool snapToGrid = false;
    bool snapToObjects = false;
    bool loading = false;
    QVector3D sceneSize = QVector3D(1000.0f, 500.0f, 1000.0f);
    int pointCount = 0;
    bool matricesDirty = false;
    CVscaObject *fixturesGroup = nullptr;
    QString filePath;
    QStringList failedProfiles;

    // The selection frame the 3D view reads.
    QVector3D frameWorldCentre;
    QVector3D frameLocalCentre;
    QMatrix4x4 frameTransform;
    QQuaternion frameOrientation;
    QVector3D selectionBoxCentre;
    QVector3D selectionBoxHalfExtents;

private:
    bool registerEngineObject(CVscaObject *object);
    bool loadModel(CVscaObject3D *object);
    void placePlane(CVscaObject *plane, int which, bool withTransform);

    QVector3D lastCentre[2];
    // The members of objects, for lookups in large projects.
    QSet<CVscaObject *> registered;
};

bool lessByAddress(const CVscaObject *a, const CVscaObject *b);
bool lessByIndex(const CVscaObject *a, const CVscaObject *b);
bool lessByName(const CVscaObject *a, const CVscaObject *b);
