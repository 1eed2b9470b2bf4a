#pragma once

#include "CDaliGroupAddr.h"
#include "QKvlUndoCommand.h"

#include <QList>

class CDaliGroup;

// Gives DALI groups new addresses (patching, moving, unpatching, several at
// once) as one undo step. It keeps each item's address of the time it was
// built; redo hands the new list to the project, undo the old one. An
// address 0 is not patched. The items are not owned.
class ChangeDaliGroupAddressCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ChangeDaliGroupAddressCommand(const QList<CDaliGroup *> &items, const QList<CDaliGroupAddr> &addresses,
                              QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~ChangeDaliGroupAddressCommand() override;

    void redo() override;
    void undo() override;

    const QList<CDaliGroup *> &items() const { return m_items; }
    const QList<CDaliGroupAddr> &newAddresses() const { return m_newAddresses; }
    const QList<CDaliGroupAddr> &oldAddresses() const { return m_oldAddresses; }

private:
    void apply(const QList<CDaliGroupAddr> &addresses, const QString &lockName);

    QList<CDaliGroup *> m_items;
    QList<CDaliGroupAddr> m_newAddresses;
    QList<CDaliGroupAddr> m_oldAddresses;
};
