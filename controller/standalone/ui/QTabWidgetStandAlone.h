#pragma once

#include "KvlHook.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CSAConfigScene;
class CSAControllerDevice;
class CSADevicePage;
class QAction;
class QActionGroup;
class QModelIndex;
class QStandAloneTableView;
class QToolBar;
class QZoneItemModel;
class QZoneListView;

// The lower part of the stand-alone page view: the "Zones" column lists the
// pages of the shown controller (its leader's when it follows one) and is
// its page selector; beside it the scene table of the current page with a
// tool bar holding Delete. Dragging a zone row reorders the pages through
// one undo step; Delete removes the selected entries through one.
class QTabWidgetStandAlone : public QWidget
{
    Q_OBJECT
public:
    explicit QTabWidgetStandAlone(QWidget *parent = nullptr);

    void setDevice(CSAControllerDevice *device);
    CSAControllerDevice *device() const { return m_device; }
    // The device whose pages are shown: the leader of a follower.
    CSAControllerDevice *pageOwner() const;
    int currentIndex() const { return m_currentIndex; }
    CSADevicePage *currentPage() const { return m_currentPage; }
    void setCurrentIndex(int index);
    void refresh();

    QZoneListView *zoneList() const { return m_zoneList; }
    QZoneItemModel *zoneModel() const { return m_zoneModel; }
    QStandAloneTableView *sceneTable() const { return m_sceneTable; }
    QToolBar *toolBar() const { return m_toolBar; }
    QAction *deleteAction() const;

    // What the window shows of the pages and entries picked here; the
    // tabs also serve without a window or a properties panel.
    KvlHook<void(CSADevicePage *page)> showPageProperties{"QTabWidgetStandAlone::showPageProperties",
                                                          KvlHookOptional};
    KvlHook<void(CSAConfigScene *entry)> showSceneEntryProperties{
        "QTabWidgetStandAlone::showSceneEntryProperties", KvlHookOptional};
    KvlHook<void()> clearSelection{"QTabWidgetStandAlone::clearSelection", KvlHookOptional};
    // The views that refresh after a removal, in order; the receiver of a
    // zone move's refresh (the page view).
    void setUpdateViews(const QList<QObject *> &views);
    void setMoveReceiver(QObject *receiver) { m_moveReceiver = receiver; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void currentIndexChanged(int index);

public slots:
    void OnUpdateView();
    void onSetCurrentIndex(const QModelIndex &index);
    void onReSelectItem();
    void onSelectionChanged();
    void onDeleteKeyEvent();
    void onToolbarTriggered(QAction *action);
    void onZoneMoved(int iFrom, int iTo);

private:
    void connectWidgets();
    void disconnectWidgets();

    CSAControllerDevice *m_device = nullptr;
    int m_currentIndex = -1;
    CSADevicePage *m_currentPage = nullptr;
    QZoneListView *m_zoneList = nullptr;
    QZoneItemModel *m_zoneModel = nullptr;
    QStandAloneTableView *m_sceneTable = nullptr;
    QToolBar *m_toolBar = nullptr;
    QActionGroup *m_actions = nullptr;
    QList<QPointer<QObject>> m_updateViews;
    QPointer<QObject> m_moveReceiver;
};
