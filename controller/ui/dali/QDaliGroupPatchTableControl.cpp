/*
 * Shows which group sits at each of the 16 group addresses of one bus and makes drops and
 * unpatching undoable. OnUpdateView() takes the hardware texts from the command manager, then
 * walks the project's groups and sorts those of the shown bus into m_cells by address. Drops,
 * drags and unpatching find their group through these cells, and the resulting address changes
 * leave through push().
 */
#include "QDaliGroupPatchTableControl.h"

#include "CDaliGroup.h"
#include "CDaliGroupAddr.h"
#include "CTrovaPro2Project.h"
#include "ChangeDaliGroupAddressCommand.h"
#include "DaliEditorSupport.h"
#include "DaliPatchDrop.h"
#include "KvlUndoStack.h"
#include "QKvlUuidManager.h"
#include "QTimerLocker.h"
#include "QtKvlGearwick.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>

QDaliGroupPatchTableControl::QDaliGroupPatchTableControl(QWidget *parent)
    : QDaliPatchTableControl(parent)
    , m_cells(16, nullptr)
    , m_hardware(16)
{
}

QString QDaliGroupPatchTableControl::itemText(int row) const
{
    CDaliGroup *group = cell(row);
    return group ? group->getName() : QString();
}

void QDaliGroupPatchTableControl::OnUpdateView()
{
    fixHeight();
    // Cleared even if no manager is available, so texts of another bus cannot linger.
    for (QString &text : m_hardware)
        text.clear();
    if (QtKvlGearwick *manager = daliCommandManager()) {
        const sDaliBusInfo info = manager->busInfo(m_bus);
        for (int i = 0; i < m_hardware.size() && i < info.groups.size(); ++i)
            m_hardware[i] = info.groups.at(i);
    }
    // The loop below writes only occupied rows, so the others must be reset here.
    m_cells.fill(nullptr);
    {
        QTimerLocker lock(QStringLiteral("QDaliGroupPatchTableControl::OnUpdateView"));
        auto *project = dynamic_cast<CTrovaPro2Project *>(CShow::currentShow());
        // Universes count from 1, so m_bus 0 matches universe 1; a negative m_bus is taken as 0.
        const int bus = qMax(0, m_bus) + 1;
        for (CDaliGroup *group : project ? project->getDaliGroups() : QList<CDaliGroup *>()) {
            const CDaliGroupAddr &at = group->getAddress();
            // Addresses 1 to 16 become rows 0 to 15. An address of 0 would give -1 and 17 would
            // give 16, and the range test drops both.
            const int row = at.getAddress() - 1;
            if (at.isPatched() && at.getUniverse() == bus && row >= 0 && row < m_cells.size())
                m_cells[row] = group;
        }
    }
    adjustSize();
    update();
}

void QDaliGroupPatchTableControl::push(const QList<CDaliGroup *> &items, const QList<CDaliGroupAddr> &addresses)
{
    auto *command = new ChangeDaliGroupAddressCommand(items, addresses, nullptr, m_owner);
    // The link to the plan is made before the command goes on the stack.
    if (QObject *plan = planView())
        connectUpdateView(command, plan);
    DaliEditorSupport::pushRefreshingEditors(command, true, false);
}

void QDaliGroupPatchTableControl::dropItems(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    auto *project = dynamic_cast<CTrovaPro2Project *>(CShow::currentShow());
    DaliPatchDrop<CDaliGroup, CDaliGroupAddr> drop(CDaliGroupAddr(targetNumber(), targetBus()),
                                                   cell(m_hovered) != nullptr);
    // Returns the address by value, although getAddress() hands out a reference, so the result
    // does not depend on the group's later state.
    auto current = [](CDaliGroup *group) { return group->getAddress(); };
    // The unpatched format can bring several groups at once, while the item format below names a
    // single one by identifier. Any other format is refused without touching the project.
    if (data->hasFormat(unpatchedMimeFormat())) {
        const QList<const void *> dropped = droppedUnpatched(event);
        QTimerLocker lock(QStringLiteral("QDaliGroupPatchTableControl::dropItems"));
        if (project)
            drop.takeDropped(dropped, project->getDaliGroups(), current, "No Dali address change");
    } else if (data->hasFormat(itemMimeFormat())) {
        QTimerLocker lock(QStringLiteral("QDaliGroupPatchTableControl::dropItems"));
        auto *group = dynamic_cast<CDaliGroup *>(QKvlUuidManager::findObject(droppedUuid(event)));
        // The object found must be a group and still belong to the current project; otherwise
        // nothing is collected.
        if (group && project && project->getDaliGroups().contains(group))
            drop.take(group, current(group), "No address change");
    } else {
        event->ignore();
        return;
    }
    // If no group was taken, no command is created, but the event still ends as an accepted move.
    if (!drop.items.isEmpty())
        push(drop.items, drop.addresses);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void QDaliGroupPatchTableControl::startItemDrag()
{
    CDaliGroup *group = cell(m_hovered);
    runItemDrag(group ? group->getUuid() : QString(), group ? group->getName() : QString());
}

void QDaliGroupPatchTableControl::unpatchRow(int row)
{
    // An empty row, or one outside the grid, has no group and pushes nothing.
    if (CDaliGroup *group = cell(row))
        push({group}, {CDaliGroupAddr::noAddress()});
}

void QDaliGroupPatchTableControl::unpatchAll()
{
    // One command carries all the groups, so they come back with one undo; groups on other buses
    // are not in m_cells and keep their addresses.
    const auto all = DaliPatchDrop<CDaliGroup, CDaliGroupAddr>::unpatchAll(m_cells, CDaliGroupAddr::noAddress());
    push(all.items, all.addresses);
}
