#pragma once

#include <QWidget>

// Base of the pickers that sit in a panel or open as a zoom-in pop-up (the
// colour wheel, the pan/tilt pad): the pop-up presentation with its scale
// animation, the animated close ending in closed(), the pop-up, range and
// pressed flags, and polar geometry around the widget centre.
class QControlPopup : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double scale READ scale WRITE setScale)
public:
    explicit QControlPopup(QWidget *parent = nullptr);
    ~QControlPopup() override;

    double scale() const { return double(m_scale); }
    void setScale(double scale);

    void showPopup(const QPoint &globalPos, bool animated);
    bool closeAnimated();
    void showAtFullScale();

    virtual void setRangeMode(bool range);
    bool rangeMode() const { return m_rangeMode; }
    bool isPressed() const { return m_pressed; }
    bool isPopupMode() const { return m_popupMode; }

    // Angle of p around the centre in radians, counter-clockwise on screen;
    // straight right gives 2 pi, straight up pi/2.
    double angleAt(const QPoint &p) const;
    double distanceFromCenter(const QPoint &p) const;
    // Point at that angle (degrees, counter-clockwise) and distance.
    QPoint pointAt(double angleDegrees, double radius) const;

    // Top-left corner of a pop-up of this size centred on globalPos inside
    // the screen rectangle; the right and bottom edges win when it is larger.
    static QPoint popupPosition(const QPoint &globalPos, const QSize &size, const QSize &sizeHint,
                                const QRect &screen);

signals:
    void closed();

private slots:
    void onClosed();

protected:
    void showEvent(QShowEvent *event) override;
    void setPressed(bool pressed) { m_pressed = pressed; }

    bool m_popupMode = false;

private:
    float m_scale = 1.0f;
    bool m_rangeMode = false;
    bool m_pressed = false;
};
