/*
 * Puts the responder list beside either the detail panel or a notice that nothing is selected,
 * with a busy indicator laid over both. Selecting a responder, as well as the start and end of a
 * discovery, leads to refreshSelection, which updates the list, checks the selection and fills the
 * panel. The manager's startLoading and stopLoading signals drive the indicator, and this view
 * emits them itself around its own device reads. Changes made in the list or the panel are passed
 * on as signals without arguments.
 */
#include "QtKvlRDMView.h"

#include "CRdmFixture.h"
#include "QBusyIndicator.h"
#include "QKvlStyle.h"
#include "QtKvlRDMFixtureInfoWidget.h"
#include "QtKvlRDMFixturesEnumWidget.h"
#include "QtKvlRDMManager.h"
#include "QtKvlWord.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMutexLocker>
#include <QVBoxLayout>

QtKvlRDMView::QtKvlRDMView(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    list = new QtKvlRDMFixturesEnumWidget(this);
    list->setMinimumWidth(int(QKvlStyle::scaledValue(275)));
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("VLine"));
    line->setFrameShape(QFrame::VLine);
    panel = new QtKvlRDMFixtureInfoWidget(this);
    const int width = int(QKvlStyle::scaledValue(300));
    panel->setFixedWidth(width);
    empty = new QWidget(this);
    empty->setObjectName(QStringLiteral("RdmNoSelection"));
    // As wide as the panel, so that swapping the two does not change the width of the list.
    empty->setFixedWidth(width);
    auto *emptyLayout = new QVBoxLayout(empty);
    auto *text = new QLabel(QtKvlWord::tr(QStringLiteral("No fixture selected")) + QLatin1Char('.'), empty);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    emptyLayout->addWidget(text);
    layout->addWidget(list, 1);
    layout->addWidget(line);
    layout->addWidget(panel);
    layout->addWidget(empty);
    panel->hide();
    // Not part of the layout, so that it can cover the whole view; resizeEvent and onStartLoading
    // set its geometry.
    busy = new QBusyIndicator(this);
    busy->hide();

    connect(list, &QtKvlRDMFixturesEnumWidget::fixtureSelected, this, &QtKvlRDMView::onFixtureSelected);
    connect(list, &QtKvlRDMFixturesEnumWidget::fixtureChecked, this, &QtKvlRDMView::onFixtureChecked);
    connect(panel, &QtKvlRDMFixtureInfoWidget::fxlProfileChanged, this, &QtKvlRDMView::onFxlProfileChanged);
    connect(panel, &QtKvlRDMFixtureInfoWidget::addressChanged, this, &QtKvlRDMView::onAddressChanged);
    if (QtKvlRDMManager *rdm = QtKvlRDMManager::instance()) {
        connect(rdm, QOverload<>::of(&QtKvlRDMManager::startLoading), this,
                QOverload<>::of(&QtKvlRDMView::onStartLoading));
        connect(rdm, QOverload<QString>::of(&QtKvlRDMManager::startLoading), this,
                QOverload<const QString &>::of(&QtKvlRDMView::onStartLoading));
        connect(rdm, &QtKvlRDMManager::stopLoading, this, &QtKvlRDMView::onStopLoading);
        connect(rdm, &QtKvlRDMManager::fixturesEnumerationFinished, this, &QtKvlRDMView::onEndFixturesEnumeration);
        // The selection is dropped first, so that refreshSelection does not read from the old
        // responder and shows the notice instead.
        connect(rdm, &QtKvlRDMManager::fixturesEnumerationStarted, this, [this] {
            resetSelection();
            refreshSelection();
        });
    }
}

void QtKvlRDMView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    busy->setGeometry(rect());
}

void QtKvlRDMView::resetSelection()
{
    panel->setFixture(nullptr);
    list->setSelectedFixture(nullptr);
}

void QtKvlRDMView::refreshSelection()
{
    QtKvlRDMManager *rdm = QtKvlRDMManager::instance();
    list->setDevice(rdm ? rdm->configDevice() : nullptr);
    list->refresh();
    // Read only after setDevice, which clears the selection when the device has changed.
    CRdmFixture *selected = list->selectedFixture();
    // The pointer is only compared with the manager's list, not followed, so a responder that has
    // left the list is dropped before any call is made on it.
    if (selected && rdm && !rdm->fixtures(-1).contains(selected)) {
        list->setSelectedFixture(nullptr);
        selected = nullptr;
    }
    if (selected) {
        // Comes back to onStartLoading in this view, which paints the indicator before the reads
        // below begin.
        emit rdm->startLoading();
        selected->refresh();
        // Loaded only when the responder does not have them yet, and before setFixture hands it to
        // the panel.
        if (!selected->personalitiesLoaded())
            selected->loadPersonalities();
        empty->hide();
        panel->show();
        panel->setFixture(selected);
        emit rdm->stopLoading();
    } else {
        panel->setFixture(nullptr);
        panel->hide();
        empty->show();
    }
}

void QtKvlRDMView::onStartLoading()
{
    onStartLoading(QString());
}

void QtKvlRDMView::onStartLoading(const QString &message)
{
    QMutexLocker lock(&busyLock);
    const QString text = message.isEmpty() ? QtKvlWord::tr(QStringLiteral("Loading")) : message;
    // A widget without a cursor of its own reports the inherited one, so the attribute is tested
    // along with the shape.
    if (!testAttribute(Qt::WA_SetCursor) || cursor().shape() != Qt::WaitCursor)
        setCursor(Qt::WaitCursor);
    busy->setGeometry(rect());
    // A start during a running one adds its text to the indicator instead of restarting it; once
    // four messages are listed, further ones are left out.
    if (busy->isVisible() && busy->isRunning()) {
        if (busy->messages().size() < 4)
            busy->addMessage(text);
    } else {
        busy->show();
        busy->raise();
        busy->start(text);
    }
    // Paints the indicator now, since the caller may go on to block the event loop. User input is
    // held back so that no click is handled in the middle of loading.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtKvlRDMView::onStopLoading()
{
    QMutexLocker lock(&busyLock);
    // Starts are not counted: after two starts, a single stop already hides the indicator.
    setCursor(Qt::ArrowCursor);
    busy->stop();
    busy->hide();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtKvlRDMView::onEndFixturesEnumeration()
{
    // Ends the loading shown for the discovery before refreshSelection, which emits its own start
    // and stop when a responder is selected.
    if (QtKvlRDMManager *rdm = QtKvlRDMManager::instance())
        emit rdm->stopLoading();
    refreshSelection();
}

void QtKvlRDMView::onFixtureSelected(CRdmFixture *)
{
    // The list has already recorded the selection when this runs, so it is read from there and the
    // argument is not needed. The panel is filled before others are told.
    refreshSelection();
    emit fixtureSelectionChanged();
}

void QtKvlRDMView::onFixtureChecked(CRdmFixture *)
{
    emit fixtureChecked();
}

void QtKvlRDMView::onFxlProfileChanged()
{
    emit fixtureProfileChanged();
}

void QtKvlRDMView::onAddressChanged()
{
    emit fixtureAddressChanged();
}
