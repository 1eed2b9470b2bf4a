/*
 * Builds the copies once, in the constructor, so redo() and undo() move the same objects in and
 * out of the project and indexes stay stable across repeats. Both change the project under a
 * QTimerLocker and signal the views after it is released. The outside flag tells the destructor
 * whether the copies are its to delete.
 */
#include "AddDaliFixtureCommand.h"

#include "CDaliFixture.h"
#include "CTrovaPro2Project.h"
#include "IProjectBuilder.h"
#include "QTimerLocker.h"

#include <QCoreApplication>
#include <QSet>

AddDaliFixtureCommand::AddDaliFixtureCommand(CTrovaPro2Project *target, const QList<CDaliFixture *> &templates,
                                             quint32 firstIndex, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , project(target)
{
    auto *builder = IProjectBuilder::installed();
    if (project && builder) {
        QSet<quint32> taken;
        for (CDaliFixture *gear : project->getDaliFixtures())
            taken.insert(gear->getIndex());
        quint32 index = firstIndex;
        for (CDaliFixture *source : templates) {
            if (!source)
                continue;
            // With 3 and 4 taken and a first index of 3, two templates get 5 and 6. Each index
            // given out joins the set, so copies cannot collide with each other.
            while (taken.contains(index))
                ++index;
            CDaliFixture *copy = builder->createDaliFixture(source->getFXLFixture());
            // A gear that could not be built uses up no index.
            if (!copy)
                continue;
            // Colours repeat every 8 indexes: index 10 gets colour 2.
            copy->setColorIndex(quint8(index % 8));
            copy->setIndex(index);
            copy->setParams(source->getParams());
            copy->setPosition(source->getPosition() + QPoint(20, 20));
            fixtures.append(copy);
            taken.insert(index);
            ++index;
        }
    }
    setText(QCoreApplication::translate("AddDaliFixtureCommand", "Add Fixture(s)"));
}

AddDaliFixtureCommand::~AddDaliFixtureCommand()
{
    // After a redo the copies belong to the project, and deleting them here would leave it with
    // dangling pointers.
    if (outside)
        qDeleteAll(fixtures);
}

void AddDaliFixtureCommand::redo()
{
    {
        QTimerLocker lock(QStringLiteral("AddDaliFixtureCommand::redo"));
        outside = false;
        if (project)
            project->addDaliFixtures(fixtures);
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddDaliFixtureCommand::undo()
{
    {
        QTimerLocker lock(QStringLiteral("AddDaliFixtureCommand::undo "));
        outside = true;
        if (project)
            project->removeDaliFixtures(fixtures);
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
