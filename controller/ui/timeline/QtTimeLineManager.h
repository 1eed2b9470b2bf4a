#pragma once

#include "KvlHook.h"
#include "QtTimeLineGenericManager.h"

#include <QDialogButtonBox>
#include <QList>

#include <atomic>
#include <functional>

class CRackForSceneWithTimeline;
class CSceneWithRack;
class CTimeLine;
class CTimeLineBlock;
class CTimeLineBlockArchi;
class QtTimeLine;
class QtTimeLineBlock;
class QtTimeLineList;

// The manager of the scene timeline editor: the target scene and its
// timeline rack, the ordered block and timeline selections, block
// placement and snapping to the grid, to cues and to the edges of the
// blocks that are not being moved, scrolling, and the loop switch.
//
// Threads: everything runs on the GUI thread except two reads the engine
// tick makes: the loop switch (an atomic flag) and the target scene (an
// atomic pointer, changed under the process lock so that a tick that holds
// the lock keeps the scene it read). Reads of the target's time and
// duration take the process lock.
class QtTimeLineManager : public QtTimeLineGenericManager
{
public:
    QtTimeLineManager();
    ~QtTimeLineManager() override;

    // The process-wide manager when it exists, else null; never creates
    // it (safe from the engine thread).
    static QtTimeLineManager *existingInstance() { return s_instance.load(std::memory_order_acquire); }
    // Deletes the process-wide manager (end of the program, tests).
    static void destroyInstance();

    // --- target ---
    CSceneWithRack *targetScene() const { return m_target.load(std::memory_order_acquire); }
    // Sets the edited scene under the process lock, empties the selections
    // and fits the window to the scene.
    virtual void setTargetScene(CSceneWithRack *scene);
    // The scene's timeline rack, or null.
    CRackForSceneWithTimeline *targetRack() const;
    bool hasTarget() const override { return targetScene() != nullptr; }
    bool isEditable() const override;
    bool isTargetPlaying() const override;
    // The scene's duration; 0 without a target.
    KVLTime targetDuration() const override;
    // Sets the scene's length (at least one tick) under the process lock.
    void setTargetDuration(const KVLTime &duration) override;
    // The scene's time within its length (a looping scene's time runs on).
    KVLTime targetCurrentTime() const override;
    void setTargetCurrentTime(const KVLTime &time) override;

    // --- loop switch, read by the engine tick ---
    bool isLoopEnabled() const { return m_loop.load(std::memory_order_relaxed); }
    // GUI thread: a change is passed on to the loop handler (the host
    // publishes it where the tick reads it).
    void setLoopEnabled(bool on);
    void setLoopHandler(std::function<void(bool)> handler) { m_loopHandler = std::move(handler); }

    // --- playing from a time (the menus' "Play from" entries) ---
    // The target scene plays from the time: the play handler (the host
    // starts the scene alone) gets the target and the time; without a
    // handler only the time is set. False when nothing started.
    bool playTargetFrom(const KVLTime &time);
    void setPlayHandler(std::function<bool(CSceneWithRack *, const KVLTime &)> handler)
    {
        m_playHandler = std::move(handler);
    }

    // --- selection ---
    const QList<CTimeLineBlock *> &selectedBlocks() const { return m_selectedBlocks; }
    const QList<CTimeLine *> &selectedTimeLines() const { return m_selectedTimeLines; }
    bool isBlockSelected(CTimeLineBlock *block) const { return m_selectedBlocks.contains(block); }
    void clearBlockSelection() { m_selectedBlocks.clear(); }
    void clearTimeLineSelection() { m_selectedTimeLines.clear(); }
    // At the index of the selected blocks (negative appends); its timeline
    // joins the selected timelines when absent.
    void insertSelectedBlock(CTimeLineBlock *block, int index = -1);
    // true appends the block (and its timeline) when absent; false removes
    // the block only.
    void selectBlock(CTimeLineBlock *block, bool selected);
    QList<CTimeLineBlock *> selectedBlocksOf(CTimeLine *timeLine) const;
    void selectTimeLine(CTimeLine *timeLine, bool selected);
    void selectAllBlocks();
    // The editor's user changed the selection (a press or release in the
    // rows): the handler the program gave is told, so that the window can
    // show what is selected.
    void setSelectionHandler(std::function<void()> handler) { m_selectionHandler = std::move(handler); }
    void notifySelectionChanged();
    // A copy of the selected blocks held while the list computes ghosts.
    const QList<CTimeLineBlock *> &movingBlocks() const { return m_movingBlocks; }
    void setMovingBlocks(const QList<CTimeLineBlock *> &blocks) { m_movingBlocks = blocks; }

    // --- widgets of the later editor (null here) ---
    virtual QtTimeLineBlock *createBlockWidget(CTimeLineBlock *block, QtTimeLine *row);
    virtual QtTimeLine *createTimeLineRow(CTimeLine *timeLine, QtTimeLineList *owner);
    // A copy of the block model on no timeline.
    virtual CTimeLineBlock *duplicateBlock(CTimeLineBlock *block);
    CTimeLineBlock *copyBlock(CTimeLineBlock *block) { return duplicateBlock(block); }

    // --- snapping, placement, scrolling ---
    // With a target: the grid time nearest the time within the bounds (a
    // negative lower bound counts as 0, a negative upper bound as none),
    // or the start or end of an unselected block of the scene when that is
    // nearer. Without a target: -1 tick.
    KVLTime snapTime(const KVLTime &time, int lowerMsecs, int upperMsecs) const;
    // positionToTime; with snapping on, snapTime and then the nearest cue
    // when that is nearer; then whole ticks when tick rounding is on.
    KVLTime snappedTime(double x, bool relative) const override;
    // Placement of an edited block on a timeline. startMoves, durationChanges
    // and endMoves tell what the drag changes; snap snaps the moving edges;
    // allowOverlap skips the collision check. Collisions are checked with
    // the blocks outside the moving set (the block, the selected blocks and
    // the moving copies): a moved block goes to the nearest free place, a
    // resized edge stops at its neighbour. The start is -1 when the block
    // cannot be placed (locked timeline, no room, shorter than one tick).
    virtual bool placeBlock(CTimeLineBlock *block, CTimeLine *timeLine, int *startMsecs, int *durationMsecs,
                            bool startMoves, bool durationChanges, bool endMoves, bool snap, bool allowOverlap);

    // --- the editor widget ---
    // Registers the editor widget and the function updateWidget calls on
    // it with the rebuild flag.
    void setTimeLineWidget(QWidget *widget, std::function<void(bool)> refresh);
    void updateWidget(bool rebuild = false) override;
    void refreshView(bool rebuild) { updateWidget(rebuild); }
    // A Yes/No question over the editor; true for Yes.
    virtual bool question(const QString &title, const QString &text,
                          QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton);
    // Makes a sequence scene from a block (a DALI sequence from a DALI
    // block, a DMX sequence from a recorded-DMX or DMX-input block) through
    // the function the program installs; false without one or when it made
    // none.
    void setSequenceMaker(std::function<bool(CTimeLineBlockArchi *)> maker) { m_sequenceMaker = std::move(maker); }
    bool makeSequence(CTimeLineBlockArchi *block) { return block && m_sequenceMaker(block); }
    // A warning over the editor, closed with OK.
    virtual void warning(const QString &title, const QString &text);
    // The file the user picks to open (empty when cancelled).
    virtual QString openFileName(const QString &title, const QString &filter);

    // Makes the manager the process-wide one (timeLineManager() does it
    // on first use).
    static void setInstance(QtTimeLineManager *manager);

private:
    static std::atomic<QtTimeLineManager *> s_instance;

    bool isInMovingSet(CTimeLineBlock *block, CTimeLineBlock *edited) const;

    std::atomic<CSceneWithRack *> m_target{nullptr};
    // The program's handlers come and go with the editor window that sets
    // them: unset, each does nothing (false: nothing made or started).
    KvlHook<bool(CTimeLineBlockArchi *)> m_sequenceMaker{"QtTimeLineManager::sequenceMaker", KvlHookOptional};
    std::atomic<bool> m_loop{false};
    QList<CTimeLineBlock *> m_selectedBlocks;
    QList<CTimeLine *> m_selectedTimeLines;
    QList<CTimeLineBlock *> m_movingBlocks;
    KvlHook<void(bool)> m_refresh{"QtTimeLineManager::refresh", KvlHookOptional};
    KvlHook<void(bool)> m_loopHandler{"QtTimeLineManager::loopHandler", KvlHookOptional};
    KvlHook<bool(CSceneWithRack *, const KVLTime &)> m_playHandler{"QtTimeLineManager::playHandler", KvlHookOptional};
    KvlHook<void()> m_selectionHandler{"QtTimeLineManager::selectionHandler", KvlHookOptional};
};

// The process-wide timeline manager, created on first use (GUI thread).
QtTimeLineManager *timeLineManager();
