#include "QMessageWidget.h"

#include <QDialog>
#include <QPainter>

QMessageWidget::QMessageWidget(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    hide();
}

void QMessageWidget::layoutOverlay()
{
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    if (m_dialog)
        m_dialog->move(rect().center() - QPoint(m_dialog->width() / 2, m_dialog->height() / 2));
}

void QMessageWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 180));
}
