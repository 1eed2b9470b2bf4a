#pragma once

#include <QStandardItemModel>

class QTableView;

// The rows of a DALI action's command list: command name and value, one
// row per command, read-only; the selected rows' cells in the semi-bold
// font.
class QDaliCommandModel : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit QDaliCommandModel(QTableView *view);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QTableView *m_view;
};
