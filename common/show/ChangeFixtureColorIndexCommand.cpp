/*
 * Gives a group of fixtures one colour index and remembers what each had before. The old indices
 * are read at construction, so the command must be built before the colours change; redo writes
 * the shared index and undo the remembered ones, both signalling the view afterwards.
 */
#include "ChangeFixtureColorIndexCommand.h"

#include "CFixture.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

ChangeFixtureColorIndexCommand::ChangeFixtureColorIndexCommand(const QList<CFixture *> &fixtures, int newIndex,
                                                               QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , fixtures(fixtures)
    , newIndex(newIndex)
{
    // The 0 stored for a null entry is never written back; it keeps both lists the same length.
    for (CFixture *fixture : fixtures)
        oldIndices.append(fixture ? fixture->getColorIndex() : 0);
    setText(QtKvlWord::tr(QStringLiteral("Change Fixture(s) Color")));
}

ChangeFixtureColorIndexCommand::~ChangeFixtureColorIndexCommand() = default;

void ChangeFixtureColorIndexCommand::redo()
{
    QTimerLocker locker(QStringLiteral("ChangeFixtureColorIndexCommand::redo "));
    for (CFixture *fixture : qAsConst(fixtures)) {
        // Narrowing keeps the low 8 bits, so 257 would arrive as 1.
        if (fixture)
            fixture->setColorIndex(quint8(newIndex));
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void ChangeFixtureColorIndexCommand::undo()
{
    QTimerLocker locker(QStringLiteral("ChangeFixtureColorIndexCommand::undo "));
    for (int i = 0; i < fixtures.size(); ++i) {
        if (fixtures.at(i))
            fixtures.at(i)->setColorIndex(quint8(oldIndices.at(i)));
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
