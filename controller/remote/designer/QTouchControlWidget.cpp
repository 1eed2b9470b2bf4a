/*
 * Places a control's widget on the page grid and supplies the caption, colours, cursors and mouse
 * handling that its subclasses build on. updateFromControl copies the control's settings into
 * members, sets the geometry and then calls updateLayout, which derives the text rectangle,
 * margins and font size that painting reads. Live values take a shorter path: the control's
 * updateApp signal runs onUpdateValue, which calls the virtual updateValue. While the page is
 * edited, resizeEdgesAt turns a pointer position into edges and updateEditCursor picks the cursor
 * from them.
 */
#include "QTouchControlWidget.h"

#include "CTouchControl.h"
#include "QKvlStyle.h"
#include "QTouchPageWidget.h"
#include "QTouchStyle.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <QVBoxLayout>

#include <cmath>

QTouchControlWidget::QTouchControlWidget(CTouchControl *control, QTouchPageWidget *page)
    : QWidget(page), m_control(control), m_page(page), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("QTouchControlWidget"));
    // Move events are needed without a pressed button too, or the edit cursor would not follow a
    // hovering pointer.
    setMouseTracking(true);
    m_zoom = page ? page->zoom() : 1.0f;
    m_layout->setAlignment(Qt::AlignHCenter);
    m_textRect = rect();
    // During construction this can only be the base version; a subclass has to run its own
    // override from its own constructor.
    QTouchControlWidget::updateFromControl();
    if (m_control)
        connect(m_control, &CTouchControl::updateApp, this, &QTouchControlWidget::onUpdateValue);
}

QTouchControlWidget::~QTouchControlWidget() = default;

bool QTouchControlWidget::isEditing() const
{
    return m_page && m_page->isEditable();
}

float QTouchControlWidget::pageZoom() const
{
    return m_page ? m_page->zoom() : 1.0f;
}

int QTouchControlWidget::marginFor(float zoom) const
{
    return int(QKvlStyle::scaledValue(5.0f * zoom));
}

// Cells repeat every c + s pixels after a leading gap of s, and a control also covers the gaps
// between its cells. With cells of 60 and spacing 6, position (2, 0) and size 2 by 1 give x 138, y
// 6, width 126 and height 60. truncate matters only for fractional sizes: 100.6 becomes 100 with
// it and 101 without.
void QTouchControlWidget::placeAt(const QPoint &gridPos, const QSize &gridSize, bool truncate)
{
    const float c = m_cellSize;
    const float s = m_cellSpacing;
    const int x = int(gridPos.x() * (c + s) + s);
    const int y = int(gridPos.y() * (c + s) + s);
    const float w = gridSize.width() * c + (gridSize.width() - 1) * s;
    const float h = gridSize.height() * c + (gridSize.height() - 1) * s;
    if (truncate)
        setGeometry(x, y, int(w), int(h));
    else
        setGeometry(x, y, qRound(w), qRound(h));
}

void QTouchControlWidget::updateFromControl()
{
    if (!m_control)
        return;
    // The shown size is stored before placeAt, because a resulting resize event runs layout code
    // that reads it.
    m_shownGridSize = m_control->gridSize();
    m_shownGridPos = m_control->gridPos();
    m_caption = m_control->name().isEmpty() ? m_control->defaultName() : m_control->name();
    if (m_page) {
        m_cellSize = m_page->cellSize();
        m_cellSpacing = m_page->cellSpacing();
    }
    m_textAlignment = m_control->textAlign();
    placeAt(m_shownGridPos, m_shownGridSize, false);

    QTouchStyle *style = QTouchStyle::instance();
    const int type = m_control->type();
    // A background colour set on the control wins; otherwise labels are transparent and other
    // kinds take the style's fill.
    if (m_control->backgroundColor().isValid())
        m_fillColor = m_control->backgroundColor();
    else
        m_fillColor = type == CTouchControl::Label ? QColor(Qt::transparent) : style->color(2);

    // The label colour comes first. Labels and buttons then try the control's main colour before
    // the style, while other kinds go straight to the style.
    if (m_control->labelColor().isValid())
        m_captionColor = m_control->labelColor();
    else if (type == CTouchControl::Label || type == CTouchControl::Button)
        m_captionColor = m_control->color().isValid() ? m_control->color()
                                                       : style->color(type == CTouchControl::Label ? 9 : 4);
    else
        m_captionColor = style->color(4);

    // Called directly because setGeometry causes no resize event when the size stays the same, yet
    // caption visibility or zoom may differ.
    updateLayout(pageZoom());
    // Edit mode may have changed under a resting pointer, so the cursor is worked out without
    // waiting for a move.
    updateEditCursor(mapFromGlobal(QCursor::pos()));
    update();
}

// Empty because the base widget shows no live value; subclasses override it, and onUpdateValue
// reaches the override.
void QTouchControlWidget::updateValue()
{
}

void QTouchControlWidget::onUpdateValue()
{
    updateValue();
}

bool QTouchControlWidget::isTextVisible() const
{
    return m_page ? m_page->captionsVisible() : true;
}

void QTouchControlWidget::textMetrics(int &maxLines, int &units) const
{
    maxLines = 1;
    units = 10;
}

int QTouchControlWidget::resizeMode() const
{
    return 0;
}

// Reserves room for the caption and gives the rest to the hosted content through the layout
// margins. Text position 1 puts the caption at the top, 2 at the bottom, and other values centre
// it without reserving room.
void QTouchControlWidget::updateLayout(float zoom)
{
    m_zoom = zoom;
    const int m = marginFor(zoom);
    if (isTextVisible()) {
        m_textRect = rect().adjusted(m, m, -m, -m);
        // A negative line unit keeps the full inner height. If scaledValue leaves numbers as they
        // are, 18 units and 3 lines at zoom 1 make 54 pixels.
        if (m_textLineUnits >= 0)
            m_textRect.setHeight(int(QKvlStyle::scaledValue(float(m_textLineUnits * m_maxTextLines) * zoom)));
        if (m_textPosition == 1) {
            m_layout->setContentsMargins(m, m + m_textRect.height(), m, m);
            m_textRect.moveTop(m);
        } else if (m_textPosition == 2) {
            m_layout->setContentsMargins(m, m, m, m + m_textRect.height());
            // QRect's bottom is the last row inside it, hence the extra 1: height 100 and margin 5
            // give bottom 94, leaving rows 95 to 99 free.
            m_textRect.moveBottom(height() - 1 - m);
        } else {
            m_layout->setContentsMargins(m, m, m, m);
            m_textRect.moveTop(height() / 2 - m_textRect.height() / 2);
        }
    } else {
        m_textRect = QRect();
        m_layout->setContentsMargins(m, m, m, m);
    }
    int units = 10;
    textMetrics(m_maxTextLines, units);
    m_fontPixelSize = qRound(QKvlStyle::scaledValue(float(units) * pageZoom()));
}

void QTouchControlWidget::updateCaptionToolTip()
{
    setToolTip(isTextVisible() ? QString() : m_caption);
}

void QTouchControlWidget::previewGeometry(const QPoint &cellOffset, const QSize &sizeChange)
{
    if (!m_control)
        return;
    // Offsets count from the control's stored place, not from the last preview, so repeated calls
    // during a drag do not add up. Zero offsets restore the stored place.
    m_shownGridPos = m_control->gridPos() + cellOffset;
    m_shownGridSize = m_control->gridSize() + sizeChange;
    placeAt(m_shownGridPos, m_shownGridSize, true);
    if (m_page)
        m_page->rebuildEmptyCells();
}

// Finds the edges near the point, then drops combinations the resize mode does not allow. With a 5
// pixel border, (2, 2) gives left and top, 5, which modes 1 and 4 return while 2 and 3 give 0. In
// a widget too narrow to separate the borders, left wins over right and top over bottom.
int QTouchControlWidget::resizeEdgesAt(const QPoint &point) const
{
    const double e = QKvlStyle::scaledValue(5.0f);
    int edges = 0;
    if (point.x() < e)
        edges |= LeftEdge;
    else if (point.x() > width() - e)
        edges |= RightEdge;
    if (point.y() < e)
        edges |= TopEdge;
    else if (point.y() > height() - e)
        edges |= BottomEdge;
    const bool horizontal = edges & (LeftEdge | RightEdge);
    const bool vertical = edges & (TopEdge | BottomEdge);
    switch (resizeMode()) {
    case 1:
        return horizontal && vertical ? edges : 0;
    case 2:
        return vertical && !horizontal ? edges : 0;
    case 3:
        return horizontal && !vertical ? edges : 0;
    case 4:
        return edges;
    default:
        return 0;
    }
}

void QTouchControlWidget::setSelected(bool selected)
{
    if (m_control)
        m_control->setSelected(selected);
    update();
}

void QTouchControlWidget::updateEditCursor(const QPoint &point)
{
    if (!isEditing()) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    // The cursor chosen at the press stays while the button is held, even when the pointer leaves
    // the edge.
    if (m_pressed)
        return;
    const int edges = resizeEdgesAt(point);
    const bool horizontal = edges & (LeftEdge | RightEdge);
    const bool vertical = edges & (TopEdge | BottomEdge);
    if (horizontal && vertical) {
        // Top left and bottom right share the falling diagonal; the other two corners use the
        // rising one.
        const bool falling = ((edges & LeftEdge) && (edges & TopEdge)) || ((edges & RightEdge) && (edges & BottomEdge));
        setCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
    } else if (horizontal) {
        setCursor(Qt::SizeHorCursor);
    } else if (vertical) {
        setCursor(Qt::SizeVerCursor);
    } else {
        setCursor(Qt::SizeAllCursor);
    }
}

void QTouchControlWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    // Taken here, so the canvas behind sees only its own presses.
    event->accept();
}

void QTouchControlWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    event->accept();
}

void QTouchControlWidget::mouseMoveEvent(QMouseEvent *event)
{
    updateEditCursor(event->pos());
    event->accept();
}

void QTouchControlWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateLayout(pageZoom());
}

void QTouchControlWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // Ignoring the event lets Qt offer it to the parent widget.
    event->ignore();
}

// Draws nothing outside edit mode. The painter's current brush also fills the shape, so callers
// set the widget's fill beforehand, and the dotted pen stays set afterwards.
void QTouchControlWidget::paintSelectionOutline(QPainter &painter, const QRectF &rect, qreal radius)
{
    if (!m_control || !m_control->isSelected() || !isEditing())
        return;
    QPen pen(QTouchStyle::instance()->color(12), 1.0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);
    painter.drawRoundedRect(rect, radius, radius, Qt::AbsoluteSize);
}

void QTouchControlWidget::paintBackground(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fillColor);
    const qreal radius = QKvlStyle::scaledValue(5.0f) * m_zoom;
    painter.drawRoundedRect(QRectF(rect()), radius, radius, Qt::AbsoluteSize);
    paintSelectionOutline(painter, QRectF(rect().adjusted(1, 1, -1, -1)), radius);
}

void QTouchControlWidget::paintCaption(QPainter &painter, const QColor &color)
{
    painter.setPen(color);
    QFont font = QTouchStyle::instance()->font(this);
    font.setPixelSize(qMax(1, m_fontPixelSize));
    painter.setFont(font);
    const qreal width = m_textRect.width();
    // Elision works on one total length, but wrapped lines rarely use their full width. The last
    // line counts in full and the earlier ones by their natural width: three lines of width 100
    // whose first two take 80 and 90 allow 270 pixels, not 300.
    qreal total = width;
    QTextLayout layout(m_caption, font);
    layout.beginLayout();
    for (int i = 1; i < m_maxTextLines; ++i) {
        QTextLine line = layout.createLine();
        // The text ran out early, so the total already exceeds what it needs.
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        total += line.naturalTextWidth();
    }
    layout.endLayout();
    const QString elided = QFontMetrics(font).elidedText(m_caption, Qt::ElideRight, int(total));
    QTextOption option{Qt::Alignment(m_textAlignment)};
    // A word wider than the rectangle is broken inside instead of running past its edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter.drawText(QRectF(m_textRect), elided, option);
}

void QTouchControlWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter);
    if (isTextVisible())
        paintCaption(painter, m_captionColor);
}
