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
    // A dialog that is a window of its own is placed in screen coordinates.
    if (m_dialog) {
        const QPoint centre = m_dialog->isWindow() ? mapToGlobal(rect().center()) : rect().center();
        m_dialog->move(centre - QPoint(m_dialog->width() / 2, m_dialog->height() / 2));
    }
}

void QMessageWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 180));
}
