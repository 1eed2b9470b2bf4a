/*
 * Shows which gear sits at each address of one bus and turns drops and unpatching into undoable
 * address changes. OnUpdateView() refills two row-indexed caches, m_hardware from the command
 * manager and m_cells from the current project; the texts, tooltips, drags and drops then read
 * those caches. Each address change, whether from a drop or an unpatch, goes through push(), so
 * the cells change only when the view is updated again.
 */
#include "QDaliGearPatchTableControl.h"

#include "CDaliAddr.h"
#include "CDaliFixture.h"
#include "CTrovaPro2Project.h"
#include "ChangeDaliFixtureAddressCommand.h"
#include "DaliEditorSupport.h"
#include "DaliPatchDrop.h"
#include "KvlUndoStack.h"
#include "QKvlUuidManager.h"
#include "QTimerLocker.h"
#include "QtKvlGearwick.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QToolTip>

QDaliGearPatchTableControl::QDaliGearPatchTableControl(QWidget *parent)
    : QDaliPatchTableControl(parent)
    , m_cells(64, nullptr)
    , m_hardware(64)
{
    m_elideHardware = true;
}

QString QDaliGearPatchTableControl::itemText(int row) const
{
    CDaliFixture *gear = cell(row);
    return gear ? gear->buildDisplayName() : QString();
}

void QDaliGearPatchTableControl::OnUpdateView()
{
    fixHeight();
    // Emptied first, so that without a manager, or with a shorter gear list, no text of the
    // previous bus remains.
    for (QString &text : m_hardware)
        text.clear();
    if (QtKvlGearwick *manager = daliCommandManager()) {
        const sDaliBusInfo info = manager->busInfo(m_bus);
        for (int i = 0; i < m_hardware.size() && i < info.gears.size(); ++i)
            m_hardware[i] = info.gears.at(i);
    }
    {
        QTimerLocker lock(QStringLiteral("QDaliGearPatchTableControl::OnUpdateView"));
        auto *project = dynamic_cast<CTrovaPro2Project *>(CShow::currentShow());
        // Rows and buses count from 0 but addresses from 1: row 5 with m_bus 1 looks up
        // CDaliAddr(6, 2). A negative m_bus is treated as bus 0. Every cell is written, so no
        // older pointer survives.
        for (int j = 0; j < m_cells.size(); ++j)
            m_cells[j] = project ? project->daliFixtureAt(CDaliAddr(quint16(j + 1), quint8(qMax(0, m_bus) + 1)))
                                 : nullptr;
    }
    adjustSize();
    update();
}

void QDaliGearPatchTableControl::push(const QList<CDaliFixture *> &items, const QList<CDaliAddr> &addresses)
{
    auto *command = new ChangeDaliFixtureAddressCommand(items, addresses, nullptr, m_owner);
    // Connected before the push, so the plan is already linked when the command reaches the stack.
    if (QObject *plan = planView())
        connectUpdateView(command, plan);
    DaliEditorSupport::pushRefreshingEditors(command, true, false);
}

void QDaliGearPatchTableControl::dropItems(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    auto *project = dynamic_cast<CTrovaPro2Project *>(CShow::currentShow());
    // Collects the gear accepted by the drop together with the new addresses, and is told whether
    // the hovered row is already occupied.
    DaliPatchDrop<CDaliFixture, CDaliAddr> drop(CDaliAddr(targetNumber(), targetBus()), cell(m_hovered) != nullptr);
    auto current = [](CDaliFixture *gear) { return CDaliAddr(*gear->getAddress()); };
    if (data->hasFormat(unpatchedMimeFormat())) {
        const QList<const void *> dropped = droppedUnpatched(event);
        QTimerLocker lock(QStringLiteral("QDaliGearPatchTableControl::dropItems"));
        if (project)
            drop.takeDropped(dropped, project->getDaliFixtures(), current, "No Dali address change");
    } else if (data->hasFormat(itemMimeFormat())) {
        QTimerLocker lock(QStringLiteral("QDaliGearPatchTableControl::dropItems"));
        // The drag carries only an identifier. Gear that no longer exists, or is not in the
        // current project, is left out.
        auto *gear = dynamic_cast<CDaliFixture *>(QKvlUuidManager::findObject(droppedUuid(event)));
        if (gear && project && project->containsDaliFixture(gear))
            drop.take(gear, current(gear), "No address change");
    } else {
        event->ignore();
        return;
    }
    // A drop that changes nothing adds no undo step, yet is still accepted as handled.
    if (!drop.items.isEmpty())
        push(drop.items, drop.addresses);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void QDaliGearPatchTableControl::startItemDrag()
{
    CDaliFixture *gear = cell(m_hovered);
    runItemDrag(gear ? gear->getUuid() : QString(), gear ? gear->getName() : QString());
}

void QDaliGearPatchTableControl::unpatchRow(int row)
{
    if (CDaliFixture *gear = cell(row))
        push({gear}, {CDaliAddr::noAddress()});
}

void QDaliGearPatchTableControl::unpatchAll()
{
    // Gathers the cells into a single command, so one undo restores them all. Only the shown bus
    // is affected, since m_cells holds no other.
    const auto all = DaliPatchDrop<CDaliFixture, CDaliAddr>::unpatchAll(m_cells, CDaliAddr::noAddress());
    push(all.items, all.addresses);
}

bool QDaliGearPatchTableControl::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int row = cellAt(help->pos());
        // Ignoring the event lets Qt offer the tooltip to the parent widget.
        if (row < 0) {
            QToolTip::hideText();
            event->ignore();
            return false;
        }
        // Column 1 gives the hardware text and column 2 the gear's name; elsewhere the text stays
        // empty and a visible tooltip is hidden.
        QString text;
        if (cellRect(row, 1).contains(help->pos()))
            text = hardwareText(row);
        else if (cellRect(row, 2).contains(help->pos()) && cell(row))
            text = itemText(row);
        if (!text.isEmpty())
            QToolTip::showText(help->globalPos(), text, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QDaliPatchTableControl::event(event);
}
