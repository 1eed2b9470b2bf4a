#pragma once

#include <QLineEdit>

// A line edit that stands for several objects: while mixed (their values
// differ) it draws a "*" in its corner.
class CTextBox : public QLineEdit
{
public:
    explicit CTextBox(QWidget *parent = nullptr);
    bool mixed = false;

protected:
    void paintEvent(QPaintEvent *event) override;
};
