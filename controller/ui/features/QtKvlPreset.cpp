/*
 * Turns a preset into a cached pixmap in setPreset() and paints that pixmap over a rounded tile,
 * so painting never asks the preset for its icon. Mouse presses change the selection or ask for a
 * menu, and the owner hears of both through signals.
 */
#include "QtKvlPreset.h"

#include "CFXLPreset.h"
#include "QKvlStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

QtKvlPreset::QtKvlPreset(QWidget *parent)
    : QWidget(parent), m_frameColor(QStringLiteral("#2E8CEB")), m_fillColor(QStringLiteral("#D6D6D6"))
{
    // The size is fixed here because setPreset() derives the icon width from contentsRect().
    const int side = int(QKvlStyle::scaledValue(28));
    setFixedSize(side, side);
}

QtKvlPreset::~QtKvlPreset() = default;

void QtKvlPreset::setPreset(void *data, CFXLPreset *preset)
{
    m_data = data;
    if (!preset) {
        m_preset = nullptr;
        setToolTip(QString());
        m_picture = QPixmap();
        update();
        return;
    }
    // Presets are compared by pointer. One edited in place keeps its old picture and tooltip until
    // null is set first.
    if (preset == m_preset)
        return;
    m_preset = preset;
    setToolTip(preset->name);
    const int inset = int(QKvlStyle::scaledValue(2));
    // If scaledValue() returns its argument, a 28 pixel tile asks for an icon 24 wide; qMax keeps
    // the request at 1 or more.
    const int width = qMax(1, contentsRect().width() - 2 * inset);
    m_picture = QPixmap::fromImage(preset->getIcon(width));
    update();
}

void QtKvlPreset::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void QtKvlPreset::mousePressEvent(QMouseEvent *event)
{
    if (m_selectable && event->button() == Qt::LeftButton) {
        // The state flips before the signal, so a slot reading isSelected() sees the new value.
        // setSelected() emits nothing.
        m_selected = !m_selected;
        update();
        event->accept();
        emit selectionChanged(this, event->button());
        return;
    }
    if (event->button() == Qt::RightButton && m_menuEnabled) {
        event->accept();
        emit showMenu(this);
        return;
    }
    // An ignored press goes on to the parent widget.
    event->ignore();
}

void QtKvlPreset::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int inset = int(QKvlStyle::scaledValue(2));
    const QRectF frame = contentsRect().adjusted(inset, inset, -inset, -inset);
    // A disabled tile keeps its selection but shows no frame.
    if (m_selected && isEnabled())
        painter.setPen(QPen(m_frameColor, QKvlStyle::scaledValue(3)));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(m_fillColor);
    const qreal radius = QKvlStyle::scaledValue(3);
    painter.drawRoundedRect(frame, radius, radius);
    if (!m_picture.isNull()) {
        const int pictureInset = int(QKvlStyle::scaledValue(3));
        painter.drawPixmap(contentsRect().adjusted(pictureInset, pictureInset, -pictureInset, -pictureInset), m_picture);
    }
}
