/*
 * Shows a control's picture, loaded to fit the widget's area less a small margin. The picture is
 * loaded anew when the icon path changes and on each resize, and painting only draws the stored
 * pixmap or a text in its place. The path, the inner rectangle and the pixmap are shared by these
 * steps.
 */
#include "QTouchImageControlWidget.h"

#include "CTouchControl.h"
#include "QKvlStyle.h"
#include "QTouchStyle.h"
#include "TouchIconLoader.h"

#include <QPainter>
#include <QVBoxLayout>

QTouchImageControlWidget::QTouchImageControlWidget(CTouchControl *control, QTouchPageWidget *page)
    : QTouchControlWidget(control, page)
{
    setObjectName(QStringLiteral("QTouchImageControlWidget"));
    layoutBox()->setAlignment(Qt::AlignTop);
    updateFromControl();
}

void QTouchImageControlWidget::textMetrics(int &maxLines, int &units) const
{
    maxLines = 1;
    units = 10;
}

void QTouchImageControlWidget::updateFromControl()
{
    QTouchControlWidget::updateFromControl();
    // Updates come often, for example on each page refresh, so the picture is only loaded again
    // when the path differs from the one shown.
    if (control() && control()->iconPath() != m_imagePathShown) {
        m_imagePathShown = control()->iconPath();
        reloadImage();
    }
}

void QTouchImageControlWidget::resizeEvent(QResizeEvent *event)
{
    QTouchControlWidget::resizeEvent(event);
    const int inset = int(QKvlStyle::scaledValue(4.0f));
    m_imageRect = rect().adjusted(inset, inset, -inset, -inset);
    reloadImage();
}

void QTouchImageControlWidget::reloadImage()
{
    m_image = QPixmap();
    // Before the first resize the rectangle is still empty; resizeEvent sets it and then calls
    // this again.
    if (m_imagePathShown.isEmpty() || m_imageRect.isEmpty())
        return;
    QTouchStyle *style = QTouchStyle::instance();
    // A path starting with ":/" names a Qt resource and is loaded with a tint; other paths are
    // read as files and keep their colours.
    if (m_imagePathShown.startsWith(QLatin1String(":/"))) {
        const QColor tint = control()->color().isValid() ? control()->color() : style->color(5);
        m_image = TouchIconLoader::builtInIcon(m_imagePathShown, tint, m_imageRect.size(), devicePixelRatioF());
    } else {
        m_image = TouchIconLoader::fileImage(m_imagePathShown, m_imageRect.size());
    }
    m_imagePos = TouchIconLoader::centredPos(m_imageRect, m_image.size());
    setFillColor(m_image.isNull() ? style->color(5) : style->color(0));
}

void QTouchImageControlWidget::paintEvent(QPaintEvent *event)
{
    QTouchControlWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_image.isNull()) {
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.drawPixmap(m_imagePos, m_image);
        return;
    }
    painter.setPen(captionColor());
    QFont font = QTouchStyle::instance()->font(this);
    font.setPixelSize(qMax(1, fontPixelSize()));
    painter.setFont(font);
    painter.drawText(rect(), Qt::AlignCenter, tr("(Image missing)"));
}
