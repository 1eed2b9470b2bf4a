#pragma once

#include "QTouchControlWidget.h"

class QKvlDial;

// A Dial: hosts a dial from 0 to 1 on a disc; the control's colour is its
// accent. Resizable from its corners only; never shows the caption tooltip
// over the dial.
class QTouchDialControlWidget : public QTouchControlWidget
{
    Q_OBJECT

public:
    QTouchDialControlWidget(CTouchControl *control, QTouchPageWidget *page);

    int resizeMode() const override { return 1; }
    bool isTextVisible() const override;
    void updateFromControl() override;
    void updateValue() override;
    QKvlDial *dial() const { return m_dial; }

public slots:
    void onValueChanging(double value);
    void onPressed();
    void onValueChanged();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyColor();
    void updateDialLayout();

    QKvlDial *m_dial;
    // The control colour the dial's colours were last set from (invalid:
    // the palette's defaults).
    QColor m_colorApplied;
    bool m_colorSet = false;
};
