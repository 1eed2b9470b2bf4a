/*
 * Shows which LED-pixel fixture sits on the current bus and changes that by drag, drop or
 * unpatching. OnUpdateView looks up the fixture for the cell from the project, and the other
 * methods read that cached pointer. Drops and unpatching gather fixtures with one address each and
 * hand them to push, which makes a single undo command and connects the views to it. The cache is
 * not altered by these edits directly; it changes with the next OnUpdateView.
 */
#include "QSPIFixturePatchTableControl.h"

#include "CFixture.h"
#include "ChangeLedPixelFixtureAddressCommand.h"
#include "CLedPixelAddr.h"
#include "CTrovaPro2Project.h"
#include "ITriggerOutputsView.h"
#include "KvlUndoStack.h"
#include "QKvlApplication.h"
#include "QKvlUuidManager.h"
#include "QTimerLocker.h"
#include "QTriggerTabView.h"
#include "QTrovaPro2MainWindow.h"

#include <QDropEvent>
#include <QMimeData>

namespace {

// The project's LED-pixel fixtures. The list is copied under the lock and
// read after it: the patch changes on this thread only.
QList<CFixture *> pixelFixtures()
{
    QList<CFixture *> all;
    {
        // The lock covers just the copying of the list and is released at the end of this block;
        // without a project the list stays empty.
        QTimerLocker lock(QStringLiteral("QSPIFixturePatchTableControl::pixelFixtures"));
        if (auto *project = dynamic_cast<CTrovaPro2Project *>(CShow::currentShow()))
            all = project->getFixtures()->toList();
    }
    QList<CFixture *> pixels;
    for (CFixture *fixture : qAsConst(all)) {
        if (fixture && fixture->getKind() == 2)
            pixels.append(fixture);
    }
    return pixels;
}

} // namespace

QSPIFixturePatchTableControl::QSPIFixturePatchTableControl(QWidget *parent)
    : QDaliPatchTableControl(parent)
    , m_cells(1, nullptr)
{
    m_hardwareColumn = false;
    m_firstRowNumber = 1;
}

QString QSPIFixturePatchTableControl::itemText(int row) const
{
    CFixture *fixture = cell(row);
    return fixture ? fixture->buildDisplayName() : QString();
}

void QSPIFixturePatchTableControl::OnUpdateView()
{
    fixHeight();
    const QList<CFixture *> pixels = pixelFixtures();
    for (int i = 0; i < m_cells.size(); ++i) {
        // Addresses count from 1 while rows and buses count from 0: row 0 on bus index 2 is number
        // 1 on bus 3. A negative bus index is treated as 0 and so gives bus 1.
        const CLedPixelAddr at(quint16(i + 1), quint8(qMax(0, m_bus) + 1));
        // Cleared on each update, so a cell whose fixture was moved or removed does not keep the
        // old pointer. If several fixtures contain the address, the first in project order is
        // shown.
        m_cells[i] = nullptr;
        for (CFixture *fixture : pixels) {
            if (fixture->containsAddress(&at)) {
                m_cells[i] = fixture;
                break;
            }
        }
    }
    adjustSize();
    update();
}

void QSPIFixturePatchTableControl::push(const QList<CFixture *> &fixtures, const QList<CLedPixelAddr> &addresses)
{
    auto *command = new ChangeLedPixelFixtureAddressCommand(fixtures, addresses, nullptr, m_owner);
    if (QTrovaPro2MainWindow *window = qobject_cast<QTrovaPro2MainWindow *>(QKvlApplication::mainWindow())) {
        // Besides the owner given to the command, the properties, fixture and outputs views are
        // connected to it; those that do not exist are skipped below.
        QList<QObject *> views{window->propertiesView(), window->fixtureView()};
        if (auto *tabs = qobject_cast<QTriggerTabView *>(window->triggerTabView())) {
            if (ITriggerOutputsView *outputs = tabs->outputsView())
                views.append(outputs->outputsWidget());
        }
        for (QObject *view : views) {
            if (view)
                connectUpdateView(command, view);
        }
    }
    pushUndoCommand(command);
}

void QSPIFixturePatchTableControl::dropItems(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    const CLedPixelAddr target(targetNumber(), targetBus());
    QList<CFixture *> fixtures;
    if (data->hasFormat(unpatchedMimeFormat())) {
        // Only the rows of this window's own list count, never the payload;
        // each must be one of the project's LED-pixel fixtures.
        const QList<const void *> dropped = droppedUnpatched(event);
        const QList<CFixture *> pixels = pixelFixtures();
        for (const void *object : dropped) {
            for (CFixture *fixture : pixels) {
                // The dropped pointers are only compared with the project's fixtures and never
                // dereferenced, so a stale one simply finds no match. A fixture listed twice is
                // taken once.
                if (fixture == object && !fixtures.contains(fixture))
                    fixtures.append(fixture);
            }
        }
    } else if (data->hasFormat(itemMimeFormat())) {
        // The cast drops an object of another type, and the following test drops a fixture that is
        // not among the project's LED-pixel fixtures.
        auto *fixture = dynamic_cast<CFixture *>(QKvlUuidManager::findObject(droppedUuid(event)));
        if (fixture && pixelFixtures().contains(fixture))
            fixtures.append(fixture);
    } else {
        event->ignore();
        return;
    }
    // A drop that yields no usable fixture is still accepted below, but puts nothing on the undo
    // stack.
    if (!fixtures.isEmpty()) {
        // Every dropped fixture takes the cell's address.
        QList<CLedPixelAddr> addresses;
        for (int i = 0; i < fixtures.size(); ++i)
            addresses.append(target);
        push(fixtures, addresses);
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

QMimeData *QSPIFixturePatchTableControl::cellMimeData(int row) const
{
    CFixture *fixture = cell(row);
    // An empty cell gives data with an empty id and an empty name.
    return newItemMimeData(fixture ? fixture->getUuid() : QString(), fixture ? fixture->getName() : QString());
}

void QSPIFixturePatchTableControl::startItemDrag()
{
    CFixture *fixture = cell(m_hovered);
    runItemDrag(fixture ? fixture->getUuid() : QString(), fixture ? fixture->getName() : QString());
}

void QSPIFixturePatchTableControl::unpatchRow(int row)
{
    // An empty row pushes no command, so it leaves no undo step behind.
    if (CFixture *fixture = cell(row))
        push({fixture}, {CLedPixelAddr::noAddress()});
}

void QSPIFixturePatchTableControl::unpatchAll()
{
    QList<CFixture *> fixtures;
    QList<CLedPixelAddr> addresses;
    // Both lists grow together, which keeps one address per fixture at the same position.
    for (CFixture *fixture : qAsConst(m_cells)) {
        if (fixture) {
            fixtures.append(fixture);
            addresses.append(CLedPixelAddr::noAddress());
        }
    }
    push(fixtures, addresses);
}
