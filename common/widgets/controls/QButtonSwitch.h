#pragma once

#include <QAbstractButton>

// Toggle switch painted as a rounded track with a round knob; the owner
// makes it checkable.
class QButtonSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit QButtonSwitch(QWidget *parent = nullptr);

    // Track corner radius, knob centre and knob radius for the current size.
    qreal trackRadius() const;
    QPointF knobCenter() const;
    int knobRadius() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
