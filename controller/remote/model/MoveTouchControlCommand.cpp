/*
 * Gives controls new records and, where the target page differs from their own, hands them over to
 * it as one undo step. The constructor notes page, record and list index of each control before
 * anything changes, and redo() and undo() work from these notes. Both use the same condition for a
 * page change, so undo() takes back only the moves that redo() made.
 */
#include "MoveTouchControlCommand.h"

#include "CTouchPage.h"
#include "QTimerLocker.h"

#include <QCoreApplication>

MoveTouchControlCommand::MoveTouchControlCommand(const QList<CTouchControl *> &controls, CTouchPage *targetPage,
                                                 const QList<CTouchControl::params> &records, QObject *view,
                                                 QUndoCommand *parent)
    : QKvlUndoCommand(view, parent), m_targetPage(targetPage), m_newRecords(records), m_controls(controls)
{
    setText(QCoreApplication::translate("MoveTouchControlCommand", "Move Touch Control(s)"));
    while (m_controls.size() > m_newRecords.size())
        m_controls.removeLast();
    while (m_newRecords.size() > m_controls.size())
        m_newRecords.removeLast();
    // Runs after the trimming, so all lists share one index. A control without a page gets a null
    // source page and index -1.
    for (const CTouchControl *c : qAsConst(m_controls)) {
        m_sourcePages.append(c->page());
        m_oldRecords.append(c->getParams());
        m_oldIndexes.append(c->page() ? c->page()->indexOfControl(c) : -1);
    }
    CTouchControl::connectToRemote(this, SIGNAL(updateView()), SLOT(onReinitRemoteControls()));
}

MoveTouchControlCommand::MoveTouchControlCommand(CTouchControl *control, CTouchPage *targetPage,
                                                 const CTouchControl::params &record, QObject *view,
                                                 QUndoCommand *parent)
    : MoveTouchControlCommand(QList<CTouchControl *>{control}, targetPage, QList<CTouchControl::params>{record}, view,
                              parent)
{
}

MoveTouchControlCommand::~MoveTouchControlCommand() = default;

void MoveTouchControlCommand::redo()
{
    QTimerLocker lock(QStringLiteral("MovePageTouchControlCommand::redo"));
    for (int i = 0; i < m_controls.size(); ++i) {
        CTouchControl *c = m_controls.at(i);
        c->setParams(m_newRecords.at(i));
        CTouchPage *source = m_sourcePages.at(i);
        // Without a target page, or when the control is already on it, only the record changes and
        // the control keeps its place in the list.
        if (m_targetPage && source != m_targetPage) {
            c->setPage(m_targetPage);
            // A page deletes the controls in its list, so a control must leave the old list; if it
            // stayed in both, it would be deleted twice.
            if (source)
                source->removeControl(c);
            m_targetPage->appendControl(c);
        }
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void MoveTouchControlCommand::undo()
{
    QTimerLocker lock(QStringLiteral("MovePageTouchControlCommand::undo"));
    for (int i = m_controls.size() - 1; i >= 0; --i) {
        CTouchControl *c = m_controls.at(i);
        // The qualified call bypasses the override, which could write target defaults over the
        // former record.
        c->CTouchControl::setParams(m_oldRecords.at(i));
        CTouchPage *source = m_sourcePages.at(i);
        if (m_targetPage && source != m_targetPage) {
            m_targetPage->removeControl(c);
            // Needed for a control that had no page: insertControl() is then not called, and the
            // control would still point to the target page.
            c->setPage(source);
            if (source)
                source->insertControl(m_oldIndexes.at(i) < 0 ? source->controls().size() : m_oldIndexes.at(i), c);
        }
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
