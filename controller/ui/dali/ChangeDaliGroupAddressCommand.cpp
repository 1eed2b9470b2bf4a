/*
 * Does for groups what a paired redo and undo need: the addresses held at construction and the new
 * ones both go through apply(), so the two directions differ only in the list and the lock name.
 */
#include "ChangeDaliGroupAddressCommand.h"

#include "CDaliGroup.h"
#include "CTrovaPro2Project.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

ChangeDaliGroupAddressCommand::ChangeDaliGroupAddressCommand(const QList<CDaliGroup *> &items,
                                                                 const QList<CDaliGroupAddr> &addresses,
                                                                 QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_items(items)
    , m_newAddresses(addresses)
{
    // Has to run before the first redo(), which overwrites these addresses; a null item adds a
    // default one to keep the positions aligned.
    for (CDaliGroup *item : m_items)
        m_oldAddresses.append(item ? item->getAddress() : CDaliGroupAddr());
    setText(QtKvlWord::tr(QStringLiteral("Change Groups Address")));
}

ChangeDaliGroupAddressCommand::~ChangeDaliGroupAddressCommand() = default;

void ChangeDaliGroupAddressCommand::apply(const QList<CDaliGroupAddr> &addresses, const QString &lockName)
{
    {
        QTimerLocker lock(lockName);
        // The cast gives null when no show is open or it is of another type, and the addresses
        // then stay as they are.
        if (auto *project = dynamic_cast<CTrovaPro2Project *>(CShow::currentShow()))
            project->changeDaliGroupAddresses(m_items, addresses);
    }
    emit updateView();
}

void ChangeDaliGroupAddressCommand::redo()
{
    apply(m_newAddresses, QStringLiteral("ChangeDaliGroupAddressCommand::redo "));
    QKvlUndoCommand::redo();
}

void ChangeDaliGroupAddressCommand::undo()
{
    apply(m_oldAddresses, QStringLiteral("ChangeDaliGroupAddressCommand::undo "));
    QKvlUndoCommand::undo();
}
