/*
 * Declares a tree model over one DALI interface that is also a mutex, so code sharing the tree can
 * lock the model object itself. Bus nodes hand out a universe and target nodes a gear or group, as
 * shared pointers. updateTreeFromDaliInterface() is the public way into a refresh; the private
 * steps take the node they work on as a plain pointer.
 */
#pragma once

#include "GW_DaliInterface.h"
#include "GW_DaliTarget.h"
#include "TreeItem_V2.h"
#include "TreeModel_V2.h"

#include <QList>
#include <QMutex>
#include <QPointer>
#include <QSharedPointer>

// Forward declarations are enough for the shared pointers in the signatures below; code that
// dereferences or casts them has to include the full class headers.
class GW_DaliGear;
class GW_DaliGroup;
class GW_DaliUniverse;

// The tree of buses, gears and groups of the current device's DALI
// interface, updated in place: kept nodes stay, new ones are inserted at
// their sorted place and vanished ones removed.
class GW_TargetTreeModel : public Vantor::Datamodels::TreeModel_V2, public QMutex
{
    Q_OBJECT

public:
    using TreeItem_V2 = Vantor::Datamodels::TreeItem_V2;

    // Numbered from 1, so a 0 from a failed conversion matches no node type.
    enum NodeType {
        NT_Bus = 1,
        NT_GearFolder = 2,
        NT_GroupFolder = 3,
        NT_GearTarget = 4,
        NT_GroupTarget = 5,
        NT_InvalidNode = 6
    };
    Q_ENUM(NodeType)

    class BusTreeItem : public Vantor::Datamodels::TreeItem_V2
    {
    public:
        BusTreeItem(const QSharedPointer<GW_DaliUniverse> &universe, TreeItem_V2 *parent);
        QSharedPointer<GW_DaliUniverse> getUniverse() const;
    };

    // Common base of gear and group nodes, so code can reach the target without knowing which of
    // the two it holds.
    class TargetTreeItem : public Vantor::Datamodels::TreeItem_V2
    {
    public:
        TargetTreeItem(const QSharedPointer<GW_DaliTarget> &target, TreeItem_V2 *parent);
        QSharedPointer<GW_DaliTarget> getTarget() const;
    };

    class GearTargetTreeItem : public TargetTreeItem
    {
    public:
        GearTargetTreeItem(const QSharedPointer<GW_DaliGear> &gear, TreeItem_V2 *parent);
        QSharedPointer<GW_DaliGear> getGear() const;
    };

    class GroupTargetTreeItem : public TargetTreeItem
    {
    public:
        GroupTargetTreeItem(const QSharedPointer<GW_DaliGroup> &group, TreeItem_V2 *parent);
        QSharedPointer<GW_DaliGroup> getGroup() const;
    };

    explicit GW_TargetTreeModel(GW_DaliInterface *aInterface = nullptr, QObject *parent = nullptr);
    ~GW_TargetTreeModel() override;

    void setDaliInterface(GW_DaliInterface *aInterface);
    // Null when no interface was set or when the interface has been destroyed, so test the result
    // before use.
    GW_DaliInterface *getDaliInterface() const { return m_interface; }

    static NodeType nodeTypeForTargetType(GW_DaliTarget::TargetType type);

public slots:
    void updateTreeFromDaliInterface();

signals:
    void clearSelection();

private:
    // Steps of the update, run only from within it.
    void plAddNewBusToTree(const QSharedPointer<GW_DaliUniverse> &aUniverse);
    void plUpdateOrCreateBusItemGears(GW_TargetTreeModel::BusTreeItem *aParentBusItem);
    void plUpdateOrCreateBusItemGroups(GW_TargetTreeModel::BusTreeItem *aParentBusItem);
    void plUpdateGearsItemsInGroupItem(GW_TargetTreeModel::GroupTargetTreeItem *aParentGroupItem);

    // These helpers return plain pointers, which do not notice when a node is deleted; do not keep
    // them past a step that removes nodes.
    QList<BusTreeItem *> getBusItems() const;
    TreeItem_V2 *findGearFolderItem(TreeItem_V2 *node) const;
    TreeItem_V2 *findGroupFolderItem(TreeItem_V2 *node) const;
    QList<GearTargetTreeItem *> getBusGearItems(TreeItem_V2 *busNode) const;
    QList<GroupTargetTreeItem *> getBusGroupItems(TreeItem_V2 *busNode) const;
    QList<GearTargetTreeItem *> getGearItems(TreeItem_V2 *node) const;
    void sortGearItems(TreeItem_V2 *node);
    void doUpdateTree();

    // Not owned: QPointer turns null by itself when the interface object is destroyed.
    QPointer<GW_DaliInterface> m_interface;
    bool m_updateQueued = false;
};
