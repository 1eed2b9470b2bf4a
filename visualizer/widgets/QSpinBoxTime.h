#pragma once

#include <QSpinBox>

// A spin box that shows only its arrows; its down arrow can be disabled.
class QSpinBoxTime : public QSpinBox
{
public:
    explicit QSpinBoxTime(QWidget *parent = nullptr);

    void setStepDownEnabled(bool enabled);
    bool isStepDownEnabled() const { return m_stepDown; }

protected:
    StepEnabled stepEnabled() const override;

private:
    bool m_stepDown = true;
};
