#pragma once

#include <QPointer>
#include <QSortFilterProxyModel>

class QTreeView;

// The sort proxy of a fixture list view: orders rows per list kind, writes
// the drag payload and takes drops only from its own view.
class QCustomSortFilterProxyModel : public QSortFilterProxyModel
{
public:
    enum TabKind { Lights = 0, Canvas = 1, Selections = 2, Mappings = 3, DaliGroups = 4 };

    explicit QCustomSortFilterProxyModel(QObject *parent = nullptr);

    QTreeView *view() const { return m_view; }
    void setView(QTreeView *view) { m_view = view; }
    int tabKind() const { return m_tabKind; }
    void setTabKind(int kind) { m_tabKind = kind; }

    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // True when the payload was written by this proxy (a drag from its own
    // view); a drop from anywhere else is refused.
    bool isOwnDrag(const QMimeData *data) const;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QPointer<QTreeView> m_view;
    int m_tabKind = 0;
};
