/*
 * Keeps the items in a plain list and derives the layout from it. Changes to the list or the
 * column count end in relayout(), which empties the grid layout and fills it again in list order.
 * A press is mapped back to an index through the same list.
 */
#include "QtKvlFeatureGrid.h"

#include "QKvlStyle.h"

#include <QGridLayout>
#include <QMouseEvent>

QtKvlFeatureGrid::QtKvlFeatureGrid(QWidget *parent) : QWidget(parent)
{
    m_layout = new QGridLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(int(QKvlStyle::scaledValue(5)));
    m_layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QtKvlFeatureGrid::~QtKvlFeatureGrid() = default;

void QtKvlFeatureGrid::setColumnCount(int n)
{
    // Zero also counts as column mode, but relayout() then falls back to a single row, as it does
    // for a negative n.
    m_byColumns = n >= 0;
    m_columnCount = m_byColumns ? n : 0;
    relayout();
}

void QtKvlFeatureGrid::insertItem(QWidget *widget, int index)
{
    if (!widget)
        return;
    if (index < 0 || index > m_items.size())
        m_items.append(widget);
    else
        m_items.insert(index, widget);
    relayout();
}

void QtKvlFeatureGrid::removeItem(QWidget *widget)
{
    if (!m_items.removeAll(widget))
        return;
    // The widget keeps its parent, so Qt still deletes it with that parent unless the caller takes
    // it over.
    m_layout->removeWidget(widget);
    widget->hide();
    relayout();
}

QWidget *QtKvlFeatureGrid::item(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

void QtKvlFeatureGrid::relayout()
{
    // All items leave their cells before one is placed again, so no old position survives. Five
    // items in two columns fill rows of 2, 2 and 1.
    for (QWidget *widget : qAsConst(m_items)) {
        widget->hide();
        m_layout->removeWidget(widget);
    }
    // Without a column count every item goes on one row.
    const int columns = m_byColumns && m_columnCount > 0 ? m_columnCount : qMax(1, m_items.size());
    int row = 0;
    int column = 0;
    for (QWidget *widget : qAsConst(m_items)) {
        m_layout->addWidget(widget, row, column);
        widget->show();
        if (++column >= columns) {
            column = 0;
            ++row;
        }
    }
    update();
}

void QtKvlFeatureGrid::mousePressEvent(QMouseEvent *event)
{
    if (QWidget *child = childAt(event->pos())) {
        emit itemClicked(m_items.indexOf(child));
        event->accept();
    }
    QWidget::mousePressEvent(event);
}
