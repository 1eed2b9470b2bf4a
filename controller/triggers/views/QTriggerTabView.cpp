/*
 * Switches between three stacked panes, outputs, calendar and synchro, of which showTab() makes
 * one visible and records it in m_shownTab. setDevice() and OnUpdateView() first pass the change
 * on to the panes and then call updateTabAvailability(), which reads the panes' state to enable or
 * disable their tabs. The outputs pane starts as a plain note and is swapped for a real view by
 * setOutputsView().
 */
#include "QTriggerTabView.h"

#include "CSAControllerDevice.h"
#include "CSADevice.h"
#include "ITriggerOutputsView.h"
#include "QCalendarGrid.h"
#include "QSynchroList.h"
#include "QSynchroView.h"
#include "QTimeTriggerListDialog.h"
#include "TriggerViewServices.h"

#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

QTriggerTabView::QTriggerTabView(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabBar = new QTabBar(this);
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    m_tabBar->addTab(tr("Outputs"));
    m_tabBar->addTab(tr("Calendar"));
    m_tabBar->addTab(tr("Synchro"));
    layout->addWidget(m_tabBar);
    // The universe output routing view is not part of this program yet.
    m_tabBar->setTabEnabled(OutputsTab, false);
    m_tabBar->setTabToolTip(OutputsTab, tr("The outputs view is not available in this version"));
    m_outputs = new QWidget(this);
    auto *outputsLayout = new QVBoxLayout(m_outputs);
    auto *outputsNote = new QLabel(m_tabBar->tabToolTip(OutputsTab), m_outputs);
    outputsNote->setAlignment(Qt::AlignCenter);
    outputsNote->setWordWrap(true);
    outputsLayout->addWidget(outputsNote);
    m_calendar = new QCalendarGrid(this);
    m_synchro = new QSynchroView(this);
    m_synchro->list()->setUpdateTarget(this);
    for (QWidget *w : QList<QWidget *>{m_outputs, m_calendar, m_synchro}) {
        w->hide();
        layout->addWidget(w, 1);
    }
    // Connected only after the tabs exist: adding the first tab already emits currentChanged, at a
    // time when the panes were not yet created.
    connect(m_tabBar, &QTabBar::currentChanged, this, &QTriggerTabView::OnTabChanged);
    connect(m_calendar, &QCalendarGrid::dateDoubleClicked, this, &QTriggerTabView::onDateDoubleClicked);
    updateTabAvailability();
    // The panes were all hidden above, so this call makes the first one visible.
    showTab(OutputsTab);
}

void QTriggerTabView::setDevice(CSADevice *device)
{
    auto *controller = dynamic_cast<CSAControllerDevice *>(device);
    int typeId = -1;
    // Only a controller with role 0 feeds the calendar. Any other device, or null, empties it and
    // gives the synchro pane the type -1, whereas the outputs view below receives the device
    // unfiltered.
    if (!controller || controller->role() != 0) {
        m_calendar->setDevice(nullptr);
    } else {
        m_calendar->setDevice(controller);
        typeId = controller->deviceType();
    }
    m_synchro->setDeviceType(typeId);
    if (m_outputsView)
        m_outputsView->setDevice(device);
    updateTabAvailability();
    m_tabBar->update();
}

void QTriggerTabView::OnUpdateView()
{
    m_calendar->refresh();
    m_synchro->refresh();
    // The outputs list follows the devices' universes and nodes as they are
    // added, attached, detached or removed.
    if (m_outputsView)
        m_outputsView->refresh();
    updateTabAvailability();
    m_tabBar->update();
}

void QTriggerTabView::setOutputsView(ITriggerOutputsView *view)
{
    QWidget *widget = view ? view->outputsWidget() : nullptr;
    // A null view, a view without a widget and the view already in place are ignored, which keeps
    // the present pane.
    if (!widget || view == m_outputsView)
        return;
    auto *box = static_cast<QVBoxLayout *>(layout());
    // The position is read before the removal, because afterwards indexOf() would return -1. The
    // tab bar is item 0 and the outputs pane item 1, so the new widget goes in at 1.
    const int at = box->indexOf(m_outputs);
    box->removeWidget(m_outputs);
    // Deletes the note on the first call, and the previous view's widget on a later one.
    delete m_outputs;
    m_outputs = widget;
    m_outputsView = view;
    widget->setParent(this);
    box->insertWidget(at, widget, 1);
    m_tabBar->setTabEnabled(OutputsTab, true);
    m_tabBar->setTabToolTip(OutputsTab, QString());
    widget->setVisible(m_shownTab == OutputsTab);
}

void QTriggerTabView::OnTabChanged(int index)
{
    showTab(index);
}

void QTriggerTabView::showTab(int index)
{
    // Also catches the -1 that a tab bar reports when no tab is current.
    if (index < OutputsTab || index > SynchroTab)
        return;
    m_outputs->setVisible(index == OutputsTab);
    m_calendar->setVisible(index == CalendarTab);
    m_synchro->setVisible(index == SynchroTab);
    m_shownTab = index;
    if (m_tabBar->currentIndex() != index) {
        // Signals are blocked so that moving the bar to match the pane does not call back into
        // showTab().
        const bool blocked = m_tabBar->blockSignals(true);
        m_tabBar->setCurrentIndex(index);
        m_tabBar->blockSignals(blocked);
    }
}

void QTriggerTabView::updateTabAvailability()
{
    if (m_synchro->isEmpty()) {
        // The pane is left before its tab is disabled, because QTabBar picks another current tab
        // by itself when the current one is disabled. Enabling a tab does not switch to it.
        if (m_shownTab == SynchroTab)
            showTab(OutputsTab);
        m_tabBar->setTabEnabled(SynchroTab, false);
    } else {
        m_tabBar->setTabEnabled(SynchroTab, true);
    }
    if (!m_calendar->device()) {
        if (m_shownTab == CalendarTab)
            showTab(OutputsTab);
        m_tabBar->setTabEnabled(CalendarTab, false);
    } else {
        m_tabBar->setTabEnabled(CalendarTab, true);
    }
}

void QTriggerTabView::onDateDoubleClicked(QDate date)
{
    if (triggerViewServices().rulesOnDate(m_calendar->device(), date).isEmpty())
        return;
    auto *dialog = new QTimeTriggerListDialog(date, this);
    dialog->setModal(true);
    // exec() honours this flag by deleting the dialog before it returns, so the pointer must not
    // be used afterwards.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->exec();
}
