#pragma once

#include "QtTimeLineView.h"

class CTimeLineBlockArchi;
class QMimeData;

// The controller's timeline view: its list is the controller's, and effect
// tiles and files dropped on a timeline become new blocks (one undo step).
// "EffectID" must read as a number: above 0 an effect of the catalogue, 0 a
// basic block, below 0 a block of rack type -id - 1 (1 to 11); a DALI block
// also needs a numeric "EffectType". A text payload may name one local
// ".drec" recording. Anything else is refused.
class QtTimeLineViewArchi : public QtTimeLineView
{
    Q_OBJECT

public:
    explicit QtTimeLineViewArchi(QtTimeLineManager *manager, QWidget *parent = nullptr);

    // A new block (on no timeline) for the dropped data, or null with the
    // reason in error. Without a target scene or on a locked scene: null.
    CTimeLineBlockArchi *createDropBlock(const QMimeData *mime, QString *error = nullptr) const;
    // Whether a drop of that data would be taken (the same checks, nothing
    // made).
    bool acceptsDrop(const QMimeData *mime) const;
    // Puts the block at the drop point (time under x, timeline under y) with
    // an undo command; false (and the block deleted) when it cannot go
    // there.
    bool dropBlockAt(CTimeLineBlockArchi *block, const QPoint &pos);
    // The block a drop makes: for the media tile ("EffectID" -7) the audio
    // file the user picks ("Open Media"), else createDropBlock(); null when
    // cancelled or refused (the reason in error).
    CTimeLineBlockArchi *beforeDrop(const QMimeData *mime, QString *error);
    // After a drop: warns that a basic, effect or paint block targets no beams
    // (unless the setting "Timeline/skipNoFixtureWarning" is on).
    void afterDrop(CTimeLineBlockArchi *block);
    static bool isMediaPlaceholder(const QMimeData *mime);

protected:
    QtTimeLineList *createList() override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // The end marker and the cues dragged on the time bar: one undo step
    // each.
    void durationEdited(const KVLTime &duration) override;
    void cueEdited(int index, const KVLTime &time) override;
    // The cue's menu: "Play from cue" puts the scene's time on it, "Delete
    // cue" removes it (one undo step).
    bool cueContextMenuEvent(QContextMenuEvent *event) override;

private:
    // The block the last dropBlockAt() put on a timeline.
    CTimeLineBlockArchi *m_lastDropped = nullptr;
};
