/*
 * Paints a label's text cut to the current width and keeps the tool tip in step with the cut. The
 * elided text is worked out afresh from font, mode and width on each use, so nothing needs
 * refreshing after a resize.
 */
#include "QElideLabel.h"

#include <QEvent>
#include <QPainter>
#include <QToolTip>

QElideLabel::QElideLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
}

QElideLabel::QElideLabel(QWidget *parent)
    : QLabel(parent)
{
}

QString QElideLabel::elidedText() const
{
    if (m_elideMode == Qt::ElideNone)
        return text();
    return QFontMetrics(font()).elidedText(text(), m_elideMode, contentsRect().width(), 0);
}

QSize QElideLabel::minimumSizeHint() const
{
    if (m_elideMode == Qt::ElideNone)
        return QLabel::minimumSizeHint();
    const QFontMetrics metrics(font());
    // Lets a layout shrink the label to the width of the dots instead of the full text.
    return QSize(metrics.horizontalAdvance(QStringLiteral("...")), metrics.height());
}

bool QElideLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && elidedText() == text()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QLabel::event(event);
}

void QElideLabel::paintEvent(QPaintEvent *event)
{
    if (m_elideMode == Qt::ElideNone) {
        QLabel::paintEvent(event);
        return;
    }
    // Draws the frame alone; QLabel's own painting would put the uncut text underneath.
    QFrame::paintEvent(event);
    const QString elided = elidedText();
    QPainter painter(this);
    painter.setFont(font());
    painter.drawText(contentsRect(), int(alignment()), elided);
    if (elided != text())
        setToolTip(text());
}
