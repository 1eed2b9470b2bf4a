/*
 * Shows one sensor as a line with its kind on the left and its value on the right. setSensor turns
 * the sensor into text once, so a changed reading appears only after another call.
 */
#include "QtKvlRDMSensorWidget.h"

#include "CRdmFixture.h"
#include "QKvlStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>

QtKvlRDMSensorWidget::QtKvlRDMSensorWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StandardListItem_Big"));
    auto *row = new QHBoxLayout(this);
    const int ten = int(QKvlStyle::scaledValue(10));
    row->setContentsMargins(ten, 0, ten, 0);
    row->setSpacing(0);
    nameLabel = new QLabel(this);
    valueLabel = new QLabel(this);
    row->addWidget(nameLabel);
    row->addStretch(1);
    row->addWidget(valueLabel);
    setMinimumHeight(int(QKvlStyle::scaledValue(26)));
}

void QtKvlRDMSensorWidget::setSensor(Frlk_RdmFixture::Sensor_st *sensor)
{
    shown = sensor;
    const QString unit = CRdmFixture::sensorUnitText(sensor);
    QString value = CRdmFixture::sensorValueText(sensor);
    // The unit follows without a space in between: the texts "25" and "V" give "25V".
    if (!unit.isEmpty())
        value += unit;
    valueLabel->setText(value);
    nameLabel->setText(CRdmFixture::sensorTypeText(sensor));
}

QString QtKvlRDMSensorWidget::nameText() const
{
    return nameLabel->text();
}

QString QtKvlRDMSensorWidget::valueText() const
{
    return valueLabel->text();
}

void QtKvlRDMSensorWidget::paintEvent(QPaintEvent *)
{
    // A plain QWidget subclass does not draw its style sheet background by itself; this primitive
    // does, using the object name set in the constructor.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
