/*
 * Implements the nodes of the fixture patch list: an item deletes its children, but holds its
 * parent, fixture and channel as plain pointers it never frees.
 */
#include "QFixtureTreeItem.h"

QFixtureTreeItem::QFixtureTreeItem(CFixture *fixture, CChannel *channel, const QVector<QVariant> &values,
                                   QFixtureTreeItem *parent)
    : m_fixture(fixture)
    , m_channel(channel)
    , m_values(values)
    , m_parent(parent)
{
}

QFixtureTreeItem::~QFixtureTreeItem()
{
    qDeleteAll(m_children);
}

void QFixtureTreeItem::clearChildren()
{
    qDeleteAll(m_children);
    // qDeleteAll leaves the pointers in the list, so they must go too.
    m_children.clear();
}

int QFixtureTreeItem::row() const
{
    return m_parent ? m_parent->m_children.indexOf(const_cast<QFixtureTreeItem *>(this)) : 0;
}

void QFixtureTreeItem::setValue(int column, const QVariant &value)
{
    if (column >= 0 && column < m_values.size())
        m_values[column] = value;
}
