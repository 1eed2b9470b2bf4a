#pragma once

#include "KvlHook.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CSAConfig;
class CSAControllerDevice;
class CSADeviceInterface;
class CSATouchDevice;
class QAction;
class QActionGroup;
class QImageButton;
class QKvlComboBox;
class QKvlUndoCommand;
class QScrollArea;
class QToolBar;
class QtKvlDeviceTree;

// The main window's list of the devices of the current stand-alone
// configuration: the device tree under a bar that adds controllers, touch
// views and opens the device import, and over a tool bar with Duplicate and
// Delete. Every request of the tree becomes an undoable edit; the tree is
// rebuilt whenever an edit reports an update. What the view asks of the
// main window and the remote app goes through the replaceable calls below,
// which the application sets when it installs the view.
class QtKvlDeviceView : public QWidget
{
    Q_OBJECT
public:
    explicit QtKvlDeviceView(QWidget *parent = nullptr);
    ~QtKvlDeviceView() override;

    // Shows the configuration (none: an empty tree).
    void setCurrentDevice(CSAConfig *config);
    CSAConfig *config() const { return m_config; }

    QList<CSADeviceInterface *> selectedDevices() const;
    // The last selected device (the current one), or null.
    CSADeviceInterface *selectedDevice() const;
    // The first selected device when it is a controller, else its leader
    // when that is one, else null.
    CSAControllerDevice *currentControllerDevice() const;
    // An open device wizard refreshes its devices and comes to the front;
    // false when none is open.
    static bool raiseOpenDeviceWizard();
    void selectDevices(const QList<CSADeviceInterface *> &devices);
    void selectDevice(CSADeviceInterface *device);
    void updateRemoteApp();

    QtKvlDeviceTree *tree() const { return m_tree; }
    QKvlComboBox *modelBox() const { return m_modelBox; }
    QImageButton *addButton() const { return m_addButton; }
    QImageButton *importButton() const { return m_importButton; }
    QImageButton *addTouchButton() const { return m_addTouchButton; }
    QToolBar *toolBar() const { return m_toolBar; }
    QAction *duplicateAction() const;
    QAction *deleteAction() const;

    // --- what the view asks of the window around it --------------------
    // The selected devices go to the main window's views (touch designer,
    // page view, trigger tab view, scene view).
    KvlHook<void(const QList<CSADeviceInterface *> &)> showSelectedDevices{"QtKvlDeviceView::showSelectedDevices"};
    // Empties the main window's selection and properties panel.
    KvlHook<void()> clearMainSelection{"QtKvlDeviceView::clearMainSelection"};
    // Set by the properties dock and the touch designer, when they exist.
    KvlHook<void(CSADeviceInterface *)> showDeviceProperties{"QtKvlDeviceView::showDeviceProperties",
                                                             KvlHookOptional};
    // Empties the control selection of the touch designer's page editor.
    KvlHook<void()> clearTouchSelection{"QtKvlDeviceView::clearTouchSelection", KvlHookOptional};
    // The views told of the edits that change what they show (each must
    // have an OnUpdateView() slot); asked at every push.
    KvlHook<QList<QObject *>()> notifiedViews{"QtKvlDeviceView::notifiedViews"};
    // The remote app: its controller and touch device; rebuildRemoteShow
    // sets both and rebuilds its show, updateRemoteTouch sets the touch
    // device and sends its page update.
    KvlHook<CSAControllerDevice *()> remoteController{"QtKvlDeviceView::remoteController"};
    KvlHook<CSATouchDevice *()> remoteTouchDevice{"QtKvlDeviceView::remoteTouchDevice"};
    KvlHook<void(CSAControllerDevice *, CSATouchDevice *)> rebuildRemoteShow{"QtKvlDeviceView::rebuildRemoteShow"};
    KvlHook<void(CSATouchDevice *)> updateRemoteTouch{"QtKvlDeviceView::updateRemoteTouch"};
    // Brings up the device wizard (the import button). By default the
    // wizard is opened directly.
    KvlHook<void()> openDeviceWizard{"QtKvlDeviceView::openDeviceWizard"};
    // Dialogs, replaceable for scripted runs: the position of the chosen
    // item (-1 when cancelled); the entered text (null when cancelled);
    // the add-network-node dialog run for a controller and a node type.
    KvlHook<int(const QStringList &items, const QString &label, const QString &title)> chooseItem{
        "QtKvlDeviceView::chooseItem"};
    KvlHook<QString(const QString &label, const QString &text, const QString &title)> enterText{
        "QtKvlDeviceView::enterText"};
    KvlHook<void(CSAControllerDevice *, int type)> runAddSubDevice{"QtKvlDeviceView::runAddSubDevice"};

signals:
    // The current device changed (null: nothing selected).
    void selectedDeviceChanged(CSADeviceInterface *device);

public slots:
    void onAddTouchButtonClicked(bool checked = false);
    void onPlusButtonClicked(bool checked = false);
    void onImportButtonClicked(bool checked = false);
    void onSelectionChanged();
    void onLineClicked();
    void onMoveDevices(QList<int> movedRows, int dest);
    void onDuplicateSelectedDevice();
    void onDuplicateToDevice(CSAControllerDevice *pLeader);
    void onDeleteSelectedDevice();
    void onLineAddSlaveActionTriggered(CSADeviceInterface *pMaster, CSADeviceInterface *pSlave);
    void onLineRemoveSlaveActionTriggered(CSADeviceInterface *pMaster, CSADeviceInterface *pSlave);
    void onLineSetMasterActionTriggered(CSADeviceInterface *pMaster, CSADeviceInterface *pSlave);
    void onLineAddTouchActionTriggered(CSAControllerDevice *pLeader, int size);
    void onLineAddSubDeviceActionTriggered(CSAControllerDevice *device, int type);
    void onRenameSelectedDevice();
    void OnUpdateView();
    void onToolbarTriggered(QAction *pAction);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refillTree();
    // Gives the command this view and, when it notifies, the other views.
    void prepare(QKvlUndoCommand *command, bool notify);
    void editFollowers(CSADeviceInterface *leader, CSADeviceInterface *follower, bool add);
    void defaultOpenDeviceWizard();

    CSAConfig *m_config = nullptr;
    QKvlComboBox *m_modelBox = nullptr;
    QImageButton *m_addButton = nullptr;
    QImageButton *m_importButton = nullptr;
    QImageButton *m_addTouchButton = nullptr;
    QScrollArea *m_scroll = nullptr;
    QtKvlDeviceTree *m_tree = nullptr;
    QToolBar *m_toolBar = nullptr;
    QActionGroup *m_actions = nullptr;
    CSADeviceInterface *m_lastSelected = nullptr;
    bool m_sizedToContents = false;
};
