/*
 * Lists the sensors of one responder in a scroll area, one line each. refresh has the responder
 * read its sensors, then matches the number of lines to them and fills the lines by position,
 * reusing those already there.
 */
#include "QtKvlRDMSensorsTab.h"

#include "CRdmFixture.h"
#include "QtKvlRDMSensorWidget.h"

#include <QScrollArea>
#include <QVBoxLayout>

QtKvlRDMSensorsTab::QtKvlRDMSensorsTab(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *scroll = new QScrollArea(this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto *inner = new QWidget(scroll);
    column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Keeps a few lines together at the top instead of spreading them over the height.
    column->setAlignment(Qt::AlignTop);
    scroll->setWidget(inner);
    outer->addWidget(scroll);
}

void QtKvlRDMSensorsTab::setFixture(CRdmFixture *fixture)
{
    shown = fixture;
    refresh();
}

void QtKvlRDMSensorsTab::refresh()
{
    // Without a responder nothing is read, and lines built earlier stay as they are.
    if (!shown)
        return;
    // Has to come before sensors(), so that the lines show the new readings.
    shown->refreshSensors();
    const QList<Frlk_RdmFixture::Sensor_st *> sensors = shown->sensors();
    while (sensorLines.size() > sensors.size()) {
        QtKvlRDMSensorWidget *line = sensorLines.takeLast();
        column->removeWidget(line);
        line->hide();
        line->deleteLater();
    }
    for (int i = 0; i < sensors.size(); ++i) {
        if (i == sensorLines.size()) {
            auto *line = new QtKvlRDMSensorWidget(column->parentWidget());
            column->addWidget(line);
            sensorLines.append(line);
        }
        sensorLines.at(i)->setSensor(sensors.at(i));
    }
}
