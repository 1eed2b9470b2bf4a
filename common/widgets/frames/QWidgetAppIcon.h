#pragma once

#include <QLabel>

class QMovie;

// The application icon at the left end of the main window's title strip.
class QWidgetAppIcon : public QLabel
{
    Q_OBJECT
public:
    explicit QWidgetAppIcon(QWidget *parent = nullptr);

    void setIcon(const QPixmap &pixmap);
    void setAnimation(const QSize &size, QMovie *movie);

signals:
    void mouseEntered();
    void pressed();

public slots:
    void onFrameChanged(int frame);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
};
