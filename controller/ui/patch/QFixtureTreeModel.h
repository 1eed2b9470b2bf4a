#pragma once

#include <QAbstractItemModel>
#include <QList>

#include <memory>

class CFixture;
class QFixtureTreeItem;

// The fixtures of the patch list with their channels: address, name, the
// channels' fade and dimmer flags and the fixtures' pan/tilt options.
class QFixtureTreeModel : public QAbstractItemModel
{
public:
    enum Column { AddressColumn = 0, NameColumn, FadeColumn, DimmerColumn, InvertPanColumn, InvertTiltColumn,
                  SwapColumn };

    explicit QFixtureTreeModel(QObject *parent = nullptr);
    ~QFixtureTreeModel() override;

    void setFixtures(const QList<CFixture *> &fixtures);
    // Names, options and flags read again from the show, rows kept.
    void refreshValues();
    QFixtureTreeItem *itemAt(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    std::unique_ptr<QFixtureTreeItem> m_root;
};
