#pragma once

#include <QList>
#include <QWidget>

class CRdmFixture;
class QVBoxLayout;
class QtKvlRDMSensorWidget;

// The Sensors tab of the responder panel: one line per sensor, read from
// the device at every refresh.
class QtKvlRDMSensorsTab : public QWidget
{
public:
    explicit QtKvlRDMSensorsTab(QWidget *parent = nullptr);

    void setFixture(CRdmFixture *fixture);
    void refresh();
    const QList<QtKvlRDMSensorWidget *> &lines() const { return sensorLines; }

private:
    CRdmFixture *shown = nullptr;
    QVBoxLayout *column;
    QList<QtKvlRDMSensorWidget *> sensorLines;
};
