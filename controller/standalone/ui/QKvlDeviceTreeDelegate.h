#pragma once

#include <QSize>
#include <QStyledItemDelegate>

// Paints the device tree's cells: the device picture and elided name, the
// warning and connection marks, and the follower count as a badge.
class QKvlDeviceTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit QKvlDeviceTreeDelegate(QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QSize m_smallSize;
    QSize m_largeSize;
};
