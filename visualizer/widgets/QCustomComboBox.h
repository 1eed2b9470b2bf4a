#pragma once

#include <QComboBox>

// A combo box that takes the mouse wheel only while it has the keyboard
// focus; otherwise the wheel scrolls the panel around it.
class QCustomComboBox : public QComboBox
{
public:
    explicit QCustomComboBox(QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};
