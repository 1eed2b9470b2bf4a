#pragma once

#include <QStyledItemDelegate>

class QtKvlSASceneTree;

// Paints the rows of the stand-alone scene tree: zone dots, scene strips
// from the tree's left edge, elided names and the centred write mark.
class QtKvlSASceneTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit QtKvlSASceneTreeDelegate(QtKvlSASceneTree *tree);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_iconSize;
    QtKvlSASceneTree *m_tree;
};
