#pragma once

#include <QStandardItemModel>

class QTableView;

// The rows of the variable table: one per stand-alone variable of the
// manager, in its order; columns name, expression, cache and storage (the
// two flags are drawn by the delegate). Selected name and expression cells
// use the style's semi-bold font.
class QKvlVariableModel : public QStandardItemModel
{
public:
    explicit QKvlVariableModel(QTableView *view);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QTableView *m_view;
};
