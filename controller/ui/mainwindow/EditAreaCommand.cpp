/*
 * Holds the old and new name and colour of a zone and writes one pair or the other. The zone is
 * only referred to, never deleted here, so it must outlive the command's use.
 */
#include "EditAreaCommand.h"

#include <QDebug>

#include "CArea.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

EditAreaCommand::EditAreaCommand(CArea *area, const QString &name, const QColor &color, QUndoCommand *parent,
                                 QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_area(area)
    , m_newName(name)
    , m_newColor(color)
{
    // The old values are read now, not in redo(), so the command has to be built before the zone
    // is changed.
    if (m_area) {
        m_oldName = m_area->getName();
        m_oldColor = m_area->getColor();
    }
    setText(QtKvlWord::tr(QStringLiteral("Edit zone"), 0, -1, false));
}

EditAreaCommand::~EditAreaCommand() = default;

void EditAreaCommand::redo()
{
    qDebug("EditAreaCommand::redo");
    {
        QTimerLocker locker(QStringLiteral("EditAreaCommand::redo"));
        // Without a zone nothing is written, yet the views are still notified.
        if (m_area) {
            m_area->setName(m_newName);
            m_area->setColor(m_newColor);
        }
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditAreaCommand::undo()
{
    qDebug("EditAreaCommand::undo");
    {
        QTimerLocker locker(QStringLiteral("EditAreaCommand::undo"));
        if (m_area) {
            m_area->setName(m_oldName);
            m_area->setColor(m_oldColor);
        }
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
