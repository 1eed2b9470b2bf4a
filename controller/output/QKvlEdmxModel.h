#pragma once

#include <QIcon>
#include <QStandardItemModel>
#include <QVector>

// The rows of the Ethernet DMX target table: name (with the target's kind
// in Qt::UserRole) and tick in column 0, address in column 1, the 1-based
// target index in column 2. The ticks are kept beside the items, one flag
// per row.
class QKvlEdmxModel : public QStandardItemModel
{
    Q_OBJECT

public:
    explicit QKvlEdmxModel(QObject *parent = nullptr);

    void setIcon(const QIcon &icon) { m_icon = icon; }
    QIcon icon() const { return m_icon; }

    // Resizes the tick flags to the row count, every row unticked.
    void resetTicks();
    bool isTicked(int row) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // A check state on column 0 ticks the row when it is Qt::Checked and
    // unticks it otherwise.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QIcon m_icon;
    QVector<char> m_ticks;
};
