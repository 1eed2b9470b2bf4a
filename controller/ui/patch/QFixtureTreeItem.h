#pragma once

#include <QList>
#include <QVariant>
#include <QVector>

class CChannel;
class CFixture;

// A row of the fixture patch list: a fixture, or one of its channels, with
// the seven column values.
class QFixtureTreeItem
{
public:
    QFixtureTreeItem(CFixture *fixture, CChannel *channel, const QVector<QVariant> &values,
                     QFixtureTreeItem *parent);
    ~QFixtureTreeItem();

    CFixture *fixture() const { return m_fixture; }
    CChannel *channel() const { return m_channel; }
    QFixtureTreeItem *parent() const { return m_parent; }
    QFixtureTreeItem *child(int row) const { return m_children.value(row, nullptr); }
    int childCount() const { return m_children.size(); }
    void appendChild(QFixtureTreeItem *child) { m_children.append(child); }
    void clearChildren();
    // Position among the parent's children (0 for the root).
    int row() const;
    int columnCount() const { return m_values.size(); }
    QVariant value(int column) const { return m_values.value(column); }
    void setValue(int column, const QVariant &value);

private:
    CFixture *m_fixture;
    CChannel *m_channel;
    QList<QFixtureTreeItem *> m_children;
    QVector<QVariant> m_values;
    QFixtureTreeItem *m_parent;
};
