#pragma once

#include "CTimeLineBlockArchi.h"
#include "QKvlUndoCommand.h"

#include <QList>
#include <QStringList>

class CRackForSceneWithTimeline;
class CSceneArchi;
class CTimeLine;
class CTimeLineArchi;

// Applies new settings to one block or several (times, fades, loop, slots,
// beams, timeline: a block may move to another timeline of its scene);
// undo applies the settings each block had. When the edit leaves blocks on
// the scene's last timeline a new empty timeline "Timeline" goes at the end,
// so that the scene always ends with an empty lane; the command deletes it
// while it is out of the scene. A timeline that the edit empties folds; undo
// gives every timeline it touched its folded flag back.
class EditBlockCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // What the command keeps of one block for one side of the edit.
    struct Entry
    {
        bool featureGroupsChanged = false;
        QStringList featureGroupIds;
        CTimeLineBlockParams params;
    };

    EditBlockCommand(CTimeLineBlockArchi *block, const CTimeLineBlockParams &oldParams,
                     const CTimeLineBlockParams &newParams, QUndoCommand *parent = nullptr,
                     QObject *view = nullptr);
    // One old and one new record per block, in the same order.
    EditBlockCommand(const QList<CTimeLineBlockArchi *> &blocks, const QList<CTimeLineBlockParams> &oldParams,
                     const QList<CTimeLineBlockParams> &newParams, QUndoCommand *parent = nullptr,
                     QObject *view = nullptr);
    ~EditBlockCommand() override;

    void redo() override;
    void undo() override;

    bool isDone() const { return m_done; }
    const QList<CTimeLineArchi *> &newTimeLines() const { return m_newTimeLines; }
    const QList<Entry> &newEntries() const { return m_newEntries; }

private:
    void build(const QList<CTimeLineBlockArchi *> &blocks, const QList<CTimeLineBlockParams> &oldParams,
               const QList<CTimeLineBlockParams> &newParams);
    // Puts every block from the from-side timelines onto the to-side ones.
    void move(const QList<Entry> &from, const QList<Entry> &to, bool undoing);
    QList<CTimeLine *> touchedTimeLines() const;

    CSceneArchi *m_scene = nullptr;
    CRackForSceneWithTimeline *m_sceneRack = nullptr;
    QList<Entry> m_oldEntries;
    QList<Entry> m_newEntries;
    QList<CTimeLineBlockArchi *> m_blocks;
    QList<CTimeLineArchi *> m_newTimeLines;
    bool m_done = false;
    // Folded flags of the touched timelines before the last redo.
    QList<bool> m_foldedBefore;
};
