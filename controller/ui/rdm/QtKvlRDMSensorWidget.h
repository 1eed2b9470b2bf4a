#pragma once

#include "Frlk_RdmFixture.h"

#include <QWidget>

class QLabel;

// One sensor line of the Sensors tab: its kind and its present value.
class QtKvlRDMSensorWidget : public QWidget
{
public:
    explicit QtKvlRDMSensorWidget(QWidget *parent = nullptr);

    void setSensor(Frlk_RdmFixture::Sensor_st *sensor);
    QString nameText() const;
    QString valueText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Frlk_RdmFixture::Sensor_st *shown = nullptr;
    QLabel *nameLabel;
    QLabel *valueLabel;
};
