#pragma once

#include "QValueSlider.h"

// A value slider keeping a DALI level 0..254 while the user sees and types a
// percentage.
class QValueSliderPercent : public QValueSlider
{
    Q_OBJECT
public:
    explicit QValueSliderPercent(QWidget *parent = nullptr);
    ~QValueSliderPercent() override;

    void updateEditor() override;

public slots:
    void onEditorValueChanged() override;
};
