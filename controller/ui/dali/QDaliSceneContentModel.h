#pragma once

#include <QStandardItemModel>

class QTableView;

// The rows of a DALI scene's block list: name, action type, target and the
// summary of the commands, one row per DALI block, all read-only. The
// cells of the view's selected rows are drawn in the semi-bold font.
class QDaliSceneContentModel : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit QDaliSceneContentModel(QTableView *view);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QTableView *m_view;
};
