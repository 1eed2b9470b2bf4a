/*
 * Changes one bus's driver profile through the shared profile manager. redo() keeps a copy of all
 * assignments and then sets the new profile; undo() puts the whole copy back. Without a manager
 * both leave the profiles alone but still announce the update.
 */
#include "EditLedPixelUniverseProfileCommand.h"

#include "CLedPixelProfileManager.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

EditLedPixelUniverseProfileCommand::EditLedPixelUniverseProfileCommand(int bus,
                                                                       const CLedPixelProfileAssignment &assignment,
                                                                       QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_bus(bus)
    , m_new(assignment)
{
    m_old.bus = bus;
    if (CLedPixelProfileManager *manager = CLedPixelProfileManager::instance())
        m_old.profile = manager->profileOf(bus);
    setText(QtKvlWord::tr(QStringLiteral("Edit Universe")));
}

EditLedPixelUniverseProfileCommand::~EditLedPixelUniverseProfileCommand() = default;

void EditLedPixelUniverseProfileCommand::undo()
{
    {
        QTimerLocker lock(QStringLiteral("EditLedPixelUniverseProfileCommand::undo "));
        // m_before is filled by redo(), so undo() counts on a redo() having run first, as it does
        // when the command is pushed on an undo stack.
        if (CLedPixelProfileManager *manager = CLedPixelProfileManager::instance())
            manager->setAssignments(m_before);
    }
    emit updateView();
    QKvlUndoCommand::undo();
}

void EditLedPixelUniverseProfileCommand::redo()
{
    {
        QTimerLocker lock(QStringLiteral("EditLedPixelUniverseProfileCommand::redo "));
        if (CLedPixelProfileManager *manager = CLedPixelProfileManager::instance()) {
            // Copied before setProfile() and again on each redo, so undo() returns to the state
            // just before the latest change.
            m_before = manager->assignments();
            manager->setProfile(m_bus, m_new.profile);
        }
    }
    emit updateView();
    QKvlUndoCommand::redo();
}
