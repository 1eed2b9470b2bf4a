#pragma once

#include <QList>
#include <QPersistentModelIndex>
#include <QTreeView>

class CFixture;
class QFixtureTreeModel;

// Lists fixtures with their addresses and pan/tilt options, and under each
// its channels with their fade and dimmer flags. A click on a flag cell
// toggles it through an undo command.
class QControlPatchList : public QTreeView
{
    Q_OBJECT
public:
    explicit QControlPatchList(QWidget *parent = nullptr);

    void setSelectedFixtures(const QList<CFixture *> &fixtures);
    const QList<CFixture *> &fixtures() const { return m_fixtures; }
    QFixtureTreeModel *treeModel() const { return m_model; }

public slots:
    void OnUpdateView();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<CFixture *> m_fixtures;
    QFixtureTreeModel *m_model;
    QPersistentModelIndex m_pressed;
};
