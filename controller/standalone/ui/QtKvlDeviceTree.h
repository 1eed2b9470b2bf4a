#pragma once

#include "CSADevice.h"
#include "CSATouchDevice.h"
#include "KvlHook.h"

#include <QColor>
#include <QItemSelection>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QTreeView>

class CSAConfig;
class CSAControllerDevice;
class CSADeviceInterface;
class QAction;
class QKvlDeviceTreeDelegate;
class QMenu;
class QStyleOption;
class QtKvlDeviceTreeItemModel;

// The device tree of the device view: leader controllers with their
// followers, painted by QKvlDeviceTreeDelegate. It keeps the list of
// selected devices, activates devices, updates their clock and site
// location, and hands every structural edit to the view as a signal.
class QtKvlDeviceTree : public QTreeView
{
    Q_OBJECT
public:
    explicit QtKvlDeviceTree(QWidget *parent = nullptr);
    ~QtKvlDeviceTree() override;

    virtual void addDevice(CSADeviceInterface *device, CSADeviceInterface *leader);
    virtual void clearDevices();

    CSADeviceInterface *deviceAt(const QModelIndex &index) const;
    QModelIndex indexOfDevice(const CSADeviceInterface *device) const;
    QList<CSADeviceInterface *> selectedDevices() const;
    void setSelectedDevices(const QList<CSADeviceInterface *> &devices);
    void selectDevice(CSADeviceInterface *device);
    void clearSelectedDevices();
    void setConfig(CSAConfig *config) { m_config = config; }
    CSAConfig *config() const { return m_config; }
    QtKvlDeviceTreeItemModel *deviceModel() const { return m_model; }
    CSADeviceInterface *contextDevice() const { return m_contextDevice; }
    QRect dropRect() const { return m_dropRect; }

    // The object told of the commands this tree pushes (the device view),
    // and further views connected to them.
    void setCommandView(QObject *view) { m_commandView = view; }
    void setConnectedViews(const QList<QObject *> &views) { m_connectedViews = views; }

    // Questions and the site location dialog; replaceable (tests answer
    // them without a dialog).
    KvlHook<bool(const QString &title, const QString &text)> askQuestion{"QtKvlDeviceTree::askQuestion"};
    KvlHook<bool()> chooseSiteLocation{"QtKvlDeviceTree::chooseSiteLocation"};
    // The serial number entered for "Custom..." starting from the current
    // one; negative when cancelled.
    KvlHook<qint64(qint64 current)> enterSerial{"QtKvlDeviceTree::enterSerial"};

    // The context menu of a device (not shown); the caller owns it.
    QMenu *buildContextMenu(CSADeviceInterface *device);

signals:
    void addSlaveActionTriggered(CSADeviceInterface *pMaster, CSADeviceInterface *pSlave);
    void removeSlaveActionTriggered(CSADeviceInterface *pMaster, CSADeviceInterface *pSlave);
    void setMasterActionTriggered(CSADeviceInterface *pMaster, CSADeviceInterface *pSlave);
    void addTouchDeviceTriggered(CSAControllerDevice *device, int size);
    void addSubDeviceTriggered(CSAControllerDevice *device, int type);
    void selectionChanged();
    void itemClicked();
    void moveDevices(QList<int> movedRows, int dest);
    void duplicateSelectedDevice();
    void duplicateToDevice(CSAControllerDevice *leader);
    void deleteSelectedDevice();
    void renameSelectedDevice();

public slots:
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onMoveDevices(QList<int> movedRows, int dest);
    void onItemClicked(const QModelIndex &index);
    void onActivateDeviceContext(bool bActive);
    void onActivateDevice(CSADeviceInterface *device, bool bActive);
    void onEditSerial(QAction *pAction);
    void onClearSerial();
    void onSetMasterDevice(QAction *pAction);
    void onAddSlaveDevice(QAction *pAction);
    void onRemoveSlaveDevice(QAction *pAction);
    void onRemoveSlaveFromCurrentMaster();
    void onAddCorvaneActionTriggered(QAction *pAction);
    void onAddSubDeviceActionTriggered(QAction *pAction);
    void onDuplicateDeviceAction();
    void onDuplicateTouchDeviceAction(QAction *pAction);
    void onDeleteDeviceAction();
    void onRenameDeviceAction();
    void onUpdateActionTriggered(CSADeviceInterface *pDeviceInterface, bool bUpdateTime, bool bUpdateLocation);
    void drawTreeBranch(QPainter *painter, const QStyleOption *option);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    // The row's background (the selected one for a selected row) under its
    // cells, as the branch area has it; the delegate paints none.
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void connectInternal();
    void disconnectInternal();
    void pushDeviceEdit(class QKvlUndoCommand *command, bool silent);
    QMenu *buildSerialMenu(CSAControllerDevice *device, QMenu *parent);
    // Asks before taking the identity of another device of the
    // configuration; on yes opens the macro and clears that device.
    bool releaseOtherDevice(CSADevice *other, const char *conflict, bool &macroOpen);
    static QList<CSADeviceInterface *> distinctDevices(const QModelIndexList &indexes);

    QtKvlDeviceTreeItemModel *m_model = nullptr;
    QKvlDeviceTreeDelegate *m_delegate = nullptr;
    QList<CSADeviceInterface *> m_selectedDevices;
    QList<CSADeviceInterface *> m_expandedLeaders;
    CSADeviceInterface *m_contextDevice = nullptr;
    CSAConfig *m_config = nullptr;
    QRect m_dropRect;
    QColor m_rowColor;
    QColor m_selectedRowColor;
    QColor m_colorA;
    QColor m_colorB;
    QColor m_colorC;
    QPointer<QObject> m_commandView;
    QList<QObject *> m_connectedViews;
};
