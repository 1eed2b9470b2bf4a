#include "QWidgetAppIcon.h"

#include <QMovie>

QWidgetAppIcon::QWidgetAppIcon(QWidget *parent)
    : QLabel(parent)
{
    setFixedSize(32, 32);
    setPixmap(QPixmap(QStringLiteral(":/AppIcon/icon")));
    setAlignment(Qt::AlignCenter);
}

void QWidgetAppIcon::setIcon(const QPixmap &pixmap)
{
    setPixmap(pixmap);
}

void QWidgetAppIcon::setAnimation(const QSize &size, QMovie *movie)
{
    setFixedSize(size);
    setMovie(movie);
    if (movie)
        movie->start();
}

void QWidgetAppIcon::onFrameChanged(int)
{
    update();
}

void QWidgetAppIcon::mousePressEvent(QMouseEvent *)
{
    emit pressed();
}

void QWidgetAppIcon::enterEvent(QEvent *)
{
    emit mouseEntered();
}
