/*
 * Moves one zone in and out of the project, with m_added recording which side has to delete it.
 * Both directions notify the views before calling the base class.
 */
#include "AddAreaCommand.h"

#include <QDebug>

#include "CArea.h"
#include "CShowArchi.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

AddAreaCommand::AddAreaCommand(CShowArchi *project, CArea *area, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_project(project)
    , m_area(area)
{
    setText(QtKvlWord::tr(QStringLiteral("Add zone"), 0, -1, false));
}

AddAreaCommand::~AddAreaCommand()
{
    // With a null project m_added stays false, so the zone is still deleted here.
    if (!m_added)
        delete m_area;
}

void AddAreaCommand::redo()
{
    qDebug("AddAreaCommand::redo");
    {
        QTimerLocker locker(QStringLiteral("AddAreaCommand::redo"));
        if (m_project && m_area) {
            m_project->addArea(m_area);
            m_added = true;
        }
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddAreaCommand::undo()
{
    qDebug("AddAreaCommand::undo");
    {
        QTimerLocker locker(QStringLiteral("AddAreaCommand::undo"));
        if (m_project && m_area) {
            m_project->removeArea(m_area);
            m_added = false;
        }
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
