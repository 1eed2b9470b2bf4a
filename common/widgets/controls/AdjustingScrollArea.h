#pragma once

#include <QScrollArea>

// Scroll area that never grows wider than its content: on each resize of its
// content widget it caps its own width.
class AdjustingScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit AdjustingScrollArea(QWidget *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
};
