#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

#include <memory>
#include <vector>

class CArea;
class CSceneArchi;
class RemoveSASceneCommand;

// Takes scenes out of their zone and the show, together with the
// stand-alone page entries that play them (out of the simulation, off their
// pages); undo puts each scene back at its former index in both and each
// entry back at its index on its page. Only scenes of the first scene's
// zone are taken. While done the command owns the scenes and those entries,
// so that no page ever holds an entry of a scene that is gone. Redo and
// undo run on the GUI thread under QTimerLocker.
class DeleteTLSceneCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    DeleteTLSceneCommand(const QList<CSceneArchi *> &scenes, QUndoCommand *parent = nullptr,
                         QObject *view = nullptr);
    ~DeleteTLSceneCommand() override;

    void redo() override;
    void undo() override;

    const QList<CSceneArchi *> &scenes() const { return m_scenes; }
    const QList<int> &positions() const { return m_positions; }

private:
    void capturePageEntries();

    bool m_ownsScenes = false;
    QList<CSceneArchi *> m_scenes;
    QList<int> m_positions;
    CArea *m_zone = nullptr;
    // One removal per page that plays a captured scene, its entries in page
    // order; run by this command (not children, so that they are done
    // before the views refresh). Each owns its entries while done.
    std::vector<std::unique_ptr<RemoveSASceneCommand>> m_pageEntries;
};
