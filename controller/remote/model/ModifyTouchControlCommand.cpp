/*
 * Changes the records of several controls as one undo step. The constructor only collects the old
 * records; the change itself happens in redo(), which QUndoStack also calls when the command is
 * pushed. Both directions set all records first and then signal the view once.
 */
#include "ModifyTouchControlCommand.h"

#include "QTimerLocker.h"

#include <QCoreApplication>

ModifyTouchControlCommand::ModifyTouchControlCommand(const QList<CTouchControl *> &controls,
                                                     const QList<CTouchControl::params> &records, QObject *view,
                                                     QUndoCommand *parent)
    : QKvlUndoCommand(view, parent), m_newRecords(records), m_controls(controls)
{
    setText(QCoreApplication::translate("ModifyTouchControlCommand", "Modify Touch Control(s)"));
    // Lists of different lengths: only the pairs that match are changed.
    while (m_controls.size() > m_newRecords.size())
        m_controls.removeLast();
    while (m_newRecords.size() > m_controls.size())
        m_newRecords.removeLast();
    // Taken after the trimming, so the three lists share one index: with 3 controls and 2 records,
    // the third control is left alone.
    for (const CTouchControl *c : qAsConst(m_controls))
        m_oldRecords.append(c->getParams());
    CTouchControl::connectToRemote(this, SIGNAL(updateView()), SLOT(onReinitRemoteControls()));
}

ModifyTouchControlCommand::ModifyTouchControlCommand(CTouchControl *control, const CTouchControl::params &record,
                                                     QObject *view, QUndoCommand *parent)
    : ModifyTouchControlCommand(QList<CTouchControl *>{control}, QList<CTouchControl::params>{record}, view, parent)
{
}

ModifyTouchControlCommand::~ModifyTouchControlCommand() = default;

// The virtual setParams() may apply target defaults over a new record. A redo after undo gives the
// same result, because undo() has put the former target back for the comparison.
void ModifyTouchControlCommand::redo()
{
    QTimerLocker lock(QStringLiteral("ModifyTouchControlCommand::redo"));
    for (int i = 0; i < m_controls.size(); ++i)
        m_controls.at(i)->setParams(m_newRecords.at(i));
    emit updateView();
    QKvlUndoCommand::redo();
}

void ModifyTouchControlCommand::undo()
{
    QTimerLocker lock(QStringLiteral("ModifyTouchControlCommand::undo"));
    // The record as it was, without the defaults of its target applied
    // over it.
    for (int i = 0; i < m_controls.size(); ++i)
        m_controls.at(i)->CTouchControl::setParams(m_oldRecords.at(i));
    emit updateView();
    QKvlUndoCommand::undo();
}
