/*
 * Draws the button frame through the style and leaves the dot, title and delete button to child
 * widgets in a layout. setText(), setColor() and setCurrent() end in refresh(), which brings the
 * delete button, the title's style and the geometry up to date. setDeleteDisabled() only stores
 * its flag, so a refresh() has to follow it. A left press that moves far enough turns into a drag
 * that blocks until the drop.
 */
#include "QtKvlCustomTabItem.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "QImageButton.h"
#include "QKvlStyle.h"

namespace {
int customTabItemScaled(float v)
{
    return int(QKvlStyle::scaledValue(v));
}
} // namespace

QtKvlCustomTabItem::QtKvlCustomTabItem(const QString &text, const QColor &color, QWidget *parent, bool showColor)
    : QAbstractButton(parent)
    , m_color(color)
    , m_showColor(showColor)
{
    const auto s = customTabItemScaled;
    setCheckable(true);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    m_itemHeight = s(40);
    setFixedHeight(m_itemHeight);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(s(8), s(8), s(8), s(8));
    layout->setSpacing(s(5));
    layout->setAlignment(Qt::AlignVCenter);

    m_dot = new QLabel(this);
    // Presses on the dot and the title must fall through to the tab, which handles checking and
    // dragging; the delete button keeps its own clicks.
    m_dot->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dot->setAttribute(Qt::WA_TranslucentBackground);
    m_dot->setFixedSize(s(12), s(12));
    m_dot->setVisible(showColor);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title->setAttribute(Qt::WA_TranslucentBackground);
    m_deleteButton = new QImageButton(32, this);
    m_deleteButton->setCheckable(false);
    m_deleteButton->setFixedSize(s(12), s(12));
    m_deleteButton->setIconSize(QSize(s(11), s(11)));

    layout->addWidget(m_dot);
    layout->addWidget(m_title);
    layout->addStretch();
    layout->addWidget(m_deleteButton);

    if (showColor)
        drawDot();
    // setText() runs refresh(), which uses the title and the delete button, so both must exist by
    // now.
    setText(text);
    connect(m_deleteButton, &QAbstractButton::clicked, this, &QtKvlCustomTabItem::deleteCalled);
}

QSize QtKvlCustomTabItem::sizeHint() const
{
    return QSize(layout()->sizeHint().width(), m_itemHeight);
}

void QtKvlCustomTabItem::drawDot()
{
    const int side = customTabItemScaled(12);
    const qreal ratio = devicePixelRatioF();
    // At a ratio of 2 a 12-unit dot gets 24 by 24 pixels but still counts as 12 by 12 when drawn.
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(m_color);
    painter.setPen(QPen(m_color.darker(125), 1));
    // The inset keeps the 1-wide outline inside the pixmap: with side 12 the ellipse runs from 0.5
    // to 11.5 and its pen covers 0 to 12.
    painter.drawEllipse(QRectF(0.5, 0.5, side - 1.0, side - 1.0));
    painter.end();
    m_dot->setPixmap(pixmap);
}

void QtKvlCustomTabItem::setCurrent(bool current)
{
    setChecked(current);
    refresh();
}

void QtKvlCustomTabItem::setColor(const QColor &color)
{
    if (m_showColor && color != m_color) {
        m_color = color;
        drawDot();
    }
    // Stored even when no dot is shown, because the row reads color() for its current colour.
    m_color = color;
    refresh();
}

void QtKvlCustomTabItem::setText(const QString &text)
{
    m_title->setText(text);
    setToolTip(text);
    refresh();
}

QString QtKvlCustomTabItem::text() const
{
    return m_title->text();
}

void QtKvlCustomTabItem::refresh()
{
    m_deleteButton->setVisible(!m_deleteDisabled);
    // The style sheet gives the title of a checked tab its own colour.
    m_title->style()->unpolish(m_title);
    m_title->style()->polish(m_title);
    updateGeometry();
}

void QtKvlCustomTabItem::nextCheckState()
{
    QAbstractButton::nextCheckState();
    refresh();
}

void QtKvlCustomTabItem::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    // initFrom() knows nothing of the checked and pressed states of a button, so they are added by
    // hand.
    if (isChecked())
        option.state |= QStyle::State_On;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    painter.drawControl(QStyle::CE_PushButton, option);
}

void QtKvlCustomTabItem::mousePressEvent(QMouseEvent *event)
{
    // Checked before the base class emits pressed, so that a listener asking the row for
    // currentIndex() already gets this tab.
    setCurrent(true);
    if (event->button() == Qt::LeftButton)
        m_dragStart = event->pos();
    QAbstractButton::mousePressEvent(event);
}

void QtKvlCustomTabItem::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QAbstractButton::mouseMoveEvent(event);
        return;
    }
    // With a start distance of 10, a move by (6, 3) counts 9 and is still a click; (6, 4) starts
    // the drag.
    if ((event->pos() - m_dragStart).manhattanLength() < QApplication::startDragDistance())
        return;
    auto *mime = new QMimeData;
    // The index travels as one byte, which the row reads back as a signed value, so only 0 to 127
    // survive the trip.
    mime->setData(QStringLiteral("ButtonIndex"), QByteArray(1, char(m_index)));
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    // The drag takes over the mouse and the button may never see the release, so it would stay
    // drawn as pressed.
    setDown(false);
    emit dragStarted();
    drag->exec(Qt::MoveAction);
    emit dragEnded();
}

void QtKvlCustomTabItem::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit editCalled();
    QAbstractButton::mouseDoubleClickEvent(event);
}
