#pragma once

#include <QEvent>
#include <QSlider>

// The horizontal slider of the positions wizard: a click on the groove does
// not page the value (only the handle moves it), and a double click puts it
// back to its default position.
class QVsca2Slider : public QSlider
{
    Q_OBJECT

public:
    explicit QVsca2Slider(QWidget *parent = nullptr);

    int defaultPosition() const { return m_default; }
    void setDefaultPosition(int position) { m_default = position; }

    // The event type sent to the parent on every press.
    static constexpr int PressedEventType = QEvent::User + 1;

signals:
    void sliderHandleDoubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int m_default = 0;
};
