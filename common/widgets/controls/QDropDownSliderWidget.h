#pragma once

#include <QWidget>

#include "KVLTime.h"

class QColorSlider;
class QHBoxLayout;
class QImageButton;
class QLabel;
class QTimeEditingWidget;
class QVBoxLayout;

// Compact duration editor: a header with an expand button, a caption and a
// time field, and below it on demand a slider over the same value. The value
// is counted in engine ticks of 40 ms.
class QDropDownSliderWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QDropDownSliderWidget(QWidget *parent = nullptr);

    void setValue(int ticks);
    int value() const { return m_value; }
    void setText(const QString &text);
    bool isExpanded() const { return m_expanded; }

    QColorSlider *slider() const { return m_slider; }
    QTimeEditingWidget *timeField() const { return m_timeField; }
    QImageButton *expandButton() const { return m_expandButton; }
    QLabel *caption() const { return m_caption; }
    QWidget *dropDownPart() const { return m_dropDown; }

signals:
    void valueChanged(int value);
    void editingFinished();

public slots:
    void expandClicked();
    void onTimeEdited(KVLTime time);
    void onValueChanged(float value);
    void onSliderReleased();

private:
    QVBoxLayout *m_mainLayout = nullptr;
    QWidget *m_dropDown = nullptr;
    QHBoxLayout *m_dropDownLayout = nullptr;
    QColorSlider *m_slider = nullptr;
    bool m_expanded = false;
    QLabel *m_caption = nullptr;
    QImageButton *m_expandButton = nullptr;
    QTimeEditingWidget *m_timeField = nullptr;
    int m_value = 0;
};
