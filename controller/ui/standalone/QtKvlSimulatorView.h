#pragma once

#include "CSAConfigScene.h"

#include <QWidget>

class QPushButton;
class QScrollArea;
class QTrovaPro2MainWindow;
class QtKvlSimDeviceListWidget;

// The main window's simulator mode: every controller of the current
// stand-alone configuration as a card with its pages and scene buttons.
// Clicking a scene button starts or stops the entry in the stand-alone
// manager's simulation, which the engine tick plays; "Stop All" ends every
// simulated scene. The view only shows and forwards: it refreshes on
// periodicUpdate(), queued to the GUI thread, reading the entries under
// QTimerLocker and painting after it.
class QtKvlSimulatorView : public QWidget
{
    Q_OBJECT
public:
    explicit QtKvlSimulatorView(QWidget *parent = nullptr);

    // Places the view in the window's simulator place and ties it to the
    // window's project changes. The window's docks and views must exist.
    static QtKvlSimulatorView *install(QTrovaPro2MainWindow *window);

    QtKvlSimDeviceListWidget *deviceListWidget() const { return m_list; }
    QPushButton *stopAllButton() const { return m_stopAll; }

    // The entry belongs to a page of a controller of the current
    // configuration (a follower's pages are its leader's). The caller holds
    // QTimerLocker.
    static bool isShownEntry(const CSAConfigScene *entry);

signals:
    void periodicUpdate();

public slots:
    void OnUpdateView();
    void refresh();
    void clearDevices();
    void onPeriodicUpdate();
    void onSceneClicked(CSAConfigScene *entry);
    void onStopAllClicked();

private slots:
    void onSceneStateChanged(CSAConfigScene *) {}

private:
    // Enabled exactly while a simulated scene plays.
    void updateStopAll(bool anyPlaying);
    static bool anyScenePlaying();

    QPushButton *m_stopAll = nullptr;
    QScrollArea *m_scroll = nullptr;
    QtKvlSimDeviceListWidget *m_list = nullptr;
};
