/*
 * Places items of any size in lines and reports the height this takes for a given width. One
 * routine, doLayout, both measures and places, so that heightForWidth and setGeometry agree on
 * where lines break. Spacing comes from the constructor, else from the parent, else from each
 * widget's style. The layout owns its items until takeAt hands one over.
 */
#include "QSceneGridLayout.h"

#include <QWidget>

#include <algorithm>

QSceneGridLayout::QSceneGridLayout(QWidget *parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent)
    , m_hSpace(hSpacing)
    , m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

QSceneGridLayout::QSceneGridLayout(int margin, int hSpacing, int vSpacing)
    : m_hSpace(hSpacing)
    , m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

// Frees the layout items only; the widgets belong to their parent widget.
QSceneGridLayout::~QSceneGridLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void QSceneGridLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

int QSceneGridLayout::horizontalSpacing() const
{
    return m_hSpace >= 0 ? m_hSpace : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int QSceneGridLayout::verticalSpacing() const
{
    return m_vSpace >= 0 ? m_vSpace : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

int QSceneGridLayout::count() const
{
    return m_items.size();
}

QLayoutItem *QSceneGridLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

// The null result for a bad index is what ends loops that take item 0 until none is left, as the
// destructor does.
QLayoutItem *QSceneGridLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations QSceneGridLayout::expandingDirections() const
{
    return {};
}

bool QSceneGridLayout::hasHeightForWidth() const
{
    return true;
}

int QSceneGridLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), true);
}

void QSceneGridLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

QSize QSceneGridLayout::sizeHint() const
{
    return minimumSize();
}

// The largest item plus the margins: enough for one item per line.
QSize QSceneGridLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    size += QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    return size;
}

// Example with margins and spacing of 5 and four items of 100 x 50 in a width of 320: three fit at
// x = 5, 110 and 215, the fourth wraps to y = 60, and the height is 60 + 50 + 5 = 115.
int QSceneGridLayout::doLayout(const QRect &rect, bool testOnly) const
{
    int left = 0, top = 0, right = 0, bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    const QRect area = rect.adjusted(left, top, -right, -bottom);
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem *item : m_items) {
        const QWidget *widget = item->widget();
        int spaceX = horizontalSpacing();
        if (spaceX == -1 && widget)
            spaceX = widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal);
        int spaceY = verticalSpacing();
        if (spaceY == -1 && widget)
            spaceY = widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Vertical);
        const QSize hint = item->sizeHint();
        // right() is the last pixel inside, hence the + 1: an item ending exactly at the edge
        // still fits. The lineHeight test keeps the first item of a line in place even when it is
        // wider than the area, so no empty line arises.
        if (x + hint.width() > area.right() + 1 && lineHeight > 0) {
            x = area.x();
            y += lineHeight + spaceY;
            lineHeight = 0;
        }
        if (!testOnly)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + spaceX;
        lineHeight = std::max(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y() + bottom;
}

// A layout's parent is a widget or another layout, which the last cast relies on. Without a parent
// the result is -1, and doLayout then asks the style of each widget.
int QSceneGridLayout::smartSpacing(QStyle::PixelMetric metric) const
{
    QObject *owner = parent();
    if (!owner)
        return -1;
    if (owner->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(owner);
        return widget->style()->pixelMetric(metric, nullptr, widget);
    }
    return static_cast<QLayout *>(owner)->spacing();
}
