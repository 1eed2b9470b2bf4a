/*
 * Swaps the addresses of a set of fixtures between two lists that run parallel to the items. The
 * constructor records the old list, then redo() and undo() pass one list or the other through
 * apply(), which changes the project and tells the views.
 */
#include "ChangeDaliFixtureAddressCommand.h"

#include "CDaliFixture.h"
#include "CTrovaPro2Project.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

ChangeDaliFixtureAddressCommand::ChangeDaliFixtureAddressCommand(const QList<CDaliFixture *> &items,
                                                                 const QList<CDaliAddr> &addresses,
                                                                 QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_items(items)
    , m_newAddresses(addresses)
{
    // Null items and fixtures without an address still get a default entry, so that index i means
    // the same fixture in both lists.
    for (CDaliFixture *item : m_items)
        m_oldAddresses.append(item && item->getAddress() ? CDaliAddr(*item->getAddress()) : CDaliAddr());
    setText(QtKvlWord::tr(QStringLiteral("Change Fixtures Address")));
}

ChangeDaliFixtureAddressCommand::~ChangeDaliFixtureAddressCommand() = default;

void ChangeDaliFixtureAddressCommand::apply(const QList<CDaliAddr> &addresses, const QString &lockName)
{
    {
        QTimerLocker lock(lockName);
        if (auto *project = dynamic_cast<CTrovaPro2Project *>(CShow::currentShow()))
            project->changeDaliAddresses(m_items, addresses);
    }
    // Emitted after the inner block, once the timer lock object is gone, and also when no project
    // was there to change.
    emit updateView();
}

void ChangeDaliFixtureAddressCommand::redo()
{
    apply(m_newAddresses, QStringLiteral("ChangeDaliFixtureAddressCommand::redo "));
    QKvlUndoCommand::redo();
}

void ChangeDaliFixtureAddressCommand::undo()
{
    apply(m_oldAddresses, QStringLiteral("ChangeDaliFixtureAddressCommand::undo "));
    QKvlUndoCommand::undo();
}
