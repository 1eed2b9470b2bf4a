#pragma once

#include "CLedPixelAddr.h"
#include "QKvlUndoCommand.h"

#include <QList>

class CFixture;

// Moves LED-pixel fixtures to new addresses on the LED-pixel buses (the
// unpatched address takes them off); undo puts each back where it was.
class ChangeLedPixelFixtureAddressCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ChangeLedPixelFixtureAddressCommand(const QList<CFixture *> &fixtures, const QList<CLedPixelAddr> &addresses,
                                        QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~ChangeLedPixelFixtureAddressCommand() override;

    void undo() override;
    void redo() override;

private:
    void apply(const QList<CLedPixelAddr> &addresses);

    QList<CFixture *> m_fixtures;
    QList<CLedPixelAddr> m_new;
    QList<CLedPixelAddr> m_old;
};
