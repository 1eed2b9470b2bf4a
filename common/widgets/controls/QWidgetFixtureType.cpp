/*
 * Fills a foldable-list tile with the icon, name, colours and id of one type.
 */
#include "QWidgetFixtureType.h"

#include <QApplication>

QWidgetFixtureType::QWidgetFixtureType(QWidget *parent)
    : QWidgetFoldableListItem(parent)
{
    setMouseTracking(true);
}

void QWidgetFixtureType::setItem(const QPixmap &pixmap, const QString &name, int typeId, bool scale)
{
    setText(name);
    setName(name);
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap icon = pixmap;
    // Scaled to device pixels: at a ratio of 2 the icon is twice IconSize across in pixels and
    // still covers IconSize on screen.
    if (scale && !icon.isNull())
        icon = icon.scaled(int(IconSize * ratio), int(IconSize * ratio), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    icon.setDevicePixelRatio(ratio);
    setIconPixmap(icon);
    m_typeId = typeId;
    fillColor = styleColor(0);
    pressedFillColor = styleColor(28);
    textColor = readableTextColor(fillColor, styleColor(8));
    pressedTextColor = readableTextColor(pressedFillColor, styleColor(9));
    // Comes last, since the cached pictures must be redrawn with the new text, icon and colours.
    renderTile();
}
