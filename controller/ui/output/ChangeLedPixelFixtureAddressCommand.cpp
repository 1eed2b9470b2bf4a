/*
 * Swaps a set of fixtures between two lists of LED-pixel addresses. The constructor fills the
 * fixture, new and old lists side by side, so one index means the same fixture in all three.
 * redo() and undo() differ only in the list they hand to apply(), which passes the whole set to
 * the project in one call.
 */
#include "ChangeLedPixelFixtureAddressCommand.h"

#include "CFixture.h"
#include "CTrovaPro2Project.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

ChangeLedPixelFixtureAddressCommand::ChangeLedPixelFixtureAddressCommand(const QList<CFixture *> &fixtures,
                                                                         const QList<CLedPixelAddr> &addresses,
                                                                         QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
{
    // The shorter list decides: three fixtures with two addresses give two moves.
    const int n = qMin(fixtures.size(), addresses.size());
    for (int i = 0; i < n; ++i) {
        CFixture *fixture = fixtures.at(i);
        // A null fixture is skipped together with its address, which keeps the three lists in
        // step.
        if (!fixture)
            continue;
        m_fixtures.append(fixture);
        m_new.append(addresses.at(i));
        // The old address is read here, before the first redo() changes it; a fixture without one
        // gets a default CLedPixelAddr.
        const CFixtureAddr *at = fixture->getAddress();
        m_old.append(at ? CLedPixelAddr(*at) : CLedPixelAddr());
    }
    setText(QtKvlWord::tr(QStringLiteral("Change Fixtures Address")));
}

ChangeLedPixelFixtureAddressCommand::~ChangeLedPixelFixtureAddressCommand() = default;

void ChangeLedPixelFixtureAddressCommand::apply(const QList<CLedPixelAddr> &addresses)
{
    auto *project = dynamic_cast<CTrovaPro2Project *>(CShow::currentShow());
    if (!project || m_fixtures.isEmpty())
        return;
    // The project wants pointers to changeable addresses, so they point into this local copy. They
    // are taken once the copy is complete and hold only until apply() returns.
    QList<CLedPixelAddr> copies = addresses;
    QList<CFixtureAddr *> pointers;
    for (CLedPixelAddr &address : copies)
        pointers.append(&address);
    project->changeLedPixelAddresses(m_fixtures, pointers, true);
}

void ChangeLedPixelFixtureAddressCommand::redo()
{
    {
        QTimerLocker lock(QStringLiteral("ChangeLedPixelFixtureAddressCommand::redo "));
        apply(m_new);
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void ChangeLedPixelFixtureAddressCommand::undo()
{
    {
        QTimerLocker lock(QStringLiteral("ChangeLedPixelFixtureAddressCommand::undo "));
        apply(m_old);
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
