/*
 * Mirrors the DALI interface as a tree: bus nodes, below each a gear folder and a group folder,
 * and below a group the gear that belong to it. Change signals of the interface are queued and
 * lead to one update function, which compares the existing nodes with the current objects, removes
 * what has gone and inserts what is new. Nodes that still apply are kept, so the selection and the
 * expanded state of a view survive an update. A lock keeps updates from nesting, and the helpers
 * ignore nodes that are not in the tree.
 */
#include "GW_TargetTreeModel.h"

#include "Frlk_DaliGroup.h"
#include "GW_DaliGear.h"
#include "GW_DaliGroup.h"
#include "GW_DaliInterface.h"
#include "GW_DaliUniverse.h"
#include "GW_DaliUniverseListModel.h"

#include <QMetaObject>

#include <algorithm>



// ---- nodes ----

GW_TargetTreeModel::BusTreeItem::BusTreeItem(const QSharedPointer<GW_DaliUniverse> &universe, TreeItem_V2 *parent)
    : TreeItem_V2(universe ? universe->getUniverseName() : QString(), universe, NT_Bus, parent)
{
}

// The base item stores the object untyped; the cast gives null if it is not a universe, and the
// update functions skip such a node.
QSharedPointer<GW_DaliUniverse> GW_TargetTreeModel::BusTreeItem::getUniverse() const
{
    return dataObjectPtr().objectCast<GW_DaliUniverse>();
}

// Takes name and node type from the target. A null target gives an unnamed node of type
// NT_InvalidNode without any links, as there is nothing to keep in step with.
GW_TargetTreeModel::TargetTreeItem::TargetTreeItem(const QSharedPointer<GW_DaliTarget> &target, TreeItem_V2 *parent)
    : TreeItem_V2(target ? target->getName() : QString(), target,
                  nodeTypeForTargetType(target ? target->targetType() : GW_DaliTarget::TT_Invalid), parent)
{
    if (!target)
        return;
    // Name changes run both ways: renaming the node renames the target, and a target renamed
    // elsewhere updates its node. A gear shown both in the gear folder and under a group has
    // several nodes, and the target passes the new name on to them.
    GW_DaliTarget *t = target.data();
    // Both links live as long as this node (it is their context).
    QObject::connect(this, &TreeItem_V2::nameChanged, this, [this, t] { t->setName(getName()); },
                     Qt::DirectConnection);
    QObject::connect(t, &GW_DaliTarget::nameChanged, this, [this, t] { setName(t->getName()); },
                     Qt::DirectConnection);
}

QSharedPointer<GW_DaliTarget> GW_TargetTreeModel::TargetTreeItem::getTarget() const
{
    return dataObjectPtr().objectCast<GW_DaliTarget>();
}

GW_TargetTreeModel::GearTargetTreeItem::GearTargetTreeItem(const QSharedPointer<GW_DaliGear> &gear, TreeItem_V2 *parent)
    : TargetTreeItem(gear, parent)
{
}

QSharedPointer<GW_DaliGear> GW_TargetTreeModel::GearTargetTreeItem::getGear() const
{
    return dataObjectPtr().objectCast<GW_DaliGear>();
}

GW_TargetTreeModel::GroupTargetTreeItem::GroupTargetTreeItem(const QSharedPointer<GW_DaliGroup> &group,
                                                             TreeItem_V2 *parent)
    : TargetTreeItem(group, parent)
{
}

QSharedPointer<GW_DaliGroup> GW_TargetTreeModel::GroupTargetTreeItem::getGroup() const
{
    return dataObjectPtr().objectCast<GW_DaliGroup>();
}

// ---- model ----

GW_TargetTreeModel::GW_TargetTreeModel(GW_DaliInterface *aInterface, QObject *parent) : TreeModel_V2(parent)
{
    setDaliInterface(aInterface);
}

GW_TargetTreeModel::~GW_TargetTreeModel()
{
    if (m_interface)
        disconnect(m_interface, nullptr, this, nullptr);
}

// Types other than invalid, gear and group map to NT_Bus, since a broadcast has no node of its own
// and is represented by its bus.
GW_TargetTreeModel::NodeType GW_TargetTreeModel::nodeTypeForTargetType(GW_DaliTarget::TargetType type)
{
    switch (type) {
    case GW_DaliTarget::TT_Invalid:
        return NT_InvalidNode;
    case GW_DaliTarget::TT_Gear:
        return NT_GearTarget;
    case GW_DaliTarget::TT_Group:
        return NT_GroupTarget;
    default:
        return NT_Bus;
    }
}

void GW_TargetTreeModel::setDaliInterface(GW_DaliInterface *aInterface)
{
    // Setting the same interface again must not connect the signals a second time, which would run
    // the update twice per change.
    if (aInterface == m_interface)
        return;
    if (m_interface)
        disconnect(m_interface, nullptr, this, nullptr);
    m_interface = aInterface;
    if (m_interface) {
        // Queued, so the update runs from the event loop after the code that changed the interface
        // has returned, and not in the middle of that change.
        connect(m_interface, &GW_DaliInterface::interfaceChanged, this, &GW_TargetTreeModel::updateTreeFromDaliInterface,
                Qt::QueuedConnection);
        connect(m_interface, &GW_DaliInterface::targetListChangedOnUniverse, this,
                &GW_TargetTreeModel::updateTreeFromDaliInterface, Qt::QueuedConnection);
        connect(m_interface, &GW_DaliInterface::groupConfigChangedOnUniverse, this,
                &GW_TargetTreeModel::updateTreeFromDaliInterface, Qt::QueuedConnection);
    }
    // The first fill does not wait for a signal: the tree already shows the new interface, or is
    // emptied for null, when this returns.
    updateTreeFromDaliInterface();
}

void GW_TargetTreeModel::updateTreeFromDaliInterface()
{
    if (!tryLock()) {
        // Called from within an update (a slot that reacted to it): run it
        // again once this one is over instead of waiting on ourselves.
        if (!m_updateQueued) {
            // The flag merges requests. If three slots ask for an update while one is running, a
            // single further pass is queued, and that pass reads the state as it is then.
            m_updateQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Cleared before the update runs, so that a request made during this pass can
                    // queue the next one.
                    m_updateQueued = false;
                    updateTreeFromDaliInterface();
                },
                Qt::QueuedConnection);
        }
        return;
    }
    // The early returns of doUpdateTree() come back here, so the lock is released on those paths
    // too.
    doUpdateTree();
    unlock();
}

void GW_TargetTreeModel::doUpdateTree()
{
    GW_DaliUniverseListModel *list = m_interface && m_interface->isAvailable() ? m_interface->daliUniverseModel()
                                                                               : nullptr;
    if (!list) {
        // Sent before the nodes go. The target manager is connected directly and drops its current
        // index while the tree is still intact.
        emit clearSelection();
        clear();
        return;
    }
    QList<QSharedPointer<GW_DaliUniverse>> kept;
    QList<BusTreeItem *> stale;
    const QList<BusTreeItem *> buses = getBusItems();
    // First pass over the buses already shown. Stale nodes are only collected here and removed
    // after the loop, so no node disappears while the list is being walked.
    for (BusTreeItem *node : buses) {
        const QSharedPointer<GW_DaliUniverse> universe = node->getUniverse();
        if (!universe)
            continue;
        // The search goes by object identity, not by name. A universe that was replaced by a new
        // object therefore counts as gone, and its bus is built again from scratch.
        const QSharedPointer<GW_DaliUniverse> found = list->findUniverseByRoleValue(
            GW_DaliUniverse::ObjectRole, QVariant::fromValue(universe.data()));
        if (found) {
            plUpdateOrCreateBusItemGears(node);
            plUpdateOrCreateBusItemGroups(node);
            kept << found;
        } else {
            stale << node;
        }
    }
    for (BusTreeItem *node : std::as_const(stale))
        removeItem(node);
    // Second pass, for universes without a node. Availability is asked just of new ones; a bus
    // that is already shown stays for as long as the list contains its universe.
    for (int row = 0; row < list->rowCount(); ++row) {
        const QSharedPointer<GW_DaliUniverse> universe = list->universeAt(row);
        if (universe && !kept.contains(universe) && universe->isAvailable())
            plAddNewBusToTree(universe);
    }
}

void GW_TargetTreeModel::plAddNewBusToTree(const QSharedPointer<GW_DaliUniverse> &aUniverse)
{
    if (!aUniverse)
        return;
    auto *busNode = new BusTreeItem(aUniverse, rootItem());
    // The bus node has to be in the tree before it is filled, because the fill functions return at
    // once for a node the model does not contain. They also look up the folders by node type, so
    // both folders are appended first. The folders carry the universe as their object but have
    // types of their own, so selecting one gives no target.
    appendItem(busNode, rootItem());
    appendItem(new TreeItem_V2(QStringLiteral("Gears"), aUniverse, NT_GearFolder, busNode), busNode);
    appendItem(new TreeItem_V2(QStringLiteral("Groups"), aUniverse, NT_GroupFolder, busNode), busNode);
    plUpdateOrCreateBusItemGears(busNode);
    plUpdateOrCreateBusItemGroups(busNode);
}

void GW_TargetTreeModel::plUpdateOrCreateBusItemGears(BusTreeItem *aParentBusItem)
{
    if (!aParentBusItem || !containItem(aParentBusItem))
        return;
    const QSharedPointer<GW_DaliUniverse> universe = aParentBusItem->getUniverse();
    if (!universe)
        return;
    QList<QSharedPointer<GW_DaliGear>> present;
    QList<GearTargetTreeItem *> stale;
    const QList<GearTargetTreeItem *> nodes = getBusGearItems(aParentBusItem);
    for (GearTargetTreeItem *node : nodes) {
        const QSharedPointer<GW_DaliGear> gear = node->getGear();
        if (!gear)
            continue;
        // A gear without address reports -1, and -1 & 0xFF is 255, which lies outside the short
        // addresses 0 to 63. Gear is matched by its present address.
        const QSharedPointer<GW_DaliGear> found = universe->getGearByShortAddress(gear->getShortAddress() & 0xFF);
        if (found) {
            gear->refreshFromFixture();
            present << found;
        } else {
            stale << node;
        }
    }
    for (GearTargetTreeItem *node : std::as_const(stale))
        removeItem(node);
    TreeItem_V2 *folder = findGearFolderItem(aParentBusItem);
    if (!folder)
        return;
    // Tries the 64 possible short addresses in rising order and adds those that have gear but no
    // node yet.
    for (int a = 0; a < 64; ++a) {
        const QSharedPointer<GW_DaliGear> gear = universe->getGearByShortAddress(a);
        if (!gear || present.contains(gear))
            continue;
        // Finds the row that keeps the folder sorted by address. With gear 0, 1 and 4 present and
        // a = 2, the first larger address is at index 2, so the node goes to row 2, between 1 and
        // 4. The list gets the same insertion, because the next search uses its indexes as rows.
        const auto pos = std::upper_bound(present.begin(), present.end(), a,
                                          [](int address, const QSharedPointer<GW_DaliGear> &g) {
                                              return address < g->getShortAddress();
                                          });
        const int row = int(pos - present.begin());
        insertItem(row, new GearTargetTreeItem(gear, folder), folder);
        present.insert(row, gear);
    }
    // Inserting in order does not move rows that were there before, so a kept gear whose address
    // has changed is put in place here.
    sortGearItems(folder);
}

void GW_TargetTreeModel::plUpdateOrCreateBusItemGroups(BusTreeItem *aParentBusItem)
{
    if (!aParentBusItem || !containItem(aParentBusItem))
        return;
    const QSharedPointer<GW_DaliUniverse> universe = aParentBusItem->getUniverse();
    if (!universe)
        return;
    QList<QSharedPointer<GW_DaliGroup>> present;
    QList<GroupTargetTreeItem *> stale;
    const QList<GroupTargetTreeItem *> nodes = getBusGroupItems(aParentBusItem);
    for (GroupTargetTreeItem *node : nodes) {
        const QSharedPointer<GW_DaliGroup> group = node->getGroup();
        if (!group)
            continue;
        // A group whose library object is gone has no address to look up and is treated as stale.
        const std::shared_ptr<Frlk_DaliGroup> frlkGroup = group->getFrlkGroup();
        const QSharedPointer<GW_DaliGroup> found =
            frlkGroup ? universe->getGroupByAddress(frlkGroup->getGroupAddress()) : QSharedPointer<GW_DaliGroup>();
        if (found) {
            group->refreshGearItems();
            plUpdateGearsItemsInGroupItem(node);
            present << found;
        } else {
            stale << node;
        }
    }
    for (GroupTargetTreeItem *node : std::as_const(stale))
        removeItem(node);
    TreeItem_V2 *folder = findGroupFolderItem(aParentBusItem);
    if (!folder)
        return;
    for (int a = 0; a < 64; ++a) {
        const QSharedPointer<GW_DaliGroup> group = universe->getGroupByAddress(a);
        if (!group || present.contains(group))
            continue;
        // Same search as for gear, by group address: with groups 0 and 3 shown, group 1 gets row
        // 1.
        const auto pos = std::upper_bound(present.begin(), present.end(), a,
                                          [](int address, const QSharedPointer<GW_DaliGroup> &g) {
                                              return address < g->getGroupAddress();
                                          });
        const int row = int(pos - present.begin());
        auto *node = new GroupTargetTreeItem(group, folder);
        insertItem(row, node, folder);
        present.insert(row, group);
        // Comes after the insertion, since this function does nothing for a node outside the tree.
        plUpdateGearsItemsInGroupItem(node);
    }
}

// Brings the gear below one group node in line with its membership. These are separate nodes for
// the same gear objects that the gear folder shows, so adding or removing one here leaves the
// folder as it is.
void GW_TargetTreeModel::plUpdateGearsItemsInGroupItem(GroupTargetTreeItem *aParentGroupItem)
{
    if (!aParentGroupItem || !containItem(aParentGroupItem))
        return;
    const QSharedPointer<GW_DaliGroup> group = aParentGroupItem->getGroup();
    if (!group)
        return;
    QList<int> shown;
    QList<GearTargetTreeItem *> stale;
    const QList<GearTargetTreeItem *> nodes = getGearItems(aParentGroupItem);
    for (GearTargetTreeItem *node : nodes) {
        const QSharedPointer<GW_DaliGear> gear = node->getGear();
        if (!gear)
            continue;
        // The gear itself is asked whether it is still a member; addresses are noted so that the
        // loop below does not add a second node.
        if (gear->isFixtureInGroup(group->getGroupAddress()))
            shown << gear->getShortAddress();
        else
            stale << node;
    }
    for (GearTargetTreeItem *node : std::as_const(stale))
        removeItem(node);
    for (int a = 0; a < 64; ++a) {
        if (!group->containGear(quint8(a)) || shown.contains(a))
            continue;
        const QSharedPointer<GW_DaliUniverse> universe = group->getParentUniverse();
        if (!universe)
            return;
        const QSharedPointer<GW_DaliGear> gear = universe->getGearByShortAddress(a);
        if (!gear)
            continue;
        // shown holds the addresses in row order: with 2 and 7 listed, address 5 gets row 1.
        const int row = int(std::upper_bound(shown.begin(), shown.end(), a) - shown.begin());
        insertItem(row, new GearTargetTreeItem(gear, aParentGroupItem), aParentGroupItem);
        shown.insert(row, a);
    }
    sortGearItems(aParentGroupItem);
}

// All or nothing: a single child that is not a bus node makes the result empty, so callers do not
// get a partial list.
QList<GW_TargetTreeModel::BusTreeItem *> GW_TargetTreeModel::getBusItems() const
{
    QList<BusTreeItem *> result;
    const QList<TreeItem_V2 *> children = rootItem()->getChildren();
    for (TreeItem_V2 *child : children) {
        auto *bus = dynamic_cast<BusTreeItem *>(child);
        if (!bus || child->nodeType() != NT_Bus)
            return {};
        result << bus;
    }
    return result;
}

// Returns null for a node outside the tree or one without such a folder, and callers then leave
// the bus alone.
GW_TargetTreeModel::TreeItem_V2 *GW_TargetTreeModel::findGearFolderItem(TreeItem_V2 *node) const
{
    if (!node || !containItem(node))
        return nullptr;
    TreeItem_V2 *found = nullptr;
    const QList<TreeItem_V2 *> children = node->getChildren();
    for (TreeItem_V2 *child : children) {
        if (child->nodeType() == NT_GearFolder)
            found = child;
    }
    return found;
}

GW_TargetTreeModel::TreeItem_V2 *GW_TargetTreeModel::findGroupFolderItem(TreeItem_V2 *node) const
{
    if (!node || !containItem(node))
        return nullptr;
    TreeItem_V2 *found = nullptr;
    const QList<TreeItem_V2 *> children = node->getChildren();
    for (TreeItem_V2 *child : children) {
        if (child->nodeType() == NT_GroupFolder)
            found = child;
    }
    return found;
}

// A missing folder gives an empty list, the same result as a folder without gear.
QList<GW_TargetTreeModel::GearTargetTreeItem *> GW_TargetTreeModel::getBusGearItems(TreeItem_V2 *busNode) const
{
    TreeItem_V2 *folder = findGearFolderItem(busNode);
    return folder ? getGearItems(folder) : QList<GearTargetTreeItem *>();
}

QList<GW_TargetTreeModel::GroupTargetTreeItem *> GW_TargetTreeModel::getBusGroupItems(TreeItem_V2 *busNode) const
{
    TreeItem_V2 *folder = findGroupFolderItem(busNode);
    if (!folder)
        return {};
    QList<GroupTargetTreeItem *> result;
    const QList<TreeItem_V2 *> children = folder->getChildren();
    for (TreeItem_V2 *child : children) {
        auto *group = dynamic_cast<GroupTargetTreeItem *>(child);
        if (!group || child->nodeType() != NT_GroupTarget)
            return {};
        result << group;
    }
    return result;
}

// Works for the gear folder and for a group node alike, as both have gear nodes as direct
// children. One child of another kind gives an empty list.
QList<GW_TargetTreeModel::GearTargetTreeItem *> GW_TargetTreeModel::getGearItems(TreeItem_V2 *node) const
{
    if (!node || !containItem(node))
        return {};
    QList<GearTargetTreeItem *> result;
    const QList<TreeItem_V2 *> children = node->getChildren();
    for (TreeItem_V2 *child : children) {
        auto *gear = dynamic_cast<GearTargetTreeItem *>(child);
        if (!gear || child->nodeType() != NT_GearTarget)
            return {};
        result << gear;
    }
    return result;
}

void GW_TargetTreeModel::sortGearItems(TreeItem_V2 *node)
{
    if (!node)
        return;
    // A node without gear counts as -1 and so sorts before address 0.
    const auto addressAt = [node](int row) {
        auto *gearNode = dynamic_cast<GearTargetTreeItem *>(node->child(row));
        const QSharedPointer<GW_DaliGear> gear = gearNode ? gearNode->getGear() : QSharedPointer<GW_DaliGear>();
        return gear ? gear->getShortAddress() : -1;
    };
    // With a child of another kind among them, the rows are left in their present order.
    for (TreeItem_V2 *child : node->getChildren()) {
        if (child->nodeType() != NT_GearTarget || !dynamic_cast<GearTargetTreeItem *>(child))
            return;
    }
    // Insertion sort by moving single nodes, so the nodes themselves survive and rows already in
    // order are not touched. For addresses 0, 5, 3 the loop stops at i = 2: 5 is larger than 3, k
    // starts at 1 and stays there because 0 is not larger, and the node moves from row 2 to row 1.
    // Equal addresses keep their order.
    for (int i = 1; i < node->childrenCount(); ++i) {
        const int a = addressAt(i);
        if (addressAt(i - 1) <= a)
            continue;
        int k = i - 1;
        while (k > 0 && addressAt(k - 1) > a)
            --k;
        moveChildren(node, i, k);
    }
}
