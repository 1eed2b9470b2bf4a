/*
 * Shows a tool bar with a stop button and a clock above a scrolled row of controller cards.
 * install() puts the view into the window and ties refresh() and clearDevices() to the window's
 * signals. In between, onPeriodicUpdate() brings the cards in step and reads their scenes under
 * QTimerLocker, then sets button and clock after letting go of it. Clicks on scenes come back
 * through the list and start or stop entries in the stand-alone manager. Showing and hiding the
 * view switches the manager's clock on and off.
 */
#include "QtKvlSimulatorView.h"

#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "SimulatorMetrics.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlSimDeviceItemWidget.h"
#include "QtKvlSimDeviceListWidget.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"
#include "TriggerViewServices.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QHideEvent>
#include <QVBoxLayout>

QtKvlSimulatorView::QtKvlSimulatorView(QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *toolBar = new QWidget(this);
    toolBar->setObjectName(QStringLiteral("StandardToolBar"));
    auto *bar = new QHBoxLayout(toolBar);
    bar->setContentsMargins(simulatorUnits(10), simulatorUnits(5), simulatorUnits(10), simulatorUnits(5));
    bar->setSpacing(simulatorUnits(10));
    m_stopAll = new QPushButton(QtKvlWord::tr(QStringLiteral("Stop All"), 0, -1, false), toolBar);
    m_stopAll->setObjectName(QStringLiteral("StandardButton"));
    m_stopAll->setEnabled(false);
    bar->addWidget(m_stopAll);
    bar->addStretch();
    m_clock = new QLabel(toolBar);
    m_clock->setObjectName(QStringLiteral("SimulatorClock"));
    bar->addWidget(m_clock);
    column->addWidget(toolBar);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_list = new QtKvlSimDeviceListWidget(m_scroll);
    m_scroll->setWidget(m_list);
    column->addWidget(m_scroll, 1);

    connect(m_stopAll, &QPushButton::clicked, this, &QtKvlSimulatorView::onStopAllClicked);
    // Raised from the engine's side: the refresh always runs on the GUI
    // thread, after the tick.
    connect(this, &QtKvlSimulatorView::periodicUpdate, this, &QtKvlSimulatorView::onPeriodicUpdate,
            Qt::QueuedConnection);
    connect(m_list, &QtKvlSimDeviceListWidget::sceneClicked, this, &QtKvlSimulatorView::onSceneClicked);
    connect(m_list, &QtKvlSimDeviceListWidget::sceneStateChanged, this, &QtKvlSimulatorView::onSceneStateChanged);
}

QtKvlSimulatorView *QtKvlSimulatorView::install(QTrovaPro2MainWindow *window)
{
    if (!window || !window->hasDocksAndViews())
        return nullptr;
    QWidget *place = window->placeOf(QTrovaPro2MainWindow::SimulatorView);
    auto *view = new QtKvlSimulatorView(place ? place : window);
    // Set before the first refresh() below, since updateAvailability() does nothing while there is
    // no window.
    view->m_window = window;
    window->setView(QTrovaPro2MainWindow::SimulatorView, view);
    // The cards go before the configuration they show does.
    QObject::connect(window, &QTrovaPro2MainWindow::forceCloseDialog, view, &QtKvlSimulatorView::clearDevices);
    QObject::connect(window, &QTrovaPro2MainWindow::projectReplaced, view, &QtKvlSimulatorView::refresh);
    QObject::connect(window, &QTrovaPro2MainWindow::updateView, view, &QtKvlSimulatorView::refresh);
    view->refresh();
    return view;
}

void QtKvlSimulatorView::OnUpdateView()
{
    m_list->OnUpdateView();
    updateAvailability();
}

void QtKvlSimulatorView::refresh()
{
    // Read under the lock and used after it, so that the engine does not wait for the button. The
    // list's OnUpdateView() takes QTimerLocker again inside this one, so the lock has to allow
    // nesting.
    bool playing = false;
    {
        QTimerLocker lock(QStringLiteral("QtKvlSimulatorView::refresh"));
        m_list->OnUpdateView();
        playing = anyScenePlaying();
    }
    updateStopAll(playing);
    updateAvailability();
    // A hidden view is not scrolled here; showEvent() brings the card into sight when the view
    // appears.
    if (isVisible())
        showSelectedCard();
}

void QtKvlSimulatorView::updateAvailability()
{
    if (m_window)
        m_window->setSimulationAvailable(m_list->cardCount() > 0);
}

QtKvlSimDeviceItemWidget *QtKvlSimulatorView::selectedCard() const
{
    CSAControllerDevice *chosen = triggerViewServices().controller();
    if (!chosen)
        return nullptr;
    // Both the chosen controller and its leader count as a match, so for a follower the first card
    // in the row that holds either of them is returned. A controller without a card gives null.
    const CSADeviceInterface *shown = chosen->leaderDevice() ? chosen->leaderDevice() : chosen;
    for (int i = 0; i < m_list->cardCount(); ++i) {
        QtKvlSimDeviceItemWidget *card = m_list->cardAt(i);
        if (card->device() == chosen || card->device() == shown)
            return card;
    }
    return nullptr;
}

void QtKvlSimulatorView::showSelectedCard()
{
    if (QtKvlSimDeviceItemWidget *card = selectedCard())
        m_scroll->ensureWidgetVisible(card, 0, 0);
}

void QtKvlSimulatorView::showClock()
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    // Without a manager or a valid time the label is emptied. This runs on each periodic update
    // while the shown text changes once a second, so an equal text is not set again.
    const QDateTime now = manager ? manager->dateTime() : QDateTime();
    const QString text = now.isValid() ? QLocale().toString(now, QStringLiteral("dddd d MMMM yyyy  HH:mm:ss")) : QString();
    if (m_clock->text() != text)
        m_clock->setText(text);
}

void QtKvlSimulatorView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The controllers' clock runs from now while the simulation is shown
    // (a window coming back from the task bar leaves it running).
    QtKvlStandAloneManager *manager = event->spontaneous() ? nullptr : QtKvlStandAloneManager::instance();
    if (manager) {
        manager->setDateTime(QDateTime::currentDateTime());
        manager->advance(true);
    }
    showClock();
    showSelectedCard();
}

void QtKvlSimulatorView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, for example when the window is minimized.
    // The clock runs on then, which fits showEvent(), where a spontaneous show does not set it
    // anew.
    if (event->spontaneous())
        return;
    if (QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance())
        manager->advance(false);
}

void QtKvlSimulatorView::clearDevices()
{
    m_list->clearDevices();
    updateStopAll(false);
}

bool QtKvlSimulatorView::anyScenePlaying()
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    // Without a manager nothing can play, which leaves the stop button disabled.
    return manager && !manager->getPlayingScenes(nullptr).isEmpty();
}

void QtKvlSimulatorView::onPeriodicUpdate()
{
    bool playing = false;
    {
        // The entries are read here; the buttons paint later, without the
        // lock.
        QTimerLocker lock(QStringLiteral("QtKvlSimulatorView::onPeriodicUpdate"));
        // Devices and entries that went since the last refresh are dropped
        // before a button is refreshed from them.
        m_list->syncDevices();
        for (int i = 0; i < m_list->cardCount(); ++i)
            m_list->cardAt(i)->refreshScenes();
        playing = anyScenePlaying();
    }
    updateStopAll(playing);
    showClock();
}

bool QtKvlSimulatorView::isShownEntry(const CSAConfigScene *entry)
{
    if (!entry)
        return false;
    // The pages are searched for the pointer and this method never reads through it, so it can be
    // asked about an entry before anything of that entry is used. A follower is looked up through
    // its leader's pages.
    for (CSADeviceInterface *device : QtKvlSimDeviceListWidget::controllers()) {
        CSADeviceInterface *shown = device->leaderDevice() ? device->leaderDevice() : device;
        const auto *controller = dynamic_cast<const CSAControllerDevice *>(shown);
        // A device that is not a CSAControllerDevice has no pages to search and is passed over.
        if (!controller)
            continue;
        for (int p = 0; p < controller->pageCount(); ++p) {
            const CSADevicePage *page = controller->pageAt(p);
            if (page && page->indexOfEntry(entry) >= 0)
                return true;
        }
    }
    return false;
}

void QtKvlSimulatorView::onSceneClicked(CSAConfigScene *entry)
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    if (!manager)
        return;
    QTimerLocker lock(QStringLiteral("QtKvlSimulatorView::onSceneClicked"));
    // A button still showing an entry that left its page since the last
    // refresh starts nothing.
    if (!isShownEntry(entry))
        return;
    // isPlaying() reads the entry, so this has to stay behind the isShownEntry() test. The lock
    // spans both, so the entry cannot leave its page between the test and the call as long as such
    // changes are made under QTimerLocker.
    if (entry->isPlaying())
        manager->removePlayingScene(entry, true);
    else
        manager->addPlayingScene(entry, true);
}

void QtKvlSimulatorView::onStopAllClicked()
{
    if (QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance())
        manager->stopAllScenes();
}

void QtKvlSimulatorView::updateStopAll(bool anyPlaying)
{
    // Called on each periodic update, so an unchanged state returns before the button is
    // repainted.
    if (m_stopAll->isEnabled() == anyPlaying)
        return;
    m_stopAll->setEnabled(anyPlaying);
    m_stopAll->update();
}
