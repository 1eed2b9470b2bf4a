/*
 * Turns one model folder into a tree of objects with meshes and hands the drawable ones to the
 * OpenGL view. Loading needs the view's context, so a folder given too early is only remembered
 * until initDone. loadFixtureModel builds the tree and addObject walks it, filling two lists:
 * objectList owns the objects, while the view's drawList borrows those that have a mesh.
 * clearObjects empties both together before a new load, after a failed start and on destruction.
 */
#include "CPreview3D2.h"

#include "IVscaHost.h"
#include "Preview3DEngineObject3D.h"
#include "Preview3DMeshAssimpModel.h"
#include "Preview3DObject.h"
#include "Preview3DOpenGLWidget.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

namespace Preview3D {

CPreview3D2::CPreview3D2(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CPreview3D2"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    glView = new Preview3DOpenGLWidget();
    glView->setMinimumSize(64, 64);
    layout->addWidget(glView);
    message = new QLabel(this);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->hide();
    layout->addWidget(message);
    // Picks up a folder given before the context existed; if there was none, folderPath is empty
    // and the call returns at once.
    connect(glView, &Preview3DOpenGLWidget::initDone, this, [this] { loadFixtureModel(folderPath); });
    connect(glView, &Preview3DOpenGLWidget::initFailed, this, [this](const QString &text) {
        clearObjects();
        glView->hide();
        message->setText(text);
        message->show();
    });
}

CPreview3D2::~CPreview3D2()
{
    // The objects go before the view, because clearObjects still writes to its drawList, and with
    // the context current, so that GL resources they hold can be freed.
    if (glView->isInitialized())
        glView->makeCurrent();
    clearObjects();
    delete glView;
}

void CPreview3D2::clearObjects()
{
    // The view's list is emptied first, as it holds bare pointers to the objects deleted below.
    // fixture is itself in objectList, so it is only reset here.
    glView->drawList.clear();
    fixture = nullptr;
    qDeleteAll(objectList);
    objectList.clear();
}

QString CPreview3D2::partPath(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files);
    for (const QString &file : files) {
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(file);
    }
    return folder + QLatin1Char('/') + name;
}

bool CPreview3D2::loadFixtureModel(const QString &folder)
{
    // Stored before the check, so that the initDone handler can repeat a call that came too early.
    folderPath = folder;
    if (folder.isEmpty() || !glView->isInitialized())
        return false;
    glView->makeCurrent();
    clearObjects();
    const QString base = partPath(folder, QStringLiteral("BASE.DAE"));
    const QString hang = partPath(folder, QStringLiteral("HANG.DAE"));
    const QString head = partPath(folder, QStringLiteral("HEAD.DAE"));
    const QString bulb = partPath(folder, QStringLiteral("BULB.DAE"));
    auto *root = new CVscaObject(CVscaObject::Fixture, QString());
    auto part = [](const QString &name, const QString &path, CVscaObject *parent) {
        auto *o = new CVscaObject(CVscaObject::Part, name, path);
        o->setParent(parent);
        return o;
    };
    // HANG counts only beside BASE, and HEAD and BULB hang on the joints only when HANG exists;
    // without BASE the bulb may stand alone. Head and bulb are not checked here, so addObject logs
    // a missing one. With no file at all the bare root still counts as loaded.
    if (QFileInfo::exists(base)) {
        part(QStringLiteral("base"), base, root);
        if (QFileInfo::exists(hang)) {
            auto *pan = new CVscaObject(CVscaObject::Joint, QStringLiteral("pan"));
            pan->axis = 1;
            pan->setParent(root);
            part(QStringLiteral("hang"), hang, pan);
            auto *tilt = new CVscaObject(CVscaObject::Joint, QStringLiteral("tilt"));
            // The chain root, pan, tilt makes head and bulb follow both joints, while hang follows
            // pan alone.
            tilt->setParent(pan);
            part(QStringLiteral("head"), head, tilt);
            part(QStringLiteral("bulb"), bulb, tilt);
        }
    } else if (QFileInfo::exists(bulb)) {
        part(QStringLiteral("bulb"), bulb, root);
    }
    addObject(root);
    fixture = root;
    // Fitted so that the largest extent is drawn 2.5 units long; an empty
    // model keeps the factor 1.
    const QVector3D size = root->size();
    const float largest = qMax(qMax(size.x(), 0.0f), qMax(size.y(), size.z()));
    // An extent of 50 gives 0.5, one of 5 gives 5.
    glView->fitFactor = largest > 0.0f ? 25.0f / largest : 1.0f;
    // Framed whole: models are drawn from their base or their hanging
    // point, so the turn goes about the centre of their box, not their
    // origin, and their corners stay in view as they turn.
    const CBoundingBox box = root->engineObject() ? root->engineObject()->boundingBox(true, true) : CBoundingBox();
    glView->frameCentre = box.centre;
    // Half the diagonal of the box: half extents of 3, 4 and 12 give 13, the distance of the
    // corners from the centre at any turn.
    glView->frameRadius = box.halfExtents.length();
    glView->update();
    emit modelLoaded();
    return true;
}

// Takes ownership of the object, then recurses, so parents precede their children in objectList. A
// part whose file is missing or fails to load is logged and kept without a mesh, outside drawList,
// and the walk goes on.
void CPreview3D2::addObject(CVscaObject *object)
{
    objectList.append(object);
    if (object->kind == CVscaObject::Part) {
        auto *engine = new CEngineObject3D(object);
        object->setEngineObject(engine);
        if (!QFileInfo::exists(object->modelPath)) {
            dispatchLog(2, 0, QStringLiteral("File not found ") + object->modelPath);
        } else if (CMeshAssimpModel *mesh = CMeshAssimpModel::load(object->modelPath, false)) {
            engine->setMesh(mesh);
            glView->drawList.append(object);
        } else {
            dispatchLog(2, 0, QStringLiteral("Failed to load ") + object->modelPath);
        }
    } else if (object->kind == CVscaObject::Fixture || object->kind == CVscaObject::Joint) {
        object->setEngineObject(new CEngineObject(object));
    }
    for (CVscaObject *child : object->children())
        addObject(child);
}

float CPreview3D2::modelSizeX() const
{
    return fixture ? fixture->size().x() : 0.0f;
}

float CPreview3D2::modelSizeY() const
{
    return fixture ? fixture->size().y() : 0.0f;
}

float CPreview3D2::modelSizeZ() const
{
    return fixture ? fixture->size().z() : 0.0f;
}

// Replaces one component (0 to 2 for x to z) and keeps the other two. The fixture is the root,
// hence the identity as its parent matrix. fitFactor stays as loaded, so the new size shows as a
// change in the picture instead of being fitted away.
void CPreview3D2::setModelSize(int axis, float value)
{
    if (!fixture || !fixture->engineObject())
        return;
    QVector3D size = fixture->size();
    size[axis] = value;
    fixture->setSize(size);
    fixture->engineObject()->updateMatrix(QMatrix4x4());
    glView->update();
}

void CPreview3D2::setModelSizeX(float value)
{
    setModelSize(0, value);
}

void CPreview3D2::setModelSizeY(float value)
{
    setModelSize(1, value);
}

void CPreview3D2::setModelSizeZ(float value)
{
    setModelSize(2, value);
}

// A QWidget subclass has to draw PE_Widget itself for a style sheet background to appear.
void CPreview3D2::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace Preview3D
