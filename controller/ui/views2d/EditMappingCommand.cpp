#include "EditMappingCommand.h"

#include "QTimerLocker.h"
#include "QtKvlWord.h"

EditMappingCommand::EditMappingCommand(const QList<CMappingItem *> &items, const CMappingItemProperties &params,
                                       QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_new(params)
{
    setText(QtKvlWord::tr(QStringLiteral("Edit mapping(s) param "), 0, -1, false));
    for (CMappingItem *item : items) {
        if (!item || m_items.contains(item))
            continue;
        m_items.append(item);
        m_old.append(item->getProperties());
    }
}

EditMappingCommand::~EditMappingCommand() = default;

void EditMappingCommand::redo()
{
    {
        QTimerLocker lock(QStringLiteral("EditMappingCommand::redo"));
        for (CMappingItem *item : qAsConst(m_items)) {
            CMappingItemProperties params = item->getProperties();
            if (!m_new.name.isEmpty())
                params.name = m_new.name;
            params.locked = m_new.locked;
            item->setProperties(params);
        }
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditMappingCommand::undo()
{
    {
        QTimerLocker lock(QStringLiteral("EditMappingCommand::undo"));
        for (int i = 0; i < m_items.size(); ++i) {
            CMappingItemProperties params = m_items.at(i)->getProperties();
            params.locked = m_old.at(i).locked;
            if (!m_new.name.isEmpty())
                params.name = m_old.at(i).name;
            m_items.at(i)->setProperties(params);
        }
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
