#pragma once

#include <QList>

#include "QKvlUndoCommand.h"

class CArea;
class CFixture;
class CFixtureBeamSelectionsShowArchi;
class CMappingItem;
class CShowArchi;

// "Remove zone": takes a zone with its scenes out of the project (its
// playing scenes stop first). The fixtures, named selections and mapping
// items that belonged to it go to the first (global) zone; undo puts the zone
// back at its place and gives them back. While removed, the zone and its
// scenes belong to the command. The first zone cannot be removed.
class RemoveAreaCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    RemoveAreaCommand(CShowArchi *project, CArea *area, QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~RemoveAreaCommand() override;

    void redo() override;
    void undo() override;

    // True when the zone may be removed: a zone of the project that is not
    // its first one.
    static bool canRemove(CShowArchi *project, CArea *area);

private:
    CShowArchi *m_project;
    CArea *m_area;
    int m_index = -1;
    bool m_removed = false;
    QList<CFixture *> m_fixtures;
    QList<CFixtureBeamSelectionsShowArchi *> m_selections;
    QList<CMappingItem *> m_mappings;
};
