#pragma once

#include "CDaliAddr.h"
#include "QKvlUndoCommand.h"

#include <QList>

class CDaliFixture;

// Gives DALI fixtures new addresses (patching, moving, unpatching, several at
// once) as one undo step. It keeps each item's address of the time it was
// built; redo hands the new list to the project, undo the old one. An
// address 0 is not patched. The items are not owned.
class ChangeDaliFixtureAddressCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ChangeDaliFixtureAddressCommand(const QList<CDaliFixture *> &items, const QList<CDaliAddr> &addresses,
                              QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~ChangeDaliFixtureAddressCommand() override;

    void redo() override;
    void undo() override;

    const QList<CDaliFixture *> &items() const { return m_items; }
    const QList<CDaliAddr> &newAddresses() const { return m_newAddresses; }
    const QList<CDaliAddr> &oldAddresses() const { return m_oldAddresses; }

private:
    void apply(const QList<CDaliAddr> &addresses, const QString &lockName);

    QList<CDaliFixture *> m_items;
    QList<CDaliAddr> m_newAddresses;
    QList<CDaliAddr> m_oldAddresses;
};
