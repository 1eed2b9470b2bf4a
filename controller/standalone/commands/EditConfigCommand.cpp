/*
 * Changes a configuration's name and colour by swapping them with the pair kept in the command, so
 * redo and undo share exchange(). This relies on the two alternating, as QUndoStack runs them.
 */
#include "EditConfigCommand.h"

#include "CSAConfig.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

EditConfigCommand::EditConfigCommand(CSAConfig *config, const QString &name, const QColor &color,
                                     QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_config(config), m_name(name), m_color(color)
{
    setText(QtKvlWord::tr(QStringLiteral("Edit config")));
}

void EditConfigCommand::exchange()
{
    if (!m_config)
        return;
    // Read before the setters overwrite them. With configuration "A" and command "B", one call
    // leaves "B" and "A", and the next restores both.
    const QString name = m_config->name();
    const QColor color = m_config->color();
    m_config->setName(m_name);
    m_config->setColor(m_color);
    m_name = name;
    m_color = color;
}

void EditConfigCommand::redo()
{
    QTimerLocker lock(QStringLiteral("EditConfigCommand::redo"));
    exchange();
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditConfigCommand::undo()
{
    QTimerLocker lock(QStringLiteral("EditConfigCommand::undo"));
    exchange();
    emit updateView();
    QKvlUndoCommand::undo();
}
