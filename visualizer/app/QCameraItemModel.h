#pragma once

#include <QStandardItemModel>

// The rows of a camera tour: name, fade time and hold time (the times as
// KVLTime values in the edit role).
class QCameraItemModel : public QStandardItemModel
{
public:
    explicit QCameraItemModel(QObject *parent = nullptr);
};
