#pragma once

#include <QStyledItemDelegate>

// Draws a fixture list cell on the list's own background: a small icon and
// the text elided at the right, in the style's text colours; no check box.
class QFixtureViewCheckboxItemDelegate : public QStyledItemDelegate
{
public:
    explicit QFixtureViewCheckboxItemDelegate(QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    qreal m_iconSize;
};
