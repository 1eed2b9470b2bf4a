#pragma once

#include "QTouchControlWidget.h"

#include <QPointF>

class QPanTiltGrid;

// An XY Grid: a square pad for a position, x from the left and y from the
// bottom, both from 0 to 1.
class QTouchPanTiltControlWidget : public QTouchControlWidget
{
    Q_OBJECT

public:
    QTouchPanTiltControlWidget(CTouchControl *control, QTouchPageWidget *page);

    bool isTextVisible() const override;
    void updateFromControl() override;
    void updateValue() override;
    QPanTiltGrid *grid() const { return m_grid; }

public slots:
    void onPositionChanging(const QPointF &position);
    void onPositionChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateGridLayout();

    QPanTiltGrid *m_grid;
};
