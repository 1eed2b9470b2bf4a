#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CFixture;

// Gives fixtures one drawing colour index; undo gives each its own back.
class ChangeFixtureColorIndexCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ChangeFixtureColorIndexCommand(const QList<CFixture *> &fixtures, int newIndex, QUndoCommand *parent = nullptr,
                                   QObject *view = nullptr);
    ~ChangeFixtureColorIndexCommand() override;

    void redo() override;
    void undo() override;

private:
    QList<CFixture *> fixtures;
    QList<int> oldIndices;
    int newIndex;
};
