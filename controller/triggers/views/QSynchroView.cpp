/*
 * Collects the controllers of one family and the areas of the current show, and hands them to the
 * grid inside a scroll area. setDeviceType selects the family and calls refresh, which gathers
 * everything anew; isEmpty then tells whether any controller matched.
 */
#include "QSynchroView.h"

#include "CArea.h"
#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CShowArchi.h"
#include "QSynchroList.h"
#include "QtKvlStandAloneManager.h"
#include "TriggerViewServices.h"

#include <QScrollArea>
#include <QVBoxLayout>

QSynchroView::QSynchroView(QWidget *parent)
    : QWidget(parent)
{
    setupLayout();
}

void QSynchroView::setupLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("QSynchroViewScrollArea"));
    // The grid grows with the viewport but keeps its own minimum size, beyond which the scroll
    // bars appear.
    m_area->setWidgetResizable(true);
    m_list = new QSynchroList;
    // The grid was made without a parent; the scroll area takes ownership here.
    m_area->setWidget(m_list);
    layout->addWidget(m_area, 1);
}

void QSynchroView::setDeviceType(int typeId)
{
    m_typeId = typeId;
    refresh();
}

bool QSynchroView::isEmpty() const
{
    return m_list->columnCount() == 0;
}

void QSynchroView::refresh()
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    CSAConfig *config = manager ? manager->currentConfig() : nullptr;
    if (!config)
        return;
    QList<CSAControllerDevice *> devices;
    manager->controllerDevices(devices, config);
    QList<CSAControllerDevice *> columns;
    QList<CSAControllerDevice *> blocked;
    const TriggerViewServices &services = triggerViewServices();
    for (CSAControllerDevice *device : qAsConst(devices)) {
        const int type = device->deviceType();
        // Types 0 and 1 form one family, type 4 another. A selected type 1 also lists controllers
        // of type 0, while a selected type 2 lists none.
        const bool member = ((m_typeId == 0 || m_typeId == 1) && (type == 0 || type == 1))
            || (m_typeId == 4 && type == 4);
        if (!member)
            continue;
        columns.append(device);
        const int reason = services.blockReason(device);
        // A blocked controller keeps its column; the second list only changes its mark and its
        // answer to a click.
        if (reason == 1 || reason == 2)
            blocked.append(device);
    }
    QList<CArea *> rows;
    // A null show or one of another class fails the cast and leaves the grid with its header only.
    if (auto *show = dynamic_cast<CShowArchi *>(currentShow())) {
        for (int i = 0; i < show->getNumberOfAreas(); ++i)
            rows.append(show->getArea(i));
    }
    m_list->setSynchroData(rows, columns, blocked, m_typeId);
}
