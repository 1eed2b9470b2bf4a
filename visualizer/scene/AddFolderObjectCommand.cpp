/*
 * Copies whole group trees by splitting them into smaller commands. The constructor copies each
 * group itself and gives its children commands whose parent is that copy; a nested group becomes
 * another command of this class, so recursion handles the depth. This command owns the smaller
 * ones and runs them itself.
 */
#include "AddFolderObjectCommand.h"

#include "AddFixtureObjectCommand.h"
#include "CVscaFixture.h"
#include "CVscaObject.h"

#include <QCoreApplication>

AddFolderObjectCommand::AddFolderObjectCommand(const QList<CVscaObject *> &sourceGroups, CVscaObject *parentObject,
                                               QObject *view, QUndoCommand *parent)
    : AddObjectCommand(parentObject, QCoreApplication::translate("AddFolderObjectCommand", "Add Folder(s)"))
{
    Q_UNUSED(view)
    Q_UNUSED(parent)
    for (CVscaObject *source : sourceGroups) {
        if (!source || source->getType() != CVscaObject::Group)
            continue;
        auto *copy = new CVscaObject(*source);
        copy->name = QStringLiteral("#") + source->name;
        appendObject(copy);
        for (CVscaObject *child : source->getChildren()) {
            switch (child->getType()) {
            case CVscaObject::Object3D:
                subCommands.append(new AddObjectCommand(QList<CVscaObject *>{child}, copy));
                subCommands.last()->setText(QCoreApplication::translate("AddObjectCommand", "Add object"));
                break;
            case CVscaObject::Group:
                subCommands.append(new AddFolderObjectCommand(QList<CVscaObject *>{child}, copy));
                break;
            case CVscaObject::Fixture:
                // Because a parent group is given, undoing this command removes the fixture but
                // leaves the group copy alone.
                fixtureSubCommands.append(
                    new AddFixtureObjectCommand(QList<CVscaFixture *>{static_cast<CVscaFixture *>(child)}, copy));
                break;
            default:
                break;
            }
        }
    }
}

AddFolderObjectCommand::~AddFolderObjectCommand()
{
    // The contents go first: a group copy that this command still holds
    // detaches its children when it is deleted.
    qDeleteAll(fixtureSubCommands);
    qDeleteAll(subCommands);
}

void AddFolderObjectCommand::redo()
{
    // The group copies come first, because the commands below put their objects under them.
    // Calling putIntoScene instead of the base redo keeps QKvlUndoCommand::redo to one run for
    // this command.
    putIntoScene();
    for (AddObjectCommand *command : subCommands)
        command->redo();
    for (AddFixtureObjectCommand *command : fixtureSubCommands)
        command->redo();
    QKvlUndoCommand::redo();
}

void AddFolderObjectCommand::undo()
{
    // Takes back only the group copies; each command below takes back its own objects.
    takeOutOfScene();
    for (AddObjectCommand *command : subCommands)
        command->undo();
    for (AddFixtureObjectCommand *command : fixtureSubCommands)
        command->undo();
    QKvlUndoCommand::undo();
}
