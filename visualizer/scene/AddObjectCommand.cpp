/*
 * Adds objects to the project and takes them out again, remembering them by id instead of by
 * pointer. The command starts either with finished objects or with a model path that the first
 * redo turns into an object. putIntoScene and takeOutOfScene do the work and flip ownsObjects, so
 * that the destructor deletes the objects only after an undo has taken them back. Both are kept
 * apart from redo and undo, which lets a derived command add steps of its own.
 */
#include "AddObjectCommand.h"

#include "CEngineObject3D.h"
#include "CUpdateLocker.h"
#include "CVscaObject.h"
#include "CVscaObject3D.h"
#include "CVscaProject.h"
#include "INodeObserver.h"
#include "IVscaHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

AddObjectCommand::AddObjectCommand(CVscaObject *parentObject, const QString &text)
    : QKvlUndoCommand(nullptr, nullptr)
    , parentId(parentObject ? parentObject->objectId() : 0)
{
    setText(text);
}

// Only the path is kept here; the file is looked up and loaded by the first redo.
AddObjectCommand::AddObjectCommand(const QString &file, CVscaObject *parentObject, QObject *view,
                                   QUndoCommand *parent)
    : QKvlUndoCommand(view, parent)
    , modelFile(file)
    , parentId(parentObject ? parentObject->objectId() : 0)
{
    setText(QCoreApplication::translate("AddObjectCommand", "Add object"));
}

AddObjectCommand::AddObjectCommand(CVscaObject *newGroup, CVscaObject *parentObject, QObject *view,
                                   QUndoCommand *parent)
    : QKvlUndoCommand(view, parent)
    , parentId(parentObject ? parentObject->objectId() : 0)
{
    setText(QCoreApplication::translate("AddObjectCommand", "Add object"));
    appendObject(newGroup);
}

AddObjectCommand::AddObjectCommand(const QList<CVscaObject *> &sources, CVscaObject *parentObject, QObject *view,
                                   QUndoCommand *parent)
    : QKvlUndoCommand(view, parent)
    , parentId(parentObject ? parentObject->objectId() : 0)
{
    setText(QCoreApplication::translate("AddObjectCommand", "Adds object"));
    for (CVscaObject *source : sources) {
        if (source && source->getType() == CVscaObject::Object3D)
            appendObject(new CVscaObject3D(*static_cast<CVscaObject3D *>(source)));
    }
}

AddObjectCommand::~AddObjectCommand()
{
    if (ownsObjects)
        qDeleteAll(addedObjects());
}

void AddObjectCommand::appendObject(CVscaObject *object)
{
    if (object)
        objectIds.append(object->objectId());
}

// Ids whose object no longer exists drop out, so callers need no null tests.
QList<CVscaObject *> AddObjectCommand::addedObjects() const
{
    QList<CVscaObject *> list;
    for (quint64 id : objectIds) {
        if (CVscaObject *o = CVscaObject::objectById(id))
            list.append(o);
    }
    return list;
}

void AddObjectCommand::putIntoScene()
{
    CVscaProject *project = CVscaProject::current();
    if (!project)
        return;
    CUpdateLocker locker;
    ownsObjects = false;
    // No ids means the first run of a model command, or a command with nothing to add.
    if (objectIds.isEmpty()) {
        if (modelFile.isEmpty())
            return;
        QString path = modelFile;
        // A relative path is resolved against the program's folder, not the working directory.
        if (QFileInfo(path).isRelative())
            path = QDir(QCoreApplication::applicationDirPath()).filePath(path);
        if (!QFileInfo(path).isFile()) {
            dispatchLog(2, 0, QStringLiteral("File not found ") + path);
            modelFile.clear();
            return;
        }
        // A model refused before is not read again; the project names it only
        // once, so the user who chose it again is told here.
        const bool refusedBefore = project->modelRefused(path);
        auto *object = new CVscaObject3D(QFileInfo(path).completeBaseName(), path);
        project->addObject(object);
        modelFile.clear();
        // A model that does not load (a refused package, a broken file) adds
        // nothing: the user is told why, and the step is dropped.
        auto *drawn = dynamic_cast<CEngineObject3D *>(object->getEngineObject());
        if (!drawn || !drawn->mesh()) {
            if (refusedBefore)
                project->warnModelNotLoaded(path, project->failedModels.value(path).reason);
            // It was never announced as created: it goes unannounced, and
            // the project is left unmarked.
            project->removeObject(object, true, false);
            // Its id was never recorded, so the destructor would not find this object.
            delete object;
            // QUndoStack deletes an obsolete command instead of keeping it.
            setObsolete(true);
            return;
        }
        // Later redos take the branch below and add this same object again, so its id stays the
        // same across undo and redo.
        objectIds.append(object->objectId());
    } else {
        for (CVscaObject *o : addedObjects())
            project->addObject(o);
    }
    CVscaObject *parentObject = CVscaObject::objectById(parentId);
    const QList<CVscaObject *> list = addedObjects();
    for (CVscaObject *o : list) {
        // An object cannot go under itself or one of its own descendants, which would close a
        // loop. Objects that get no parent here are announced to the observers instead.
        if (parentObject && parentObject != o && !parentObject->isDescendantOf(o))
            o->setParent(parentObject);
        else
            INodeObserver::notifyAll(o, INodeObserver::Created);
        vscaProcessEvents();
    }
    project->rebuildEngineLists();
    project->matricesDirty = true;
    for (CVscaObject *o : list)
        o->setSelected(true, true);
}

void AddObjectCommand::takeOutOfScene()
{
    CVscaProject *project = CVscaProject::current();
    // Set before the project is checked, so that the command deletes the objects even when there
    // is no project.
    ownsObjects = true;
    if (!project)
        return;
    CUpdateLocker locker;
    for (CVscaObject *o : addedObjects()) {
        o->setSelected(false, false);
        project->removeObject(o, true);
        // Detached, so that the held object does not depend on a parent that may be gone by the
        // next redo, which looks the parent up by id again.
        o->setParent(nullptr);
    }
    project->rebuildEngineLists();
    project->purgeUnusedModels(false);
    project->matricesDirty = true;
}

void AddObjectCommand::redo()
{
    putIntoScene();
    // A model that did not load added nothing: the project is not marked
    // as changed.
    if (!isObsolete())
        QKvlUndoCommand::redo();
}

void AddObjectCommand::undo()
{
    takeOutOfScene();
    QKvlUndoCommand::undo();
}
