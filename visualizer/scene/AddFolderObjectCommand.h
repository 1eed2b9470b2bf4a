#pragma once

#include "AddObjectCommand.h"

#include <QList>

class AddFixtureObjectCommand;

// "Add Folder(s)": copies of groups with everything inside them. Each group
// copy is named "#" + the source's name; its 3D objects, sub-groups and
// fixtures are copied by commands of their own that this command runs after
// adding the group copies (fixtures last), and undoes in the same order.
class AddFolderObjectCommand : public AddObjectCommand
{
    Q_OBJECT
public:
    AddFolderObjectCommand(const QList<CVscaObject *> &sourceGroups, CVscaObject *parentObject,
                           QObject *view = nullptr, QUndoCommand *parent = nullptr);
    ~AddFolderObjectCommand() override;

    void redo() override;
    void undo() override;

private:
    QList<AddObjectCommand *> subCommands;
    QList<AddFixtureObjectCommand *> fixtureSubCommands;
};
