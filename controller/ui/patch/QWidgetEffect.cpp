/*
 * Shows an effect as a palette tile and lets it be dragged away with its data. setEffect stores
 * the descriptor that createMimeData and the drag picture read later. A left press records the
 * start point and shows the closed hand, a move past the drag distance starts the drag, and
 * m_overrideCursor tracks whether the application's cursor still has to be restored.
 */
#include "QWidgetEffect.h"

#include <QApplication>
#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>

QWidgetEffect::QWidgetEffect(QWidget *parent)
    : QWidgetFoldableListItem(parent)
{
    textColor = styleColor(86);
    pressedTextColor = textColor;
    setCursor(Qt::OpenHandCursor);
}

void QWidgetEffect::setEffect(int tileKind, const CEffectDescriptor &descriptor)
{
    m_effect = descriptor;
    m_beamDropDisabled = tileKind == 6;
    setText(descriptor.name);
    setName(descriptor.description);
    // The picture is read when the tile is first drawn.
    const qreal ratio = qApp->devicePixelRatio();
    const QString path = descriptor.iconPath;
    // The loader runs later, so it captures copies of the path and ratio; a reference to the
    // descriptor could be gone by then.
    setIconLoader([path, ratio] {
        const QImage image = path.isEmpty() ? QImage() : QImage(path);
        if (image.isNull())
            return QPixmap();
        // At a ratio of 2 the icon has 2 * IconSize pixels a side but still takes IconSize logical
        // units.
        QPixmap icon = QPixmap::fromImage(image).scaled(int(IconSize * ratio), int(IconSize * ratio),
                                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        icon.setDevicePixelRatio(ratio);
        return icon;
    });
    fillColor = kindColor(tileKind);
    pressedFillColor = fillColor;
    // The name reads on the tile's colour.
    textColor = readableTextColor(fillColor, styleColor(86));
    pressedTextColor = textColor;
    renderTile();
}

QMimeData *QWidgetEffect::createMimeData() const
{
    auto *data = new QMimeData;
    // The numbers travel as decimal text: a kindId of 12 is stored as "12".
    data->setData(QStringLiteral("EffectID"), QByteArray::number(m_effect.kindId));
    data->setData(QStringLiteral("EffectType"), QByteArray::number(m_effect.category));
    data->setData(QStringLiteral("EffectName"), m_effect.name.toUtf8());
    data->setData(QStringLiteral("EffectBeamDropDisabled"), m_beamDropDisabled ? "1" : "0");
    return data;
}

void QWidgetEffect::mousePressEvent(QMouseEvent *event)
{
    // The button is not told: an effect tile never looks pressed and never
    // clicks.
    if (event->button() != Qt::LeftButton)
        return;
    m_dragStart = event->pos();
    // Override cursors stack up, so the flag lets one be pushed at most once and popped once, by
    // the release or by the start of a drag.
    if (!m_overrideCursor) {
        QApplication::setOverrideCursor(Qt::ClosedHandCursor);
        m_overrideCursor = true;
    }
}

void QWidgetEffect::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_overrideCursor) {
        QApplication::restoreOverrideCursor();
        m_overrideCursor = false;
    }
    QWidget::mouseReleaseEvent(event);
}

void QWidgetEffect::mouseDoubleClickEvent(QMouseEvent *)
{
    emit doubleClicked();
}

void QWidgetEffect::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)
        || (event->pos() - m_dragStart).manhattanLength() < QApplication::startDragDistance())
        return;
    if (m_overrideCursor) {
        QApplication::restoreOverrideCursor();
        m_overrideCursor = false;
    }
    auto *drag = new QDrag(this);
    drag->setMimeData(createMimeData());
    const QImage image = m_effect.iconPath.isEmpty() ? QImage() : QImage(m_effect.iconPath);
    if (!image.isNull()) {
        const qreal ratio = qApp->devicePixelRatio();
        QPixmap pixmap;
        if (ratio > 1) {
            pixmap = QPixmap::fromImage(image);
            pixmap.setDevicePixelRatio(ratio);
        } else {
            pixmap = QPixmap::fromImage(image.scaled(30, 30, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        drag->setPixmap(pixmap);
    }
    // Sent before exec, which returns only when the drag is over.
    emit dragStarted();
    drag->exec(Qt::MoveAction);
}
