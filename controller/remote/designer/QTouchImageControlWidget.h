#pragma once

#include "QTouchControlWidget.h"

#include <QPixmap>

// An Image: the control's picture (a built-in icon tinted with the control's
// colour, or a file) fitted into the widget; "(Image missing)" when it does
// not load. No caption.
class QTouchImageControlWidget : public QTouchControlWidget
{
    Q_OBJECT

public:
    QTouchImageControlWidget(CTouchControl *control, QTouchPageWidget *page);

    void updateFromControl() override;
    int resizeMode() const override { return 4; }
    bool isTextVisible() const override { return false; }
    void textMetrics(int &maxLines, int &units) const override;

    const QPixmap &image() const { return m_image; }
    QPoint imagePos() const { return m_imagePos; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void reloadImage();

    QString m_imagePathShown;
    QPixmap m_image;
    QRect m_imageRect;
    QPoint m_imagePos;
};
