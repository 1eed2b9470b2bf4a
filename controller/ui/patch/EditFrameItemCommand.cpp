/*
 * Settles the final records when the command is built, so that every redo() writes the same names
 * however the show has changed since. Three lists run in parallel, holding the frame, its old
 * record and its new one; redo() and undo() differ only in which records they pass to apply().
 * Callers that need the names really used read them from newRecords().
 */
#include "EditFrameItemCommand.h"

#include "C2DFrameItem.h"
#include "CShowWithScene.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

namespace {

bool editFrameNameTaken(CShowWithScene *show, const QString &name)
{
    for (C2DFrameItem *frame : show->getFrames()) {
        if (frame && frame->displayedName() == name)
            return true;
    }
    return false;
}

} // namespace

// Forwards a single frame as lists of one, so the name check exists once.
EditFrameItemCommand::EditFrameItemCommand(C2DFrameItem *frame, const C2DFrameItemSettings &oldRecord,
                                           const C2DFrameItemSettings &newRecord, QUndoCommand *parent,
                                           QObject *view)
    : EditFrameItemCommand(QList<C2DFrameItem *>{frame}, QList<C2DFrameItemSettings>{oldRecord},
                           QList<C2DFrameItemSettings>{newRecord}, parent, view)
{
}

EditFrameItemCommand::EditFrameItemCommand(const QList<C2DFrameItem *> &frames,
                                           const QList<C2DFrameItemSettings> &oldRecords,
                                           const QList<C2DFrameItemSettings> &newRecords, QUndoCommand *parent,
                                           QObject *view)
    : QKvlUndoCommand(view, parent)
{
    setText(QtKvlWord::tr(QStringLiteral("Edit frame")));
    auto *show = dynamic_cast<CShowWithScene *>(CShow::currentShow());
    // The shortest list sets the length, and null frames are left out of all three lists, so
    // apply() can use one index without further checks.
    const int n = qMin(frames.size(), qMin(oldRecords.size(), newRecords.size()));
    for (int i = 0; i < n; ++i) {
        if (!frames.at(i))
            continue;
        C2DFrameItemSettings record = newRecords.at(i);
        // Only a changed name is checked; an unchanged one would be found on the frame itself and
        // get a needless number.
        if (show && record.displayedName != oldRecords.at(i).displayedName
            && editFrameNameTaken(show, record.displayedName)) {
            // With "Front" and "Front (2)" in use, k = 2 fails and k = 3 gives "Front (3)". The
            // number is always put after the name as typed, so suffixes do not pile up, and the
            // loop ends because the show has a finite number of frames.
            for (int k = 2;; ++k) {
                const QString candidate = QStringLiteral("%1 (%2)").arg(record.displayedName).arg(k);
                if (!editFrameNameTaken(show, candidate)) {
                    record.displayedName = candidate;
                    break;
                }
            }
        }
        m_frames.append(frames.at(i));
        m_oldRecords.append(oldRecords.at(i));
        m_newRecords.append(record);
    }
}

void EditFrameItemCommand::apply(const QList<C2DFrameItemSettings> &records)
{
    for (int i = 0; i < m_frames.size(); ++i)
        m_frames.at(i)->setSettings(records.at(i));
}

void EditFrameItemCommand::redo()
{
    QTimerLocker locker(QStringLiteral("EditFrameCommand::redo "));
    apply(m_newRecords);
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditFrameItemCommand::undo()
{
    QTimerLocker locker(QStringLiteral("EditFrameCommand::undo "));
    apply(m_oldRecords);
    emit updateView();
    QKvlUndoCommand::undo();
}
