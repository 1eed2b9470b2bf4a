/*
 * Swaps the whole content of a beam selection between two copies held by the command. redo and
 * undo both run apply with one of those copies and then call the base class, so the two directions
 * cannot drift apart. A null target changes nothing, but updateView is still emitted.
 */
#include "ModifyBeamSelectionCommand.h"

#include "QTimerLocker.h"
#include "QtKvlWord.h"

ModifyBeamSelectionCommand::ModifyBeamSelectionCommand(CFixtureBeamSelections *target,
                                                       const CFixtureBeamSelections &newContent,
                                                       QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_target(target)
{
    // Assignment (not the copy constructor) keeps the highest group number
    // even of an empty selection.
    m_newContent = newContent;
    // Taken once, here, so the command has to be built before the target is edited; otherwise undo
    // would bring back the edited entries.
    if (target)
        m_oldContent = *target;
    setText(QtKvlWord::tr(QStringLiteral("Modify selection"), 0, -1, false));
}

void ModifyBeamSelectionCommand::redo()
{
    apply(m_newContent, "ModifyBeamSelectionCommand::redo ");
    QKvlUndoCommand::redo();
}

void ModifyBeamSelectionCommand::undo()
{
    apply(m_oldContent, "ModifyBeamSelectionCommand::undo ");
    QKvlUndoCommand::undo();
}

void ModifyBeamSelectionCommand::apply(const CFixtureBeamSelections &content, const char *label)
{
    QTimerLocker locker(QString::fromLatin1(label));
    if (m_target) {
        // Emptied first, since append adds to the entries that are there.
        m_target->clear();
        m_target->append(content);
    }
    emit updateView();
}
