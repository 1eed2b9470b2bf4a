#pragma once

#include "CSAConfigScene.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QTrovaPro2MainWindow;
class QtKvlSimDeviceItemWidget;
class QtKvlSimDeviceListWidget;

// The main window's simulator mode: every controller of the current
// stand-alone configuration as a card with its pages and scene buttons.
// Clicking a scene button starts or stops the entry in the stand-alone
// manager's simulation, which the engine tick plays; "Stop All" ends every
// simulated scene. While shown, the simulated clock runs from the moment
// the view opened and the tool bar shows it; the card of the controller
// chosen in the window is scrolled into sight. The window's view switch
// offers the simulator while the configuration has a controller. The view
// only shows and forwards: it refreshes on periodicUpdate(), queued to the
// GUI thread, reading the entries under QTimerLocker and painting after it.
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
    QLabel *clockLabel() const { return m_clock; }
    // The card of the controller chosen in the window (its leader's for a
    // follower), or null.
    QtKvlSimDeviceItemWidget *selectedCard() const;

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

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Enabled exactly while a simulated scene plays.
    void updateStopAll(bool anyPlaying);
    static bool anyScenePlaying();
    // The window's switch offers the simulator while there is a controller.
    void updateAvailability();
    void showClock();
    void showSelectedCard();

    QTrovaPro2MainWindow *m_window = nullptr;
    QPushButton *m_stopAll = nullptr;
    QLabel *m_clock = nullptr;
    QScrollArea *m_scroll = nullptr;
    QtKvlSimDeviceListWidget *m_list = nullptr;
};
