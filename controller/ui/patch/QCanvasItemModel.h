#pragma once

#include "QCustomItemModel.h"

#include <QList>

class C2DFrameItem;

// The Canvas list: one checkable row per 2D frame with its displayed name.
class QCanvasItemModel : public QCustomItemModel
{
public:
    explicit QCanvasItemModel(QObject *parent = nullptr);

    void appendFrames(const QList<C2DFrameItem *> &frames);

    Qt::ItemFlags flags(const QModelIndex &index) const override;
};
