#pragma once

#include <QList>
#include <QStandardItemModel>

class CDaliGroup;

// The model of an unpatched list: "Name" and "Library" columns, the row's
// object under Qt::UserRole of column 0.
class QUnpatchListItemModel : public QStandardItemModel
{
public:
    explicit QUnpatchListItemModel(QObject *parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Appends one row per group; only the group list's model has groups.
    virtual void setGroups(const QList<CDaliGroup *> &groups);
};
