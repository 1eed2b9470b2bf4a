#pragma once

#include "QTouchControlWidget.h"

#include <QPixmap>

// A Button, navigation button or colour button. A momentary button (mode 0)
// is on while held and sends on and off; every other mode toggles at the
// release. In edit mode presses change nothing. Single touches act as
// left-button clicks.
class QTouchButtonControlWidget : public QTouchControlWidget
{
    Q_OBJECT

public:
    QTouchButtonControlWidget(CTouchControl *control, QTouchPageWidget *page);

    void updateLayout(float zoom) override;
    void textMetrics(int &maxLines, int &units) const override;
    int resizeMode() const override;
    void updateFromControl() override;
    void updateValue() override;
    bool isTextVisible() const override;
    virtual void setOn(bool on);

    bool isOn() const { return m_on; }
    bool isToggle() const { return m_toggle; }
    bool isImageMissing() const { return m_imageMissing; }
    const QPixmap &icon() const { return m_icon; }
    QRect iconRect() const { return m_iconRect; }
    QPoint iconPos() const { return m_iconPos; }
    void setStatusDotVisible(bool visible) { m_statusDotVisible = visible; }
    void setSwatchVisible(bool visible) { m_swatchVisible = visible; }
    bool isSwatchVisible() const { return m_swatchVisible; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateIcon();
    void readOnTextColor();

    bool m_toggle = false;
    bool m_on = false;
    QPixmap m_icon;
    QString m_iconPathShown;
    QColor m_swatchColor;
    bool m_imageMissing = false;
    QRect m_iconRect;
    QPoint m_iconPos;
    bool m_statusDotVisible = true;
    bool m_swatchVisible = true;
    QColor m_onTextColor;
    QColor m_iconTintShown;
    bool m_iconLoaded = false;
};
