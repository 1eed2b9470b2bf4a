#pragma once

#include "CFixtureParams.h"
#include "QKvlUndoCommand.h"

#include <QList>

class CFixture;

// Applies edited parameter records (name, flags, plan place and drawing) to
// fixtures; record i belongs to fixture i.
class ChangeFixtureParamCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ChangeFixtureParamCommand(const QList<CFixture *> &fixtures, const QList<CFixtureParams> &newParams,
                              QUndoCommand *parent = nullptr, QObject *view = nullptr);
    // One fixture and its new record.
    ChangeFixtureParamCommand(CFixture *fixture, const CFixtureParams &newParams, QUndoCommand *parent = nullptr,
                              QObject *view = nullptr);
    ~ChangeFixtureParamCommand() override;

    void redo() override;
    void undo() override;

private:
    void apply(const QList<CFixtureParams> &params);

    QList<CFixture *> fixtures;
    QList<CFixtureParams> oldParams;
    QList<CFixtureParams> newParams;
};
