#pragma once

#include <QDate>
#include <QWidget>

class CSADevice;
class ITriggerOutputsView;
class QCalendarGrid;
class QSynchroView;
class QTabBar;

// Main-window panel for the device selected in the device tree: its
// outputs, the calendar of its calendar triggers and the synchronisation
// grid of its family, behind a tab bar. Calendar and Synchro are enabled only
// while they have something to show; a double-click on a calendar day opens
// the list of what fires that day.
class QTriggerTabView : public QWidget
{
    Q_OBJECT
public:
    enum Tab { OutputsTab = 0, CalendarTab = 1, SynchroTab = 2 };

    explicit QTriggerTabView(QWidget *parent = nullptr);

    // Null when nothing is selected.
    void setDevice(CSADevice *device);
    void showTab(int index);
    int shownTab() const { return m_shownTab; }

    QTabBar *tabBar() const { return m_tabBar; }
    QWidget *outputsPlaceholder() const { return m_outputs; }
    // Puts the routing view into the "Outputs" tab in place of the note
    // and enables the tab; the tab view owns the view's widget from then on.
    void setOutputsView(ITriggerOutputsView *view);
    ITriggerOutputsView *outputsView() const { return m_outputsView; }
    QCalendarGrid *calendarGrid() const { return m_calendar; }
    QSynchroView *synchroView() const { return m_synchro; }

public slots:
    void OnUpdateView();
    void OnTabChanged(int index);
    void onDateDoubleClicked(QDate date);

private:
    void updateTabAvailability();

    int m_shownTab = 0;
    QTabBar *m_tabBar = nullptr;
    QWidget *m_outputs = nullptr;
    ITriggerOutputsView *m_outputsView = nullptr;
    QCalendarGrid *m_calendar = nullptr;
    QSynchroView *m_synchro = nullptr;
};
