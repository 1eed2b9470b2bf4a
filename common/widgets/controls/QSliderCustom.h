#pragma once

#include <QColor>
#include <QSlider>

// The kit's slider: a thin rounded groove with a small round handle, filled
// with the accent colour up to the handle or coloured with a two-colour
// gradient; ignores the keyboard (keys go on to its parents) and reports a
// double-click on its handle.
class QSliderCustom : public QSlider
{
    Q_OBJECT
public:
    explicit QSliderCustom(QWidget *parent = nullptr);
    ~QSliderCustom() override;

    void setGradient(bool gradient) { m_gradient = gradient; update(); }
    bool isGradient() const { return m_gradient; }
    void setGradientStartColor(const QColor &color) { m_gradientStart = color; update(); }
    QColor gradientStartColor() const { return m_gradientStart; }
    void setGradientEndColor(const QColor &color) { m_gradientEnd = color; update(); }
    QColor gradientEndColor() const { return m_gradientEnd; }
    QColor handleColor() const { return m_handleColor; }
    QColor accentColor() const { return m_accent; }
    QColor disabledColor() const { return m_disabled; }
    // The handle's rectangle as the style places it.
    QRect handleRect() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void sliderHandleDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void sliderChange(SliderChange change) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_gradient = false;
    QColor m_accent = QColor(45, 140, 235, 255);
    QColor m_disabled;
    QColor m_gradientStart;
    QColor m_gradientEnd;
    QColor m_handleColor = QColor(0, 0, 0, 255);
};
